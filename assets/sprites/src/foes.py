"""Shared look of the enemies, traps and bosses: their palette and a few drawing helpers.

The foes are cool and sickly where the hero is warm: violets, toxic greens and bone whites, with
glowing red or violet eyes. They keep the world's 2.5-unit ink outline and its one-shade,
one-highlight colouring, and they are lighter than the backgrounds so they read at phone size.
"""

from svgkit import INK, OUTLINE, circle, ellipse, g, line, mix, n, path, poly, tint

E = {
    # carapace, cloth and armour violets
    "violet": "#8b5fd1", "violetShade": "#5c3b9b", "violetLight": "#b891f2", "violetDeep": "#3e2870",
    "plum": "#a04f9c", "plumShade": "#6e2f72", "plumLight": "#d27fc6",
    # sickly greens
    "toxic": "#b4d645", "toxicShade": "#7a9c2a", "toxicLight": "#e3f58a", "toxicDeep": "#4f6b1f",
    # bone
    "bone": "#ece3c9", "boneShade": "#b6a987", "boneLight": "#fffaf0",
    # dark cloth, wraith smoke
    "night": "#3a2d57", "nightShade": "#271d3d", "nightLight": "#5a4784",
    "wraith": "#2c2142", "wraithRim": "#a77bf0", "wraithGlow": "#c99bff",
    # glowing eyes
    "eyeRed": "#ff3b5c", "eyeRedCore": "#ffe0e6", "eyeViolet": "#e07bff", "eyeVioletCore": "#fbe8ff",
    # water creatures
    "sea": "#4fb7c9", "seaShade": "#2d7f9e", "seaLight": "#9fe6ef",
    "water": "#5fc3e6", "waterShade": "#2f86b8", "waterLight": "#d2f4ff",
    # stone of the traps and totems
    "rock": "#7b7f99", "rockShade": "#545873", "rockLight": "#a7abc2", "rockDeep": "#3b3e55",
    # metal
    "blade": "#dfe6f0", "bladeShade": "#8e9bb3", "iron": "#6f7790", "ironShade": "#4a5068", "ironLight": "#a9b2c6",
    "rust": "#b0643a",
}


def glow_eye(x, y, r, colour="eyeRed", slant=0.0, halo=1.7, lid=None):
    """A glowing eye: a soft halo, an ink-rimmed almond of colour and a pale core.

    slant tilts the eye (degrees, positive = angry, inner corner down); lid > 0 narrows it."""
    base, core = E[colour], E[colour + "Core"]
    ry = r * (0.72 if lid is None else max(0.18, 0.72 - lid))
    out = [circle(x, y, r * halo, base, stroke=None, opacity=0.25)]
    out.append(ellipse(x, y, r, ry, base, width=1.3, rotate=slant if slant else None))
    out.append(ellipse(x + r * 0.15, y - ry * 0.15, r * 0.42, max(0.5, ry * 0.42), core, stroke=None,
                       rotate=slant if slant else None))
    return "".join(out)


def spike(base_l, base_r, tip, fill=None, shade=None, width=2.2):
    """A horn or spike: an outlined triangle with its far half in shade."""
    fill = fill or E["bone"]
    shade = shade or E["boneShade"]
    mid = ((base_l[0] + base_r[0]) / 2, (base_l[1] + base_r[1]) / 2)
    return (poly([base_l, base_r, tip], fill, stroke=None) +
            poly([mid, base_r, tip], shade, stroke=None) +
            poly([base_l, base_r, tip], "none", width=width))


def stroke_path(d, colour, width, opacity=None, cap="round"):
    """An open path drawn as a stroke only (no fill)."""
    return el_open(d, colour, width, opacity, cap)


def el_open(d, colour, width, opacity=None, cap="round"):
    op = ' opacity="%s"' % n(opacity) if opacity is not None else ""
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="round"%s/>'
            % (d, colour, n(width), cap, op))


def flash(snippet, t=0.55):
    """A hurt flash: the whole drawing blended towards white (outlines too, so it pops)."""
    return tint(snippet, "#ffffff", t)


def fade(snippet, t, towards="#1d2f5c"):
    """Fades a drawing towards the night backdrop without transparency (see svgkit.tint)."""
    return tint(snippet, towards, t)


