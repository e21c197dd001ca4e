vbounces between its ends, which it moves out by one cell each pass
ab^ab^^b
each pass turns the blank at an end into an a and turns back
4
8
1 a L 1
1 b L 1
1 ^ a 3
3 a R 2
2 a R 2
2 b R 2
2 ^ a 4
4 a L 1
