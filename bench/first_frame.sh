#!/usr/bin/env bash
# Start to first frame beside SuperTux: both games launched in turn under one Xvfb (1280x720x24), sound off,
# each run timed from the launch until the screen's centre is no longer black (polled about every millisecond
# by first_frame_poll.c). One unmeasured run of each first warms the disk cache and the games' data folders
# (the art cache among them); then RUNS alternating runs. Prints both columns, the ratio of each pair and the
# medians.
#
#   bench/first_frame.sh [-n RUNS] [-c CORES] [-b PLATFORMER] [-o OLD] [-k]
#     -n RUNS        measured runs of each game (default 5)
#     -c CORES       taskset core list for both games (default 4-7; "" for no pinning)
#     -b PLATFORMER  the game to measure (default build/release/platformer of this checkout)
#     -k             cold: a fresh data folder for every run of ours (no art cache)
#     -o OLD         a second build of ours to measure in the same alternation (before/after)
# To look at the frame each poll saw, run bench/first_frame_poll.c by hand with FIRST_FRAME_SHOT=shot.ppm.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
runs=5
cores=4-7
game="$root/build/release/platformer"
old=""
cold=0
while getopts "n:c:b:o:k" opt; do
    case $opt in
        n) runs=$OPTARG ;;
        c) cores=$OPTARG ;;
        b) game=$OPTARG ;;
        o) old=$OPTARG ;;
        k) cold=1 ;;
        *) sed -n '2,14p' "$0"; exit 2 ;;
    esac
done

supertux="$(command -v supertux2 || echo /usr/games/supertux2)"
[[ -x "$game" ]] || { echo "no game at $game (build it first)" >&2; exit 2; }
[[ -x "$supertux" ]] || { echo "SuperTux (supertux2) is not installed" >&2; exit 2; }

inner() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    poll="$work/first_frame_poll"
    cc -O2 -Wall -o "$poll" "$here/first_frame_poll.c" -lX11
    local pin=()
    [[ -n "$cores" ]] && pin=(taskset -c "$cores")
    export SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null PLATFORMER_ASSETS="$root/assets"
    mkdir -p "$work/ours" "$work/old" "$work/supertux"
    ours() {  # $1 binary, $2 data folder
        local dir="$2"
        if [[ $cold == 1 ]]; then dir="$(mktemp -d -p "$work")"; fi
        "$poll" 20 "${pin[@]}" "$1" --data-dir "$dir"
    }
    theirs() {
        SDL_FRAMEBUFFER_ACCELERATION=0 XDG_DATA_HOME="$work/supertux" XDG_CONFIG_HOME="$work/supertux" \
            "$poll" 20 "${pin[@]}" "$supertux" --renderer sdl
    }
    # Warm-up, not counted.
    ours "$game" "$work/ours" >/dev/null || true
    [[ -n "$old" ]] && { ours "$old" "$work/old" >/dev/null || true; }
    theirs >/dev/null || true

    local a=() o=() s=()
    for ((i = 0; i < runs; ++i)); do
        a+=("$(ours "$game" "$work/ours")")
        [[ -n "$old" ]] && o+=("$(ours "$old" "$work/old")")
        s+=("$(theirs)")
    done
    printf '%-4s %-8s %-8s %-8s' run ours supertux ratio
    [[ -n "$old" ]] && printf ' %-8s %-8s' old old-ratio
    printf '\n'
    for ((i = 0; i < runs; ++i)); do
        printf '%-4s %-8s %-8s %-8s' "$((i + 1))" "${a[i]}" "${s[i]}" "$(awk -v x="${a[i]}" -v y="${s[i]}" 'BEGIN { if (y + 0 > 0) printf "%.2f", x / y; else print "-" }')"
        [[ -n "$old" ]] && printf ' %-8s %-8s' "${o[i]}" "$(awk -v x="${o[i]}" -v y="${s[i]}" 'BEGIN { if (y + 0 > 0) printf "%.2f", x / y; else print "-" }')"
        printf '\n'
    done
    median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
    local ma ms
    ma=$(median "${a[@]}")
    ms=$(median "${s[@]}")
    printf 'median ours %s s, SuperTux %s s, ratio %s' "$ma" "$ms" "$(awk -v x="$ma" -v y="$ms" 'BEGIN { printf "%.2f", x / y }')"
    [[ -n "$old" ]] && printf '; old %s s' "$(median "${o[@]}")"
    printf '\n'
}

if [[ "${FIRST_FRAME_INNER:-}" == 1 ]]; then
    inner
else
    export FIRST_FRAME_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$@"
fi
