#!/usr/bin/env bash
# CPU per second of play and peak memory, windowed, beside SuperTux: both games under one Xvfb (1280x720x24),
# sound off, pinned to the same cores, alternating. Ours plays level 1 for 300 and for 900 frames (5 s and
# 15 s at 60 a second); SuperTux plays world 1's first level for 5 s and for 15 s (its best setting: the SDL
# renderer presenting directly). CPU per second of play is the difference of the two runs' CPU time over the
# 10 s between them, so that starting up is not counted; peak memory is the longer run's maximum resident set.
#
#   bench/play_cost.sh [-n RUNS] [-c CORES] [-b PLATFORMER]
#     -n RUNS        pairs of runs of each game (default 2)
#     -c CORES       taskset core list for both games (default 4-7; "" for no pinning)
#     -b PLATFORMER  the game to measure (default build/release/platformer of this checkout)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
runs=2
cores=4-7
game="$root/build/release/platformer"
while getopts "n:c:b:" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        c) cores=$OPTARG ;;
        b) game=$OPTARG ;;
        *) sed -n '2,12p' "$0"; exit 2 ;;
    esac
done
supertux="$(command -v supertux2 || echo /usr/games/supertux2)"
level=/usr/share/games/supertux2/levels/world1/welcome_antarctica.stl
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 2; }
[[ -x "$supertux" && -f "$level" ]] || { echo "SuperTux (supertux2) is not installed" >&2; exit 2; }

inner() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    local pin=()
    [[ -n "$cores" ]] && pin=(taskset -c "$cores")
    export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null PLATFORMER_ASSETS="$root/assets"
    # Prints "CPU-seconds peak-KB" of one run.
    measure() { /usr/bin/time -f "%U %S %M" -o "$work/time" "$@" >/dev/null 2>&1 || true; tail -1 "$work/time" | awk '{print $1 + $2, $3}'; }
    ours() { measure "${pin[@]}" "$game" --scene level1 --frames "$1" --data-dir "$work/ours"; }
    theirs() {
        SDL_FRAMEBUFFER_ACCELERATION=0 XDG_DATA_HOME="$work/supertux" XDG_CONFIG_HOME="$work/supertux" \
            measure "${pin[@]}" timeout -s INT "$1" "$supertux" --renderer sdl "$level"
    }
    ours 60 >/dev/null; theirs 2 >/dev/null  # warm-up: disk cache, data folders, the art cache
    printf "%-4s %14s %14s %12s %12s %8s\n" run "ours CPU s/s" "SuperTux s/s" "ours peak" "SuperTux" ratio
    for ((i = 1; i <= runs; ++i)); do
        read -r o5 _ < <(ours 300); read -r o15 om < <(ours 900)
        read -r t5 _ < <(theirs 5); read -r t15 tm < <(theirs 15)
        awk -v i="$i" -v o5="$o5" -v o15="$o15" -v om="$om" -v t5="$t5" -v t15="$t15" -v tm="$tm" 'BEGIN {
            o = (o15 - o5) / 10; t = (t15 - t5) / 10
            printf "%-4d %14.3f %14.3f %9.1f MiB %8.1f MiB %8.2f\n", i, o, t, om / 1024, tm / 1024, (t > 0) ? o / t : 0 }'
    done
}

if [[ "${PLAY_COST_INNER:-}" == 1 ]]; then
    inner
else
    export PLAY_COST_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
