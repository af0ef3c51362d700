"""Small helpers for writing the game's sprite sheets as plain SVG.

Everything emitted stays inside what nanosvg (inside SDL2_image) draws: path, rect, circle, ellipse,
polyline, polygon, g with transform, gradients defined before use (percent or user-space units), and
inline colour attributes only. Group opacity in nanosvg replaces a child's opacity instead of
multiplying it, so faded frames set opacity on each shape or blend their colours (see `tint`).
"""

import json
import math
import os

OUT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))

# When set (build.py --gapped DIR), sheets are written only as review copies into this folder, with
# empty gaps of GAP units between their cells, so art that leaves its cell shows up in a gap.
GAPPED_DIR = None
GAP = 4

# Shared palette. The hero is warm; the world is night blue, teal and green.
INK = "#1c1426"          # the chunky outline used by every sprite
OUTLINE = 2.5            # outline width in SVG units (64 units = one tile)

P = {
    # hero
    "hood": "#d8413a", "hoodShade": "#9a2536", "hoodLight": "#f57a56",
    "scarf": "#ffa62b", "scarfShade": "#e0691f", "scarfLight": "#ffd66b",
    "skin": "#f7c9a0", "skinShade": "#d48e6a",
    "tunic": "#f1dcae", "tunicShade": "#c9a574", "tunicLight": "#fff3d6",
    "pants": "#4c3358", "pantsShade": "#33223f",
    "boot": "#8d5631", "bootShade": "#5e3620", "bootLight": "#b5763f",
    "leather": "#6e4127", "leatherLight": "#94603a",
    "steel": "#e4ecf4", "steelShade": "#93a4b8", "steelLight": "#ffffff",
    "gold": "#ffcc3a", "goldShade": "#d18a1c", "goldLight": "#fff2a6",
    "wood": "#a9652f", "woodShade": "#6f3f1e", "woodLight": "#d08a48",
    "string": "#f4ead2",
    "eye": "#1c1426",
    # world
    "grass": "#43b46a", "grassShade": "#27805a", "grassLight": "#8be38a",
    "earth": "#3a3556", "earthShade": "#2a2642", "earthLight": "#4c4670",
    "stone": "#5d6a86", "stoneShade": "#414b66", "stoneLight": "#8391ad",
    "moss": "#4f9a5a", "mossLight": "#7cc46a",
    "plank": "#8a5a3a", "plankShade": "#5b3923", "plankLight": "#b98053",
    "iron": "#7b8496", "ironLight": "#b7c0cf",
    "spike": "#d3dbe6", "spikeShade": "#8d99ad", "spikeTip": "#ffffff",
    # glow and magic
    "white": "#ffffff",
    "heart": "#ff4b5c", "heartShade": "#c22445", "heartLight": "#ffb3ba",
    "orb": "#c978ff", "orbCore": "#f6e2ff", "orbShade": "#7d3dd1",
    "gem": "#35e0bf", "gemShade": "#169c9a", "gemLight": "#c8fff1", "gemDeep": "#0e6f7c",
    "spirit": "#bff6ff", "spiritShade": "#6fd3ee",
    "fire": "#ff8a2a", "fireCore": "#ffe27a", "fireDeep": "#e2402f",
    "dust": "#d8d3e6", "dustShade": "#a49fbd",
    "slash": "#fff6d8", "slashEdge": "#ffc45e",
}


def n(v):
    """Formats a number compactly (one decimal at most)."""
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return ("%.1f" % r).rstrip("0")


def pts(points):
    return " ".join(n(x) + "," + n(y) for x, y in points)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, n(v) if isinstance(v, (int, float)) else v))
    return " ".join(out)


def el(tag, **kw):
    return "<%s %s/>" % (tag, attrs(**kw))


def g(children, transform=None, opacity=None):
    body = "".join(children) if isinstance(children, (list, tuple)) else children
    a = attrs(transform=transform, opacity=opacity)
    return "<g%s>%s</g>" % ((" " + a) if a else "", body)


def path(d, fill, stroke=INK, width=OUTLINE, opacity=None, join="round"):
    return el("path", d=d, fill=fill, stroke=stroke if stroke else None,
              stroke_width=width if stroke else None,
              stroke_linejoin=join if stroke else None, opacity=opacity)


def poly(points, fill, stroke=INK, width=OUTLINE, opacity=None):
    return el("polygon", points=pts(points), fill=fill, stroke=stroke if stroke else None,
              stroke_width=width if stroke else None,
              stroke_linejoin="round" if stroke else None, opacity=opacity)


