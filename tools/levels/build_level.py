#!/usr/bin/env python3
"""Builds a Tiled level (.tmj) from a text layout, choosing the art's edge, corner and slope-foot tiles, and
dresses it: varied ground, back walls inside caves, props on walkable tops and under ceilings.

A level source is a text file with sections:

    [properties]                 one JSON object: the map's custom properties (field overrides of the level's
    {"GameManager.Stime": 20}    shared objects), optional
    [legend]                     one JSON object: extra map characters that place objects, optional
    {"o": {"class": "Orb"}, "E": {"class": "WinZone", "name": "Exit", "w": 1, "h": 2, "anchor": "bottom"}}
    [map]                        the level, one character a cell, top row first
    ..........
    [objects]                    one JSON object a line: {"class", "name", "x", "y", "w", "h", "properties",
    {"class": "Checkpoint", "x": 12, "y": 9}            "polygon" or "polyline": [[x, y], ...]} in cells from the top-left
    {"class": "KeyZone", "x": 40, "y": 17, "properties": {"door": {"object": "Gate"}}}   a reference to the object
                                                          named "Gate" (an object property of the map)
    {"class": "Waypoints", "name": "Ferry Line", "x": 66, "y": 14, "polyline": [[0, 0], [8, 0]]}
                                 a line whose points (relative to x, y) become the object's children; a list
                                 property is given by items: "routes[0]", "routes[1]"; {"x": 1, "y": 0} is a
                                 class property (a 2-vector)

Map characters: '.' or ' ' empty, '#' ground, 'W' wall-slide stone, '=' one-way planks, '/' and '\\' 45-degree
slopes rising right and left, 'a' 'b' the lower and upper cell of a gentle slope rising right, 'c' 'd' the upper
and lower cell of one rising left, '^' 'v' '<' '>' spikes, 'P' the player start; legend characters place objects
(drawn as empty cells). Points sit at the bottom middle of their cell ("anchor": "bottom", default for the
player start) or its centre ("anchor": "center", default for legend objects); zones take "w" and "h" in cells.

    [decor]                      optional: a grid like [map] (no wider, no taller) placing props by hand
    ..T....fff..                 (characters: DECOR_CHARS below; a tall prop's character is its foot)

The map property "LevelLook.look" ("meadow", the default, or "caves") chooses the tileset (LOOKS below); it stays
a map property for the game. The map's layers: BackWall, Props, Ground, Objects, Front (docs/levels.md, "What the
builder draws").

    python3 tools/levels/build_level.py assets/levels/src/level1.txt assets/levels/level1.tmj

The output is an ordinary Tiled map using assets/levels/tiles.tsj (or tiles_caves.tsj); it opens and edits in
Tiled.
"""
import json
import math
import os
import random
import sys
import zlib

# Tile ids of assets/levels/tiles.tsj (the order of assets/sprites/tiles.svg).
T = {name: i for i, name in enumerate("""
groundTopLeft groundTop groundTopRight groundTopSingle groundTopFlowers groundBlock groundFillAlt groundLeftRight
groundLeft groundFill groundRight groundBottomSingle groundBottomLeft groundBottom groundBottomRight groundPlatform
slope45Up slope45UpFoot slope45Down slope45DownFoot slope26UpLower slope26UpUpper slope26UpFoot slope26DownUpper
slope26DownLower slope26DownFoot oneWayLeft oneWayMiddle oneWayRight oneWaySingle wallSlideFacingLeft
wallSlideFacingRight wallSlideFacingBoth wallSlideCap wallSlideFill spikesUp spikesDown spikesLeft spikesRight
groundFillStones groundFillRoots groundFillCracks groundFillDeep groundTopTufts groundTopStones groundBottomRocks
groundBottomMoss groundInnerTopLeft groundInnerTopRight groundInnerBottomLeft groundInnerBottomRight
backWall backWallAlt backWallMoss backWallTop backWallLeft backWallRight
tuftA tuftB tuftC flowers flowersAlt rockSmall rockBig bushSmall bushLeft bushRight fenceLeft fenceMiddle fenceRight
lanternTop lanternPost columnCapital columnShaft columnBase columnBroken rubble pineTop pineFoot
treeCrownTopLeft treeCrownTop treeCrownTopRight treeCrownLeft treeCrown treeCrownRight treeTrunk treeFoot
hangRoots hangVines backWallBottom poolTop poolTopLeft poolTopRight pool
""".split())}

