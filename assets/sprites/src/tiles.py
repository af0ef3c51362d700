"""The level tile set: grassy ground, slopes, one-way planks, wall-slide stone and spikes.

Each tile is one 64x64 cell. The walkable surface of a ground tile is its top edge (the grass line
sits exactly on it), so what the player sees is what the collision uses. Every piece tiles with its
neighbours: the grass band is 14 units deep on tile edges, and its scalloped lower edge repeats
every 16 units.
"""

import math

from svgkit import INK, P, Sheet, circle, ellipse, g, line, n, path, poly, pts, rect

# The colours the tiles are drawn in: the shared palette with the look's own colours over it (see
# dressing.py: the meadow by default, the caves for the second tile set). build() switches it per sheet.
C = dict(P)

S = 64.0
BAND = 13.0
EDGE = 1.3        # centre of a 2.5-wide ink line drawn along a tile edge, kept just inside the cell


def band_depth(x):
    """Depth of the grass band below the surface at horizontal position x (periodic in 16)."""
    return BAND + 4.0 * math.sin(math.pi * (x % 16) / 16) ** 2


def surface_tile(surface, steps=32, foot=False):
    """Ground whose top follows y = surface(x) for x in [0, 64] (y down, may leave the cell).

    foot=True draws the concave piece under the low end of a slope: only the part of the grass
    band that dips below the neighbouring slope's bottom edge, shifted up one tile.
    """
    xs = [S * i / steps for i in range(steps + 1)]
    out = []
    top = [(x, surface(x)) for x in xs]
    low = [(x, surface(x) + band_depth(x)) for x in xs]
    # earth under the surface
    earth = [(x, max(0.0, min(S, y))) for x, y in top] + [(S, S), (0, S)]
    if foot:
        earth = [(0, 0), (S, 0), (S, S), (0, S)]
    out.append(poly(earth, C["earth"], stroke=None))
    out.append(stones(lambda x, y: y > max(0.0, min(S, surface(x) + band_depth(x) + 5)) or foot and
                      y > surface(x) + band_depth(x) + 5))
    # grass band, shade along its scalloped lower edge, then the light and ink lines
    clamp = lambda ps: [(x, max(0.0, min(S, y))) for x, y in ps]
    out.append(poly(clamp(top) + clamp(low)[::-1], C["grass"], stroke=None))
    shade_top = [(x, y - 4) for x, y in low]
    out.append(poly(clamp(shade_top) + clamp(low)[::-1], C["grassShade"], stroke=None))
    out.append(inside_lines(low, C["grassInk"], 2.0))
    light = [(x, y + 3.2) for x, y in top]
    out.append(inside_lines(light, C["grassLight"], 1.8))
    # blades poking out of the band
    for bx in (9, 27, 44, 58):
        y = surface(bx)
        if y + 3.5 >= 1.5 and y + 9 <= S - 1.5:      # whole blade inside the cell
            out.append(line([(bx - 3, y + 9), (bx - 1.5, y + 3.5)], C["grassLight"], 1.4))
            out.append(line([(bx + 1, y + 9), (bx + 2.5, y + 4.5)], C["grassLight"], 1.4))
    out.append(inside_lines([(x, y + EDGE) for x, y in top], INK, 2.5))
    return "".join(out)


