binary-increment.mt: adds 1 to the binary number on the tape
1011
state 1 walks to the last digit, state 2 carries, state 3 steps left after writing 0
3
7
1 0 L 1
1 1 L 1
1 ^ R 2
2 1 0 3
2 0 1 0
2 ^ 1 0
3 0 R 2
The head starts on the first digit. L moves the head one cell to the right,
R one cell to the left. 1011 becomes 1100; 111 becomes 1000.
