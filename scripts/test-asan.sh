#!/usr/bin/env bash
# The clang build with the address and undefined-behaviour sanitizers: every test, then a soak of random input
# over every scene of the build list.
#   scripts/test-asan.sh [seconds of play per scene in the soak (default 60)]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cmake --preset asan >/dev/null
# Only the test program and the game it runs: the benchmarks say nothing under a sanitizer.
cmake --build build/asan --target platformer_tests platformer
ctest --test-dir build/asan --output-on-failure -j"$(nproc)"
scripts/soak.sh build/asan "${1:-60}"
