1RB1LB_1LA0LC_1RZ1LD_1RD0RA: imported from the standard text notation of Turing machines, state A is 1, halt is 0

each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank
12
16
1 ^ 1 5
5 1 L 2
1 1 1 6
6 1 R 2
2 ^ 1 7
7 1 R 1
2 1 ^ 8
8 ^ R 3
3 ^ 1 9
9 1 L 0
3 1 1 10
10 1 R 4
4 ^ 1 11
11 1 L 4
4 1 ^ 12
12 ^ L 1
