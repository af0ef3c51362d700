"""The dressing of the level tile sets: varied ground, back walls for caves and props.

Two looks share one layout (tile names and indices), so the level builder's rules work for both:
the meadow (tiles.svg) and the caves (tiles_caves.svg). A look is a set of colours over the shared
palette, and a few props change shape with it (a tree becomes a giant mushroom, a pine a
stalagmite, hanging roots stalactites, flowers glowing mushrooms, rocks crystals).

What the player touches keeps the bright grass and the ink edge on top; what is only dressing is
darker and less saturated than the ground, and has no hard top edge, so it never reads as a ledge.
Props larger than one cell are drawn once in their own frame and cut into cells: fills are
clipped to each cell, outlines are clipped strokes that stop flush at the cell's edges.
"""

import math

import tiles
from svgkit import INK, circle, line, poly, rect
from tiles import S, inside_lines

# The meadow: the colours tiles.py has always drawn, and the props' muted night greens and stone.
MEADOW = {
    "name": "meadow",
    "grassInk": "#1d3f3c", "earthGlint": "#6a6392", "mortar": "#2e3550",
    "petal": "#ffe27a", "petalAlt": "#9fd7ff", "petalCore": "#ff8a2a",
    # back wall: the earth's stone, much darker and greyer
    "wall": "#231f36", "wallShade": "#1a172a", "wallLight": "#2e2a45", "wallSeam": "#141122",
    # props: leaves, bark, rock, worked stone, fence wood, lamp
    "leaf": "#2c6354", "leafShade": "#1f4843", "leafLight": "#467f66",
    "bark": "#4a3b48", "barkShade": "#342936", "barkLight": "#65525f",
    "rock": "#474a64", "rockShade": "#33364d", "rockLight": "#63678a",
    "ruin": "#4b5470", "ruinShade": "#363d56", "ruinLight": "#67718f",
    "fence": "#5a4746", "fenceShade": "#3f3133", "fenceLight": "#785f5a",
    "lampFrame": "#3a3f55", "lampGlow": "#ffe6a0", "lampCore": "#fff7dc",
    "tuft": "#368a5c", "tuftShade": "#276447", "tuftLight": "#5fae76",
    "bloom": "#b9a85e", "bloomAlt": "#7b9ec4", "bloomCore": "#c98a5a",
    "hang": "#3a5b45", "hangLight": "#4f7a5a",
    "pool": "#1d3656", "poolShade": "#142844", "poolLight": "#4f7fae", "foam": "#a9c6e6",
}

# The caves: wet blue-grey rock, moss instead of grass, glowing crystals and mushrooms.
CAVES = {
    "name": "caves",
    "earth": "#2f3b50", "earthShade": "#222b3c", "earthLight": "#43546c",
    "grass": "#3a9a80", "grassShade": "#266c5c", "grassLight": "#7fd9b2",
    "grassInk": "#143836", "earthGlint": "#5c7692", "mortar": "#28323f",
    "stone": "#53687a", "stoneShade": "#3b4b5b", "stoneLight": "#7a91a4",
    "moss": "#3c9878", "mossLight": "#79d2a6",
    "plank": "#76583f", "plankShade": "#4d3828", "plankLight": "#9f7755",
    "petal": "#7fe0e8", "petalAlt": "#b4a6ff", "petalCore": "#e6fbff",
    "wall": "#1b2332", "wallShade": "#131a26", "wallLight": "#253045", "wallSeam": "#0e141e",
    "leaf": "#3b5f86", "leafShade": "#2a4565", "leafLight": "#5f8fbf",
    "bark": "#7d7b92", "barkShade": "#5a586e", "barkLight": "#9c9ab0",
    "rock": "#3f4c63", "rockShade": "#2d384b", "rockLight": "#5a6c86",
    "ruin": "#46566c", "ruinShade": "#323f52", "ruinLight": "#62758c",
    "fence": "#55473f", "fenceShade": "#3b302b", "fenceLight": "#726158",
    "lampFrame": "#343d50", "lampGlow": "#8fe3f0", "lampCore": "#e4fbff",
    "tuft": "#338a73", "tuftShade": "#246356", "tuftLight": "#5fbf9c",
    "bloom": "#4fb4c4", "bloomAlt": "#8b83d6", "bloomCore": "#d8f8ff",
    "hang": "#3a475c", "hangLight": "#56657e",
    "crystal": "#4a78b8", "crystalShade": "#33548a", "crystalLight": "#a8d0ff",
    "water": "#5fa9d0", "waterLight": "#c8ecff",
    "pool": "#1e4a66", "poolShade": "#153850", "poolLight": "#5fa9d0", "foam": "#c8ecff",
}

C = tiles.C


def caves():
    return C.get("name") == "caves"


# --- cutting a prop into cells -------------------------------------------------------------------

def clip_poly(points, x0, y0, x1, y1):
    """The part of a polygon inside a rectangle (Sutherland-Hodgman)."""
    def clip(ps, inside, cross):
        out = []
        for i, p in enumerate(ps):
            q = ps[i - 1]
            if inside(p):
                if not inside(q):
                    out.append(cross(q, p))
                out.append(p)
            elif inside(q):
                out.append(cross(q, p))
        return out

    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))

    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)

    ps = list(points)
    for inside, cross in ((lambda p: p[0] >= x0, at_x(x0)), (lambda p: p[0] <= x1, at_x(x1)),
                          (lambda p: p[1] >= y0, at_y(y0)), (lambda p: p[1] <= y1, at_y(y1))):
        if not ps:
            break
        ps = clip(ps, inside, cross)
    return ps


