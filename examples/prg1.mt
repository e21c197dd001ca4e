prg1.mt: swaps a and b along the tape and halts at the first blank
abbaab
states and rules below; each rule: state symbol action new-state
3
5
1 a b 2
1 b a 3
2 b L 1
3 a L 1
1 ^ H 0
Text after the last rule is never read.
State 1 reads a cell: a becomes b (state 2), b becomes a (state 3).
States 2 and 3 move on to the next cell with L and go back to state 1.
On the first blank, H changes to state 0 without writing or moving: the machine halts.
