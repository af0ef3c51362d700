#!/usr/bin/env bash
# Reviews the interface art: checks the files (ui_check.py), renders a contact sheet of every group,
# the 9-slice images stretched, and mock screens (the HUD over a level on a 20:9 phone and on the
# 1920x1080 reference canvas, menus, shop, wheel, advert), each also at about the size of a phone
# held in the hand (*_small.png). Exit status is non-zero when a check fails.
# Usage: assets/sprites/ui/src/review.sh [OUT_DIR]   (default /tmp/ui_review)
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
sprites="$root/assets/sprites"
out="${1:-/tmp/ui_review}"
mkdir -p "$out"

g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Wshadow "$root/tools/svg_preview/svg_preview.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image) -o "$out/svg_preview"
g++ -std=c++20 -O1 -Wall -Wextra -Wpedantic -Wshadow "$here/ui_compose.cpp" \
    $(pkg-config --cflags --libs sdl2 SDL2_image SDL2_ttf) -o "$out/ui_compose"

status=0
python3 "$here/ui_check.py" || status=$?

# The countdown sheet again with gaps between its cells: art found in a gap would bleed into the
# neighbouring frame.
python3 "$here/ui_menu.py" --gapped "$out/ad_countdown_fill_gapped.svg" 4
for scale in 1 2; do
    "$out/svg_preview" "$out/ad_countdown_fill_gapped.svg" "$out/ad_countdown_fill_gapped.png" $((1228 * scale)) \
        --check-gaps 200 200 4 > /dev/null || { echo "ad_countdown_fill: art leaves its cell"; status=3; }
done

# The level behind the HUD: the three backgrounds, ground, the hero and pickups, 9 units tall.
T="$sprites/tiles.json" P="$sprites/player.json" I="$sprites/items.json" R="$sprites/props.json"
level() {  # level OUT WIDTH UNITS_WIDE
    local last=$(($3 - 1))
    "$out/svg_preview" --scene "$1" "$2" 1080 120 --bg "$sprites/bg_sky.svg" --bg "$sprites/bg_mountains.svg" \
        --bg "$sprites/bg_trees.svg" --row "$T" groundFill 0 "$last" 0 --row "$T" groundTop 0 "$last" 1 \
        --row "$T" oneWayMiddle 6 8 4 --sprite "$T" oneWayLeft 5 4 --sprite "$T" oneWayRight 9 4 \
        --sprite "$R" 1 2.2 2 --sprite "$R" 4 $(($3 - 2)) 2 --sprite "$P" 0 4.5 2 \
        --sprite "$I" 0 7 5.6 --sprite "$I" 5 8.5 5.6 --sprite "$I" 10 11 3 --sprite "$I" 14 12.5 3 > /dev/null
}
level "$out/level_phone.png" 2400 20
level "$out/level_ref.png" 1920 16

python3 "$here/ui_review.py" "$out"
for layout in "$out"/*.layout.json; do
    "$out/ui_compose" "$layout" "${layout%.layout.json}.png" > /dev/null || status=1
done
echo "review images in $out"
exit "$status"
