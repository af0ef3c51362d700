"""Parallax backgrounds. The meadow (chapter 1): night sky, distant mountains with a castle, near forest.
The caverns (chapter 2): a far cavern wall with faintly glowing crystals, waterfalls pouring into pools,
and near stalactites and columns.

Each is 1920x1080 and tiles sideways: every shape that crosses the left or right edge is drawn
again one width over, and ridge lines are sums of waves whose periods divide the width.
They are kept dark and cool so the warm hero and the glowing pickups stand out.
"""

import math
import random

from svgkit import (circle, ellipse, line, linear_gradient, mix, n, path, poly, radial_gradient, rect, star, write_json,
                    write_svg)

W, H = 1920, 1080


def wrapped(draw, x, extent):
    """Draws a shape at x and again one width over if it crosses an edge."""
    out = [draw(x)]
    if x - extent < 0:
        out.append(draw(x + W))
    if x + extent > W:
        out.append(draw(x - W))
    return "".join(out)


def ridge(base, waves, peaks, step=12, sharpness=1.2):
    """A periodic ridge line: y(x) for x from 0 to W, as points."""
    pts_ = []
    for i in range(W // step + 1):
        x = i * step
        y = base
        for amp, k, ph in waves:
            y -= amp * math.sin(2 * math.pi * k * x / W + ph)
        for amp, k, ph in peaks:
            y -= amp * (1 - abs(math.sin(math.pi * k * x / W + ph))) ** sharpness
        pts_.append((x, y))
    return pts_


def area(points, fill, bottom=H, opacity=None):
    return poly(points + [(W, bottom), (0, bottom)], fill, stroke=None, opacity=opacity)


def sky():
    rnd = random.Random(7)
    defs = [linear_gradient("sky", 0, 0, 0, H, [(0, "#090f2b", 1), (0.55, "#15244d", 1), (1, "#2b4d74", 1)]),
            radial_gradient("moonGlow", [(0, "#c9dcff", 0.45), (0.45, "#8fb0e8", 0.16), (1, "#8fb0e8", 0)]),
            linear_gradient("horizon", 0, 560, 0, H, [(0, "#3f7a8c", 0), (1, "#3f7a8c", 0.45)])]
    body = [rect(0, 0, W, H, "url(#sky)", stroke=None)]
    # a faint teal glow low on the horizon
    body.append(rect(0, 560, W, H - 560, "url(#horizon)", stroke=None))
    # stars: small dots, some twinkle crosses; kept off the wrap edges by their size
    for i in range(150):
        x, y = rnd.uniform(6, W - 6), rnd.uniform(8, H * 0.72)
        r = rnd.choice((0.9, 1.1, 1.3, 1.6, 2.0))
        c = rnd.choice(("#ffffff", "#dbe8ff", "#fff4d0", "#bfe9ff"))
        body.append(circle(x, y, r, c, stroke=None, opacity=round(rnd.uniform(0.35, 0.95), 2)))
    for i in range(14):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(20, H * 0.6)
        s = rnd.uniform(5, 9)
        body.append(poly(star(x, y, s, s * 0.22), "#eaf2ff", stroke=None, opacity=0.8))
        body.append(circle(x, y, s * 0.28, "#ffffff", stroke=None))
    # the moon with its glow and a few soft craters
    mx, my = 1420, 250
    body.append(circle(mx, my, 260, "url(#moonGlow)", stroke=None))
    body.append(circle(mx, my, 74, "#f3f1d8", stroke=None))
    body.append(path("M%s %s A74 74 0 0 0 %s %s A60 74 0 0 1 %s %s Z" % (mx + 20, my - 71, mx + 20, my + 71, mx + 20, my - 71),
                     "#dcd8b4", stroke=None))
    for dx, dy, r in ((-24, -18, 12), (10, 22, 9), (-30, 28, 6), (24, -30, 5)):
        body.append(circle(mx + dx, my + dy, r, "#d8d4b0", stroke=None, opacity=0.8))
    # long thin clouds drifting across, wrapped at the edges
    for cx, cy, rx, o in ((300, 430, 260, 0.32), (1150, 540, 320, 0.26), (1820, 340, 220, 0.3),
                          (760, 660, 380, 0.24)):
        body.append(wrapped(lambda x, cy=cy, rx=rx, o=o: cloud(x, cy, rx, o), cx, rx * 1.1))
    write_svg("bg_sky", W, H, body, defs)
    write_json("bg_sky.json", {"image": "bg_sky.svg", "width": W, "height": H, "parallax": 0.1,
                               "notes": "Far layer: opaque night sky with moon and stars; tiles sideways."})


SKY_STOPS = ((0.0, "#090f2b"), (0.55, "#15244d"), (1.0, "#2b4d74"))


def sky_at(y):
    """The sky gradient's colour at height y, so clouds can be drawn opaque and still look soft."""
    t = max(0.0, min(1.0, y / H))
    for (t0, c0), (t1, c1) in zip(SKY_STOPS, SKY_STOPS[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return SKY_STOPS[-1][1]


def cloud(x, y, rx, o):
    """A long cloud bank: moonlit rounded puffs on a darker flat base. Opaque colours mixed with the
    sky behind, so overlapping puffs do not show darker seams."""
    body = mix(sky_at(y), "#5f82b5", o)
    lit = mix(sky_at(y), "#8fb0e0", o)
    puffs = [(-0.6, 0.3, 0.15), (-0.3, 0.75, 0.24), (0.05, 0.6, 0.21), (0.38, 0.35, 0.18), (0.66, 0.15, 0.12)]
    parts = []
    for dx, lift, r in puffs:
        parts.append(ellipse(x + dx * rx, y - lift * rx * 0.1, r * rx, r * rx * 0.42, lit, stroke=None))
    parts.append(ellipse(x, y, rx, rx * 0.06, body, stroke=None))
    return "".join(parts)


def peaks_ridge(base, peaks, jag=6.0, step=8):
    """Mountain line as the upper envelope of peaks (x, height, left width, right width[, flat top]).

    Peaks near an edge are also counted one width over, so the line wraps seamlessly."""
    def height(x):
        best = 0.0
        for pk in peaks:
            px, h, wl, wr = pk[:4]
            flat = pk[4] if len(pk) > 4 else 0.0
            for cx in (px - W, px, px + W):
                d = max(0.0, abs(x - cx) - flat)
                t = d / (wl if x < cx else wr)
                if t < 1:
                    best = max(best, h * (1 - t) ** 1.25)
        return best
    out = []
    for i in range(W // step + 1):
        x = i * step
        y = base - height(x)
        y += jag * (math.sin(2 * math.pi * 13 * x / W) * 0.6 + math.sin(2 * math.pi * 31 * x / W + 1) * 0.4)
        out.append((x, y))
    return out


def snow_cap(px, peak_y, h, wl, wr, colour, share=0.2):
    """A pale cap over the top `share` of a peak, with a jagged lower edge."""
    dy = h * share
    k_ = 1 - (1 - share) ** (1 / 1.25)
    left, right = wl * k_, wr * k_
    pts_ = [(px - left, peak_y + dy)]
    pts_.append((px, peak_y - 1))
    pts_.append((px + right, peak_y + dy))
    teeth = 5
    for k in range(1, teeth * 2):
        x = px + right - k * (left + right) / (teeth * 2)
        pts_.append((x, peak_y + dy * (0.55 if k % 2 else 1.0)))
    return poly(pts_, colour, stroke=None)


def castle(x, base_y, colour, window):
    """A small castle silhouette standing on base_y."""
    out = []
    out.append(rect(x - 60, base_y - 70, 120, 80, colour, stroke=None))
    for tx, tw, th in ((-70, 26, 120), (44, 26, 110), (-16, 32, 170)):
        out.append(rect(x + tx, base_y - th, tw, th + 10, colour, stroke=None))
        out.append(poly([(x + tx - 5, base_y - th), (x + tx + tw / 2, base_y - th - 40), (x + tx + tw + 5, base_y - th)],
                        colour, stroke=None))
    # battlements on the curtain wall
    for bx in range(-44, 44, 14):
        out.append(rect(x + bx, base_y - 80, 8, 12, colour, stroke=None))
    # flag
    out.append(rect(x, base_y - 240, 2.5, 34, colour, stroke=None))
    out.append(poly([(x + 2.5, base_y - 240), (x + 22, base_y - 233), (x + 2.5, base_y - 226)], colour, stroke=None))
    for wx, wy in ((-58, -96), (-1, -140), (-1, -108), (56, -86), (-30, -40), (24, -44)):
        out.append(rect(x + wx - 2.5, base_y + wy, 5, 8, window, stroke=None, opacity=0.85))
    return "".join(out)


def mountains():
    defs = [linear_gradient("mist", 0, 720, 0, H, [(0, "#1a2b50", 0), (1, "#1a2b50", 0.9)])]
    far_base, near_base = 780.0, 920.0
    far_peaks = [(90, 250, 200, 150), (300, 310, 180, 260), (560, 380, 260, 220, 55), (800, 220, 150, 170),
                 (1010, 300, 200, 300), (1300, 260, 170, 200), (1500, 340, 220, 180), (1720, 280, 160, 220)]
    near_peaks = [(0, 220, 260, 200), (260, 150, 160, 180), (520, 240, 240, 260), (860, 180, 200, 160),
                  (1120, 250, 260, 300), (1450, 200, 220, 200), (1700, 170, 180, 220)]
    far = peaks_ridge(far_base, far_peaks)
    near = peaks_ridge(near_base, near_peaks, jag=5)
    body = [area(far, "#22345a")]
    for pk in far_peaks:
        if len(pk) == 4 and pk[1] > 270:
            body.append(wrapped(lambda x, pk=pk: snow_cap(x, far_base - pk[1], pk[1], pk[2], pk[3], "#3b5a8a"),
                                pk[0], max(pk[2], pk[3]) * 0.2))
    body.append('<polyline points="%s" fill="none" stroke="#3f5f92" stroke-width="3" stroke-linejoin="round"/>'
                % " ".join("%s,%s" % (n(x), n(y + 1.5)) for x, y in far))
    cx, ch = far_peaks[2][0], far_peaks[2][1]
    body.append(castle(cx, far_base - ch + 8, "#1b2a4b", "#ffc96a"))
    body.append(area(near, "#18243f"))
    for pk in near_peaks:
        if pk[1] > 200:
            body.append(wrapped(lambda x, pk=pk: snow_cap(x, near_base - pk[1], pk[1], pk[2], pk[3], "#324c78", 0.16),
                                pk[0], max(pk[2], pk[3]) * 0.2))
    body.append(rect(0, 720, W, H - 720, "url(#mist)", stroke=None))
    write_svg("bg_mountains", W, H, body, defs)
    write_json("bg_mountains.json", {"image": "bg_mountains.svg", "width": W, "height": H, "parallax": 0.3,
                                     "notes": "Middle layer: transparent above the ridges; tiles sideways."})


def pine(x, base, h, colour, rim):
    w = h * 0.42
    out = [rect(x - w * 0.06, base - h * 0.2, w * 0.12, h * 0.25, colour, stroke=None)]
    tiers = 4
    for t in range(tiers):
        ty = base - h * 0.15 - t * h * 0.2
        tw = w * (1 - t * 0.2)
        top = ty - h * 0.36
        out.append(poly([(x - tw / 2, ty), (x, top), (x + tw / 2, ty), (x + tw * 0.2, ty - 4), (x, ty + 2),
                         (x - tw * 0.25, ty - 3)], colour, stroke=None))
        out.append(poly([(x - tw / 2, ty), (x, top), (x - tw * 0.12, ty - 6)], rim, stroke=None, opacity=0.55))
    return "".join(out)


def round_tree(x, base, h, colour, rim):
    r = h * 0.3
    out = [rect(x - 5, base - h * 0.45, 10, h * 0.5, colour, stroke=None)]
    for dx, dy, rr in ((0, -h + r, r), (-r * 0.7, -h + r * 1.6, r * 0.8), (r * 0.7, -h + r * 1.5, r * 0.85)):
        out.append(circle(x + dx, base + dy, rr, colour, stroke=None))
    out.append(circle(x - r * 0.35, base - h + r * 0.8, r * 0.5, rim, stroke=None, opacity=0.35))
    return "".join(out)


def trees():
    rnd = random.Random(11)
    body = []
    # back row: lighter and smaller, then the front row: darkest
    rows = (("#14333a", "#235058", 820, 150, 250, 60), ("#0d242b", "#1b4449", 905, 220, 360, 80))
    for colour, rim, base, hmin, hmax, spacing in rows:
        x = rnd.uniform(0, spacing)
        while x < W:
            h = rnd.uniform(hmin, hmax)
            kind = pine if rnd.random() < 0.75 else round_tree
            extent = h * 0.45
            body.append(wrapped(lambda cx, h=h, kind=kind, base=base, colour=colour, rim=rim:
                                kind(cx, base + 20, h, colour, rim), x, extent))
            x += spacing * rnd.uniform(0.6, 1.3)
        ground = ridge(base, [(10, 4, 0.3), (6, 9, 1.2)], [])
        body.append(area(ground, colour))
    # fireflies
    for i in range(26):
        x, y = rnd.uniform(10, W - 10), rnd.uniform(760, 1040)
        body.append(circle(x, y, 5, "#b8ff9a", stroke=None, opacity=0.12))
        body.append(circle(x, y, 1.8, "#e4ffc8", stroke=None, opacity=0.7))
    write_svg("bg_trees", W, H, body)
    write_json("bg_trees.json", {"image": "bg_trees.svg", "width": W, "height": H, "parallax": 0.6,
                                 "notes": "Near layer: forest silhouettes in the lower half, transparent above; "
                                          "tiles sideways."})


# --- the caverns ------------------------------------------------------------------------------------
# Cool slate and deep teal, darker and greyer than the cave tiles the player stands on; the crystals glow
# only faintly, paler and smaller than the violet orbs and the teal gems, so no one mistakes them for pickups.

CAVE_STOPS = ((0.0, "#06070e"), (0.3, "#0d1222"), (0.62, "#131b2e"), (1.0, "#0c111e"))


def cave_at(y):
    """The far wall's gradient colour at height y."""
    t = max(0.0, min(1.0, y / H))
    for (t0, c0), (t1, c1) in zip(CAVE_STOPS, CAVE_STOPS[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return CAVE_STOPS[-1][1]


def cone_down(x, top, w, ln, bend=0.0):
    """A stalactite: a tapering cone from a ceiling at `top`, `ln` long, `w` wide at its root."""
    return [(x - w / 2, top - 4), (x - w * 0.28, top + ln * 0.45), (x + bend - w * 0.06, top + ln * 0.9),
            (x + bend, top + ln), (x + bend + w * 0.07, top + ln * 0.88), (x + w * 0.3, top + ln * 0.4),
            (x + w / 2, top - 4)]


def cone_up(x, base, w, ln, bend=0.0):
    """A stalagmite rising from `base`."""
    return [(x - w / 2, base + 4), (x - w * 0.3, base - ln * 0.42), (x + bend - w * 0.07, base - ln * 0.88),
            (x + bend, base - ln), (x + bend + w * 0.06, base - ln * 0.9), (x + w * 0.28, base - ln * 0.45),
            (x + w / 2, base + 4)]


def shifted(points, dx):
    return [(x + dx, y) for x, y in points]


def wrapped_poly(points, fill, opacity=None):
    """A polygon, drawn again one width over where it crosses an edge."""
    xs = [x for x, _ in points]
    out = [poly(points, fill, stroke=None, opacity=opacity)]
    if min(xs) < 0:
        out.append(poly(shifted(points, W), fill, stroke=None, opacity=opacity))
    if max(xs) > W:
        out.append(poly(shifted(points, -W), fill, stroke=None, opacity=opacity))
    return "".join(out)


def ceiling_line(base, waves):
    """A periodic ceiling edge: y grows downward from `base`."""
    return [(x, y) for x, y in ridge(base, [(-a, k, ph) for a, k, ph in waves], [], step=16)]


def crystal_cluster(x, y, size, rnd, colour, light, glow):
    """Three to six slim prisms fanning out of the rock, on a faint halo."""
    parts = [circle(x, y - size * 0.35, size * 1.6, "url(#%s)" % glow, stroke=None)]
    count = rnd.randint(3, 6)
    for k in range(count):
        a = math.radians(rnd.uniform(-55, 55) + (k - (count - 1) / 2) * 12)
        ln = size * rnd.uniform(0.55, 1.1)
        wd = size * rnd.uniform(0.14, 0.22)
        dx, dy = math.sin(a), -math.cos(a)
        px, py = -dy, dx
        tip = (x + dx * ln, y + dy * ln)
        shoulder = ln * 0.78
        body = [(x - px * wd, y - py * wd), (x + dx * shoulder - px * wd, y + dy * shoulder - py * wd), tip,
                (x + dx * shoulder + px * wd, y + dy * shoulder + py * wd), (x + px * wd, y + py * wd)]
        parts.append(poly(body, colour, stroke=None, opacity=0.8))
        facet = [(x, y), (x + dx * shoulder, y + dy * shoulder), tip,
                 (x + dx * shoulder + px * wd, y + dy * shoulder + py * wd), (x + px * wd, y + py * wd)]
        parts.append(poly(facet, light, stroke=None, opacity=0.45))
    parts.append(ellipse(x, y + size * 0.05, size * 0.45, size * 0.12, "#0a0e19", stroke=None, opacity=0.8))
    return "".join(parts)


def cave_wall_layer():
    """The far wall's shapes and gradients (also composed into the level select's cavern backdrop)."""
    rnd = random.Random(23)
    defs = [linear_gradient("caveWall", 0, 0, 0, H, [(t, c, 1) for t, c in CAVE_STOPS]),
            radial_gradient("caveDeep", [(0, "#2a5560", 0.34), (0.5, "#1d3a48", 0.14), (1, "#1d3a48", 0)]),
            radial_gradient("glowTeal", [(0, "#5fd0cf", 0.3), (0.4, "#3a8f9c", 0.12), (1, "#3a8f9c", 0)]),
            radial_gradient("glowViolet", [(0, "#9c84dc", 0.28), (0.4, "#6a58a8", 0.1), (1, "#6a58a8", 0)])]
    body = [rect(0, 0, W, H, "url(#caveWall)", stroke=None)]
    # far hollows where the cave opens up: soft light from deeper in
    for cx, cy, r in ((520, 600, 420), (1460, 540, 380)):
        body.append(wrapped(lambda x, cy=cy, r=r: circle(x, cy, r, "url(#caveDeep)", stroke=None), cx, r))
    # strata: long low-contrast bands of rock, lighter on their upper lip
    for base, waves, shade, lip in ((300, [(22, 2, 0.4), (10, 5, 1.3)], "#0f1526", "#18223a"),
                                     (470, [(28, 3, 2.1), (9, 7, 0.2)], "#121a2d", "#1c2840"),
                                     (660, [(24, 2, 1.0), (12, 6, 2.6)], "#141d31", "#203047"),
                                     (840, [(20, 3, 0.7), (8, 8, 1.9)], "#111a2b", "#1b283d")):
        edge = ridge(base, waves, [], step=16)
        body.append(area(edge, shade, opacity=0.55))
        body.append('<polyline points="%s" fill="none" stroke="%s" stroke-width="3" stroke-linejoin="round" '
                    'opacity="0.6"/>' % (" ".join("%s,%s" % (n(x), n(y)) for x, y in edge), lip))
    # cracks: thin dark zigzags in the wall
    for i in range(16):
        x, y = rnd.uniform(60, W - 60), rnd.uniform(160, 900)
        pts_ = [(x, y)]
        for k in range(rnd.randint(3, 5)):
            x += rnd.uniform(-26, 26)
            y += rnd.uniform(18, 40)
            pts_.append((x, y))
        body.append(line(pts_, "#080b15", rnd.uniform(2, 3.5), opacity=0.7))
    # the far ceiling with its own small stalactites, and the far floor
    top = ceiling_line(70, [(18, 3, 0.5), (9, 7, 1.7)])
    body.append(poly(top + [(W, 0), (0, 0)], "#05060c", stroke=None))
    x = 20.0
    while x < W:
        w, ln = rnd.uniform(18, 40), rnd.uniform(40, 130)
        y0 = 70 - 18 * math.sin(2 * math.pi * 3 * x / W + 0.5)
        body.append(wrapped_poly(cone_down(x, y0, w, ln, rnd.uniform(-4, 4)), "#05060c"))
        x += rnd.uniform(50, 130)
    floor = ridge(1000, [(14, 2, 0.9), (7, 9, 0.3)], [])
    body.append(area(floor, "#080b15"))
    # crystals in the wall, teal and violet, each on its halo
    clusters = ((140, 420, 30, "t"), (430, 250, 22, "v"), (690, 520, 36, "t"), (930, 330, 20, "v"),
                (1180, 700, 28, "t"), (1330, 260, 26, "t"), (1600, 460, 32, "v"), (1830, 720, 24, "t"),
                (300, 780, 26, "v"), (1010, 860, 22, "t"), (1720, 180, 18, "v"), (560, 900, 18, "t"))
    for x, y, size, kind in clusters:
        colour, light, glow = (("#3b7f8a", "#7fd2d0", "glowTeal") if kind == "t"
                               else ("#5a4f8e", "#a898dc", "glowViolet"))
        body.append(wrapped(lambda cx, y=y, size=size, colour=colour, light=light, glow=glow,
                            seed=int(x * 7 + y): crystal_cluster(cx, y, size, random.Random(seed), colour, light, glow),
                            x, size * 1.7))
    # a few motes of glowing dust in the air
    for i in range(40):
        x, y = rnd.uniform(8, W - 8), rnd.uniform(120, 980)
        body.append(circle(x, y, rnd.choice((1.0, 1.4, 1.8)), rnd.choice(("#8fd8d4", "#b3a6e6")), stroke=None,
                           opacity=round(rnd.uniform(0.15, 0.45), 2)))
    return body, defs


def cave_wall():
    body, defs = cave_wall_layer()
    write_svg("bg_cave_wall", W, H, body, defs)
    write_json("bg_cave_wall.json", {"image": "bg_cave_wall.svg", "width": W, "height": H, "parallax": 0.1,
                                     "notes": "Far layer of the caverns: opaque cavern wall with faintly glowing "
                                              "crystals; tiles sideways."})


def waterfall(x, top, bottom, w, rnd):
    """A sheet of water falling from a notch in the roof at `top` into a pool at `bottom`: a see-through body
    with wavering edges, broken streaks of light running down it, and mist where it lands."""
    spread = w * 0.3
    steps = 24

    def edge(side, phase):
        out = []
        for k in range(steps + 1):
            t = k / steps
            y = top + t * (bottom - top)
            half = w / 2 + spread * t
            half += 3.5 * math.sin(t * 11 + phase) + 2 * math.sin(t * 27 + phase * 2)
            out.append((x + side * half, y))
        return out

    left, right = edge(-1, rnd.uniform(0, 6)), edge(1, rnd.uniform(0, 6))
    parts = [poly(left + right[::-1], "url(#fall)", stroke=None)]
    # a brighter core where the sheet is thickest
    core = [(px * 0.55 + x * 0.45, py) for px, py in left] + [(px * 0.55 + x * 0.45, py) for px, py in right[::-1]]
    parts.append(poly(core, "#6f9ab4", stroke=None, opacity=0.16))
    # streaks: broken lines of light falling down the sheet
    lanes = max(4, int(w / 8))
    for k in range(lanes):
        u = (k + 0.5) / lanes - 0.5
        y = top + rnd.uniform(0, 40)
        while y < bottom - 20:
            ln = rnd.uniform(30, 150)
            y1 = min(bottom - 10, y + ln)
            t0, t1 = (y - top) / (bottom - top), (y1 - top) / (bottom - top)
            x0 = x + u * (w + 2 * spread * t0) * 0.92
            x1 = x + u * (w + 2 * spread * t1) * 0.92
            parts.append(line([(x0, y), (x1, y1)], rnd.choice(("#9cc4d8", "#b8d8e6", "#7fa8c0")),
                              rnd.uniform(1.5, 3.2), opacity=round(rnd.uniform(0.15, 0.35), 2)))
            y = y1 + rnd.uniform(12, 60)
    # rims of light down both edges
    parts.append(line(left, "#a9cfe0", 2.2, opacity=0.32))
    parts.append(line(right, "#a9cfe0", 1.6, opacity=0.22))
    # the water spilling over the lip of the notch
    parts.append(ellipse(x, top + 4, w / 2 + 6, 9, "#b8d8e6", stroke=None, opacity=0.35))
    # mist and foam where it meets the pool
    for k in range(9):
        dx = (k - 4) * w * 0.26
        parts.append(ellipse(x + dx, bottom - rnd.uniform(0, 16), w * rnd.uniform(0.3, 0.55), rnd.uniform(8, 18),
                             "#a9cde0", stroke=None, opacity=round(rnd.uniform(0.14, 0.3), 2)))
    parts.append(ellipse(x, bottom - 40, w * 1.6, 70, "#9cc1d4", stroke=None, opacity=0.08))
    return "".join(parts)


def pool(x0, x1, y, depth, rnd, falls_at=None):
    """A still pool from x0 to x1 with its surface at y: dark water in a rounded basin, a pale surface line,
    ripples and, under a waterfall, its broken reflection."""
    mid, half = (x0 + x1) / 2, (x1 - x0) / 2
    basin = [(x0, y)]
    for k in range(1, 16):
        t = k / 16
        basin.append((x0 + t * (x1 - x0), y + depth * math.sin(math.pi * t) ** 0.5))
    basin.append((x1, y))
    parts = [poly(basin, "url(#poolWater)", stroke=None)]
    parts.append(line([(x0 + 4, y + 1), (x1 - 4, y + 1)], "#6d97ae", 3, opacity=0.6))
    for k in range(7):
        ry = y + 9 + k * 9
        shrink = math.sqrt(max(0.0, 1 - ((ry - y) / depth) ** 2))
        length = 2 * half * shrink * rnd.uniform(0.15, 0.4)
        cx = mid + rnd.uniform(-1, 1) * (half * shrink - length / 2)
        parts.append(line([(cx - length / 2, ry), (cx + length / 2, ry)], "#4f7a94", 2,
                          opacity=round(rnd.uniform(0.25, 0.5), 2)))
    if falls_at is not None:
        for k in range(6):
            ry = y + 8 + k * 10
            wd = rnd.uniform(12, 36)
            parts.append(line([(falls_at - wd / 2, ry), (falls_at + wd / 2, ry)], "#9cc4d8", 2.5,
                              opacity=round(0.4 - k * 0.05, 2)))
    return "".join(parts)


def cave_falls_layer():
    rnd = random.Random(31)
    defs = [linear_gradient("fall", 0, 0, 0, 940, [(0, "#5f87a2", 0.42), (0.5, "#3e6683", 0.34),
                                                    (1, "#54809c", 0.32)]),
            linear_gradient("poolWater", 0, 940, 0, 1040, [(0, "#1f3b50", 1), (1, "#0f1c2a", 1)]),
            linear_gradient("ledgeMist", 0, 700, 0, H, [(0, "#1b2b40", 0), (1, "#1b2b40", 0.55)])]
    body = []
    surface = 944
    # The falls pour from notches in a nearer stretch of roof, down into pools between rock shelves.
    falls = ((300, 58), (1080, 84), (1640, 44))
    roof = ceiling_line(150, [(20, 2, 2.3), (12, 5, 0.8), (6, 11, 1.9)])

    def roof_y(x):
        return min(y for px, y in roof if abs(px - (x % W)) <= 8)

    for x, w in falls:
        body.append(waterfall(x, roof_y(x) - 10, surface, w, rnd))
    # the roof above: drawn after the water, so the falls come out of it; a notch where each one leaves it
    body.append(poly(roof + [(W, -4), (0, -4)], "#0c111f", stroke=None))
    body.append(line(roof, "#22344c", 4, opacity=0.8))
    for x, w in falls:
        y = roof_y(x)
        body.append(poly([(x - w * 0.9, y - 2), (x - w * 0.55, y + 10), (x + w * 0.55, y + 10), (x + w * 0.9, y - 2)],
                         "#0c111f", stroke=None))
        body.append(line([(x - w * 0.6, y + 10), (x + w * 0.6, y + 10)], "#2c4460", 3, opacity=0.8))
    x = 40.0
    while x < W:  # short stalactites on this roof's edge, away from the falls
        if all(abs(x - fx) > fw for fx, fw in falls) and all(abs(x - W - fx) > fw for fx, fw in falls):
            body.append(wrapped_poly(cone_down(x, roof_y(x), rnd.uniform(16, 34), rnd.uniform(30, 90),
                                               rnd.uniform(-3, 3)), "#0c111f"))
        x += rnd.uniform(60, 140)
    # rock shelves between the falls, lit along their tops
    shelves = [(80, 700, 150, 170, 30), (680, 650, 220, 200, 60), (1360, 690, 190, 170, 40),
               (1880, 730, 150, 200, 20)]
    ledge = peaks_ridge(960, [(x, 960 - y, wl, wr, fl) for x, y, wl, wr, fl in shelves], jag=6)
    body.append(area(ledge, "#0e1524"))
    body.append(line(ledge, "#2a3d58", 4, opacity=0.9))
    for i in range(26):  # damp streaks down their faces
        x = rnd.uniform(20, W - 20)
        y_top = min(y for px, y in ledge if abs(px - x) <= 8)
        if y_top > surface - 60:
            continue
        ln = rnd.uniform(40, min(200.0, surface - y_top))
        body.append(line([(x, y_top + 16), (x + rnd.uniform(-8, 8), y_top + 10 + ln)], "#1b2a40", rnd.uniform(3, 7),
                         opacity=0.7))
    body.append(rect(0, 700, W, H - 700, "url(#ledgeMist)", stroke=None))
    # the rock floor, and the pools at the foot of the falls
    floor = ridge(surface - 4, [(5, 3, 0.2), (3, 11, 1.1)], [])
    body.append(area(floor, "#0f1727"))
    for x, w in falls:
        half = w * 2.3 + 70
        body.append(wrapped(lambda cx, half=half: pool(cx - half, cx + half, surface, 92, random.Random(int(cx)), cx),
                            x, half))
    return body, defs


def cave_falls():
    body, defs = cave_falls_layer()
    write_svg("bg_cave_falls", W, H, body, defs)
    write_json("bg_cave_falls.json", {"image": "bg_cave_falls.svg", "width": W, "height": H, "parallax": 0.3,
                                      "notes": "Middle layer of the caverns: a stretch of roof, waterfalls pouring from "
                                               "it into pools between rock shelves; transparent between; tiles "
                                               "sideways."})


def column(x, w, rnd, colour, rim):
    """A column where a stalactite met a stalagmite: wide at both ends, pinched in the middle."""
    waist = w * 0.34
    pinch = rnd.uniform(0.44, 0.56) * H
    left = [(x - w / 2, -4), (x - w * 0.3, H * 0.16), (x - waist * 0.7, pinch - 90), (x - waist / 2, pinch),
            (x - waist * 0.75, pinch + 110), (x - w * 0.32, H * 0.84), (x - w * 0.55, H + 4)]
    right = [(x + w * 0.55, H + 4), (x + w * 0.3, H * 0.82), (x + waist * 0.72, pinch + 100), (x + waist / 2, pinch + 8),
             (x + waist * 0.8, pinch - 80), (x + w * 0.32, H * 0.18), (x + w / 2, -4)]
    parts = [wrapped_poly(left + right, colour)]
    rim_line = [(px + 3, py) for px, py in left[1:-1]]
    parts.append(line(rim_line, rim, 4, opacity=0.7))
    # rings of old drip lines
    for k in range(5):
        y = pinch + (k - 2) * 120 + rnd.uniform(-20, 20)
        half = waist * 0.5 + abs(y - pinch) / (H * 0.5) * (w * 0.5 - waist * 0.5)
        parts.append(line([(x - half + 4, y), (x, y + 6), (x + half - 4, y)], "#151e31", 3, opacity=0.6))
    return "".join(parts)


def cave_rocks_layer():
    rnd = random.Random(47)
    colour, rim = "#0a0e19", "#1d2a40"
    body = []
    # the roof: a ragged band with stalactites of every length hanging from it
    roof = ceiling_line(60, [(16, 2, 1.1), (10, 5, 0.4), (5, 13, 2.0)])
    body.append(poly(roof + [(W, -4), (0, -4)], colour, stroke=None))
    x = 30.0
    while x < W:
        w = rnd.uniform(26, 70)
        ln = rnd.choice((rnd.uniform(50, 120), rnd.uniform(120, 260), rnd.uniform(260, 380)))
        y0 = min(y for px, y in roof if abs(px - (x % W)) <= 16) - 2
        bend = rnd.uniform(-6, 6)
        shape = cone_down(x, y0, w, ln, bend)
        body.append(wrapped_poly(shape, colour))
        body.append(line([(x - w * 0.22, y0 + 12), (x - w * 0.12 + bend * 0.5, y0 + ln * 0.6)], rim, 3, opacity=0.6))
        if rnd.random() < 0.4:  # a drop about to fall
            body.append(ellipse(x + bend, y0 + ln + 7, 2.6, 4, "#6fb0c4", stroke=None, opacity=0.55))
        x += rnd.uniform(70, 170)
    # two columns where roof and floor have met
    for cx, w in ((470, 150), (1390, 190)):
        body.append(column(cx, w, rnd, colour, rim))
    # the floor: a low rubble ridge with stalagmites
    floor = ridge(1010, [(12, 2, 2.2), (7, 7, 0.6), (3, 17, 1.4)], [])
    body.append(area(floor, colour))
    x = 60.0
    while x < W:
        w, ln = rnd.uniform(30, 80), rnd.uniform(50, 190)
        base = max(y for px, y in floor if abs(px - (x % W)) <= 8) + 6
        body.append(wrapped_poly(cone_up(x, base, w, ln, rnd.uniform(-5, 5)), colour))
        body.append(line([(x - w * 0.2, base - 8), (x - w * 0.08, base - ln * 0.7)], rim, 3, opacity=0.55))
        x += rnd.uniform(110, 260)
    return body, []


def cave_rocks():
    body, defs = cave_rocks_layer()
    write_svg("bg_cave_rocks", W, H, body, defs)
    write_json("bg_cave_rocks.json", {"image": "bg_cave_rocks.svg", "width": W, "height": H, "parallax": 0.6,
                                      "notes": "Near layer of the caverns: stalactites from the roof, stalagmites and "
                                               "two columns, transparent between; tiles sideways."})


def build():
    sky()
    mountains()
    trees()
    cave_wall()
    cave_falls()
    cave_rocks()


if __name__ == "__main__":
    build()
