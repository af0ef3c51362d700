#!/usr/bin/env bash
# Builds everything and runs every test (unit tests and the shipped replays), headless.
# A green run prints a short summary; a red one prints the build errors or the failing tests' output.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
. scripts/lib/quiet-build.sh
configure_preset release
build_preset release build
test_preset release tests
