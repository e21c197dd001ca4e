binary counter 2RB2RB1LA_0LA1RB2RB, counting for ever: digits 1 and 2 stand for 0 and 1, the lowest on the right

each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank
8
12
1 ^ 2 3
3 2 L 2
1 1 2 4
4 2 L 2
1 2 1 5
5 1 R 1
2 ^ ^ 6
6 ^ R 1
2 1 1 7
7 1 L 2
2 2 2 8
8 2 L 2