def clip_to_cell(points):
    """Splits a polyline into the runs that lie inside the cell, cut exactly at its edges."""
    def inside(p):
        return -1e-9 <= p[0] <= S + 1e-9 and -1e-9 <= p[1] <= S + 1e-9

    def cut(a, b):  # the part of segment a-b inside the cell (Liang-Barsky), or None
        t0, t1 = 0.0, 1.0
        dx, dy = b[0] - a[0], b[1] - a[1]
        for p, q in ((-dx, a[0]), (dx, S - a[0]), (-dy, a[1]), (dy, S - a[1])):
            if abs(p) < 1e-12:
                if q < 0:
                    return None
                continue
            t = q / p
            if p < 0:
                t0 = max(t0, t)
            else:
                t1 = min(t1, t)
        if t0 > t1:
            return None
        return (a[0] + dx * t0, a[1] + dy * t0), (a[0] + dx * t1, a[1] + dy * t1)

    runs, run = [], []
    for a, b in zip(points, points[1:]):
        seg = cut(a, b)
        if seg is None:
            if len(run) > 1:
                runs.append(run)
            run = []
            continue
        p, q = seg
        if not run:
            run = [p]
        run.append(q)
        if not inside(b):
            runs.append(run)
            run = []
    if len(run) > 1:
        runs.append(run)
    return runs


def flush_end(run, width):
    """Ends a run that meets a cell edge with a short stub square to that edge, so its butt cap
    stops exactly at the edge instead of poking into the neighbouring cell."""
    h = width / 2 + 0.2
    x, y = run[0]
    if abs(x) < 1e-6 or abs(x - S) < 1e-6:
        inward = h if abs(x) < 1e-6 else -h
        rest = [p for p in run[1:] if (p[0] - x) * inward > h]
        return [(x, y), (x + inward, y)] + rest
    if abs(y) < 1e-6 or abs(y - S) < 1e-6:
        inward = h if abs(y) < 1e-6 else -h
        rest = [p for p in run[1:] if (p[1] - y) * inward > h]
        return [(x, y), (x, y + inward)] + rest
    return run


def inside_lines(points, colour, width):
    """Strokes a polyline clipped to the cell, flush with the cell's edges, so nothing bleeds into
    the neighbouring cells of the sheet."""
    out = []
    for run in clip_to_cell(points):
        run = flush_end(run, width)
        run = flush_end(run[::-1], width)[::-1]
        if len(run) > 1:
            out.append(line(run, colour, width, cap="butt"))
    return "".join(out)


STONES = [(14, 30, 5, 3.5), (44, 26, 6, 4), (30, 46, 4.5, 3), (54, 50, 4, 3), (9, 54, 3.5, 2.5),
          (24, 22, 2.5, 2)]
SPECKS = [(36, 36), (20, 40), (50, 38), (12, 42), (40, 56), (58, 18), (4, 20), (28, 60)]


def stones(keep=lambda x, y: True, alt=False):
    out = []
    for x, y, rx, ry in STONES:
        if alt:
            x, y = (x + 23) % 56 + 4, (y + 13) % 50 + 8
        if keep(x, y - ry) and rx + 2 < x < S - rx - 2 and ry + 2 < y < S - ry - 2:
            out.append(ellipse(x, y, rx, ry, C["earthLight"], width=1.6))
            out.append(ellipse(x - rx * 0.25, y - ry * 0.35, rx * 0.45, ry * 0.3, C["earthGlint"], stroke=None))
    for x, y in SPECKS:
        if alt:
            x, y = (x + 17) % 60 + 2, (y + 21) % 56 + 4
        if keep(x, y):
            out.append(circle(x, y, 1.3, C["earthShade"], stroke=None))
    return "".join(out)


def fill(alt=False):
    return rect(0, 0, S, S, C["earth"], stroke=None) + stones(alt=alt)


