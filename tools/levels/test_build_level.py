#!/usr/bin/env python3
"""Tests of the level builder's dressing and of the shipped maps it writes.

    python3 -m unittest discover -s tools/levels -p 'test_*.py'
"""
import glob
import json
import os
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import build_level  # noqa: E402

LEVELS = os.path.join(ROOT, "assets", "levels")
NAMES = {i: name for name, i in build_level.T.items()}


def build_text(text, name="fixture.txt"):
    folder = tempfile.mkdtemp()
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return build_level.build(path)


def layer(level, name):
    return next(l for l in level["layers"] if l["name"] == name)


def cells(level, name):
    """{(column, row): tile name} of a tile layer."""
    l = layer(level, name)
    return {(i % l["width"], i // l["width"]): NAMES[g - 1] for i, g in enumerate(l["data"]) if g}


def surfaces(tsj):
    with open(os.path.join(LEVELS, tsj), encoding="utf-8") as f:
        tileset = json.load(f)
    return {t["id"]: next(p["value"] for p in t["properties"] if p["name"] == "surface") for t in tileset["tiles"]}


def shipped_sources():
    return sorted(glob.glob(os.path.join(LEVELS, "src", "*.txt")))


CAVE = """[map]
..............
..............
.############.
.#..........#.
.#..........#.
.#####..#####.
......##......
..............
P.............
##############
"""


class Dressing(unittest.TestCase):
    def test_a_rebuild_is_the_same_map_and_the_file_name_seeds_the_props(self):
        source = "[map]\n" + "." * 60 + "\n" + "." * 60 + "\n" + "." * 60 + "\n" + "." * 60 + "\nP" + "." * 59 + "\n" + "#" * 60 + "\n" + "#" * 60 + "\n"
        first, again = build_text(source, "meadow.txt"), build_text(source, "meadow.txt")
        self.assertEqual(first, again)
        other = build_text(source, "another.txt")
        self.assertEqual(layer(first, "Ground")["data"], layer(other, "Ground")["data"], "ground is chosen by position")
        self.assertNotEqual(cells(first, "Props"), cells(other, "Props"), "props are seeded by the file name")
        ground = cells(first, "Ground")
        self.assertGreater(len({ground[(c, 5)] for c in range(1, 59)}), 1, "the top row of the ground varies")
        self.assertGreater(len({ground[(c, 6)] for c in range(1, 59)}), 1, "and so does its fill")

    def test_a_cave_gets_a_back_wall_and_the_sky_does_not(self):
        level = build_text(CAVE)
        wall = cells(level, "BackWall")
        for c in range(2, 12):
            for r in (3, 4):
                self.assertIn((c, r), wall, f"inside the cave ({c}, {r})")
        self.assertTrue(wall[(5, 3)].startswith("backWallTop"), "under the roof, the wall is in its shadow")
        for c, r in ((5, 1), (0, 4), (13, 3), (4, 8)):
            self.assertNotIn((c, r), wall, f"open air ({c}, {r})")

    def test_the_dressing_layers_are_only_drawn_and_lie_behind_or_before_the_sprites(self):
        level = build_text(CAVE)
        props = {l["name"]: {p["name"]: p["value"] for p in l.get("properties", [])} for l in level["layers"]}
        for name in ("BackWall", "Props", "Front"):
            self.assertIs(props[name]["collision"], False, name)
        orders = []
        for path in glob.glob(os.path.join(ROOT, "assets", "templates", "*.json")):
            with open(path, encoding="utf-8") as f:
                data = json.load(f)

            def walk(node):
                if isinstance(node, dict):
                    if node.get("type") == "SpriteRenderer" and node.get("fields", {}).get("sortingLayer", "Default") == "Default":
                        orders.append((os.path.basename(path), node["fields"].get("sortingOrder", 0)))
                    for v in node.values():
                        walk(v)
                elif isinstance(node, list):
                    for v in node:
                        walk(v)
            walk(data)
        hero = dict(orders)["Player.json"]
        self.assertLess(props["Props"]["sortingOrder"], min(o for _, o in orders), "props behind every sprite")
        self.assertLess(props["BackWall"]["sortingOrder"], props["Props"]["sortingOrder"])
        self.assertLess(props["BackWall"]["sortingOrder"], props["Ground"]["sortingOrder"])
        self.assertGreater(props["Front"]["sortingOrder"], hero, "tufts before the hero's feet")

    def test_caves_fill_a_deadly_pit_with_water(self):
        pit = ("[map]\n" + "." * 12 + "\n" + "." * 12 + "\nP" + "." * 11 + "\n####....####\n####....####\n####....####\n"
               + "####....####\n" + "#" * 12 + "\n[objects]\n"
               '{"class": "DeadZone", "x": 4, "y": 6.5, "w": 4, "h": 0.5}\n')
        caves = '[properties]\n{"LevelLook.look": "caves"}\n'
        cases = [
            ("the meadow draws no water", pit, None),
            ("up to two cells above the deadly floor", caves + pit, 4),
            ("up to a swimmer's water line", caves + pit + '{"class": "Swimmer", "x": 6, "y": 3.3}\n', 3),
            ("not round another object, which has its own water", caves + pit + '{"class": "Boss2", "x": 6, "y": 6}\n', None),
            ("not over spikes", caves + pit.replace("####....####\n" + "#" * 12, "####.^^.####\n" + "#" * 12), None),
        ]
        for what, source, surface in cases:
            with self.subTest(what):
                water = {cell: name for cell, name in cells(build_text(source), "Props").items() if name.startswith("pool")}
                if surface is None:
                    self.assertEqual(water, {})
                    continue
                self.assertEqual(set(water), {(c, r) for c in range(4, 8) for r in range(surface, 7)})
                self.assertEqual([water[(c, surface)] for c in range(4, 8)], ["poolTopLeft", "poolTop", "poolTop", "poolTopRight"])

    def test_hand_placed_decor(self):
        source = ("[map]\n" + "." * 16 + "\n" + "." * 16 + "\n" + "." * 16 + "\n" + "." * 16 + "\nP" + "." * 15 + "\n"
                  + "#" * 16 + "\n[decor]\n" + "." * 16 + "\n" + "." * 16 + "\n" + "....c" + "." * 11 + "\n"
                  + "....c" + "." * 11 + "\n" + "..T.c.fff.L.B..\"\n")
        level = build_text(source)
        props = cells(level, "Props")
        expected = {(1, 1): "treeCrownTopLeft", (2, 1): "treeCrownTop", (3, 1): "treeCrownTopRight",
                    (1, 2): "treeCrownLeft", (2, 2): "treeCrown", (3, 2): "treeCrownRight", (2, 3): "treeTrunk",
                    (2, 4): "treeFoot", (4, 2): "columnCapital", (4, 3): "columnShaft", (4, 4): "columnBase",
                    (6, 4): "fenceLeft", (7, 4): "fenceMiddle", (8, 4): "fenceRight", (10, 3): "lanternTop",
                    (10, 4): "lanternPost", (12, 4): "bushLeft", (13, 4): "bushRight"}
        for cell, name in expected.items():
            self.assertEqual(props.get(cell), name, cell)
        self.assertEqual(cells(level, "Front").get((15, 4)), "tuftB")

    def test_bad_decor_is_refused_with_its_place(self):
        base = "[map]\n........\n........\n........\n.P......\n########\n"
        cases = [
            ("an unknown character", "[decor]\n........\n........\n........\n...Q....\n", "[decor] (3, 3): unknown character 'Q'"),
            ("a row wider than the map", "[decor]\n.........\n", "wider than [map]"),
            ("more rows than the map", "[decor]\n" + "........\n" * 6, "more rows than [map]"),
            ("a prop on the ground", "[decor]\n........\n........\n........\n........\n...o....\n",
             "[decor] (3, 4): 'o'"),
            ("a tree that does not fit", "[decor]\n........\n........\n........\nT.......\n", "does not fit: cell (-1, 0)"),
        ]
        for what, decor, message in cases:
            with self.subTest(what):
                with self.assertRaises(build_level.LevelError) as e:
                    build_text(base + decor, "bad.txt")
                self.assertIn("bad.txt", str(e.exception))
                self.assertIn(message, str(e.exception))

    def test_the_look_chooses_the_tileset(self):
        source = '[properties]\n{"LevelLook.look": "caves"}\n' + CAVE
        level = build_text(source)
        self.assertEqual(level["tilesets"][0]["source"], "tiles_caves.tsj")
        self.assertIn({"name": "LevelLook.look", "type": "string", "value": "caves"}, level["properties"])
        self.assertEqual(build_text(CAVE)["tilesets"][0]["source"], "tiles.tsj")
        with self.assertRaises(build_level.LevelError) as e:
            build_text('[properties]\n{"LevelLook.look": "cave"}\n' + CAVE, "typo.txt")
        self.assertIn("typo.txt: [properties]: 'LevelLook.look' is 'cave'", str(e.exception))


class ShippedMaps(unittest.TestCase):
    def test_every_map_is_its_source_built(self):
        for source in shipped_sources():
            name = os.path.splitext(os.path.basename(source))[0]
            with self.subTest(name):
                with open(os.path.join(LEVELS, name + ".tmj"), encoding="utf-8") as f:
                    self.assertEqual(json.load(f), build_level.build(source), "rebuild: build_level.py %s" % source)

    def test_the_looks_share_their_tiles_and_dressing_has_no_surface(self):
        meadow, caves = surfaces("tiles.tsj"), surfaces("tiles_caves.tsj")
        self.assertEqual(meadow, caves)
        for tile_id, surface in meadow.items():
            name = NAMES[tile_id]
            drawn_only = not name.startswith(("ground", "slope", "oneWay", "wallSlide", "spikes"))
            self.assertEqual(surface == "None", drawn_only, name)

    def test_props_keep_off_objects(self):
        for source in shipped_sources():
            level = build_level.build(source)
            props, front = cells(level, "Props"), cells(level, "Front")
            for o in layer(level, "Objects")["objects"]:
                if not o.get("point"):
                    continue
                c, r = int(o["x"] // 64), int(-(-o["y"] // 64)) - 1
                for cell in [(c + dc, r + dr) for dc in (-1, 0, 1) for dr in (-2, -1, 0)]:
                    with self.subTest(level=os.path.basename(source), object=o["name"] or o["type"]):
                        if not (o["type"] == "Swimmer" and props.get(cell, "").startswith("pool")):  # its water
                            self.assertNotIn(cell, props)
                        self.assertNotIn(cell, front)


if __name__ == "__main__":
    unittest.main()
