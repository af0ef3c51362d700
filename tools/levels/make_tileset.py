#!/usr/bin/env python3
"""Writes the Tiled tilesets of the level looks, each over its picture with each tile's surface:
assets/levels/tiles.tsj (the meadow, assets/sprites/tiles.png) and assets/levels/tiles_caves.tsj (the caves,
assets/sprites/tiles_caves.png). Both sheets have the same tiles in the same cells, so they share the surfaces.

The PNG is the SVG art drawn as the game draws it, so that any Tiled shows the tiles (Tiled needs a Qt plugin for
SVG); the game itself draws the SVG that sits beside it. Make them again after changing the art
(python3 assets/sprites/src/build.py writes the SVGs), then run this script:
    g++ -std=c++20 tools/svg_preview/svg_preview.cpp $(pkg-config --cflags --libs sdl2 SDL2_image) -o /tmp/svg_preview
    /tmp/svg_preview assets/sprites/tiles.svg assets/sprites/tiles.png 512 768
    /tmp/svg_preview assets/sprites/tiles_caves.svg assets/sprites/tiles_caves.png 512 768
(the height is 64 for each row of 8 tiles; this script prints the sizes to use).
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
    if name.startswith(("ground", "slope")):  # the ground's tiles and the full earth under a slope's foot
        return ("Solid", None, None)
    # back walls and props are only drawn
    return ("None", None, None)


SHEETS = {"tiles": "tiles.tsj", "tiles_caves": "tiles_caves.tsj"}


def main():
    layouts = {}
    for sheet, tsj in SHEETS.items():
        layouts[sheet] = write_tileset(sheet, tsj)
    if len(set(json.dumps(v, sort_keys=True) for v in layouts.values())) != 1:
        raise SystemExit("make_tileset: the looks' sheets do not have the same tiles in the same cells")


def write_tileset(sheet, tsj):
    art = json.load(open(os.path.join(ROOT, "assets", "sprites", sheet + ".json")))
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
        "type": "tileset", "version": "1.10", "tiledversion": "1.10.2", "name": sheet,
        "image": "../sprites/%s.png" % sheet, "imagewidth": columns * 64, "imageheight": rows * 64,
        "tilewidth": 64, "tileheight": 64, "columns": columns, "tilecount": len(names),
        "margin": 0, "spacing": 0, "tiles": tiles,
    }
    with open(os.path.join(ROOT, "assets", "levels", tsj), "w", encoding="utf-8") as f:
        json.dump(tileset, f, indent=1)
        f.write("\n")
    print("%s: %d tiles; its PNG is %d x %d" % (tsj, len(names), columns * 64, rows * 64))
    return art["tiles"]


if __name__ == "__main__":
    main()
