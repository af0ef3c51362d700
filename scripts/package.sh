#!/usr/bin/env bash
# Builds the game alone (no tests, no benchmarks) and packs it: a .deb for Debian 12 and a .tar.gz,
# written to build/package/packages/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DPLATFORMER_TESTS=OFF -DPLATFORMER_BENCH=OFF >/dev/null
cmake --build build/package --target platformer
(cd build/package && cpack -B packages >/dev/null)
ls -1 build/package/packages/*.deb build/package/packages/*.tar.gz