def ground(top=False, left=False, right=False, bottom=False, alt=False):
    """A ground tile with any of its sides exposed; exposed corners are rounded."""
    r = 9.0
    # outline of the tile with rounded corners where two exposed sides meet
    tl, tr = top and left, top and right
    bl, br = bottom and left, bottom and right
    d = []
    d.append("M%s 0" % n(r if tl else 0))
    d.append("L%s 0" % n(S - r if tr else S))
    if tr:
        d.append("Q%s 0 %s %s" % (n(S), n(S), n(r)))
    d.append("L%s %s" % (n(S), n(S - r if br else S)))
    if br:
        d.append("Q%s %s %s %s" % (n(S), n(S), n(S - r), n(S)))
    d.append("L%s %s" % (n(r if bl else 0), n(S)))
    if bl:
        d.append("Q0 %s 0 %s" % (n(S), n(S - r)))
    d.append("L0 %s" % n(r if tl else 0))
    if tl:
        d.append("Q0 0 %s 0" % n(r))
    d.append("Z")
    shape = " ".join(d)
    out = [path(shape, C["earth"], stroke=None)]
    out.append(stones(keep=(lambda x, y: (y > 20 or not top) and (x > 6 or not left) and (x < 58 or not right)
                            and (y < 54 or not bottom)), alt=alt))
    if left:
        out.append(path("M0 %s L6 %s L6 %s L0 %s Z" % (n(r if tl else 0), n(r if tl else 0), n(S - (r if bl else 0)),
                                                        n(S - (r if bl else 0))), C["earthShade"], stroke=None))
    if right:
        out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (n(S - 6), n(r if tr else 0), n(S), n(r if tr else 0), n(S),
                                                            n(S - (r if br else 0)), n(S - 6), n(S - (r if br else 0))),
                        C["earthShade"], stroke=None))
    if bottom:
        out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (n(r if bl else 0), n(S - 7), n(S - (r if br else 0)), n(S - 7),
                                                            n(S - (r if br else 0)), n(S), n(r if bl else 0), n(S)),
                        C["earthShade"], stroke=None))
        for x in (14, 34, 50):
            if (x > 10 or not left) and (x < 54 or not right):
                out.append(line([(x, S - 7), (x + 1.5, S - 1)], C["grassInk"], 1.8))
    if top:
        # grass band, scalloped; it wraps a little way down exposed sides
        xs = [S * i / 32 for i in range(33)]
        low = [(x, band_depth(x)) for x in xs]
        if left:
            low = [(x, y + max(0.0, 10 - x) * 0.9) for x, y in low]
        if right:
            low = [(x, y + max(0.0, x - (S - 10)) * 0.9) for x, y in low]
        x0, x1 = (0.0, S)
        top_edge = "M%s 0 L%s 0" % (n(r if left else 0), n(S - r if right else S))
        if right:
            top_edge += " Q%s 0 %s %s" % (n(S), n(S), n(r))
        grass = top_edge + " L" + pts([(x, y) for x, y in low[::-1]]).replace(" ", " L")
        if left:
            grass += " L0 %s Q0 0 %s 0" % (n(r), n(r))
        grass += " Z"
        out.append(path(grass, C["grass"], stroke=None))
        out.append(poly([(x, y - 4) for x, y in low] + low[::-1], C["grassShade"], stroke=None))
        out.append(inside_lines(low, C["grassInk"], 2.0))
        out.append(line([(x0 + (6 if left else 0), 3.4), (x1 - (6 if right else 0), 3.4)], C["grassLight"], 1.8,
                        cap="butt"))
        for bx in (9, 27, 44, 58):
            if (bx > 8 or not left) and (bx < 56 or not right):
                out.append(line([(bx - 3, 9), (bx - 1.5, 3.5)], C["grassLight"], 1.4))
                out.append(line([(bx + 1, 9), (bx + 2.5, 4.5)], C["grassLight"], 1.4))
    # ink outline on exposed sides only
    ink = []
    if top:
        ink.append("M%s %s L%s %s" % (n(r if left else 0), n(EDGE), n(S - r if right else S), n(EDGE)))
    if left:
        ink.append("M%s %s L%s %s" % (n(EDGE), n(r if tl else 0), n(EDGE), n(S - r if bl else S)))
    if right:
        ink.append("M%s %s L%s %s" % (n(S - EDGE), n(r if tr else 0), n(S - EDGE), n(S - r if br else S)))
    if bottom:
        ink.append("M%s %s L%s %s" % (n(r if bl else 0), n(S - EDGE), n(S - r if br else S), n(S - EDGE)))
    for flag, (a, c, b) in ((tl, ((EDGE, r), (EDGE, EDGE), (r, EDGE))), (tr, ((S - r, EDGE), (S - EDGE, EDGE), (S - EDGE, r))),
                            (bl, ((EDGE, S - r), (EDGE, S - EDGE), (r, S - EDGE))),
                            (br, ((S - r, S - EDGE), (S - EDGE, S - EDGE), (S - EDGE, S - r)))):
        if flag:
            ink.append("M%s %s Q%s %s %s %s" % (n(a[0]), n(a[1]), n(c[0]), n(c[1]), n(b[0]), n(b[1])))
    for d_ in ink:
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="butt"/>' % (d_, INK))
    return "".join(out)


