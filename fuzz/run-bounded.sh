#!/bin/sh
# Builds the loader's fuzz target with clang in its own folder and fuzzes it
# for a bounded time (FUZZ_SECONDS, 60 by default), starting from the example
# programs, the benchmark programs and the hand-made seeds. A crash fails the
# script and leaves the input in build-fuzz/crashes/. TURING_FUZZ_MODE=loops
# fuzzes the fast run loop against the tick loop instead (see LoaderFuzz.cpp);
# replay a crash of that mode with the same variable set. FUZZ_STEPS=build
# only builds and FUZZ_STEPS=run only fuzzes, so that both modes can fuzz side
# by side on one finished build.
set -eu
cd "$(dirname "$0")/.."
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_TO_RUN=${FUZZ_SECONDS:-60}
MODE=${TURING_FUZZ_MODE:-loader}
STEPS=${FUZZ_STEPS:-all}

if [ "$STEPS" != run ]; then
  cmake --preset fuzz -B "$BUILD" >/dev/null
  cmake --build "$BUILD" --target loader_fuzz -j2
fi

[ "$STEPS" != build ] || exit 0

mkdir -p "$BUILD/corpus-$MODE" "$BUILD/crashes"
SEEDS=""
for folder in examples bench/programs fuzz/seeds tests/programfile/hostile; do
  if [ -d "$folder" ]; then SEEDS="$SEEDS $folder"; fi
done
# New inputs go to the first folder only; the seed folders stay untouched.
# shellcheck disable=SC2086
"$BUILD/fuzz/loader_fuzz" -max_total_time="$SECONDS_TO_RUN" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$BUILD/crashes/" -print_final_stats=1 \
  "$BUILD/corpus-$MODE" $SEEDS