# The looks a level can have (map property "LevelLook.look") and the tileset each is drawn with; the tilesets
# share one layout, so every rule below works for each.
LOOKS = {"meadow": "tiles.tsj", "caves": "tiles_caves.tsj"}
LOOK_PROPERTY = "LevelLook.look"

SLOPES = {"/": "slope45Up", "\\": "slope45Down", "a": "slope26UpLower", "b": "slope26UpUpper",
          "c": "slope26DownUpper", "d": "slope26DownLower"}
SPIKES = {"^": "spikesUp", "v": "spikesDown", "<": "spikesLeft", ">": "spikesRight"}
# The foot tile below a slope's low end, and which side of the slope is low.
FOOT = {"/": ("slope45UpFoot", -1), "\\": ("slope45DownFoot", 1), "a": ("slope26UpFoot", -1),
        "d": ("slope26DownFoot", 1)}
SOLID = set("#W") | set(SLOPES)


class LevelError(Exception):
    pass


def parse(text, path):
    sections, current = {}, None
    for number, line in enumerate(text.splitlines(), 1):
        stripped = line.strip()
        if stripped.startswith("[") and stripped.endswith("]") and stripped[1:-1] in ("properties", "legend", "map", "objects", "decor"):
            current = stripped[1:-1]
            sections[current] = []
            continue
        if current is None:
            if stripped and not stripped.startswith("#"):
                raise LevelError(f"{path}: line {number}: text before the first [section]")
            continue
        sections[current].append((number, line.rstrip("\n")))
    if "map" not in sections:
        raise LevelError(f"{path}: no [map] section")
    return sections


def read_json(lines, path, what):
    text = "\n".join(line for _, line in lines if line.strip() and not line.strip().startswith("#"))
    if not text:
        return {}
    try:
        return json.loads(text)
    except json.JSONDecodeError as e:
        raise LevelError(f"{path}: [{what}]: {e}")


def cell_hash(r, c, salt=0):
    """A number in [0, 1) fixed by the cell and the salt, so a rebuild chooses the same tiles."""
    h = (r * 73856093) ^ (c * 19349663) ^ (salt * 83492791)
    h = (h ^ (h >> 13)) * 0x5BD1E995 & 0xFFFFFFFF
    h ^= h >> 15
    return (h & 0xFFFF) / 65536.0


def pick(choices, r, c, salt):
    """One of [(name, weight), ...] by the cell's hash."""
    x = cell_hash(r, c, salt) * sum(w for _, w in choices)
    for name, w in choices:
        x -= w
        if x < 0:
            return name
    return choices[-1][0]


def ground_tile(grid, r, c):
    def at(rr, cc):
        if rr >= len(grid) and 0 <= cc < len(grid[-1]):
            return grid[-1][cc]  # the ground goes on below the map's lowest row
        return grid[rr][cc] if 0 <= rr < len(grid) and 0 <= cc < len(grid[rr]) else "."

    def solid(rr, cc):
        return at(rr, cc) in SOLID

    up, down, left, right = solid(r - 1, c), solid(r + 1, c), solid(r, c - 1), solid(r, c + 1)
    above = at(r - 1, c)
    if above in FOOT:
        foot, low_side = FOOT[above]
        # The grass curves into flat ground only where the slope starts from it.
        if at(r, c + low_side) in ("#",) and not solid(r - 1, c + low_side):
            return foot
    if above in SLOPES:
        return "groundFill"
    if not up:
        if not down and not left and not right:
            return "groundBlock"
        if not left and not right:
            return "groundTopSingle"
        if not left:
            return "groundTopLeft"
        if not right:
            return "groundTopRight"
        return pick([("groundTop", 10), ("groundTopFlowers", 1.2), ("groundTopTufts", 2), ("groundTopStones", 1.5)],
                    r, c, 1)
    if not down:
        if not left and not right:
            return "groundBottomSingle"
        if not left:
            return "groundBottomLeft"
        if not right:
            return "groundBottomRight"
        return pick([("groundBottom", 6), ("groundBottomRocks", 2), ("groundBottomMoss", 2)], r, c, 2)
    if not left and not right:
        return "groundLeftRight"
    if not left:
        return "groundLeft"
    if not right:
        return "groundRight"
    # Inner corners: the ground turns inwards where a diagonal neighbour is open.
    for dr, dc, name in ((-1, -1, "groundInnerTopLeft"), (-1, 1, "groundInnerTopRight"),
                         (1, -1, "groundInnerBottomLeft"), (1, 1, "groundInnerBottomRight")):
        if not solid(r + dr, c + dc) and at(r + dr, c) == "#" and at(r, c + dc) == "#":
            return name
    # Deep in the ground the fill is calmer; near its surface it has roots and stones.
    depth = 1
    while depth < 6 and solid(r - depth, c):
        depth += 1
    if depth <= 2:
        return pick([("groundFill", 6), ("groundFillAlt", 2), ("groundFillRoots", 2.5), ("groundFillStones", 1.5)],
                    r, c, 3)
    return pick([("groundFill", 6), ("groundFillAlt", 2), ("groundFillCracks", 1.2), ("groundFillStones", 1.2),
                 ("groundFillDeep", 3)], r, c, 4)