def flowers():
    out = []
    for x, y, c in ((14, 8, C["petal"]), (40, 9, C["petalAlt"]), (52, 7, C["petal"])):
        out.append(line([(x, y + 4), (x, y)], C["grassInk"], 1.4))
        for a in range(0, 360, 72):
            px, py = x + 2.2 * math.cos(math.radians(a)), y + 2.2 * math.sin(math.radians(a))
            out.append(circle(px, py, 1.5, c, stroke=None))
        out.append(circle(x, y, 1.2, C["petalCore"], stroke=None))
    return "".join(out)


def mirrored(svg):
    return g(svg, transform="translate(64 0) scale(-1 1)")


# --- one-way planks --------------------------------------------------------------------------

def planks(left=False, right=False):
    top, h = 2.0, 16.0
    x0 = 6.0 if left else 0.0
    x1 = S - 6.0 if right else S
    out = []
    if left:
        out.append(bracket(12))
    if right:
        out.append(bracket(S - 12, flip=True))
    body = "M%s %s L%s %s L%s %s L%s %s Z" % (n(x0), n(top), n(x1), n(top), n(x1), n(top + h), n(x0), n(top + h))
    if left or right:
        rl = 4 if left else 0
        rr = 4 if right else 0
        body = ("M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z"
                % (n(x0 + rl), n(top), n(x1 - rr), n(top), n(x1), n(top), n(x1), n(top + rr),
                   n(x1), n(top + h - rr), n(x1), n(top + h), n(x1 - rr), n(top + h),
                   n(x0 + rl), n(top + h), n(x0), n(top + h), n(x0), n(top + h - rl),
                   n(x0), n(top + rl), n(x0), n(top), n(x0 + rl), n(top)))
    out.append(path(body, C["plank"], stroke=None))
    out.append(rect(max(x0, 0), top + h - 5, min(x1, S) - max(x0, 0), 5, C["plankShade"], stroke=None))
    out.append(line([(max(x0 + 3, 0), top + 3), (min(x1 - 3, S), top + 3)], C["plankLight"], 1.8, cap="butt"))
    # board seams and grain; the seams sit on tile edges and in the middle
    for sx in (32,) + ((1,) if not left else ()):
        out.append(line([(sx, top), (sx, top + h)], INK, 2.0, cap="butt"))
    for gx, gy, ln in ((8, 8, 14), (38, 12, 16), (20, 13, 8), (48, 7, 9)):
        if (gx > x0 + 4) and (gx + ln < x1 - 4):
            out.append(line([(gx, top + gy), (gx + ln, top + gy)], C["plankShade"], 1.2))
    for nx in (26, 38):
        out.append(circle(nx, top + 6, 1.3, C["ironLight"], width=1))
    if left and right:
        out.append(path(body, "none", width=2.5))
    else:
        # ink round the closed end only; the open end continues into the next plank
        b = top + h
        if left:
            d = "M%s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s" % (
                n(S), n(top), n(x0 + 4), n(top), n(x0), n(top), n(x0), n(top + 4), n(x0), n(b - 4),
                n(x0), n(b), n(x0 + 4), n(b), n(S), n(b))
        elif right:
            d = "M0 %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L0 %s" % (
                n(top), n(x1 - 4), n(top), n(x1), n(top), n(x1), n(top + 4), n(x1), n(b - 4),
                n(x1), n(b), n(x1 - 4), n(b), n(b))
        else:
            d = "M0 %s L%s %s M0 %s L%s %s" % (n(top), n(S), n(top), n(b), n(S), n(b))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>' % (d, INK))
    return "".join(out)


