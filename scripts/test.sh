#!/usr/bin/env bash
# Builds everything and runs every test (unit tests and the shipped replays), headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
# PLATFORMER_WERROR=ON (as CI sets it) turns warnings in our own code into errors.
cmake --preset release -DPLATFORMER_WERROR="${PLATFORMER_WERROR:-OFF}" >/dev/null
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j"$(nproc)"
