"""Writes every sprite sheet, background and sidecar in assets/sprites/ (run: python3 build.py)."""

import backgrounds
import effects
import items
import player
import tiles

if __name__ == "__main__":
    player.build()
    tiles.build()
    backgrounds.build()
    effects.build()
    items.build()