def bracket(x, flip=False):
    """The sawn end of the log beam the planks rest on, with a rope lashing."""
    out = line([(x - 4.5, 22), (x + 4.5, 22)], INK, 12.5) + line([(x - 4.5, 22), (x + 4.5, 22)], C["plankShade"], 8)
    out += circle(x, 22, 7.5, C["plankLight"], width=2.2)
    out += circle(x, 22, 4.2, "none", stroke=C["plankShade"], width=1.2)
    out += circle(x, 22, 1.4, C["plankShade"], stroke=None)
    out += line([(x - 8, 8), (x - 6.5, 30)], C["string"], 1.8) + line([(x + 6.5, 8), (x + 8, 30)], C["string"], 1.8)
    return out


# --- wall-slide stone ------------------------------------------------------------------------

def wall_stone(face_left=False, face_right=False, cap=False):
    out = [rect(0, 0, S, S, C["stone"], stroke=None)]
    # staggered bricks, four rows a tile so columns stack seamlessly
    for row in range(4):
        y = row * 16
        off = 0 if row % 2 == 0 else 16
        for bx in range(-32, 96, 32):
            x = bx + off
            x0, x1 = max(x + 1.5, 0), min(x + 30.5, S)
            if x1 - x0 < 2:
                continue
            out.append(rect(x0, y + 1.5, x1 - x0, 13, C["stone"], stroke=None))
            out.append(rect(x0, y + 11.5, x1 - x0, 3, C["stoneShade"], stroke=None))
            out.append(line([(x0 + 1, y + 3), (x1 - 3, y + 3)], C["stoneLight"], 1.2, cap="butt"))
        out.append(line([(0, y + 0.9), (S, y + 0.9)], C["mortar"], 1.6, cap="butt"))
        for bx in range(-32, 96, 32):
            x = bx + off
            if 0 < x < S:
                out.append(line([(x, y), (x, y + 16)], C["mortar"], 1.6, cap="butt"))

    def face(mirror):
        f = []
        # a ridged strip of dressed stone: vertical grooves that read as 'grip' for wall sliding
        f.append(rect(0, 0, 13, S, C["stoneShade"], stroke=None))
        for gx in (3.5, 8.5):
            f.append(line([(gx, 0), (gx, S)], C["mortar"], 1.8, cap="butt"))
            f.append(line([(gx + 1.6, 0), (gx + 1.6, S)], C["stoneLight"], 1.0, cap="butt"))
        for y in (0, 16, 32, 48):
            f.append(line([(0, y + 8), (13, y + 8)], C["mortar"], 1.2, cap="butt"))
        # moss hanging over the face
        # moss: filled, then outlined everywhere except along the cell edge
        for moss in ("M0 4 C6 4 10 6 12 9 C11 13 9 14 8 18 C7 22 5 24 4 30 C3 26 2 22 0 22",
                     "M0 40 C5 40 8 42 9 45 C8 49 6 50 5 56 C4 52 2 51 0 51"):
            f.append(path(moss + " Z", C["moss"], stroke=None))
            # the outline stops short of the edge (under the edge's ink) so it never crosses it
            rim = moss.replace("M0 ", "M1 ", 1)
            rim = rim[:rim.rfind(" 0 ")] + " 1 " + rim[rim.rfind(" 0 ") + 3:]
            f.append('<path d="%s" fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>' % (rim, INK))
        f.append(path("M2 7 C5 7 7 8 8 10", "none", stroke=C["mossLight"], width=1.4))
        f.append(line([(EDGE, 0), (EDGE, S)], INK, 2.5, cap="butt"))
        return "".join(f)

    if face_left:
        out.append(face(False))
    if face_right:
        out.append(mirrored(face(True)))
    if cap:
        out.append(rect(0, 0, S, 10, C["stoneLight"], stroke=None))
        out.append(rect(0, 7, S, 3, C["stoneShade"], stroke=None))
        cap_moss = "M0 0 L64 0 L64 6 C58 9 54 6 50 9 C44 13 40 8 34 10 C28 12 24 7 18 10 C12 13 8 8 0 9 Z"
        out.append(path(cap_moss, C["moss"], stroke=None))
        out.append(line([(4, 3), (60, 3)], C["mossLight"], 1.6, cap="butt"))
        out.append(line([(0, EDGE), (S, EDGE)], INK, 2.5, cap="butt"))
    return "".join(out)


