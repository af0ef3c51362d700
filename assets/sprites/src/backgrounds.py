"""Parallax backgrounds: night sky, distant mountains with a castle, near forest.

Each is 1920x1080 and tiles sideways: every shape that crosses the left or right edge is drawn
again one width over, and ridge lines are sums of waves whose periods divide the width.
They are kept dark and cool so the warm hero and the glowing pickups stand out.
"""

import math
import random

from svgkit import circle, ellipse, linear_gradient, mix, n, path, poly, radial_gradient, rect, star, write_json, write_svg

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


def build():
    sky()
    mountains()
    trees()


if __name__ == "__main__":
    build()