def circle(x, y, r, fill, stroke=INK, width=OUTLINE, opacity=None):
    return el("circle", cx=x, cy=y, r=r, fill=fill, stroke=stroke if stroke else None,
              stroke_width=width if stroke else None, opacity=opacity)


def ellipse(x, y, rx, ry, fill, stroke=INK, width=OUTLINE, opacity=None, rotate=None):
    return el("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, stroke=stroke if stroke else None,
              stroke_width=width if stroke else None, opacity=opacity,
              transform=("rotate(%s %s %s)" % (n(rotate), n(x), n(y))) if rotate else None)


def rect(x, y, w, h, fill, stroke=INK, width=OUTLINE, rx=None, opacity=None):
    return el("rect", x=x, y=y, width=w, height=h, rx=rx, fill=fill,
              stroke=stroke if stroke else None, stroke_width=width if stroke else None,
              stroke_linejoin="round" if stroke else None, opacity=opacity)


def line(points, colour, width, opacity=None, cap="round"):
    """An open stroke (polyline) with round caps and joins."""
    return el("polyline", points=pts(points), fill="none", stroke=colour, stroke_width=width,
              stroke_linecap=cap, stroke_linejoin="round", opacity=opacity)


def limb(points, width, fill, shade=None, light=None, opacity=None):
    """A thick outlined limb: an ink stroke under a colour stroke, with an optional inner light."""
    out = [line(points, INK, width + 2 * OUTLINE, opacity)]
    out.append(line(points, shade or fill, width, opacity))
    if shade:
        inner = [(x - 0.6, y - 0.9) for x, y in points]
        out.append(line(inner, fill, max(1.0, width - 3), opacity))
    if light:
        inner = [(x - 1.0, y - 1.4) for x, y in points]
        out.append(line(inner, light, max(0.8, width * 0.25), opacity))
    return "".join(out)


# --- geometry -------------------------------------------------------------------------------

def rad(a):
    return a * math.pi / 180.0


def polar(cx, cy, r, a_deg):
    return (cx + r * math.cos(rad(a_deg)), cy + r * math.sin(rad(a_deg)))


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def lerp(a, b, t):
    return a + (b - a) * t


def rot(p, a_deg, about=(0.0, 0.0)):
    c, s = math.cos(rad(a_deg)), math.sin(rad(a_deg))
    x, y = p[0] - about[0], p[1] - about[1]
    return (about[0] + x * c - y * s, about[1] + x * s + y * c)


def two_bone(root, target, l1, l2, bend):
    """Joint position of a two-segment limb reaching for target; bend = +1 or -1 picks the side."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = math.hypot(dx, dy)
    d = max(1e-3, min(d, (l1 + l2) * 0.999))
    base = math.atan2(dy, dx)
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    alpha = math.acos(max(-1.0, min(1.0, cos_a)))
    a = base + bend * alpha
    return (root[0] + l1 * math.cos(a), root[1] + l1 * math.sin(a))


def reach(root, target, length):
    """The point at most `length` from root towards target."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = math.hypot(dx, dy)
    if d <= length or d == 0:
        return target
    return (root[0] + dx / d * length, root[1] + dy / d * length)


def crescent(cx, cy, r_out, thickness, a0, a1, steps=18, taper=1.0):
    """A slash arc: outer edge at r_out, swelling to `thickness` in the middle, sharp at both ends."""
    outer, inner = [], []
    for i in range(steps + 1):
        t = i / steps
        a = lerp(a0, a1, t)
        outer.append(polar(cx, cy, r_out, a))
        w = thickness * math.sin(math.pi * t) ** taper
        inner.append(polar(cx, cy, r_out - w, a))
    return outer + inner[::-1]


