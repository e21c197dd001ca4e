#!/bin/sh
# Builds the fuzz targets with clang in their own folder and fuzzes the
# loader for a bounded time (FUZZ_SECONDS, 60 by default), starting from the
# example programs, the benchmark programs and the hand-made seeds. A crash
# fails the script and leaves the input in build-fuzz/crashes/.
# TURING_FUZZ_MODE=loops fuzzes the fast run loop against the tick loop
# instead (see LoaderFuzz.cpp); replay a crash of that mode with the same
# variable set. TURING_FUZZ_MODE=seek checks every loop the loop
# seeker finds, and the first step and least period found for it, against
# the tick loop. TURING_FUZZ_MODE=closed-set runs on, in the tick loop,
# every machine a closed set of local configurations proves never to halt;
# TURING_FUZZ_MODE=bouncer every machine proven to sweep between growing walls.
# TURING_FUZZ_MODE=text fuzzes the check of an editor's text
# (check_text_fuzz). FUZZ_STEPS=build only builds and FUZZ_STEPS=run only
# fuzzes, so that the modes can fuzz side by side on one finished build.
set -eu
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
MODE=${TURING_FUZZ_MODE:-loader}
STEPS=${FUZZ_STEPS:-all}

if [ "$STEPS" != run ]; then
  cmake --preset fuzz -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target loader_fuzz check_text_fuzz -j2
fi

[ "$STEPS" != build ] || exit 0

TARGET=loader_fuzz
if [ "$MODE" = text ]; then TARGET=check_text_fuzz; fi

mkdir -p "$BUILD/corpus-$MODE" "$BUILD/crashes"
SEEDS=""
for folder in examples bench/programs fuzz/seeds tests/programfile/hostile; do
  if [ -d "$folder" ]; then SEEDS="$SEEDS $folder"; fi
done
# New inputs go to the first folder only; the seed folders stay untouched.
# shellcheck disable=SC2086
"$BUILD/fuzz/$TARGET" -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$BUILD/crashes/" -print_final_stats=1 \
  "$BUILD/corpus-$MODE" $SEEDS
