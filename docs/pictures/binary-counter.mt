binary-counter.mt: counts up in binary forever, 0, 1, 10, 11, 100, ...
0
state 1 walks to the last digit, state 2 carries, state 3 steps left after writing 0, state 4 steps right after writing 1
4
8
1 0 L 1
1 1 L 1
1 ^ R 2
2 1 0 3
2 0 1 4
2 ^ 1 4
3 0 R 2
4 1 L 1