def tile_for(grid, r, c):
    ch = grid[r][c]
    row = grid[r]

    def at(cc, rr=r):
        return grid[rr][cc] if 0 <= rr < len(grid) and 0 <= cc < len(grid[rr]) else "."

    if ch == "#":
        return ground_tile(grid, r, c)
    if ch in SLOPES:
        return SLOPES[ch]
    if ch in SPIKES:
        return SPIKES[ch]
    if ch == "=":
        left, right = at(c - 1) == "=", at(c + 1) == "="
        return {(False, False): "oneWaySingle", (False, True): "oneWayLeft", (True, True): "oneWayMiddle",
                (True, False): "oneWayRight"}[(left, right)]
    if ch == "W":
        if at(c, r - 1) not in SOLID:
            return "wallSlideCap"
        open_left, open_right = at(c - 1) not in SOLID, at(c + 1) not in SOLID
        if open_left and open_right:
            return "wallSlideFacingBoth"
        if open_left:
            return "wallSlideFacingLeft"
        if open_right:
            return "wallSlideFacingRight"
        return "wallSlideFill"
    del row
    return None


# --- dressing: back walls in caves, props on walkable tops and under ceilings -----------------------------------

# Drawing order of the layers against the objects' sprites (SpriteRenderer.sortingOrder in assets/templates): the
# platforms are 1, doors, levers and boxes 2, enemies 3 to 6, pickups 5, the hero 20. The back wall and the props
# are drawn behind everything (behind the ground too, so a prop's foot tucks under the grass); only the low tufts
# in front of the feet are drawn over the hero, and they are kept away from objects and spikes.
BACK_ORDER, PROPS_ORDER, GROUND_ORDER, FRONT_ORDER = -3, -2, 0, 21
THEME_STRETCH = 20  # columns of one character of automatic props (a grove, ruins, a garden, rocks, bare ground)

# [decor] characters: what a designer places by hand. The cell of a tall prop's character is its foot (the cell
# standing on the ground); 'f' runs make one fence, 'c' columns stacked upwards make one column.
DECOR_CHARS = {
    "T": "a tree (3 wide, 4 tall; caves: a giant mushroom)", "i": "a pine (2 tall; caves: a stalagmite)",
    "L": "a lantern (2 tall)", "f": "a fence (a run of f)", "c": "a column (a stack of c; one alone: broken)",
    "r": "rubble", "o": "a rock (caves: crystals)", "O": "a big rock (caves: big crystals)", "b": "a bush",
    "B": "a wide bush (this cell and the next)", "*": "flowers (caves: glowing mushrooms)",
    '"': "grass in front of the feet", ",": "grass behind", "h": "roots hanging from a ceiling (caves: a stalactite)",
    "j": "vines hanging from a ceiling (caves: a dripping stalactite)", "x": "no automatic props here",
    "w": "back wall here", "-": "no back wall here",
}

# Each prop: its cells as (column, row) offsets from its foot cell, bottom row 0, rows counted upwards.
PROPS = {
    "tree": {(-1, 3): "treeCrownTopLeft", (0, 3): "treeCrownTop", (1, 3): "treeCrownTopRight",
             (-1, 2): "treeCrownLeft", (0, 2): "treeCrown", (1, 2): "treeCrownRight", (0, 1): "treeTrunk",
             (0, 0): "treeFoot"},
    "pine": {(0, 1): "pineTop", (0, 0): "pineFoot"},
    "lantern": {(0, 1): "lanternTop", (0, 0): "lanternPost"},
    "bush2": {(0, 0): "bushLeft", (1, 0): "bushRight"},
}
SINGLE = {"r": "rubble", "o": "rockSmall", "O": "rockBig", "b": "bushSmall", "*": "flowers", ",": "tuftA",
          "h": "hangRoots", "j": "hangVines"}
TALL = {"T": "tree", "i": "pine", "L": "lantern", "B": "bush2"}


