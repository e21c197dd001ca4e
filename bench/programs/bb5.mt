BB(5) champion 1RB1LC_1RC1RB_1RD0LE_1LA1LD_1RZ0LA

States 1..5 are A..; state 10*s+x follows the write of state s reading x; R (head right) is MOVE Left.
15
20
1 ^ 1 10
10 1 L 2
1 1 1 11
11 1 R 3
2 ^ 1 20
20 1 L 3
2 1 1 21
21 1 L 2
3 ^ 1 30
30 1 L 4
3 1 ^ 31
31 ^ R 5
4 ^ 1 40
40 1 R 1
4 1 1 41
41 1 R 4
5 ^ 1 50
50 1 L 0
5 1 ^ 51
51 ^ R 1
