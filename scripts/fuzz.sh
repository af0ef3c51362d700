#!/usr/bin/env bash
# Fuzzes every reader of outside data under the address and undefined-behaviour sanitizers:
#   scripts/fuzz.sh [seconds per target (default 120)] [target ...]
# Builds the "fuzz" preset (clang + libFuzzer), seeds each target from the shipped files and from the test
# fixtures, and keeps what it finds in build/fuzz/corpus/<target>. A crash leaves its input in
# build/fuzz/crashes/<target>/: turn each one into a regression case in tests/fixtures/fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-120}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(fuzz_map fuzz_scene fuzz_template fuzz_replay fuzz_bindings)

cmake --preset fuzz >/dev/null
cmake --build build/fuzz -j"${FUZZ_JOBS:-4}" --target "${targets[@]}"

seeds() {
  case "$1" in
    fuzz_map) ls assets/levels/*.tmj tests/fixtures/tiled/*.tmj 2>/dev/null ;;
    fuzz_scene) ls assets/scenes/*.json tests/fixtures/scenes/*.json 2>/dev/null ;;
    fuzz_template) ls assets/templates/*.json 2>/dev/null ;;
    fuzz_replay) ls assets/replays/*.replay tests/fixtures/player/*.replay 2>/dev/null ;;
    fuzz_bindings) ls fuzz/seeds/bindings*.json ;;
  esac
  ls "tests/fixtures/fuzz/${1#fuzz_}"/* 2>/dev/null || true
}

export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
for t in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$t crashes=build/fuzz/crashes/$t
  mkdir -p "$corpus" "$crashes"
  for f in $(seeds "$t"); do cp -f "$f" "$corpus/seed-$(basename "$f")"; done
  echo "fuzz: $t for $seconds s"
  if ! build/fuzz/fuzz/"$t" -max_total_time="$seconds" -max_len=262144 -timeout=20 -rss_limit_mb=4096 \
       -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" > "build/fuzz/$t.log" 2>&1; then
    echo "fuzz: $t FOUND A CRASH (see build/fuzz/$t.log and $crashes)"
    tail -30 "build/fuzz/$t.log"
    status=1
  else
    grep -E "stat::number_of_executed_units|cov:" "build/fuzz/$t.log" | tail -2
  fi
done
exit $status
