#!/usr/bin/env bash
# Builds everything and runs every test (unit tests and the shipped replays), headless.
# A green run prints a short summary; a red one prints the build errors or the failing tests' output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
jobs="$(nproc)"
logs=build/logs
mkdir -p "$logs"

cmake --preset release >"$logs/configure.log" 2>&1 || { cat "$logs/configure.log"; exit 1; }
start=$SECONDS
if ! cmake --build build/release >"$logs/build.log" 2>&1; then
  grep -v '^\[[0-9]*/[0-9]*\] ' "$logs/build.log" | tail -n 200
  echo "build failed (whole log: $logs/build.log)"
  exit 1
fi
echo "build: $((SECONDS - start)) s"

start=$SECONDS
if ! ctest --test-dir build/release -j"$jobs" >"$logs/tests.log" 2>&1; then
  # Run the failing tests once more, alone, and show what they printed.
  ctest --test-dir build/release --rerun-failed --output-on-failure 2>&1 | tail -n 400 || true
  grep -A 1000 'tests passed' "$logs/tests.log" || tail -n 40 "$logs/tests.log"
  exit 1
fi
grep -E 'tests passed|Total Test time' "$logs/tests.log"
echo "tests: $((SECONDS - start)) s"
