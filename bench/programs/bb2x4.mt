2-state 4-symbol champion 1RB2LA1RA1RA_1LB1LA3RB1RZ

States 1..2 are A..; state 10*s+x follows the write of state s reading x; R (head right) is MOVE Left.
10
16
1 ^ 1 10
10 1 L 2
1 1 2 11
11 2 R 1
1 2 1 12
12 1 L 1
1 3 1 13
13 1 L 1
2 ^ 1 20
20 1 R 2
2 1 1 21
21 1 R 1
2 2 3 22
22 3 L 2
2 3 1 23
23 1 L 0
