#!/usr/bin/env bash
# Checks the sheets' structure (assets/sprites/src/check.py), renders every sprite sheet and
# background through svg_preview (SDL2_image's SVG loader, as the game uses it), flags frames whose
# art leaves its cell (it would bleed into the neighbouring frame), and composes phone-sized views
# of the hero over each background (the meadow's layers one by one and together, the caverns'
# together). Exit status is non-zero when a check fails. Usage: tools/svg_preview/review.sh [OUT_DIR]   (default /tmp/art_review)
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
sprites="$root/assets/sprites"
out="${1:-/tmp/art_review}"
tool="$out/svg_preview"
mkdir -p "$out"

g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Wshadow "$root/tools/svg_preview/svg_preview.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image) -o "$tool"

field() {  # field FILE.json KEY -> number
    sed -n "s/^  \"$2\": \([0-9.]*\).*/\1/p" "$1"
}

status=0
python3 "$sprites/src/check.py" || status=$?

for json in "$sprites"/*.json; do
    name="$(basename "$json" .json)"
    fw="$(field "$json" frameWidth)"
    if [[ -z "$fw" ]]; then  # a background: no frames
        "$tool" "$sprites/$name.svg" "$out/$name.png" 960
        continue
    fi
    fh="$(field "$json" frameHeight)"
    cols="$(field "$json" columns)"
    "$tool" "$sprites/$name.svg" "$out/$name.png" $((cols * fw * 2)) --backdrop 1d2f5c --grid "$fw" "$fh"
done

# Bleed check: every sheet again with empty gaps between its cells; art found in a gap would show
# at the edge of the neighbouring frame in the real sheet. Checked at two scales.
python3 "$sprites/src/build.py" --gapped "$out/gapped"
while read -r name fw fh gap; do
    width="$(sed -n 's/.*viewBox="0 0 \([0-9]*\) .*/\1/p' "$out/gapped/$name.svg" | head -n 1)"
    for scale in 2 3; do
        if ! report="$("$tool" "$out/gapped/$name.svg" "$out/gapped/$name.png" $((width * scale)) \
                       --check-gaps "$fw" "$fh" "$gap")"; then
            status=3
        fi
        grep -v -- ' -> ' <<< "$report" || true
    done
done < "$out/gapped/sheets.txt"

# Phone-sized views (20:9, 9 units tall): the hero in several poses, pickups and props, over
# each background in turn, on a strip of ground.
P="$sprites/player.json" T="$sprites/tiles.json" I="$sprites/items.json" R="$sprites/props.json"
scene=(--row "$T" groundFill 0 19 0 --row "$T" groundTop 0 19 1
       --sprite "$R" 1 1.2 2 --sprite "$R" 4 18.6 2
       --sprite "$P" 0 3.5 2 --sprite "$P" 6 6.3 2 --sprite "$P" 12 9 2.6 --sprite "$P" 23 11.8 2
       --sprite "$P" 34 14.6 2
       --sprite "$I" 0 4.5 4.2 --sprite "$I" 5 7.5 4.6 --sprite "$I" 10 10.5 4.6 --sprite "$I" 14 13.5 4.6
       --sprite "$I" 19 16.5 4.6)
"$tool" --scene "$out/contact_sky.png" 1600 720 80 --bg "$sprites/bg_sky.svg" "${scene[@]}"
"$tool" --scene "$out/contact_mountains.png" 1600 720 80 --backdrop 0d1330 --bg "$sprites/bg_mountains.svg" \
    "${scene[@]}"
"$tool" --scene "$out/contact_trees.png" 1600 720 80 --backdrop 0d1330 --bg "$sprites/bg_trees.svg" "${scene[@]}"
"$tool" --scene "$out/contact_all.png" 1600 720 80 --bg "$sprites/bg_sky.svg" --bg "$sprites/bg_mountains.svg" \
    --bg "$sprites/bg_trees.svg" "${scene[@]}"
# the same view over the caverns' backdrop (chapter 2)
"$tool" --scene "$out/contact_caves.png" 1600 720 80 --bg "$sprites/bg_cave_wall.svg" --bg "$sprites/bg_cave_falls.svg" \
    --bg "$sprites/bg_cave_rocks.svg" "${scene[@]}"

echo "review images in $out"
exit "$status"
