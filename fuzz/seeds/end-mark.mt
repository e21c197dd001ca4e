title
abcd

1
1
1 a b 1
