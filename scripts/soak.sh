#!/usr/bin/env bash
# Plays every scene of the build list with random input: a replay of random presses, moves and pauses per scene,
# run headless by the given build's game, as many scenes at once as there are cores. Any crash, sanitizer report
# or exit status other than 0 fails the soak.
#   scripts/soak.sh [build dir (default build/asan)] [seconds of play per scene (default 120)] [seed (default 1)]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
seconds=${2:-120}
seed=${3:-1}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null
work=$(mktemp -d /tmp/platformer-soak.XXXXXX)
trap 'rm -rf "$work"' EXIT
export build work seed frames=$((seconds * 60))

soak_scene() {
  scene=$1
  # Every few frames one input changes: the stick to -1, 0 or 1 (or a touch in between), a button down or up.
  awk -v frames="$frames" -v seed="$seed$RANDOM" -v scene="$scene" 'BEGIN {
    srand(seed); print "platformer-replay 1"; print "scene " scene; print "seed " int(rand() * 1000000);
    split("Jump Attack LaunchAttack Shot Escape", buttons, " ");
    split("-1 -1 0 1 1 0.5 -0.5", sticks, " ");
    for (f = 0; f < frames; f += 1 + int(rand() * 20)) {
      r = rand();
      if (r < 0.35) print f, "Horizontal", sticks[1 + int(rand() * 7)];
      else if (r < 0.45) print f, "Vertical", sticks[1 + int(rand() * 7)];
      else { b = buttons[1 + int(rand() * (rand() < 0.97 ? 4 : 5))]; print f, b, 1; print f + 1 + int(rand() * 30), b, 0; }
    }
  }' | sort -s -n -k1,1 > "$work/$scene.replay"
  start=$(date +%s)
  if "$build/platformer" --headless --scene "$scene" --frames "$frames" --replay "$work/$scene.replay" \
       --data-dir "$work/data-$scene" >"$work/$scene.log" 2>&1; then
    echo "soak: $scene: $frames frames clean in $(( $(date +%s) - start )) s"
  else
    code=$?
    mkdir -p "/tmp/platformer-soak-failed-$scene"
    cp "$work/$scene.replay" "$work/$scene.log" "/tmp/platformer-soak-failed-$scene/"
    { echo "soak: $scene FAILED (exit $code); replay and log kept in /tmp/platformer-soak-failed-$scene"
      tail -40 "$work/$scene.log"; } >&2
    return 1
  fi
}
export -f soak_scene

grep -o '"name": *"[^"]*"' assets/scenes.json | sed 's/.*"\([^"]*\)"$/\1/' |
  xargs -P "$(nproc)" -I{} bash -c 'soak_scene "$1"' _ {}