def blob(cx, cy, rx, ry=None, k=28, wobble=0.0, seed=0):
    """A round shape as a polygon, optionally a little lumpy."""
    ry = rx if ry is None else ry
    out = []
    for i in range(k):
        a = 2 * math.pi * i / k
        w = 1 + wobble * math.sin(3 * a + seed) * math.cos(2 * a + seed * 0.7)
        out.append((cx + rx * w * math.cos(a), cy + ry * w * math.sin(a)))
    return out


def grown(points, d):
    """The polygon pushed out by d on every side (mitred corners, clamped at sharp tips): its ink rim,
    drawn as a fill under it, so that it can be cut at cell edges like any fill."""
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(points, points[1:] + points[:1]))
    sign = 1 if area > 0 else -1
    out = []
    k = len(points)
    for i in range(k):
        a, b, c = points[i - 1], points[i], points[(i + 1) % k]

        def normal(p, q):
            dx, dy = q[0] - p[0], q[1] - p[1]
            length = math.hypot(dx, dy) or 1.0
            return (dy / length * sign, -dx / length * sign)

        n1, n2 = normal(a, b), normal(b, c)
        mx, my = n1[0] + n2[0], n1[1] + n2[1]
        m = math.hypot(mx, my)
        if m < 1e-6:
            out.append((b[0] + n1[0] * d, b[1] + n1[1] * d))
            continue
        mx, my = mx / m, my / m
        cos_half = max(mx * n1[0] + my * n1[1], 0.35)
        out.append((b[0] + mx * d / cos_half, b[1] + my * d / cos_half))
    return out


class Prop:
    """Shapes in the prop's own frame (cells of 64, y down); cells() cuts them per cell."""

    def __init__(self):
        self.ops = []

    def fill(self, points, colour, opacity=None):
        self.ops.append(("fill", list(points), colour, opacity))

    def stroke(self, points, colour, width, closed=False):
        ps = list(points) + ([points[0]] if closed else [])
        self.ops.append(("stroke", ps, colour, width))

    def shape(self, points, colour, ink=2.2):
        """A filled shape with its own ink outline."""
        self.fill(grown(list(points), ink), INK)
        self.fill(points, colour)

    def rim(self, points, ink=2.2):
        """Only the ink under a shape; shapes drawn over several rims are outlined only outside."""
        self.fill(grown(list(points), ink), INK)

    def cell(self, col, row):
        ox, oy = col * S, row * S
        out = []
        for op in self.ops:
            moved = [(x - ox, y - oy) for x, y in op[1]]
            if op[0] == "fill":
                clipped = clip_poly(moved, 0, 0, S, S)
                if len(clipped) >= 3:
                    out.append(poly(clipped, op[2], stroke=None, opacity=op[3]))
            else:
                out.append(inside_lines(moved, op[2], op[3]))
        return "".join(out)


# --- solid ground: more fills, tops, ceilings, inner corners ------------------------------------

def earth_pebble(x, y, rx, ry):
    return (tiles.ellipse(x, y, rx, ry, C["earthLight"], width=1.6)
            + tiles.ellipse(x - rx * 0.25, y - ry * 0.35, rx * 0.45, ry * 0.3, C["earthGlint"], stroke=None))


def fill_stones():
    """Earth with a buried boulder and pebbles."""
    out = [rect(0, 0, S, S, C["earth"], stroke=None)]
    boulder = blob(30, 34, 15, 11, wobble=0.08, seed=1)
    out.append(poly(boulder, C["earthLight"], width=2.0))
    out.append(poly(blob(30, 38, 13, 6.5), C["earthShade"], stroke=None, opacity=0.6))
    out.append(line([(20, 29), (26, 26)], C["earthGlint"], 1.6))
    for x, y, rx, ry in ((10, 12, 3.5, 2.5), (52, 54, 4, 3), (54, 14, 2.5, 2), (12, 54, 3, 2.2)):
        out.append(earth_pebble(x, y, rx, ry))
    return "".join(out)


def fill_roots():
    """Earth with old roots winding through it."""
    out = [rect(0, 0, S, S, C["earth"], stroke=None)]
    for ps, w in (([(8, 6), (14, 16), (12, 26), (20, 36), (18, 46), (24, 58)], 3.2),
                  ([(14, 16), (24, 20), (34, 18)], 2.0),
                  ([(20, 36), (30, 40), (36, 50), (46, 52)], 2.2),
                  ([(44, 8), (48, 18), (56, 24)], 1.8)):
        out.append(line(ps, C["earthShade"], w + 2.2))
        out.append(line(ps, C["earthLight"], w))
    out.append(earth_pebble(48, 38, 4, 3))
    for x, y in ((36, 30), (56, 44), (30, 8), (8, 40)):
        out.append(circle(x, y, 1.3, C["earthShade"], stroke=None))
    return "".join(out)


def fill_cracks():
    """Earth split by a few dry cracks."""
    out = [rect(0, 0, S, S, C["earth"], stroke=None)]
    for ps in (((10, 14), (18, 22), (16, 30), (26, 38), (24, 46)), ((18, 22), (28, 20), (34, 24)),
               ((44, 36), (50, 44), (48, 52), (54, 58)), ((50, 44), (58, 42))):
        out.append(line(ps, C["earthShade"], 2.2))
        out.append(line([(x + 0.8, y + 0.8) for x, y in ps], C["earthLight"], 0.8))
    out.append(earth_pebble(44, 14, 5, 3.5))
    out.append(earth_pebble(12, 52, 3, 2.2))
    return "".join(out)


