#!/usr/bin/env bash
# The clang build with the address and undefined-behaviour sanitizers: every test, then a soak of random input
# over every scene of the build list. Quiet when green; a red run prints the errors or the failing tests' output.
#   scripts/test-asan.sh [seconds of play per scene in the soak (default 60)]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
. scripts/lib/quiet-build.sh
configure_preset asan
# Only the test program and the game it runs: the benchmarks say nothing under a sanitizer.
build_preset asan "sanitizer build" platformer_tests platformer
test_preset asan "sanitizer tests"
start=$SECONDS
scripts/soak.sh build/asan "${1:-60}" >"$logs/soak.log" 2>&1 || { cat "$logs/soak.log"; exit 1; }
echo "soak: $(grep -c clean "$logs/soak.log") scenes clean, $((SECONDS - start)) s"
