#!/usr/bin/env bash
# Builds everything and runs every test (unit tests and the shipped replays), headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
cmake --preset release >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j"$(nproc)"