# --- spikes ----------------------------------------------------------------------------------

def spikes_up():
    out = [rect(0, 52, S, 12, C["iron"], stroke=None)]
    out.append(rect(0, 52, S, 3, C["ironLight"], stroke=None))
    out.append(line([(0, 52), (S, 52)], INK, 2.2, cap="butt"))
    for i in range(4):
        cx = 8 + 16 * i
        tip = (cx, 20)
        out.append(poly([(cx - 6.4, 53), tip, (cx + 6.4, 53)], C["spike"], width=2.2))
        out.append(poly([(cx, 22), (cx + 5.6, 52), (cx, 52)], C["spikeShade"], stroke=None))
        out.append(line([(cx - 2.4, 40), (cx - 0.8, 28)], C["spikeTip"], 1.4))
        out.append(poly([(cx - 6.4, 53), tip, (cx + 6.4, 53)], "none", width=2.2))
    for x in (16, 48):
        out.append(circle(x, 58.5, 1.6, C["ironLight"], width=1.2))
    out.append(line([(0, S - 1), (S, S - 1)], INK, 2, cap="butt"))
    return "".join(out)


def rotated(svg, angle):
    return g(svg, transform="rotate(%s 32 32)" % n(angle))


# --- sheet -----------------------------------------------------------------------------------

def build():
    """Writes the meadow's sheet (tiles) and the caves' (tiles_caves): the same tiles in two looks."""
    import dressing
    build_sheet("tiles", dressing.MEADOW)
    build_sheet("tiles_caves", dressing.CAVES)
    C.clear()
    C.update(P)
    C.update(dressing.MEADOW)


