#!/bin/sh
# Run once by the autograder, as root, when it builds its image: installs
# the simulator's Debian package from this bundle with the libraries it
# depends on, then makes sure turing-run starts.
set -eu
root=${AUTOGRADER_ROOT:-/autograder}

export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "$root"/source/turing_*.deb
turing-run --help >/dev/null
