ping-pong: walks to either end of its 1s and adds a 1 there, for ever
1
state 1 walks right and writes at the blank, states 2 and 3 walk left and write there, state 4 turns right again
4
6
1 1 L 1
1 ^ 1 2
2 1 R 3
3 1 R 3
3 ^ 1 4
4 1 L 1
