binary counter 0LB1RA2RA_2LC2LC1LB_0RA1LC2LC, counting for ever: it walks right to the last digit, carries to the left, walks back to the first digit and again; digits 1 and 2 stand for 0 and 1

each transition is a write rule into a state of its own and a move rule out of it; symbol 0 is the blank
12
18
1 ^ ^ 4
4 ^ R 2
1 1 1 5
5 1 L 1
1 2 2 6
6 2 L 1
2 ^ 2 7
7 2 R 3
2 1 2 8
8 2 R 3
2 2 1 9
9 1 R 2
3 ^ ^ 10
10 ^ L 1
3 1 1 11
11 1 R 3
3 2 2 12
12 2 R 3
