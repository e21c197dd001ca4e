BB(4) champion 1RB1LB_1LA0LC_1RZ1LD_1RD0RA

States 1..4 are A..; state 10*s+x follows the write of state s reading x; R (head right) is MOVE Left.
12
16
1 ^ 1 10
10 1 L 2
1 1 1 11
11 1 R 2
2 ^ 1 20
20 1 R 1
2 1 ^ 21
21 ^ R 3
3 ^ 1 30
30 1 L 0
3 1 1 31
31 1 R 4
4 ^ 1 40
40 1 L 4
4 1 ^ 41
41 ^ L 1
