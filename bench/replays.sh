#!/bin/bash
# How many times faster than real time every shipped replay plays headless, whole process included (start,
# level load, play, the end-of-run summary): CPU seconds from /usr/bin/time against the game time the run
# reports. Best of RUNS runs (default 3) a replay, pinned to the cores in CORES (default: all).
#   bench/replays.sh [PLATFORMER_BINARY]        e.g. RUNS=5 CORES=4-5 bench/replays.sh build/release/platformer
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/platformer}
runs=${RUNS:-3}
pin=()
[ -n "${CORES:-}" ] && pin=(taskset -c "$CORES")
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null PLATFORMER_ASSETS=$root/assets
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf "%-10s %8s %8s %8s\n" replay "play s" "CPU s" "x real"
worst=""
for replay in $(ls "$root"/assets/replays/*.replay | sort -V); do
  best=""
  for ((i = 0; i < runs; ++i)); do
    rm -rf "$scratch/data" && mkdir "$scratch/data"
    "${pin[@]}" /usr/bin/time -f "%U %S" -o "$scratch/time" "$game" --headless --replay "$replay" \
        --data-dir "$scratch/data" > "$scratch/out" 2>&1
    cpu=$(awk '{print $1 + $2}' "$scratch/time")
    best=$(awk -v a="$cpu" -v b="${best:-1e9}" 'BEGIN {print (a < b) ? a : b}')
  done
  play=$(grep -o '"time":[0-9.]*' "$scratch/out" | tail -1 | cut -d: -f2)
  ratio=$(awk -v p="$play" -v c="$best" 'BEGIN {printf "%.0f", (c > 0) ? p / c : 0}')
  printf "%-10s %8.1f %8.2f %8s\n" "$(basename "$replay" .replay)" "$play" "$best" "$ratio"
  worst=$(awk -v r="$ratio" -v w="${worst:-1e9}" 'BEGIN {print (r < w) ? r : w}')
done
echo "slowest: ${worst}x real time"