def build_sheet(name, look):
    import dressing
    C.clear()
    C.update(P)
    C.update(look)
    sheet = Sheet(name, 64, 64, 8, anchor=(0, 0), pivot=[0.0, 0.0])
    names = []

    def add(name, svg):
        names.append(name)
        sheet.add(svg)

    slope45 = lambda x: S - x
    slope45_foot = lambda x: -x
    s26_low = lambda x: S - x / 2
    s26_up = lambda x: S / 2 - x / 2
    s26_foot = lambda x: -x / 2

    add("groundTopLeft", ground(top=True, left=True))
    add("groundTop", ground(top=True))
    add("groundTopRight", ground(top=True, right=True))
    add("groundTopSingle", ground(top=True, left=True, right=True))
    add("groundTopFlowers", ground(top=True) + flowers())
    add("groundBlock", ground(top=True, left=True, right=True, bottom=True))
    add("groundFillAlt", ground(alt=True))
    add("groundLeftRight", ground(left=True, right=True))

    add("groundLeft", ground(left=True))
    add("groundFill", ground())
    add("groundRight", ground(right=True))
    add("groundBottomSingle", ground(left=True, right=True, bottom=True))
    add("groundBottomLeft", ground(left=True, bottom=True))
    add("groundBottom", ground(bottom=True))
    add("groundBottomRight", ground(right=True, bottom=True))
    add("groundPlatform", ground(top=True, bottom=True))

    add("slope45Up", surface_tile(slope45))
    add("slope45UpFoot", surface_tile(slope45_foot, foot=True))
    add("slope45Down", mirrored(surface_tile(slope45)))
    add("slope45DownFoot", mirrored(surface_tile(slope45_foot, foot=True)))
    add("slope26UpLower", surface_tile(s26_low))
    add("slope26UpUpper", surface_tile(s26_up))
    add("slope26UpFoot", surface_tile(s26_foot, foot=True))
    add("slope26DownUpper", mirrored(surface_tile(s26_up)))

    add("slope26DownLower", mirrored(surface_tile(s26_low)))
    add("slope26DownFoot", mirrored(surface_tile(s26_foot, foot=True)))
    add("oneWayLeft", planks(left=True))
    add("oneWayMiddle", planks())
    add("oneWayRight", planks(right=True))
    add("oneWaySingle", planks(left=True, right=True))
    add("wallSlideFacingLeft", wall_stone(face_left=True))
    add("wallSlideFacingRight", wall_stone(face_right=True))

    add("wallSlideFacingBoth", wall_stone(face_left=True, face_right=True))
    add("wallSlideCap", wall_stone(face_left=True, face_right=True, cap=True))
    add("wallSlideFill", wall_stone())
    add("spikesUp", spikes_up())
    add("spikesDown", rotated(spikes_up(), 180))
    add("spikesLeft", rotated(spikes_up(), -90))
    add("spikesRight", rotated(spikes_up(), 90))

    for tile_name, svg in dressing.tiles_in_order():
        add(tile_name, svg)

    sheet.extra["tiles"] = {name: i for i, name in enumerate(names)}
    # surface heights at the left and right edge, in tiles from the bottom, for the slope pieces
    sheet.extra["slopes"] = {
        "slope45Up": {"left": 0.0, "right": 1.0, "degrees": 45.0},
        "slope45Down": {"left": 1.0, "right": 0.0, "degrees": 45.0},
        "slope26UpLower": {"left": 0.0, "right": 0.5, "degrees": 26.57},
        "slope26UpUpper": {"left": 0.5, "right": 1.0, "degrees": 26.57},
        "slope26DownUpper": {"left": 1.0, "right": 0.5, "degrees": 26.57},
        "slope26DownLower": {"left": 0.5, "right": 0.0, "degrees": 26.57},
    }
    sheet.extra["notes"] = (
        "One tile = one world unit (64 SVG units). Ground surfaces lie exactly on the tile's top edge. "
        "slope45Up/Down rise one tile over one tile (45 degrees). The gentle slope is two tiles long and "
        "one tile high (26.57 degrees, rise 1 over run 2): slope26UpLower then slope26UpUpper from left to "
        "right; slope26DownUpper then slope26DownLower for the mirror. Each slope's low end needs its *Foot "
        "tile in the cell directly below it (the grass band curving into the flat ground). "
        "oneWay* pieces are planks in the top 18 units of the cell; collide with the top edge only. "
        "wallSlideFacingLeft has its ridged, mossy face on its left side (the player slides on that side); "
        "wallSlideFacingRight on its right side. spikes* point in the named direction: their base is on the "
        "opposite edge and their tips stop 0.3 tiles short of the edge they point at; drawn for Damager zones. "
        "From groundFillStones on: more ground (fills, tops, ceilings, inner corners), then backWall* (drawn "
        "behind caves, no surface) and the props (no surface): tufts, flowers, rocks, bushes, fences, the "
        "lantern (2 tall), the column pieces, rubble, the pine (2 tall), the tree (3 wide, 4 tall: crown "
        "rows then trunk and foot under its middle) and what hangs under ceilings. " + look["name"] + " look.")
    sheet.clips = {}
    sheet.write()
    return sheet


if __name__ == "__main__":
    build()