def ribbon(centre, widths):
    """A closed outline around a centreline with the given half-width at each point."""
    left, right = [], []
    for i, (p, w) in enumerate(zip(centre, widths)):
        q0 = centre[max(0, i - 1)]
        q1 = centre[min(len(centre) - 1, i + 1)]
        dx, dy = q1[0] - q0[0], q1[1] - q0[1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d, dx / d
        left.append((p[0] + nx * w, p[1] + ny * w))
        right.append((p[0] - nx * w, p[1] - ny * w))
    return left + right[::-1]


def star(cx, cy, r_out, r_in, points=4, rotate=-90):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        out.append(polar(cx, cy, r, rotate + i * 180.0 / points))
    return out


def mix(c1, c2, t):
    a = [int(c1[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(c2[i:i + 2], 16) for i in (1, 3, 5)]
    return "#%02x%02x%02x" % tuple(int(round(lerp(x, y, t))) for x, y in zip(a, b))


def tint(svg_snippet, target, t):
    """Blends every colour of a finished snippet towards `target` (a fade without transparency)."""
    import re
    return re.sub(r"#[0-9a-fA-F]{6}\b", lambda m: mix(m.group(0), target, t), svg_snippet)


def n2(v):
    return ("%.2f" % v).rstrip("0").rstrip(".") or "0"


# --- sheets ---------------------------------------------------------------------------------

class Sheet:
    """A grid of equal cells; each frame is drawn around an anchor point inside its cell."""

    def __init__(self, name, frame_w, frame_h, columns, anchor, ppu=64, pivot=None):
        self.name = name
        self.fw, self.fh = frame_w, frame_h
        self.columns = columns
        self.anchor = anchor           # where the frame's local origin sits inside the cell
        self.ppu = ppu
        self.pivot = pivot if pivot is not None else [anchor[0] / frame_w, 1.0 - anchor[1] / frame_h]
        self.frames = []
        self.clips = {}
        self.defs = []
        self.extra = {}

    def add(self, snippet):
        self.frames.append(snippet)
        return len(self.frames) - 1

    def clip(self, name, snippets, fps, loop):
        first = len(self.frames)
        for s in snippets:
            self.add(s)
        self.clips[name] = {"frames": list(range(first, len(self.frames))), "fps": fps, "loop": loop}

    def svg(self, gap=0):
        rows = max(1, math.ceil(len(self.frames) / self.columns))
        w, h = self.columns * (self.fw + gap) + gap, rows * (self.fh + gap) + gap
        parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                 % (w, h, w, h)]
        if self.defs:
            parts.append("<defs>" + "".join(self.defs) + "</defs>")
        for i, f in enumerate(self.frames):
            x = gap + (i % self.columns) * (self.fw + gap) + self.anchor[0]
            y = gap + (i // self.columns) * (self.fh + gap) + self.anchor[1]
            parts.append(g(f, transform="translate(%s %s)" % (n(x), n(y))))
        parts.append("</svg>\n")
        return "\n".join(parts)

    def write(self):
        if GAPPED_DIR:
            with open(os.path.join(GAPPED_DIR, self.name + ".svg"), "w") as fh:
                fh.write(self.svg(GAP))
            with open(os.path.join(GAPPED_DIR, "sheets.txt"), "a") as fh:
                fh.write("%s %s %s %s\n" % (self.name, self.fw, self.fh, GAP))
            return
        with open(os.path.join(OUT_DIR, self.name + ".svg"), "w") as fh:
            fh.write(self.svg())
        meta = {"image": self.name + ".svg", "frameWidth": self.fw, "frameHeight": self.fh,
                "columns": self.columns, "pixelsPerUnit": self.ppu,
                "pivot": [round(self.pivot[0], 5), round(self.pivot[1], 5)]}
        meta.update(self.extra)
        meta["clips"] = self.clips
        write_json(self.name + ".json", meta)


def write_json(filename, data):
    if GAPPED_DIR:
        return
    text = json.dumps(data, indent=2)
    # keep frame lists on one line so the sidecars stay readable
    import re
    text = re.sub(r"\[\s+([0-9.,\s-]+?)\s+\]", lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
    with open(os.path.join(OUT_DIR, filename), "w") as fh:
        fh.write(text + "\n")


def write_svg(name, w, h, body, defs=()):
    if GAPPED_DIR:
        return
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    if defs:
        parts.append("<defs>" + "".join(defs) + "</defs>")
    parts.extend(body)
    parts.append("</svg>\n")
    with open(os.path.join(OUT_DIR, name + ".svg"), "w") as fh:
        fh.write("\n".join(parts))


def linear_gradient(id_, x1, y1, x2, y2, stops, user_space=True):
    """stops: list of (offset 0..1, colour, opacity)."""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n2(o), c, n2(a)) for o, c, a in stops)
    if user_space:
        return ('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" x2="%s" y2="%s">%s'
                '</linearGradient>' % (id_, n(x1), n(y1), n(x2), n(y2), s))
    return ('<linearGradient id="%s" x1="%s%%" y1="%s%%" x2="%s%%" y2="%s%%">%s</linearGradient>'
            % (id_, n(x1 * 100), n(y1 * 100), n(x2 * 100), n(y2 * 100), s))


def radial_gradient(id_, stops, cx=None, cy=None, r=None):
    """A radial gradient; without centre it fills the shape's own box (in percent)."""
    s = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (n2(o), c, n2(a)) for o, c, a in stops)
    if cx is None:
        return '<radialGradient id="%s" cx="50%%" cy="50%%" r="50%%">%s</radialGradient>' % (id_, s)
    return ('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s">%s</radialGradient>'
            % (id_, n(cx), n(cy), n(r), s))
