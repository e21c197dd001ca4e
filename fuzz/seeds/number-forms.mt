numbers
ab	c d

$1F
4
1 a b x1f
0X1F	b H -0
$FFFFFFFF   R 2
-2147483648 c L +7
