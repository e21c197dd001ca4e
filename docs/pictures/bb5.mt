1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA: imported from the standard text notation of Turing machines, state A is 1, halt is 0

each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank
15
20
1 ^ 1 6
6 1 L 2
1 1 1 7
7 1 R 3
2 ^ 1 8
8 1 L 3
2 1 1 9
9 1 L 2
3 ^ 1 10
10 1 L 4
3 1 ^ 11
11 ^ R 5
4 ^ 1 12
12 1 R 1
4 1 1 13
13 1 R 4
5 ^ 1 14
14 1 L 0
5 1 ^ 15
15 ^ R 1
