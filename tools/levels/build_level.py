#!/usr/bin/env python3
"""Builds a Tiled level (.tmj) from a text layout, choosing the art's edge, corner and slope-foot tiles.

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

    python3 tools/levels/build_level.py assets/levels/src/level1.txt assets/levels/level1.tmj

The output is an ordinary Tiled map using assets/levels/tiles.tsj; it opens and edits in Tiled.
"""
import json
import sys

# Tile ids of assets/levels/tiles.tsj (the order of assets/sprites/tiles.svg).
T = {name: i for i, name in enumerate("""
groundTopLeft groundTop groundTopRight groundTopSingle groundTopFlowers groundBlock groundFillAlt groundLeftRight
groundLeft groundFill groundRight groundBottomSingle groundBottomLeft groundBottom groundBottomRight groundPlatform
slope45Up slope45UpFoot slope45Down slope45DownFoot slope26UpLower slope26UpUpper slope26UpFoot slope26DownUpper
slope26DownLower slope26DownFoot oneWayLeft oneWayMiddle oneWayRight oneWaySingle wallSlideFacingLeft
wallSlideFacingRight wallSlideFacingBoth wallSlideCap wallSlideFill spikesUp spikesDown spikesLeft spikesRight
""".split())}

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
        if stripped.startswith("[") and stripped.endswith("]") and stripped[1:-1] in ("properties", "legend", "map", "objects"):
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


def ground_tile(grid, r, c):
    def at(rr, cc):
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
        return "groundTopFlowers" if (r * 7 + c * 13) % 11 == 0 else "groundTop"
    if not down:
        if not left and not right:
            return "groundBottomSingle"
        if not left:
            return "groundBottomLeft"
        if not right:
            return "groundBottomRight"
        return "groundBottom"
    if not left and not right:
        return "groundLeftRight"
    if not left:
        return "groundLeft"
    if not right:
        return "groundRight"
    return "groundFillAlt" if (r * 5 + c * 3) % 9 == 0 else "groundFill"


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

    level = {
        "compressionlevel": -1, "type": "map", "version": "1.10", "tiledversion": "1.10.2",
        "orientation": "orthogonal", "renderorder": "right-down", "infinite": False,
        "width": width, "height": height, "tilewidth": 64, "tileheight": 64,
        "nextlayerid": 3, "nextobjectid": len(objects) + 1,
        "tilesets": [{"firstgid": 1, "source": "tiles.tsj"}],
        "layers": [
            {"id": 1, "name": "Ground", "type": "tilelayer", "x": 0, "y": 0, "width": width, "height": height,
             "opacity": 1, "visible": True, "data": data},
            {"id": 2, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": objects},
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
        json.dump(level, f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