def ghost(snippet, opacity):
    """Gives every shape of a drawing its own opacity (group opacity would not multiply in nanosvg)."""
    import re
    def one(m):
        tag = m.group(0)
        if "opacity=" in tag:
            return re.sub(r'opacity="([0-9.]+)"', lambda k: 'opacity="%s"' % n(float(k.group(1)) * opacity), tag)
        return tag[:-2] + ' opacity="%s"/>' % n(opacity)
    return re.sub(r"<(path|polygon|polyline|circle|ellipse|rect|line)\b[^>]*/>", one, snippet)


def at(snippet, x=0.0, y=0.0, rotate=0.0, scale=None, sx=None):
    """Places a drawing: translate, then rotate (degrees), then scale."""
    t = []
    if x or y:
        t.append("translate(%s %s)" % (n(x), n(y)))
    if rotate:
        t.append("rotate(%s)" % n(rotate))
    if scale is not None and scale != 1:
        t.append("scale(%s)" % n(scale))
    if sx is not None:
        t.append("scale(%s 1)" % n(sx))
    return g(snippet, transform=" ".join(t)) if t else snippet


def blob_outline(blobs, fill, ink=INK, ow=OUTLINE):
    """Overlapping circles drawn as one inked shape: ink discs under colour discs."""
    out = [circle(x, y, r + ow, ink, stroke=None) for x, y, r in blobs]
    out += [circle(x, y, r, fill, stroke=None) for x, y, r in blobs]
    return "".join(out)


def motes(points, colour, opacity=0.8):
    """Small glowing specks (x, y, r)."""
    return "".join(circle(x, y, r, colour, stroke=None, opacity=opacity) for x, y, r in points)


def shadow_ellipse(x, y, rx, ry=None):
    """A soft contact shadow on the ground."""
    ry = ry or rx * 0.22
    return (ellipse(x, y, rx, ry, "#0b0f1f", stroke=None, opacity=0.22) +
            ellipse(x, y, rx * 0.65, ry * 0.7, "#0b0f1f", stroke=None, opacity=0.2))


__all__ = ["E", "glow_eye", "spike", "stroke_path", "flash", "fade", "ghost", "at", "blob_outline", "motes",
           "shadow_ellipse", "mix", "line"]


def streamers(root, lift, phase, fill, shade, lengths=(22.0, 16.0), width=4.2, angle_gap=14.0):
    """Two cloth tails streaming from a knot. lift: 1 = straight back, 0 = hanging, -1 = up."""
    import math
    from svgkit import polar, poly, ribbon
    base_angle = 90 + 90 * lift if lift >= 0 else 180 - 90 * lift
    out = []
    for k, ln in enumerate(lengths):
        steps = 7
        cl = []
        for i in range(steps + 1):
            t = i / steps
            wave = math.sin(phase + t * 4.2 + k * 1.3) * 3.0 * t
            p = polar(0, 0, ln * t, base_angle + (k * angle_gap - angle_gap / 2))
            nx, ny = math.cos(math.radians(base_angle + 90)), math.sin(math.radians(base_angle + 90))
            cl.append((root[0] + p[0] + nx * wave, root[1] + p[1] + ny * wave + 2 * k * (1 - t)))
        widths = [(width - 0.6 * k) * (1 - 0.55 * (i / steps)) for i in range(steps + 1)]
        out.append(poly(ribbon(cl, widths), shade if k else fill, width=2.2))
    return "".join(out)


def arc_slash(cx, cy, r, thick, a0, a1, strength=1.0, edge=None, core="#ffffff"):
    """A foe's weapon arc: a violet edge band under a pale core."""
    from svgkit import crescent, poly
    edge = edge or E["eyeViolet"]
    out = [poly(crescent(cx, cy, r, thick, a0, a1, taper=0.8), edge, stroke=None, opacity=0.85 * strength)]
    out.append(poly(crescent(cx, cy, r, thick * 0.5, a0 + (a1 - a0) * 0.12, a1, taper=0.7), core, stroke=None,
                    opacity=0.95 * strength))
    return "".join(out)


def speed_lines(x0, x1, ys, colour="#ffffff", opacity=0.55):
    return "".join(line([(x0 + (i % 2) * 6, y), (x1 - (i % 3) * 5, y)], colour, 2.2, opacity=opacity)
                   for i, y in enumerate(ys))
