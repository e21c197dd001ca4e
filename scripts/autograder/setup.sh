#!/bin/sh
# Run once by the autograder, as root, when it builds its image. The
# bundle's turing-run is statically linked, so nothing is installed: this
# only makes sure it starts here.
set -eu
root=${AUTOGRADER_ROOT:-/autograder}
"$root/source/turing-run" --version >/dev/null
