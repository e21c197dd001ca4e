#!/bin/sh
# suite-class.sh FOLDER: writes FOLDER/programs, 200 submissions of "add 1 to
# a binary number" (every fifth with a wrong rule, the first looping for
# ever), and FOLDER/cases.suite, 15 cases, for timing turing-run --suite:
#   turing-run --suite FOLDER/cases.suite --max-ticks 100000 --jobs 1 FOLDER/programs
set -eu
folder=$1
mkdir -p "$folder/programs"
i=0
while [ "$i" -lt 200 ]; do
    carry='1 ^ R 2'
    [ "$i" -eq 0 ] && carry='1 ^ L 1'
    last='2 0 1 0'
    [ $((i % 5)) -eq 1 ] && last='2 0 0 0'
    printf 'add one\r\n1011\r\n\r\n3\r\n7\r\n1 0 L 1\r\n1 1 L 1\r\n%s\r\n2 1 0 3\r\n%s\r\n2 ^ 1 0\r\n3 0 R 2\r\n' \
        "$carry" "$last" >"$folder/programs/$(printf 's%03d.mt' "$i")"
    i=$((i + 1))
done
{
    printf '# input\texpected\n'
    for pair in 1:10 0:1 1011:1100 111:1000 1000:1001 10:11 11:100 101:110 1101:1110 10111:11000 \
        100000:100001 111111:1000000 1010101:1010110 11001:11010 1001111:1010000; do
        printf '%s\t%s\n' "${pair%%:*}" "${pair#*:}"
    done
} >"$folder/cases.suite"
