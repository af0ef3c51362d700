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
logs=build/logs
mkdir -p "$logs"
cmake --preset asan >"$logs/asan-configure.log" 2>&1 || { cat "$logs/asan-configure.log"; exit 1; }
start=$SECONDS
# Only the test program and the game it runs: the benchmarks say nothing under a sanitizer.
if ! cmake --build build/asan --target platformer_tests platformer >"$logs/asan-build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/asan-build.log" | tail -n 200
  echo "sanitizer build failed (whole log: $logs/asan-build.log)"
  exit 1
fi
echo "sanitizer build: $((SECONDS - start)) s"
start=$SECONDS
if ! ctest --test-dir build/asan -j"$(nproc)" >"$logs/asan-tests.log" 2>&1; then
  ctest --test-dir build/asan --rerun-failed --output-on-failure 2>&1 | tail -n 400 || true
  grep -A 1000 'tests passed' "$logs/asan-tests.log" || tail -n 40 "$logs/asan-tests.log"
  exit 1
fi
grep -E 'tests passed' "$logs/asan-tests.log"
echo "sanitizer tests: $((SECONDS - start)) s"
start=$SECONDS
scripts/soak.sh build/asan "${1:-60}" >"$logs/soak.log" 2>&1 || { cat "$logs/soak.log"; exit 1; }
echo "soak: $(grep -c clean "$logs/soak.log") scenes clean, $((SECONDS - start)) s"