def is_air(ch):
    return ch == "."


class Dressing:
    """The three drawn-only layers of a level, chosen from its geometry and its [decor] grid."""

    def __init__(self, grid, path, look):
        self.grid, self.path, self.look = grid, path, look
        self.height, self.width = len(grid), len(grid[0])
        self.back = {}
        self.props = {}
        self.front = {}
        self.blocked = set()      # cells near objects: no props
        self.near = set()         # cells close to objects and spikes: nothing in front of the feet
        self.keep_clear = set()   # 'x' in [decor]
        self._bounded = {}
        self.near_points = set()  # the cells about point objects (characters, pickups, doors ...) but swimmers

    def at(self, r, c):
        return self.grid[r][c] if 0 <= r < self.height and 0 <= c < self.width else "#"

    def solid(self, r, c):
        return self.at(r, c) in SOLID

    # Objects: a prop never stands on one, and nothing is drawn in front of one.
    def block_objects(self, objects):
        for o in objects:
            if "polyline" in o or "polygon" in o or o["type"] in ("Solid", "OneWay", "WallSlide"):
                continue
            x, y = o["x"] / 64, o["y"] / 64
            w, h = o.get("width", 0) / 64, o.get("height", 0) / 64
            if w or h:
                cells = [(r, c) for r in range(int(y), int(math.ceil(y + h))) for c in range(int(x), int(math.ceil(x + w)))]
            else:
                r, c = int(math.ceil(y)) - 1, int(x)
                cells = [(r + dr, c + dc) for dr in (-2, -1, 0) for dc in (-1, 0, 1)]
                if o["type"] != "Swimmer":  # a swimmer's pool is drawn round it
                    self.near_points.update(cells)
            for r, c in cells:
                self.blocked.add((r, c))
                for dr in (-1, 0, 1):
                    for dc in (-2, -1, 0, 1, 2):
                        self.near.add((r + dr, c + dc))
        for r in range(self.height):
            for c in range(self.width):
                if self.grid[r][c] in SPIKES:
                    for dr in (-1, 0, 1):
                        for dc in (-2, -1, 0, 1, 2):
                            self.near.add((r + dr, c + dc))
                            if dr == 0 and abs(dc) <= 1:
                                self.blocked.add((r + dr, c + dc))

    # Pools: in the caves, the water of a pit whose floor is deadly (a DeadZone), up to two cells above it while the
    # pit's walls hold it, or up to the water line of a swimmer in it; only drawn, behind everything.
    def fill_pools(self, objects):
        if self.look != "caves":
            return
        swimmers = [o for o in objects if o["type"] == "Swimmer" and o.get("point")]
        for o in objects:
            if o["type"] != "DeadZone" or not o.get("width") or not o.get("height"):
                continue
            x, y, w, h = (o[k] / 64 for k in ("x", "y", "width", "height"))
            c0, c1 = int(x), int(math.ceil(x + w)) - 1
            bottom = int(math.ceil(y + h)) - 1
            columns = [c for c in range(c0, c1 + 1) if not self.solid(bottom, c)]
            if not columns:
                continue
            top = bottom
            while top > bottom - 2 and all(not self.solid(top - 1, c) for c in columns) and \
                    self.solid(top - 1, columns[0] - 1) and self.solid(top - 1, columns[-1] + 1):
                top -= 1
            # a swimmer's water line is the pool's surface
            lines = [round(s["y"] / 64) for s in swimmers
                     if c0 - 1 <= s["x"] / 64 <= c1 + 2 and bottom - 12 <= s["y"] / 64 <= bottom + 1]
            if lines:
                top = min(min(lines), bottom)
            cells = [(r, c) for c in columns for r in range(top, bottom + 1) if not self.solid(r, c)]
            if any(cell in self.near_points or cell in self.props for cell in cells):
                continue  # a pool with its own water (a boss's) or a prop in it
            if any(self.at(r, c) in SPIKES for c in range(columns[0] - 1, columns[-1] + 2)
                   for r in range(top - 1, bottom + 2)):
                continue  # a pit of spikes stays a pit of spikes
            for c in columns:
                for r in range(top, bottom + 1):
                    if self.solid(r, c):
                        continue
                    if r > top:
                        self.props[(r, c)] = "pool"
                    elif self.solid(r, c - 1):
                        self.props[(r, c)] = "poolTopLeft"
                    elif self.solid(r, c + 1):
                        self.props[(r, c)] = "poolTopRight"
                    else:
                        self.props[(r, c)] = "poolTop"
                    self.blocked.add((r - 1, c))

    # Back walls: open cells with ground above them and on both sides, as inside a cave.
    def width_at(self, r, c):
        """How many open cells wide the row is at the cell, between ground on both sides (a large number when open)."""
        if self.solid(r, c):
            return 0
        width = 1
        for step in (-1, 1):
            d = 1
            while not self.solid(r, c + step * d):
                if not 0 <= c + step * d < self.width or d > 32:
                    return 99
                d += 1
            width += d - 1
        return width

    def bounded(self, r, c, reach=16):
        """Ground on both sides of the cell within reach cells along its row."""
        if (r, c, reach) not in self._bounded:
            ok = not self.solid(r, c)
            for step in (-1, 1):
                if ok:
                    ok = any(self.solid(r, c + step * d) and 0 <= c + step * d < self.width for d in range(1, reach + 1)
                             if all(not self.solid(r, c + step * e) for e in range(1, d)))
            self._bounded[(r, c, reach)] = ok
        return self._bounded[(r, c, reach)]

    def enclosed(self, r, c):
        """Bounded on both sides, and so is every cell above it up to the ground over it (within 12 rows); in the
        caves, where everything is underground, also any narrow shaft (8 cells wide at most) under
        ground however high."""
        if self.look == "caves" and self.width_at(r, c) <= 8 and any(self.solid(rr, c) for rr in range(r)):
            return True
        for up in range(0, 13):
            if r - up < 0:
                return False
            if self.solid(r - up, c):
                return up > 0
            if not self.bounded(r - up, c):
                return False
        return False

    def wall_within(self, r, c, step, inside, reach):
        """What a row meets first going sideways: 'inside' (a back wall), 'solid', or None."""
        for d in range(1, reach + 1):
            cc = c + step * d
            if (r, cc) in inside:
                return "inside"
            if self.solid(r, cc):
                return "solid"
        return None

    def build_back_walls(self, hand):
        inside = set()
        for r in range(self.height):
            for c in range(self.width):
                mark = hand.get((r, c))
                if mark == "w" or (mark != "-" and self.enclosed(r, c)):
                    inside.add((r, c))
        # under a hole in a cave's roof the wall goes on, up to the roof (the hole itself shows the sky)
        for r in range(self.height - 1, -1, -1):
            for c in range(self.width):
                if (r, c) in inside or hand.get((r, c)) == "-" or self.solid(r, c):
                    continue
                if (r + 1, c) not in inside and not self.solid(r + 1, c):
                    continue
                sides = [self.wall_within(r, c, step, inside, 5) for step in (-1, 1)]
                if None not in sides and "inside" in sides:
                    inside.add((r, c))
        for r, c in inside:
            if self.solid(r - 1, c):
                name = "backWallTop"
            elif (r, c - 1) not in inside and not self.solid(r, c - 1):
                name = "backWallLeft"
            elif (r, c + 1) not in inside and not self.solid(r, c + 1):
                name = "backWallRight"
            elif (r + 1, c) not in inside and not self.solid(r + 1, c):
                name = "backWallBottom"
            else:
                name = pick([("backWall", 6), ("backWallAlt", 2), ("backWallMoss", 1.5)], r, c, 5)
            self.back[(r, c)] = name

    # Props.
    def free(self, r, c, automatic):
        if not (0 <= r < self.height and 0 <= c < self.width):
            return False
        if not is_air(self.grid[r][c]) or (r, c) in self.props:
            return False
        return not automatic or ((r, c) not in self.blocked and (r, c) not in self.keep_clear)

    def walkable(self, r, c):
        return is_air(self.at(r, c)) and self.at(r + 1, c) == "#"

    def place(self, kind, r, c, automatic=True, where=None):
        """Puts a prop with its foot at (r, c); False (or an error for a hand-placed one) when it does not fit."""
        cells = {(r - dr, c + dc): name for (dc, dr), name in PROPS[kind].items()}
        for (rr, cc) in cells:
            if not self.free(rr, cc, automatic):
                if automatic:
                    return False
                raise LevelError(f"{where}: {DECOR_CHARS[{v: k for k, v in TALL.items()}[kind]]} does not fit: "
                                 f"cell ({cc}, {rr}) is {'outside the map' if not (0 <= rr < self.height and 0 <= cc < self.width) else 'taken'}")
        self.props.update(cells)
        return True

    def place_hand(self, decor, path):
        for (r, c), ch in sorted(decor.items()):
            where = f"{path}: [decor] ({c}, {r})"
            if ch in "xw-":
                continue
            if not is_air(self.at(r, c)):
                raise LevelError(f"{where}: '{ch}' ({DECOR_CHARS[ch]}) stands on a cell that is not empty in [map]")
            if ch in TALL:
                self.place(TALL[ch], r, c, automatic=False, where=where)
            elif ch == '"':
                self.front[(r, c)] = "tuftB"
            elif ch == "f":
                left, right = decor.get((r, c - 1)) == "f", decor.get((r, c + 1)) == "f"
                self.props[(r, c)] = {(False, True): "fenceLeft", (True, False): "fenceRight"}.get((left, right), "fenceMiddle")
            elif ch == "c":
                below, above = decor.get((r + 1, c)) == "c", decor.get((r - 1, c)) == "c"
                self.props[(r, c)] = {(False, False): "columnBroken", (False, True): "columnBase",
                                      (True, False): "columnCapital"}.get((below, above), "columnShaft")
            else:
                self.props[(r, c)] = SINGLE[ch]

    def place_automatic(self, rng):
        caves = self.look == "caves"
        weights = [("none", 6), ("tuft", 3), ("flowers", 1.4), ("rock", 1.2 if caves else 0.8),
                   ("rockBig", 0.8 if caves else 0.4), ("bush", 1.0), ("bush2", 0.6), ("pine", 0.9 if caves else 0.6),
                   ("tree", 0.5), ("lantern", 0.15 if caves else 0.25), ("fence", 0.1 if caves else 0.35),
                   ("ruin", 0.35)]
        # Each stretch of the level has a character of its own, so that no two screens look alike.
        themes = [{"tree": 3, "pine": 2.5, "bush": 1.5, "bush2": 1.5, "fence": 0.3, "ruin": 0.3},   # grove
                  {"ruin": 4, "rock": 1.5, "tree": 0.3, "lantern": 0.5, "flowers": 0.5},             # ruins
                  {"flowers": 2.5, "fence": 2.5, "lantern": 2, "bush": 1.5, "ruin": 0.3},            # garden
                  {"rock": 2.5, "rockBig": 2.5, "tuft": 1.5, "tree": 0.3, "bush2": 0.5},             # rocks
                  {"none": 1.6}]                                                                       # bare
        stretch = THEME_STRETCH
        picks = [rng.randrange(len(themes)) for _ in range(self.width // stretch + 1)]
        tables = []
        for theme in themes:
            table = [(kind, w * theme.get(kind, 1)) for kind, w in weights]
            tables.append((table, sum(w for _, w in table)))
        for r in range(self.height):
            c = 0
            while c < self.width:
                if not (self.walkable(r, c) and self.free(r, c, True)):
                    c += 1
                    continue
                table, total = tables[picks[c // stretch]]
                x = rng.random() * total
                for kind, w in table:
                    x -= w
                    if x < 0:
                        break
                placed = 0
                if kind == "tuft":
                    self.props[(r, c)] = rng.choice(["tuftA", "tuftB", "tuftC"])
                    placed = 1
                elif kind == "flowers":
                    self.props[(r, c)] = rng.choice(["flowers", "flowersAlt"])
                    placed = 1
                elif kind in ("rock", "rockBig", "bush"):
                    self.props[(r, c)] = {"rock": "rockSmall", "rockBig": "rockBig", "bush": "bushSmall"}[kind]
                    placed = 1
                elif kind == "bush2" and self.walkable(r, c + 1):
                    placed = 2 if self.place("bush2", r, c) else 0
                elif kind == "pine" or kind == "lantern":
                    placed = 1 if self.place(kind, r, c) else 0
                elif kind == "tree" and self.walkable(r, c + 1) and self.walkable(r, c + 2):
                    placed = 3 if self.place("tree", r, c + 1) else 0
                elif kind == "fence":
                    run = 0
                    while run < rng.randint(3, 5) and self.walkable(r, c + run) and self.free(r, c + run, True):
                        run += 1
                    if run >= 2:
                        for i in range(run):
                            self.props[(r, c + i)] = "fenceLeft" if i == 0 else "fenceRight" if i == run - 1 else "fenceMiddle"
                        placed = run
                elif kind == "ruin":
                    tall = rng.randint(0, 3)
                    if tall >= 2 and all(self.free(r - i, c, True) for i in range(tall + 1)):
                        self.props[(r, c)] = "columnBase"
                        for i in range(1, tall):
                            self.props[(r - i, c)] = "columnShaft"
                        self.props[(r - tall, c)] = "columnCapital"
                    else:
                        self.props[(r, c)] = rng.choice(["columnBroken", "rubble"])
                    placed = 1
                c += max(1, placed) + (rng.randint(0, 2) if placed else 0)
        for r in range(self.height):
            for c in range(self.width):
                if (self.walkable(r, c) and (r, c) not in self.props and (r, c) not in self.near
                        and (r, c) not in self.keep_clear and rng.random() < 0.12):
                    self.front[(r, c)] = rng.choice(["tuftA", "tuftB", "tuftC"])
                # under a ceiling, with room below
                if (r > 0 and is_air(self.at(r, c)) and self.at(r - 1, c) == "#" and is_air(self.at(r + 1, c))
                        and self.free(r, c, True) and rng.random() < 0.3):
                    self.props[(r, c)] = rng.choice(["hangRoots", "hangVines"])

    def layer_data(self, cells):
        data = [0] * (self.width * self.height)
        for (r, c), name in cells.items():
            data[r * self.width + c] = T[name] + 1
        return data


def read_decor(sections, path, width, height):
    """The [decor] grid: {(row, column): character} for its non-empty cells."""
    lines = sections.get("decor", [])
    while lines and not lines[-1][1].strip():
        lines = lines[:-1]
    if len(lines) > height:
        raise LevelError(f"{path}: line {lines[height][0]}: [decor] has more rows than [map] ({height})")
    out = {}
    for r, (number, line) in enumerate(lines):
        if len(line) > width:
            raise LevelError(f"{path}: line {number}: [decor] row {r} is wider than [map] ({width})")
        for c, ch in enumerate(line):
            if ch in ". ":
                continue
            if ch not in DECOR_CHARS:
                raise LevelError(f"{path}: line {number}: [decor] ({c}, {r}): unknown character '{ch}' "
                                 f"(one of {' '.join(DECOR_CHARS)})")
            out[(r, c)] = ch
    return out


def dress(grid, objects, sections, path, look):
    d = Dressing(grid, path, look)
    decor = read_decor(sections, path, d.width, d.height)
    d.keep_clear = {cell for cell, ch in decor.items() if ch == "x"}
    d.block_objects(objects)
    d.fill_pools(objects)
    d.build_back_walls(decor)
    d.place_hand(decor, path)
    d.place_automatic(random.Random(zlib.crc32(os.path.basename(path).encode("utf-8"))))
    return d


def build(source_path):
    with open(source_path, encoding="utf-8") as f:
        sections = parse(f.read(), source_path)
    legend = read_json(sections.get("legend", []), source_path, "legend")
    properties = read_json(sections.get("properties", []), source_path, "properties")
    rows = [line for _, line in sections["map"]]
    while rows and not rows[-1].strip():
        rows.pop()
    if not rows:
        raise LevelError(f"{source_path}: [map] is empty")
    width = max(len(r) for r in rows)
    grid = [list(r.ljust(width, ".").replace(" ", ".")) for r in rows]
    height = len(grid)

    objects = []

    def add_object(desc, x, y, where):
        kind = desc.get("class")
        if not kind:
            raise LevelError(f"{where}: an object needs a \"class\"")
        o = {"id": len(objects) + 1, "name": desc.get("name", ""), "type": kind, "rotation": 0, "visible": True}
        w, h = desc.get("w", 0), desc.get("h", 0)
        if "polygon" in desc or "polyline" in desc:
            shape = "polygon" if "polygon" in desc else "polyline"
            o.update({"x": x * 64, "y": y * 64, "width": 0, "height": 0,
                      shape: [{"x": px * 64, "y": py * 64} for px, py in desc[shape]]})
        elif w or h:
            o.update(x=x * 64, y=y * 64, width=w * 64, height=h * 64)
        else:
            o.update(x=x * 64, y=y * 64, width=0, height=0, point=True)
        props = desc.get("properties", {})
        if props:
            o["properties"] = [{"name": k, "type": json_type(v), "value": v} for k, v in props.items()]
            o["_where"] = where
        objects.append(o)

    for r in range(height):
        for c in range(width):
            ch = grid[r][c]
            if ch == "P":
                add_object({"class": "PlayerStart"}, c + 0.5, r + 1, f"{source_path}: map ({c}, {r})")
                grid[r][c] = "."
            elif ch in legend:
                desc = legend[ch]
                anchor = desc.get("anchor", "center")
                w, h = desc.get("w", 0), desc.get("h", 0)
                if w or h:  # zones: the cell is the zone's bottom-left
                    x, y = c, r + 1 - h
                elif anchor == "bottom":
                    x, y = c + 0.5, r + 1
                else:
                    x, y = c + 0.5, r + 0.5
                add_object(desc, x, y, f"{source_path}: map ({c}, {r})")
                grid[r][c] = "."
            elif ch not in ".#W=" and ch not in SLOPES and ch not in SPIKES:
                raise LevelError(f"{source_path}: map ({c}, {r}): unknown character '{ch}'")

    for number, line in sections.get("objects", []):
        if not line.strip() or line.strip().startswith("#"):
            continue
        try:
            desc = json.loads(line)
        except json.JSONDecodeError as e:
            raise LevelError(f"{source_path}: line {number}: {e}")
        add_object(desc, desc.get("x", 0), desc.get("y", 0), f"{source_path}: line {number}")

    resolve_references(objects)

    data = []
    for r in range(height):
        for c in range(width):
            name = tile_for(grid, r, c)
            data.append(0 if name is None else T[name] + 1)

    look = properties.get(LOOK_PROPERTY, "meadow")
    if look not in LOOKS:
        raise LevelError(f"{source_path}: [properties]: '{LOOK_PROPERTY}' is '{look}'; the looks are "
                         f"{', '.join(LOOKS)}")
    dressing = dress(grid, objects, sections, source_path, look)

    def tile_layer(layer_id, name, layer_data, order, collision):
        layer = {"id": layer_id, "name": name, "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
                 "opacity": 1, "visible": True, "data": layer_data,
                 "properties": [{"name": "sortingOrder", "type": "int", "value": order}]}
        if not collision:
            layer["properties"].insert(0, {"name": "collision", "type": "bool", "value": False})
        return layer

    level = {
        "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
        "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
        "width": width, "height": height, "tilewidth": 64, "tileheight": 64,
        "nextlayerid": 6, "nextobjectid": len(objects) + 1,
        "tilesets": [{"firstgid": 1, "source": LOOKS[look]}],
        "layers": [
            tile_layer(1, "BackWall", dressing.layer_data(dressing.back), BACK_ORDER, False),
            tile_layer(2, "Props", dressing.layer_data(dressing.props), PROPS_ORDER, False),
            tile_layer(3, "Ground", data, GROUND_ORDER, True),
            {"id": 4, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": objects},
            tile_layer(5, "Front", dressing.layer_data(dressing.front), FRONT_ORDER, False),
        ],
    }
    if properties:
        level["properties"] = [{"name": k, "type": json_type(v), "value": v} for k, v in properties.items()]
    return level


def resolve_references(objects):
    """Turns {"object": name} property values into Tiled object properties holding that object's id."""
    ids = {}
    for o in objects:
        if o["name"]:
            ids.setdefault(o["name"], []).append(o["id"])
    for o in objects:
        where = o.pop("_where", None)
        for p in o.get("properties", []):
            if p["type"] != "object":
                continue
            name = p["value"]["object"]
            found = ids.get(name, [])
            if len(found) != 1:
                problem = "no object" if not found else f"{len(found)} objects"
                raise LevelError(f"{where}: property '{p['name']}': {problem} named '{name}'")
            p["value"] = found[0]


def json_type(v):
    if isinstance(v, dict) and set(v) == {"object"}:
        return "object"
    if isinstance(v, dict):
        return "class"
    if isinstance(v, bool):
        return "bool"
    if isinstance(v, int):
        return "int"
    if isinstance(v, float):
        return "float"
    return "string"


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    try:
        level = build(argv[1])
    except (LevelError, OSError) as e:
        print(f"build_level: {e}", file=sys.stderr)
        return 2
    with open(argv[2], "w", encoding="utf-8") as f:
        f.write(to_text(level))
    return 0


def to_text(level):
    """The map as JSON text, its tile layers' cells one map row a line (as Tiled writes them, row by row)."""
    rows = {}
    for i, layer in enumerate(level["layers"]):
        if layer["type"] == "tilelayer":
            w = layer["width"]
            data = layer["data"]
            rows[i] = ",\n  ".join(",".join(str(g) for g in data[r:r + w]) for r in range(0, len(data), w))
    shallow = dict(level, layers=[dict(l, data=f"@cells{i}@") if i in rows else l for i, l in enumerate(level["layers"])])
    text = json.dumps(shallow, indent=1)
    for i, cells in rows.items():
        text = text.replace(f'"@cells{i}@"', "[\n  " + cells + "]")
    return text + "\n"


if __name__ == "__main__":
    sys.exit(main(sys.argv))
