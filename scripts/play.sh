#!/usr/bin/env bash
# Builds the game and starts it: in a window, or (without a display) plays the first level headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target platformer
exec build/release/platformer "$@"
