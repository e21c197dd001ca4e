1RB1RZ_0RC1RB_1LC1LA: imported from the standard text notation of Turing machines, state A is 1, halt is 0

each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank
9
12
1 ^ 1 4
4 1 L 2
1 1 1 5
5 1 L 0
2 ^ ^ 6
6 ^ L 3
2 1 1 7
7 1 L 2
3 ^ 1 8
8 1 R 3
3 1 1 9
9 1 R 1
