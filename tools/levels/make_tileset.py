#!/usr/bin/env python3
"""Writes assets/levels/tiles.tsj: the Tiled tileset over assets/sprites/tiles.png, with each tile's surface.

The PNG is the SVG art drawn as the game draws it, so that any Tiled shows the tiles (Tiled needs a Qt plugin for
SVG); the game itself draws the SVG that sits beside it. Make it again after changing the art:
    g++ -std=c++20 tools/svg_preview/svg_preview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/svg_preview
    /tmp/svg_preview assets/sprites/tiles.svg assets/sprites/tiles.png 512 320
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

# Surface and solid line (height at the left and right edge, in cells) of each tile, by the art's tile names.
SURFACES = {
    "slope45Up": ("Solid", 0, 1), "slope45Down": ("Solid", 1, 0),
    "slope26UpLower": ("Solid", 0, 0.5), "slope26UpUpper": ("Solid", 0.5, 1),
    "slope26DownUpper": ("Solid", 1, 0.5), "slope26DownLower": ("Solid", 0.5, 0),
    "spikesUp": ("Damager", 0.5, 0.5), "spikesDown": ("Damager", None, None),
    "spikesLeft": ("Damager", None, None), "spikesRight": ("Damager", None, None),
}


def surface_of(name):
    if name in SURFACES:
        return SURFACES[name]
    if name.startswith("oneWay"):
        return ("OneWay", None, None)
    if name.startswith("wallSlide"):
        return ("WallSlide", None, None)
    return ("Solid", None, None)


def main():
    art = json.load(open(os.path.join(ROOT, "assets", "sprites", "tiles.json")))
    names = sorted(art["tiles"].items(), key=lambda kv: kv[1])
    columns = art["columns"]
    rows = (len(names) + columns - 1) // columns
    tiles = []
    for name, index in names:
        surface, left, right = surface_of(name)
        props = [{"name": "surface", "type": "string", "value": surface}]
        if left is not None:
            props += [{"name": "heightLeft", "type": "float", "value": left},
                      {"name": "heightRight", "type": "float", "value": right}]
        tiles.append({"id": index, "type": name, "properties": props})
    tileset = {
        "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": "tiles",
        "image": "../sprites/tiles.png", "imagewidth": columns * 64, "imageheight": rows * 64,
        "tilewidth": 64, "tileheight": 64, "columns": columns, "tilecount": len(names),
        "margin": 0, "spacing": 0, "tiles": tiles,
    }
    with open(os.path.join(ROOT, "assets", "levels", "tiles.tsj"), "w", encoding="utf-8") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
