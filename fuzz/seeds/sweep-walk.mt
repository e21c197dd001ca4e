walks off to the right over blanks and a cells, through a hold on each a
aaaa^^aa

2
3
1 ^ L 1
1 a H 2
2 a L 1
