palindrome.mt: checks whether a word of a and b reads the same both ways; Y or N is left on the tape
abbabba
erase the first letter, remember it in the state, compare it with the last letter, erase that too, repeat
9
21
1 a ^ 2
1 b ^ 5
1 ^ Y 0
2 ^ L 3
3 a L 3
3 b L 3
3 ^ R 4
4 a ^ 8
4 b N 0
4 ^ Y 0
5 ^ L 6
6 a L 6
6 b L 6
6 ^ R 7
7 b ^ 8
7 a N 0
7 ^ Y 0
8 ^ R 9
9 a R 9
9 b R 9
9 ^ L 1
States 2 to 4 carry an a from the front to the back, states 5 to 7 a b.
State 8 steps back from the erased last letter, state 9 walks to the front.
A letter that does not match writes N; running out of letters writes Y.
