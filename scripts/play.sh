#!/usr/bin/env bash
# Builds the game and starts it: in a window, or (without a display) plays the first level headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build build/release --target platformer
if [[ $# -eq 0 && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    # No screen to play on: show a won run of the first level rather than an idle one.
    set -- --headless --replay assets/replays/level1.replay
fi
exec build/release/platformer "$@"
