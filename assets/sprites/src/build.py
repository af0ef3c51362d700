"""Writes every sprite sheet, background and sidecar in assets/sprites/ (run: python3 build.py).

With --gapped DIR it writes nothing here; instead each sheet goes to DIR with empty gaps between its
cells, and DIR/sheets.txt lists "name frameWidth frameHeight gap" for the bleed check in review.sh."""

import os
import sys

import svgkit
import backgrounds
import effects
import items
import player
import tiles

if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--gapped":
        svgkit.GAPPED_DIR = sys.argv[2]
        os.makedirs(svgkit.GAPPED_DIR, exist_ok=True)
        open(os.path.join(svgkit.GAPPED_DIR, "sheets.txt"), "w").close()
    elif len(sys.argv) != 1:
        sys.exit("usage: build.py [--gapped DIR]")
    player.build()
    tiles.build()
    backgrounds.build()
    effects.build()
    items.build()