def fill_deep():
    """Plain deep earth, a calm tile among the busy ones."""
    out = [rect(0, 0, S, S, C["earth"], stroke=None)]
    out.append(poly(blob(34, 30, 20, 14, wobble=0.1, seed=2), C["earthShade"], stroke=None, opacity=0.45))
    for x, y in ((10, 10), (52, 18), (22, 50), (44, 56), (30, 28), (56, 40), (6, 36)):
        out.append(circle(x, y, 1.3, C["earthShade"], stroke=None))
    out.append(earth_pebble(40, 44, 2.8, 2))
    return "".join(out)


def top_tufts():
    """Grass-topped ground with a few taller blades."""
    out = [tiles.ground(top=True)]
    for bx, h in ((16, 9), (36, 11), (50, 8)):
        out.append(line([(bx - 2, 11), (bx - 4, 11 - h + 8)], C["grassLight"], 1.5))
        out.append(line([(bx + 1, 11), (bx + 3, 11 - h + 7)], C["grassLight"], 1.5))
    return "".join(out)


def top_stones():
    """Grass-topped ground with stones showing through the turf."""
    out = [tiles.ground(top=True, alt=True)]
    for x, y, rx, ry in ((20, 24, 6, 4), (46, 28, 4.5, 3.2)):
        out.append(earth_pebble(x, y, rx, ry))
    return "".join(out)


def bottom_rocks():
    """A ceiling whose underside is lumpy rock."""
    out = [tiles.ground(bottom=True)]
    for x, y, rx, ry in ((16, 55, 8, 5), (40, 57, 10, 4.5)):
        out.append(tiles.ellipse(x, y, rx, ry, C["earthLight"], width=1.8))
        out.append(tiles.ellipse(x - 1, y - 1.5, rx * 0.5, ry * 0.35, C["earthGlint"], stroke=None))
    return "".join(out)


