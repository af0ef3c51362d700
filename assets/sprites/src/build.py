"""Writes every sprite sheet, background and sidecar in assets/sprites/ (run: python3 build.py),
and the interface images in assets/sprites/ui/ with their index ui.json.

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
import walkers
import ninja
import brawler
import jumper
import shooters
import projectiles
import orbs
import traps
import boss_one
import boss_two
import boss_ui
import platforms

# the interface art has its own scripts beside its images
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "src"))
import ui_build  # noqa: E402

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
    walkers.build()
    ninja.build()
    brawler.build()
    jumper.build()
    shooters.build()
    projectiles.build()
    orbs.build()
    traps.build()
    boss_one.build()
    boss_two.build()
    boss_ui.build()
    platforms.build()
    if not svgkit.GAPPED_DIR:  # interface images are single pictures, not sheets of cells
        ui_build.build()
