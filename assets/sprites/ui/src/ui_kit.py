"""Shared pieces for the interface art: where the files go, the index (ui.json), the UI palette and
a few drawing helpers on top of the sprite kit (svgkit).

Every interface image is its own SVG whose size is its natural size in px on the 1920x1080 reference
canvas. Panels and buttons meant to stretch are 9-slice images: their corners (the insets) stay
as drawn and only the middle bands stretch, so their edges are plain along the stretch direction.
"""

import json
import os
import sys

sys.path.insert(0, os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "src")))

from svgkit import INK, P, circle, el, g, line, mix, n, path, poly, pts, rect  # noqa: E402

UI_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))

# Outline widths at natural size: icons and small HUD art, then large pieces (badges, wheel, logo).
OW = 4.5
OW_BIG = 6.0

# The interface adds a few colours to the sprite palette.
U = {
    "ink": INK,
    "cream": "#fff3d6", "creamShade": "#d9c6a0", "white": "#ffffff",
    # panels: night-blue stone face in a dark wooden frame with gold trim
    "face": "#232a4a", "faceShade": "#1a1f38", "faceLight": "#303a63",
    "wood": "#5b3923", "woodShade": "#3f2617", "woodLight": "#8a5a3a",
    "gold": P["gold"], "goldShade": P["goldShade"], "goldLight": P["goldLight"],
    # the main button: warm orange
    "btn": "#ffa62b", "btnShade": "#e0691f", "btnLight": "#ffd66b", "btnLip": "#a8431b",
    # round buttons: teal
    "teal": "#23a497", "tealShade": "#147a78", "tealLight": "#63d9c4", "tealLip": "#0d5559",
    # red (close, danger) and green (yes, owned)
    "red": "#e2413f", "redShade": "#a82436", "redLight": "#ff8a78", "redLip": "#6e1528",
    "green": "#43b46a", "greenShade": "#27805a", "greenLight": "#8be38a", "greenLip": "#1a5a45",
    # disabled and stone
    "stone": P["stone"], "stoneShade": P["stoneShade"], "stoneLight": P["stoneLight"], "stoneLip": "#2c3349",
    "iron": P["iron"], "ironLight": P["ironLight"],
}


class Index:
    """Collects every written image with its natural size and slicing, then writes ui.json."""

    def __init__(self):
        self.images = {}

    def add(self, name, w, h, group, notes, slice_=None, frames=None, pivot=None, extra=None):
        if name in self.images:
            raise ValueError("ui image %s written twice" % name)
        entry = {"file": name + ".svg", "size": [w, h], "group": group}
        if slice_ is not None:
            left, top, right, bottom = slice_
            if left + right >= w or top + bottom >= h:
                raise ValueError("%s: slice insets %s leave no middle in %dx%d" % (name, slice_, w, h))
            entry["slice"] = {"left": left, "top": top, "right": right, "bottom": bottom}
        if frames is not None:
            entry["frames"] = frames
        if pivot is not None:
            entry["pivot"] = pivot
        if extra:
            entry.update(extra)
        entry["notes"] = notes
        self.images[name] = entry

    def write(self):
        data = {"referenceResolution": [1920, 1080],
                "notes": ("Interface images. size is the natural size in px on the 1920x1080 reference canvas; "
                          "slice gives 9-slice insets (corners kept, middle bands stretched); frames describes "
                          "a sheet of equal cells, row-major; pivot is a fraction of the image from its top-left."),
                "images": self.images}
        text = json.dumps(data, indent=2)
        # keep short number lists on one line
        import re
        text = re.sub(r"\[\s+([0-9.,\s-]+?)\s+\]",
                      lambda m: "[" + ", ".join(x.strip() for x in m.group(1).split(",")) + "]", text)
        with open(os.path.join(UI_DIR, "ui.json"), "w") as fh:
            fh.write(text + "\n")


INDEX = Index()


def svg_text(w, h, body, defs=()):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % (w, h, w, h)]
    if defs:
        parts.append("<defs>" + "".join(defs) + "</defs>")
    parts.extend(body if isinstance(body, (list, tuple)) else [body])
    parts.append("</svg>\n")
    return "\n".join(parts)


def write(name, w, h, body, group, notes, defs=(), slice_=None, frames=None, pivot=None, extra=None):
    """Writes ui/<name>.svg and records it in the index."""
    INDEX.add(name, w, h, group, notes, slice_=slice_, frames=frames, pivot=pivot, extra=extra)
    with open(os.path.join(UI_DIR, name + ".svg"), "w") as fh:
        fh.write(svg_text(w, h, body, defs))


# --- drawing helpers --------------------------------------------------------------------------

def stroke(points, colour, width, opacity=None, cap="round"):
    return el("polyline", points=pts(points), fill="none", stroke=colour, stroke_width=width,
              stroke_linecap=cap, stroke_linejoin="round", opacity=opacity)


