unary-adder.mt: adds two numbers written in unary, 111+11 gives 11111
111+11
state 1 finds the plus and fills it, state 2 walks to the end, state 3 erases one 1
3
5
1 1 L 1
1 + 1 2
2 1 L 2
2 ^ R 3
3 1 ^ 0
The plus becomes a 1, so the sum has one 1 too many: the last 1 is erased.