def bottom_moss():
    """A ceiling fringed with moss along its underside."""
    out = [tiles.ground(bottom=True, alt=True)]
    fringe = [(0, 50)] + [(x, 50 + (5 if (x // 8) % 2 else 2)) for x in range(4, 64, 8)] + [(S, 50), (S, 56.5), (0, 56.5)]
    out.append(poly(fringe, C["moss"], stroke=None))
    out.append(line([(2, 51.5), (S - 2, 51.5)], C["mossLight"], 1.4, cap="butt"))
    return "".join(out)


def inner_corner(top, left):
    """Fill where the ground turns a corner inwards: a fillet of grass (above) or of shade (below)."""
    out = [tiles.fill()]
    if top:
        fillet = [(0, 0), (11, 0), (8, 5), (4, 10), (0, 13.5)]
        out.append(poly(fillet, C["grass"], stroke=None))
        out.append(poly([(0, 9.5), (2.5, 7.5), (6, 3.5), (8, 0), (11, 0), (8, 5), (4, 10), (0, 13.5)],
                        C["grassShade"], stroke=None))
        out.append(inside_lines([(0, 13.5), (4, 10), (8, 5), (11, 0)], C["grassInk"], 2.0))
    else:
        out.append(poly([(0, S), (0, S - 8), (3, S - 4), (6, S)], C["earthShade"], stroke=None))
        out.append(poly([(0, S - 7), (6, S - 6), (7, S)], C["earthShade"], stroke=None))
    svg = "".join(out)
    if not left:
        svg = tiles.mirrored(svg)
    return svg


# --- back walls ----------------------------------------------------------------------------------

WALL_STONES = [(12, 12, 9, 7), (34, 9, 10, 6), (54, 14, 7, 8), (22, 32, 11, 8), (46, 34, 9, 7),
               (8, 50, 6, 7), (30, 53, 10, 6), (54, 53, 7, 6)]


def wall_base(stones=WALL_STONES, seed=0):
    out = [rect(0, 0, S, S, C["wallShade"], stroke=None)]
    for i, (x, y, rx, ry) in enumerate(stones):
        shape = clip_poly(blob(x, y, rx, ry, k=14, wobble=0.12, seed=seed + i), 0.5, 0.5, S - 0.5, S - 0.5)
        out.append(poly(shape, C["wall"], stroke=None))
        out.append(poly(clip_poly(blob(x - rx * 0.2, y - ry * 0.3, rx * 0.55, ry * 0.35, k=10), 0, 0, S, S),
                        C["wallLight"], stroke=None))
    return out


def back_wall():
    return "".join(wall_base())


def back_wall_alt():
    out = wall_base(WALL_STONES[::2] + [(22, 32, 11, 8), (54, 53, 7, 6)], seed=3)
    out.append(line([(40, 4), (36, 18), (42, 28), (38, 44)], C["wallSeam"], 2.0))
    out.append(line([(36, 18), (28, 22)], C["wallSeam"], 1.4))
    return "".join(out)


def back_wall_moss():
    out = wall_base(seed=5)
    colour, light = (C["hang"], C["hangLight"])
    for x, h in ((12, 30), (30, 18), (50, 40)):
        out.append(line([(x, 2), (x + 2, h * 0.5), (x - 1, h)], colour, 3.0))
        out.append(line([(x + 0.8, 4), (x + 2.6, h * 0.45)], light, 1.0))
    return "".join(out)


def back_wall_top():
    """The wall right under a ceiling, in its shadow."""
    out = wall_base(seed=7)
    for y, a in ((0, 0.7), (8, 0.45), (16, 0.25)):
        out.append(rect(0, y, S, 8, C["wallSeam"], stroke=None, opacity=a))
    return "".join(out)


def back_wall_edge(open_left):
    """The wall where the cave opens sideways: it crumbles away into the dark."""
    edge = [(26, 0), (18, 10), (22, 20), (12, 30), (18, 40), (8, 50), (14, 58), (10, S)]
    shape = edge + [(S, S), (S, 0)]
    keep = WALL_STONES[1:3] + WALL_STONES[4:5] + WALL_STONES[6:]
    out = [poly(shape, C["wallShade"], stroke=None)]
    for i, (x, y, rx, ry) in enumerate(keep):
        stone = clip_poly(blob(x, y, rx, ry, k=14, wobble=0.12, seed=i), 0.5, 0.5, S - 0.5, S - 0.5)
        out.append(poly(stone, C["wall"], stroke=None))
    for x, y, r in ((10, 18, 3), (6, 38, 2.5), (4, 58, 2)):
        out.append(circle(x, y, r, C["wallShade"], stroke=None))
    svg = "".join(out)
    return svg if open_left else tiles.mirrored(svg)


def back_wall_bottom():
    """The wall where the cave opens below it: its lower edge breaks up."""
    edge = [(0, 40), (10, 46), (20, 40), (30, 50), (40, 44), (50, 52), (58, 44), (S, 42)]
    out = [poly([(0, 0), (S, 0)] + edge[::-1], C["wallShade"], stroke=None)]
    for i, (x, y, rx, ry) in enumerate(WALL_STONES[:5]):
        stone = clip_poly(blob(x, y, rx, ry, k=14, wobble=0.12, seed=i), 0.5, 0.5, S - 0.5, S - 0.5)
        out.append(poly(stone, C["wall"], stroke=None))
    for x, y, r in ((16, 54, 2.5), (44, 58, 2), (60, 52, 1.6)):
        out.append(circle(x, y, r, C["wallShade"], stroke=None))
    return "".join(out)


# --- pools -----------------------------------------------------------------------------------------

def pool(surface=False, wall_left=False, wall_right=False):
    """Still water in a pit: deep and dark, its surface a pale ripple line, foam where it meets a wall."""
    out = [rect(0, 0, S, S, C["pool"], stroke=None, opacity=0.9)]
    out.append(rect(0, 40, S, 24, C["poolShade"], stroke=None, opacity=0.6))
    for x, y, w in ((8, 28, 14), (34, 46, 18), (44, 20, 10), (12, 54, 8)):
        out.append(line([(x, y), (x + w, y)], C["poolLight"], 1.4, opacity=0.45))
    if surface:
        out.append(rect(0, 0, S, 9, C["poolLight"], stroke=None, opacity=0.35))
        wave = [(x, 3 + 1.6 * math.sin(x / 64 * 4 * math.pi)) for x in range(0, 65, 4)]
        out.append(inside_lines(wave, C["foam"], 2.0))
        for side, on in ((0, wall_left), (1, wall_right)):
            if on:
                x = 6 if side == 0 else S - 6
                for dx, dy, r in ((0, 5, 4), (6 if side == 0 else -6, 4, 2.6), (2 if side == 0 else -2, 11, 2)):
                    out.append(circle(x + dx, dy, r, C["foam"], stroke=None, opacity=0.85))
    return "".join(out)


# --- props ---------------------------------------------------------------------------------------

def tuft(kind):
    """Grass in front of the feet: a low clump whose blades stay in the bottom third of the cell."""
    p = Prop()
    sets = {0: [(14, 10, -3), (19, 14, 1), (24, 9, 4), (40, 11, -2), (45, 15, 2), (50, 8, 5)],
            1: [(26, 12, -4), (31, 17, 0), (36, 13, 3), (52, 9, 2)],
            2: [(8, 9, -2), (13, 13, 2), (30, 10, -3), (34, 14, 1), (39, 11, 4), (56, 10, -1)]}[kind]
    blades = []
    for x, h, lean in sets:
        blades.append([(x - 3.2, S + 1), (x + lean, S - h - 4), (x + 3.2, S + 1)])
    for b in blades:
        p.rim(b, 1.8)
    for b in blades:
        p.fill(b, C["tuft"])
        p.fill([b[0], ((b[0][0] + b[1][0]) / 2 + 1, (b[0][1] + b[1][1]) / 2), (b[2][0], b[2][1])], C["tuftShade"])
    for x, h, lean in sets[::2]:
        p.stroke([(x - 0.8 + lean * 0.3, S - 3), (x + lean * 0.7 - 0.4, S - h)], C["tuftLight"], 1.2)
    if kind == 2 and caves():
        for x, h, lean in sets[1::2]:
            p.fill(blob(x + lean, S - h - 5, 2.2), C["bloomCore"])
    return p.cell(0, 0)


def flowers(alt):
    """Meadow: a few flowers on thin stems. Caves: a clump of small glowing mushrooms."""
    p = Prop()
    colour = C["bloomAlt"] if alt else C["bloom"]
    spots = [(16, 24), (30, 16), (46, 22)] if not alt else [(12, 18), (26, 26), (42, 14), (54, 24)]
    if caves():
        for x, h in spots:
            stem = [(x - 2, S), (x - 1.5, S - h), (x + 1.5, S - h), (x + 2, S)]
            p.shape(stem, C["barkLight"], ink=1.6)
        for x, h in spots:
            cap = [(x - 7, S - h + 1)] + [(x + 7 * math.cos(a), S - h + 1 - 6 * math.sin(a))
                                          for a in [math.pi * i / 10 for i in range(11)]][::-1]
            p.shape(cap, colour, ink=1.6)
            p.fill(blob(x - 2, S - h - 2.5, 1.4), C["bloomCore"])
            p.fill(blob(x + 2.5, S - h - 1, 1.0), C["bloomCore"])
            p.fill(blob(x, S - h - 1, 11, 9), C["lampGlow"], opacity=0.12)
        return p.cell(0, 0)
    for x, h in spots:
        p.stroke([(x, S), (x + 1, S - h)], C["leafShade"], 2.0)
        p.fill([(x, S - 6), (x - 6, S - 10), (x - 1, S - 4)], C["leaf"])
    for x, h in spots:
        cx, cy = x + 1, S - h - 2
        petals = [blob(cx + 3.2 * math.cos(a), cy + 3.2 * math.sin(a), 2.4, k=10)
                  for a in [2 * math.pi * i / 5 - math.pi / 2 for i in range(5)]]
        for pt in petals:
            p.rim(pt, 1.6)
        for pt in petals:
            p.fill(pt, colour)
        p.fill(blob(cx, cy, 1.6, k=10), C["bloomCore"])
    return p.cell(0, 0)


def rocks(big):
    """Meadow: rocks half sunk in the grass. Caves: crystals growing out of the floor."""
    p = Prop()
    if caves():
        shards = ([(30, 30, -8), (38, 22, 6), (22, 18, -20), (46, 14, 22)] if big else [(34, 24, 4), (26, 14, -18)])
        for x, h, lean in shards:
            w = 5 if h > 20 else 4
            shard = [(x - w, S + 1), (x - w + lean * 0.3, S - h * 0.7), (x + lean * 0.35, S - h),
                     (x + w + lean * 0.3, S - h * 0.7), (x + w, S + 1)]
            p.shape(shard, C["crystal"], ink=1.8)
            p.fill([shard[0], shard[1], shard[2], (x + lean * 0.1, S + 1)], C["crystalShade"])
            p.stroke([(x + lean * 0.25 + 1, S - h * 0.75), (x + lean * 0.1 + 1.5, S - h * 0.3)], C["crystalLight"], 1.2)
        glow_x = 32
        p.fill(blob(glow_x, S - 8, 26 if big else 18, 16 if big else 12), C["crystalLight"], opacity=0.1)
        return p.cell(0, 0)
    stones = [(24, 56, 16, 12, 1), (46, 60, 10, 7, 4)] if big else [(34, 60, 12, 8, 2)]
    for x, y, rx, ry, seed in stones:
        shape = [q for q in blob(x, y, rx, ry, wobble=0.1, seed=seed)]
        p.shape(shape, C["rock"])
        p.fill([(a, max(b, y + ry * 0.1)) for a, b in shape], C["rockShade"])
        p.fill([(a, max(b, y - ry * 0.2)) for a, b in blob(x - 1.5, y - 1.5, rx * 0.85, ry * 0.8, wobble=0.1, seed=seed)],
               C["rock"])
        p.stroke([(x - rx * 0.6, y - ry * 0.45), (x - rx * 0.1, y - ry * 0.75)], C["rockLight"], 1.8)
    return p.cell(0, 0)


def leafy(p, blobs):
    """A clump of leaves: ink under every blob first, so only the outside edge is outlined."""
    for x, y, r in blobs:
        p.rim(blob(x, y, r, wobble=0.06, seed=x))
    for x, y, r in blobs:
        p.fill(blob(x, y, r, wobble=0.06, seed=x), C["leafShade"])
    for x, y, r in blobs:
        p.fill(blob(x - r * 0.15, y - r * 0.2, r * 0.8, wobble=0.06, seed=x), C["leaf"])
    for x, y, r in blobs[::2]:
        a0 = math.pi * 1.1
        p.stroke([(x + r * 0.6 * math.cos(a0 + t * 0.25), y + r * 0.6 * math.sin(a0 + t * 0.25)) for t in range(4)],
                 C["leafLight"], 1.8)


def mushroom_cap(p, cx, cy, w, h):
    """A wide dome cap over a paler underside of gills, with spots glowing on top; cy is the cap's rim."""
    under = [(cx + w * 0.92 * math.cos(a), cy + h * 0.2 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]]
    p.shape(under, C["barkShade"], ink=1.8)
    for i in range(-5, 6):
        x = cx + w * 0.15 * i
        p.stroke([(x, cy + 1), (cx + (x - cx) * 0.55, cy + h * 0.16 * (1 - abs(i) / 7.0))], INK, 1.2)
    dome = [(cx + w * math.cos(a), cy - h * math.sin(a)) for a in [math.pi * i / 24 for i in range(25)]]
    dome += [(cx - w * 0.6, cy + h * 0.05), (cx, cy + h * 0.08), (cx + w * 0.6, cy + h * 0.05)][::-1]
    p.shape(dome, C["leaf"])
    p.fill([(x, max(y, cy - h * 0.28)) for x, y in dome], C["leafShade"])
    p.stroke([(cx + w * 0.75 * math.cos(a), cy - h * 0.75 * math.sin(a)) for a in [math.pi * (0.6 + i * 0.05) for i in range(6)]],
             C["leafLight"], 2.0)
    for dx, dy, r in ((-0.5, -0.55, 0.09), (0.1, -0.8, 0.07), (0.55, -0.45, 0.08), (-0.15, -0.4, 0.05)):
        p.fill(blob(cx + w * dx, cy + h * dy, w * r, k=12), C["bloomCore"])


def bush(width_cells):
    """Meadow: a low bush. Caves: a clump of mushrooms."""
    p = Prop()
    if caves():
        if width_cells == 1:
            for x, h, w in ((20, 22, 10), (42, 30, 13)):
                p.shape([(x - 3, S + 1), (x - 2.5, S - h), (x + 2.5, S - h), (x + 3, S + 1)], C["bark"], ink=1.8)
                mushroom_cap(p, x, S - h, w, w * 0.8)
        else:
            for x, h, w in ((22, 28, 13), (52, 42, 18), (86, 24, 12), (104, 34, 14)):
                p.shape([(x - 4, S + 1), (x - 3, S - h), (x + 3, S - h), (x + 4, S + 1)], C["bark"], ink=1.8)
                mushroom_cap(p, x, S - h, w, w * 0.75)
        return [p.cell(c, 0) for c in range(width_cells)]
    if width_cells == 1:
        leafy(p, [(20, 52, 12), (34, 44, 15), (48, 53, 11), (32, 58, 14)])
    else:
        leafy(p, [(20, 54, 13), (38, 40, 18), (62, 34, 20), (88, 42, 17), (106, 54, 12), (64, 56, 18)])
    return [p.cell(c, 0) for c in range(width_cells)]


def fence(kind):
    """A run of old fence: posts and two rails; the rails carry on into the next piece."""
    p = Prop()
    x0, x1 = {"left": (18, S + 1), "middle": (-1, S + 1), "right": (-1, 46)}[kind]
    for y in (34, 48):
        rail = [(x0, y - 3), (x1, y - 3), (x1, y + 3), (x0, y + 3)]
        p.stroke([(x0, y - 3), (x1, y - 3)], INK, 2.4)
        p.stroke([(x0, y + 3), (x1, y + 3)], INK, 2.4)
        if kind == "left":
            p.stroke([(x0, y - 3), (x0, y + 3)], INK, 2.4)
        if kind == "right":
            p.stroke([(x1, y - 3), (x1, y + 3)], INK, 2.4)
        p.fill(rail, C["fence"])
        p.fill([(x0, y + 1), (x1, y + 1), (x1, y + 3), (x0, y + 3)], C["fenceShade"])
    posts = {"left": [18], "middle": [32], "right": [46]}[kind]
    for x in posts:
        post = [(x - 4.5, S + 1), (x - 4.5, 24), (x, 19), (x + 4.5, 24), (x + 4.5, S + 1)]
        p.shape(post, C["fence"])
        p.fill([(x + 1, S + 1), (x + 1, 23), (x + 4.5, 24), (x + 4.5, S + 1)], C["fenceShade"])
        p.stroke([(x - 2, 26), (x - 2, 40)], C["fenceLight"], 1.2)
    return p.cell(0, 0)


def lantern():
    """A lamp on a post, two cells tall: the lamp in the upper cell, the post below it."""
    p = Prop()
    x = 32
    p.shape([(x - 3.5, 2 * S + 1), (x - 3.5, 40), (x + 3.5, 40), (x + 3.5, 2 * S + 1)], C["lampFrame"])
    p.shape([(x - 7, 2 * S + 1), (x - 6, 2 * S - 6), (x + 6, 2 * S - 6), (x + 7, 2 * S + 1)], C["lampFrame"])
    p.fill(blob(x, 30, 26, 26), C["lampGlow"], opacity=0.12)
    p.fill(blob(x, 30, 16, 16), C["lampGlow"], opacity=0.18)
    body = [(x - 8, 22), (x + 8, 22), (x + 6, 40), (x - 6, 40)]
    p.shape(body, C["lampGlow"])
    p.fill([(x - 3, 25), (x + 3, 25), (x + 2, 36), (x - 2, 36)], C["lampCore"])
    p.shape([(x - 11, 22), (x, 12), (x + 11, 22)], C["lampFrame"])
    p.shape([(x - 9, 40), (x + 9, 40), (x + 9, 44), (x - 9, 44)], C["lampFrame"])
    p.stroke([(x, 22), (x, 40)], C["lampFrame"], 1.6)
    return [p.cell(0, 0), p.cell(0, 1)]


def column(part):
    """A ruined column: capital, shaft (stacks), base; or a broken stump."""
    p = Prop()
    x0, x1 = 18, 46
    if part in ("shaft", "capital"):
        top = 16 if part == "capital" else -1
        p.stroke([(x0, top), (x0, S + 1)], INK, 2.4)
        p.stroke([(x1, top), (x1, S + 1)], INK, 2.4)
        p.fill([(x0, top), (x1, top), (x1, S + 1), (x0, S + 1)], C["ruin"])
        p.fill([(x1 - 7, top), (x1, top), (x1, S + 1), (x1 - 7, S + 1)], C["ruinShade"])
        for fx in (25, 32):
            p.stroke([(fx, top + 2), (fx, S + 1)], C["ruinShade"], 1.6)
        p.stroke([(x0 + 3, top + 2), (x0 + 3, S + 1)], C["ruinLight"], 1.2)
        if part == "shaft":
            p.stroke([(x0, 30), (26, 36), (24, 44)], INK, 1.4)
        else:
            p.shape([(10, 7), (54, 7), (50, 16), (14, 16)], C["ruin"])
            p.fill([(14, 12), (50, 12), (50, 16), (14, 16)], C["ruinShade"])
            p.stroke([(13, 8.5), (50, 8.5)], C["ruinLight"], 1.4)
            p.shape([(8, 3), (56, 3), (56, 7), (8, 7)], C["ruin"])
    elif part == "base":
        p.stroke([(x0, -1), (x0, 46)], INK, 2.4)
        p.stroke([(x1, -1), (x1, 46)], INK, 2.4)
        p.fill([(x0, -1), (x1, -1), (x1, 46), (x0, 46)], C["ruin"])
        p.fill([(x1 - 7, -1), (x1, -1), (x1, 46), (x0 + 21, 46)], C["ruinShade"])
        for fx in (25, 32):
            p.stroke([(fx, -1), (fx, 46)], C["ruinShade"], 1.6)
        p.shape([(12, 46), (52, 46), (54, 54), (10, 54)], C["ruin"])
        p.shape([(8, 54), (56, 54), (56, S + 1), (8, S + 1)], C["ruin"])
        p.fill([(8, 60), (56, 60), (56, S + 1), (8, S + 1)], C["ruinShade"])
    elif part == "broken":
        stump = [(x0, S - 10), (x0, 30), (24, 26), (28, 32), (34, 22), (40, 30), (x1, 28), (x1, S - 10)]
        p.shape(stump, C["ruin"])
        p.fill([(x1 - 7, 29), (x1, 28), (x1, S - 10), (x1 - 7, S - 10)], C["ruinShade"])
        p.stroke([(25, 32), (25, S - 10)], C["ruinShade"], 1.6)
        p.shape([(8, S - 10), (56, S - 10), (56, S + 1), (8, S + 1)], C["ruin"])
        p.fill([(8, S - 4), (56, S - 4), (56, S + 1), (8, S + 1)], C["ruinShade"])
        p.shape([(48, S + 1), (50, S - 6), (58, S - 7), (60, S + 1)], C["ruin"], ink=1.8)
    return p.cell(0, 0)


def rubble():
    p = Prop()
    for pts_, c in (([(6, S + 1), (8, 50), (24, 48), (26, S + 1)], "ruin"),
                    ([(22, S + 1), (26, 42), (44, 44), (46, S + 1)], "ruin"),
                    ([(44, S + 1), (48, 54), (58, 53), (60, S + 1)], "ruinShade")):
        p.shape(pts_, C[c])
    p.fill([(26, 52), (44, 53), (46, S + 1), (24, S + 1)], C["ruinShade"])
    p.stroke([(10, 52), (22, 50.5)], C["ruinLight"], 1.4)
    p.stroke([(28, 45), (42, 46.5)], C["ruinLight"], 1.4)
    return p.cell(0, 0)


def pine():
    """Meadow: a young pine, two cells tall. Caves: a stalagmite."""
    p = Prop()
    x = 32
    if caves():
        spike = [(x - 18, 2 * S + 1), (x - 10, 70), (x - 5, 22), (x - 2, 10), (x + 2, 9), (x + 5, 24), (x + 11, 74),
                 (x + 20, 2 * S + 1)]
        p.shape(spike, C["rock"])
        p.fill([(x + 1, 10), (x + 5, 24), (x + 11, 74), (x + 20, 2 * S + 1), (x + 4, 2 * S + 1), (x + 2, 60)], C["rockShade"])
        for y in (40, 78, 104):
            w = 4 + y * 0.1
            p.stroke([(x - w, y), (x + w * 0.8, y + 2)], C["rockShade"], 1.6)
        p.stroke([(x - 3, 28), (x - 8, 80)], C["rockLight"], 1.6)
        p.fill(blob(x, 2 * S - 4, 22, 5), C["water"], opacity=0.35)
        return [p.cell(0, 0), p.cell(0, 1)]
    p.shape([(x - 4, 2 * S + 1), (x - 4, 96), (x + 4, 96), (x + 4, 2 * S + 1)], C["bark"])
    tiers = [(104, 26, 38), (76, 21, 34), (48, 16, 30), (24, 11, 26)]
    for base, half, h in tiers:
        tri = [(x - half, base), (x, base - h), (x + half, base)]
        p.rim(tri)
    for base, half, h in tiers:
        tri = [(x - half, base), (x, base - h), (x + half, base)]
        p.fill(tri, C["leafShade"])
        p.fill([(x - half, base), (x, base - h), (x + half * 0.15, base - 4)], C["leaf"])
        p.stroke([(x - half * 0.5, base - h * 0.45), (x - 2, base - h * 0.85)], C["leafLight"], 1.6)
    return [p.cell(0, 0), p.cell(0, 1)]


def tree():
    """Meadow: a broad tree, three cells wide and four tall. Caves: a giant mushroom."""
    p = Prop()
    cx = 96
    if caves():
        stalk = [(cx - 14, 4 * S + 1), (cx - 8, 3 * S), (cx - 9, 2 * S), (cx - 7, 90), (cx + 7, 90), (cx + 9, 2 * S),
                 (cx + 9, 3 * S), (cx + 16, 4 * S + 1)]
        p.shape(stalk, C["bark"])
        p.fill([(cx + 2, 92), (cx + 7, 90), (cx + 9, 2 * S), (cx + 9, 3 * S), (cx + 16, 4 * S + 1), (cx + 4, 4 * S + 1)],
               C["barkShade"])
        p.stroke([(cx - 4, 100), (cx - 5, 3 * S)], C["barkLight"], 1.8)
        p.shape([(cx - 12, 150), (cx + 12, 150), (cx + 14, 160), (cx - 14, 160)], C["barkLight"], ink=1.8)
        mushroom_cap(p, cx, 96, 90, 80)
        return [p.cell(c, r) for r in range(2) for c in range(3)] + [p.cell(1, 2), p.cell(1, 3)]
    trunk = [(cx - 20, 4 * S + 1), (cx - 10, 4 * S - 8), (cx - 9, 2 * S), (cx - 8, 100), (cx + 8, 100), (cx + 9, 2 * S),
             (cx + 10, 4 * S - 8), (cx + 20, 4 * S + 1)]
    p.shape(trunk, C["bark"])
    p.fill([(cx + 2, 100), (cx + 8, 100), (cx + 9, 2 * S), (cx + 10, 4 * S - 8), (cx + 20, 4 * S + 1), (cx + 3, 4 * S + 1)],
           C["barkShade"])
    p.stroke([(cx - 5, 132), (cx - 5, 3 * S + 30)], C["barkLight"], 1.8)
    p.stroke([(cx - 2, 3 * S + 4), (cx + 1, 3 * S + 14)], INK, 1.4)
    p.shape([(cx - 8, 122), (cx - 30, 104), (cx - 28, 98), (cx - 6, 112)], C["bark"], ink=1.8)
    leafy(p, [(50, 72, 30), (96, 46, 40), (142, 72, 30), (70, 96, 26), (124, 96, 26), (96, 90, 30), (62, 44, 24),
              (132, 44, 24)])
    return [p.cell(c, r) for r in range(2) for c in range(3)] + [p.cell(1, 2), p.cell(1, 3)]


def hanging(alt):
    """Under a ceiling. Meadow: roots, or vines with leaves. Caves: a stalactite, or one that drips."""
    p = Prop()
    if caves():
        w = 16 if not alt else 11
        tip = 42 if not alt else 31
        drop = [(32 - w, -1), (32 - w * 0.5, 18), (30.5, tip - 2), (32, tip), (33.5, tip - 2), (32 + w * 0.5, 16), (32 + w, -1)]
        p.shape(drop, C["rock"])
        p.fill([(33, -1), (32 + w, -1), (32 + w * 0.5, 16), (32, tip)], C["rockShade"])
        p.stroke([(32 - w * 0.45, 4), (31 - w * 0.2, 22)], C["rockLight"], 1.4)
        if alt:
            p.shape(blob(32, 48, 2.6, 3.6, k=12), C["water"], ink=1.4)
            p.fill(blob(31.2, 47, 0.9, 1.4, k=8), C["waterLight"])
            p.shape(blob(32, 60, 1.6, 2.2, k=10), C["water"], ink=1.2)
        return p.cell(0, 0)
    if not alt:
        for ps in ([(14, -1), (16, 14), (12, 26), (15, 38)], [(34, -1), (32, 12), (36, 22), (34, 30)],
                   [(50, -1), (52, 18), (48, 30), (51, 44), (49, 52)], [(16, 14), (22, 20)]):
            p.stroke(ps, INK, 5.0)
            p.stroke(ps, C["bark"], 2.6)
        p.stroke([(50.8, 4), (52, 16)], C["barkLight"], 1.0)
        return p.cell(0, 0)
    for x, length in ((18, 44), (42, 30)):
        ps = [(x + 3 * math.sin(t / 3), t) for t in range(-1, length, 4)]
        p.stroke(ps, INK, 4.2)
        p.stroke(ps, C["hang"], 2.0)
        for i, (lx, ly) in enumerate(ps[2::2]):
            side = 1 if i % 2 else -1
            leaf = [(lx, ly), (lx + 6 * side, ly - 1), (lx + 8 * side, ly + 3), (lx + 2 * side, ly + 4)]
            p.shape(leaf, C["leaf"], ink=1.4)
    return p.cell(0, 0)


# --- the sheet's new tiles, in order --------------------------------------------------------------

def tiles_in_order():
    """(name, svg) of each tile added after the original 39, the same names for every look."""
    out = [
        ("groundFillStones", fill_stones()), ("groundFillRoots", fill_roots()), ("groundFillCracks", fill_cracks()),
        ("groundFillDeep", fill_deep()), ("groundTopTufts", top_tufts()), ("groundTopStones", top_stones()),
        ("groundBottomRocks", bottom_rocks()), ("groundBottomMoss", bottom_moss()),
        ("groundInnerTopLeft", inner_corner(True, True)), ("groundInnerTopRight", inner_corner(True, False)),
        ("groundInnerBottomLeft", inner_corner(False, True)), ("groundInnerBottomRight", inner_corner(False, False)),
        ("backWall", back_wall()), ("backWallAlt", back_wall_alt()), ("backWallMoss", back_wall_moss()),
        ("backWallTop", back_wall_top()), ("backWallLeft", back_wall_edge(True)), ("backWallRight", back_wall_edge(False)),
        ("tuftA", tuft(0)), ("tuftB", tuft(1)), ("tuftC", tuft(2)),
        ("flowers", flowers(False)), ("flowersAlt", flowers(True)), ("rockSmall", rocks(False)), ("rockBig", rocks(True)),
        ("bushSmall", bush(1)[0]),
    ]
    left, right = bush(2)
    out += [("bushLeft", left), ("bushRight", right),
            ("fenceLeft", fence("left")), ("fenceMiddle", fence("middle")), ("fenceRight", fence("right"))]
    lamp_top, lamp_post = lantern()
    out += [("lanternTop", lamp_top), ("lanternPost", lamp_post),
            ("columnCapital", column("capital")), ("columnShaft", column("shaft")), ("columnBase", column("base")),
            ("columnBroken", column("broken")), ("rubble", rubble())]
    pine_top, pine_foot = pine()
    out += [("pineTop", pine_top), ("pineFoot", pine_foot)]
    names = ["treeCrownTopLeft", "treeCrownTop", "treeCrownTopRight", "treeCrownLeft", "treeCrown", "treeCrownRight",
             "treeTrunk", "treeFoot"]
    out += list(zip(names, tree()))
    out += [("hangRoots", hanging(False)), ("hangVines", hanging(True))]
    out += [("backWallBottom", back_wall_bottom())]
    out += [("poolTop", pool(surface=True)), ("poolTopLeft", pool(surface=True, wall_left=True)),
            ("poolTopRight", pool(surface=True, wall_right=True)), ("pool", pool())]
    return out