def dpath(d, colour, width, opacity=None, cap="round", fill="none"):
    """An open or closed path drawn as a stroke."""
    return el("path", d=d, fill=fill, stroke=colour, stroke_width=width, stroke_linecap=cap,
              stroke_linejoin="round", opacity=opacity)


def inked_stroke(points_or_d, width, colour, shade=None, light=None, ow=OW, offset=None):
    """A thick stroke with an ink rim: ink underneath, the colour on top, optionally a shade along
    its lower side and a thin light line along its upper side (a glyph drawn like a limb)."""
    draw = (lambda c, w, o=None: dpath(points_or_d, c, w, o)) if isinstance(points_or_d, str) else \
        (lambda c, w, o=None: stroke(points_or_d, c, w, o))
    out = [draw(INK, width + 2 * ow)]
    out.append(draw(shade or colour, width))
    if shade:
        out.append(g(draw(colour, max(1.0, width * 0.62)), transform="translate(0 %s)" % n(-width * 0.16)))
    if light:
        out.append(g(draw(light, max(1.0, width * 0.2)), transform="translate(0 %s)" % n(-width * 0.28)))
    return "".join(out)


def inked_strokes(strokes, ow=OW):
    """Several strokes joined into one glyph: every ink rim first, then every colour, so crossings
    show no seams. Each stroke is (points or path d, width, colour[, shade[, light]])."""
    inks, colours = [], []
    for s in strokes:
        shape, width, colour = s[:3]
        shade = s[3] if len(s) > 3 else None
        light = s[4] if len(s) > 4 else None
        whole = inked_stroke(shape, width, colour, shade, light, ow)
        ink_end = whole.index("/>") + 2
        inks.append(whole[:ink_end])
        colours.append(whole[ink_end:])
    return "".join(inks) + "".join(colours)


def drop(snippet, dy=4, colour=INK, opacity=0.35):
    """A flat shadow copy of a finished snippet, pushed down: lifts icons off their button."""
    import re
    flat = re.sub(r'(fill|stroke)="(#[0-9a-fA-F]{6}|url\(#[^)]+\))"', lambda m: '%s="%s"' % (m.group(1), colour),
                  snippet)
    flat = re.sub(r'\sopacity="[^"]+"', "", flat)
    return g(flat, transform="translate(0 %s)" % n(dy), opacity=opacity)


def rrect_d(x, y, w, h, r):
    """A rounded rectangle as a path (nanosvg draws rect rx too; a path keeps strokes exact)."""
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s Z"
            % (n(x + r), n(y), n(x + w - r), n(r), n(r), n(x + w), n(y + r), n(y + h - r), n(r), n(r),
               n(x + w - r), n(y + h), n(x + r), n(r), n(r), n(x), n(y + h - r), n(y + r), n(r), n(r),
               n(x + r), n(y)))


def rrect(x, y, w, h, r, fill, stroke_=INK, width=OW, opacity=None):
    return path(rrect_d(x, y, w, h, r), fill, stroke=stroke_, width=width, opacity=opacity)


def arc_d(cx, cy, r, a0, a1):
    """An open circular arc from angle a0 to a1 (degrees, clockwise on screen)."""
    import math
    x0, y0 = cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0))
    x1, y1 = cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    return "M%s %s A%s %s 0 %d 1 %s %s" % (n(x0), n(y0), n(r), n(r), large, n(x1), n(y1))


def sector_d(cx, cy, r0, r1, a0, a1):
    """A ring sector (r0 inner, r1 outer) between angles a0 and a1, as a closed path."""
    import math
    c = lambda r, a: (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))  # noqa: E731
    large = 1 if (a1 - a0) % 360 > 180 else 0
    p0, p1 = c(r1, a0), c(r1, a1)
    if r0 <= 0:
        return "M%s %s L%s %s A%s %s 0 %d 1 %s %s Z" % (n(cx), n(cy), n(p0[0]), n(p0[1]), n(r1), n(r1), large,
                                                        n(p1[0]), n(p1[1]))
    q1, q0 = c(r0, a1), c(r0, a0)
    return ("M%s %s A%s %s 0 %d 1 %s %s L%s %s A%s %s 0 %d 0 %s %s Z"
            % (n(p0[0]), n(p0[1]), n(r1), n(r1), large, n(p1[0]), n(p1[1]), n(q1[0]), n(q1[1]), n(r0), n(r0),
               large, n(q0[0]), n(q0[1])))


__all__ = ["INK", "P", "U", "OW", "OW_BIG", "INDEX", "write", "svg_text", "stroke", "dpath", "inked_stroke", "inked_strokes", "drop",
           "rrect", "rrect_d", "arc_d", "sector_d", "circle", "el", "g", "line", "mix", "n", "path", "poly", "pts",
           "rect"]
