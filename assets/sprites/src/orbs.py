"""Dark orbs and their totem: the breakable black orb, the orb follower that chases and bursts,
the chest's orb light, and the follower spawner (a carved stone totem that summons followers).

The orbs sheet is centred; the spawner sheet stands on the ground."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly, polar, radial_gradient, star
from foes import E, fade, flash, ghost, glow_eye, motes, spike, stroke_path

VOID, VOID_SHADE, VOID_LIGHT = "#2b1d45", "#1a1130", "#5b3f8f"


def cracks(r, glow, seed=0):
    out = []
    lines_ = (((-0.7, -0.2), (-0.3, -0.05), (-0.15, 0.35)), ((0.1, -0.75), (0.2, -0.35), (0.55, -0.15)),
              ((0.2, 0.2), (0.45, 0.5), (0.3, 0.8)))
    for pts_ in lines_[seed:] + lines_[:seed]:
        p = [(x * r, y * r) for x, y in pts_]
        out.append(line(p, E["eyeViolet"], 2.6 + 1.4 * glow, opacity=0.35 + 0.4 * glow))
        out.append(line(p, E["eyeVioletCore"], 1.1 + 0.5 * glow))
    return "".join(out)


def black_orb(k):
    glow = (0.4, 0.7, 1.0, 0.7)[k]
    r = 16
    out = [circle(0, 0, r + 7 + glow * 2, E["eyeViolet"], stroke=None, opacity=0.12 + 0.08 * glow)]
    out.append(circle(0, 0, r, VOID, width=2.6))
    out.append(circle(3, 4, r * 0.7, VOID_SHADE, stroke=None))
    out.append(stroke_path("M-10 -8 A13 13 0 0 1 4 -13", VOID_LIGHT, 3))
    out.append(stroke_path("M13.5 3.5 A14 14 0 0 1 -3.5 13.6", E["wraithRim"], 2.6))
    out.append(cracks(r, glow))
    out.append(circle(0, 0, r, "none", width=2.6))
    for i, a in enumerate((k * 30, 120 + k * 30, 240 + k * 30)):
        x, y = polar(0, 0, r + 6, a)
        out.append(circle(x, y, 1.6 - 0.3 * i, E["eyeVioletCore"], stroke=None, opacity=0.8))
    return "".join(out)


def black_orb_break(k):
    out = []
    if k == 0:
        out.append(flash(black_orb(2), 0.5))
        out.append(poly(star(0, 0, 28, 4, points=4), "#ffffff", stroke=None, opacity=0.8))
        return "".join(out)
    d = 3 + 3.2 * k
    o = (1, 1, 0.7, 0.4)[k - 1]
    shards = (((-6, -8), (2, -10), (-1, -2)), ((4, -6), (11, -2), (3, 3)), ((-9, 2), (-2, 1), (-5, 9)),
              ((2, 4), (8, 9), (0, 10)))
    for i, tri in enumerate(shards):
        cx = sum(p[0] for p in tri) / 3
        cy = sum(p[1] for p in tri) / 3
        ang = math.atan2(cy, cx)
        dx, dy = math.cos(ang) * d, math.sin(ang) * d + k * 1.5
        pts_ = [(x + dx, y + dy) for x, y in tri]
        out.append(poly(pts_, VOID, width=2, opacity=o))
        out.append(line(pts_[:2], E["eyeViolet"], 1.4, opacity=o))
    out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
               % (8 + 4.5 * k, E["eyeViolet"], 3 - 0.6 * k, 0.8 * o))
    out.append(motes(((-12 - k * 2, -10, 2), (10 + k * 2, -12, 1.8), (4, 12 + k, 1.6)), E["eyeVioletCore"], o))
    return "".join(out)


def follower(k, flick=0.0, swell=0.0, eye="open"):
    """A small dark orb with one red eye, trailing a wisp behind it (towards -x)."""
    r = 12 + 2 * swell
    out = []
    for i in range(3):
        x = -r - 4 - 6 * i
        y = 3 * math.sin(k * 1.57 + i * 1.4)
        out.append(circle(x, y, 5 - 1.3 * i, VOID_LIGHT, stroke=None, opacity=0.75 - 0.2 * i))
    out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
        -r * 0.4, -r * 0.9, -r - 8, -r * 0.8 + 2 * math.sin(k * 1.57), -r - 14, 2 * math.sin(k * 1.57 + 1),
        -r - 16, 3 * math.sin(k * 1.57 + 1.5), -r - 8, r * 0.7, -r * 0.6, r * 0.9, -r * 0.4, r * 0.9),
        VOID_SHADE, width=2.2))
    if flick > 0:
        out.append(circle(0, 0, r + 8, E["eyeRed"], stroke=None, opacity=0.25 * flick))
    out.append(circle(0, 0, r, VOID, width=2.6))
    out.append(circle(2.5, 3, r * 0.68, VOID_SHADE, stroke=None))
    out.append(stroke_path("M-8 -6 A10 10 0 0 1 2 -10.5", VOID_LIGHT, 2.6))
    out.append(stroke_path("M%s %s A%s %s 0 0 1 %s %s" % (r * 0.85, r * 0.2, r * 0.86, r * 0.86, -r * 0.2, r * 0.84),
                           E["wraithRim"], 2.4))
    # little horns so it reads as a creature, not a pickup
    out.append(spike((-6, -r + 2.5), (-1.5, -r + 0.8), (-7, -r - 7), fill=E["bone"], width=1.8))
    out.append(spike((2.5, -r + 0.8), (7, -r + 2.5), (6.5, -r - 6), fill=E["bone"], width=1.8))
    if eye == "open":
        out.append(glow_eye(4.5, -1, 4.2, slant=14, halo=1.6))
    elif eye == "wide":
        out.append(circle(4.5, -1, 6.5, E["eyeRed"], stroke=None, opacity=0.4))
        out.append(circle(4.5, -1, 4.6, E["eyeRedCore"], width=1.6))
        out.append(circle(5, -1, 2, E["eyeRed"], stroke=None))
    else:
        out.append(line([(1, -1), (8, 0)], E["eyeRed"], 1.8))
    out.append(circle(0, 0, r, "none", width=2.6))
    return "".join(out)


def follower_explode(k):
    """The follower's own burst: a violet-black flash ring with shards (the level can add fx_explosion)."""
    out = []
    if k == 0:
        out.append(flash(follower(0, 1.0, 0.6, "wide"), 0.7))
        out.append(poly(star(0, 0, 30, 5, points=4), "#ffffff", stroke=None, opacity=0.9))
        return "".join(out)
    r = (13, 18, 22, 25, 27)[k - 1]
    o = (1, 1, 0.8, 0.55, 0.3)[k - 1]
    out.append(circle(0, 0, r, E["eyeViolet"], stroke=None, opacity=0.35 * o))
    out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
               % (r, E["eyeVioletCore"], 5 - 0.8 * k, o))
    if k <= 2:
        out.append(circle(0, 0, r * 0.6, VOID, stroke=INK, width=2.4))
        out.append(circle(0, 0, r * 0.35, E["eyeRed"], stroke=None, opacity=0.8))
    for i in range(6):
        a = i * 60 + 15 * k
        x, y = polar(0, 0, r * 0.85, a)
        out.append(poly(star(x, y, 4.5 - 0.5 * k, 1.2), E["eyeVioletCore"], stroke=None, opacity=o))
    return "".join(out)


def follower_die(k):
    o = (1, 0.8, 0.5, 0.25)[k]
    blobs = [(polar(0, 0, 6 + 5 * k, a), 6 - k) for a in range(0, 360, 60)]
    out = [circle(x, y, r, VOID_LIGHT, stroke=None, opacity=o) for (x, y), r in blobs]
    out.append(circle(0, 0, 7 - 1.5 * k, "#ffffff", stroke=None, opacity=o * 0.8))
    return "".join(out)


def chest_light(k):
    """One lit indicator on the chest: a small violet flame-orb."""
    r = (7, 7.6, 8, 7.6)[k]
    return (circle(0, 0, r + 7, E["eyeViolet"], stroke=None, opacity=0.22) +
            circle(0, 0, r, "url(#orbLight)", stroke="#3b1a66", width=2.2) +
            circle(-2.4, -2.6, 1.8, "#ffffff", stroke=None, opacity=0.9))


def orbs_sheet():
    sheet = Sheet("orbs", 64, 64, 8, anchor=(32, 32))
    sheet.defs.append(radial_gradient("orbLight", [(0, "#ffffff", 1), (0.5, E["eyeViolet"], 1), (1, "#7d3dd1", 1)]))
    sheet.clip("blackOrb", [black_orb(k) for k in range(4)], 6, True)
    sheet.clip("blackOrbBreak", [black_orb_break(k) for k in range(5)], 16, False)
    sheet.clip("follower", [follower(k) for k in range(4)], 10, True)
    sheet.clip("followerPrepare", [follower(k, flick=1.0, swell=0.4, eye="wide") if k % 2 == 0 else
                                   flash(follower(k, flick=0.5, swell=0.6, eye="wide"), 0.55) for k in range(4)],
               16, True)
    sheet.clip("followerExplode", [follower_explode(k) for k in range(6)], 16, False)
    sheet.clip("followerDie", [follower_die(k) for k in range(4)], 14, False)
    sheet.clip("chestLight", [chest_light(k) for k in range(4)], 8, True)
    sheet.extra["notes"] = ("Pivot at the centre. blackOrb is 0.5 units across (plus its glow); the follower is 0.4 "
                            "units, faces +x and trails its wisp behind; followerPrepare flashes while its fuse "
                            "burns; chestLight is one lit indicator of the chest.")
    sheet.write()


# --- the follower spawner ----------------------------------------------------------------------

def totem(glow=0.3, runes=0.0, eyes="open", crack=0, tilt=0.0):
    """The carved stone totem, about 1.3 units tall. glow lights the eyes, runes 0..1 lights the
    rune column from the bottom up, crack adds damage."""
    out = []
    # base slab
    out.append(path("M-26 -1.3 L-22 -12 L22 -12 L26 -1.3 Z", E["rockShade"], width=2.5))
    out.append(line([(-20, -10), (18, -10)], E["rockLight"], 1.4))
    body = "M-18 -12 L-20 -60 C-20 -70 -14 -76 0 -76 C14 -76 20 -70 20 -60 L18 -12 Z"
    top_parts = []
    top_parts.append(path(body, E["rock"], stroke=None))
    top_parts.append(path("M-18 -12 L-20 -60 C-20 -70 -14 -76 -6 -76 C-10 -66 -10 -30 -8 -12 Z", E["rockShade"],
                          stroke=None))
    top_parts.append(stroke_path("M4 -72 C12 -72 16 -68 17 -60", E["rockLight"], 2.4))
    for y in (-30, -48):
        top_parts.append(line([(-19, y), (19, y)], E["rockDeep"], 1.6))
    # rune column, lit from the bottom up while summoning
    for i, y in enumerate((-18, -24, -36, -42)):
        lit = runes * 4 > i
        c = E["eyeViolet"] if lit else E["rockDeep"]
        top_parts.append(poly([(-3, y), (0, y - 3.5), (3, y), (0, y + 3.5)], c, stroke=None))
        if lit:
            top_parts.append(circle(0, y, 6, E["eyeViolet"], stroke=None, opacity=0.3))
    # the carved face
    top_parts.append(path("M-13 -66 L-3 -60 L-13 -58 Z", E["rockDeep"], stroke=None))
    top_parts.append(path("M13 -66 L3 -60 L13 -58 Z", E["rockDeep"], stroke=None))
    if eyes == "open":
        r = 2.6 + 1.2 * glow
        top_parts.append(glow_eye(-8, -60.5, r, "eyeViolet", slant=20, halo=1.6 + glow))
        top_parts.append(glow_eye(8, -60.5, r, "eyeViolet", slant=-20, halo=1.6 + glow))
    else:
        top_parts.append(line([(-11, -61), (-5, -59.5)], INK, 2))
        top_parts.append(line([(5, -59.5), (11, -61)], INK, 2))
    top_parts.append(path("M-9 -52 L9 -52 L7 -46 L-7 -46 Z", E["rockDeep"], width=2))
    for x in (-4, 0, 4):
        top_parts.append(poly([(x - 1.6, -52), (x + 1.6, -52), (x, -49)], E["bone"], stroke=None))
    if crack:
        top_parts.append(line([(-2, -76), (3, -66), (-1, -58), (5, -48)], INK, 2))
        if crack > 1:
            top_parts.append(line([(-18, -38), (-10, -32), (-14, -22)], INK, 2))
    top_parts.append(path(body, "none"))
    # horns and the bowl on top where the followers form
    top_parts.append(spike((-20, -64), (-15, -70), (-28, -86)))
    top_parts.append(spike((15, -70), (20, -64), (28, -86)))
    top_parts.append(path("M-12 -76 C-12 -84 12 -84 12 -76 Z", E["rockShade"], width=2.4))
    top = "".join(top_parts)
    if tilt:
        top = g(top, transform="rotate(%s 0 -12)" % tilt)
    out.append(top)
    return "".join(out)


def forming_orb(t):
    """A follower taking shape above the totem's bowl (spawn point 1.55 units above the ground)."""
    if t <= 0:
        return ""
    y = -100
    out = [circle(0, y, 8 + 14 * t, E["eyeViolet"], stroke=None, opacity=0.15 + 0.15 * t)]
    for i in range(5):
        a = i * 72 + t * 120
        x0, y0 = polar(0, y, 26 - 14 * t, a)
        out.append(circle(x0, y0, 2.2, E["eyeVioletCore"], stroke=None, opacity=0.8))
    out.append(circle(0, y, 3 + 9 * t, VOID, width=2.4))
    if t > 0.6:
        out.append(glow_eye(2, y - 0.5, 3 * t, slant=14, halo=1.5))
    return "".join(out)


def spawner_sheet():
    sheet = Sheet("spawner", 128, 128, 6, anchor=(64, 126))
    sheet.clip("idle", [totem(glow=(0.2, 0.4, 0.6, 0.4)[k]) for k in range(4)], 6, True)
    sheet.clip("summon", [totem(glow=0.5 + 0.1 * k, runes=k / 4) + forming_orb(k / 5) for k in range(6)], 6, False)
    sheet.clip("hurt", [flash(totem(glow=1.0, crack=1, tilt=-4), 0.5), totem(glow=0.6, crack=1, tilt=-2)], 10, False)
    rubble = (path("M-28 -1.3 C-26 -12 -16 -16 -6 -14 C4 -18 18 -14 28 -1.3 Z", E["rockShade"], width=2.5) +
              poly([(-14, -14), (-4, -24), (6, -15)], E["rock"], width=2.2) +
              poly([(8, -13), (16, -22), (22, -10)], E["rock"], width=2.2) +
              spike((-24, -4), (-18, -10), (-34, -14)))
    sheet.clip("death", [flash(totem(glow=1.0, crack=2, tilt=-5), 0.5),
                         totem(glow=0.3, eyes="shut", crack=2, tilt=8),
                         g(totem(glow=0, eyes="shut", crack=2), transform="translate(-6 -1) rotate(20 27 -1)"),
                         rubble + motes(((-10, -30, 3), (8, -40, 2.4), (0, -52, 2)), E["eyeViolet"], 0.6),
                         rubble], 8, False)
    sheet.clip("off", [rubble], 1, True)
    sheet.extra["notes"] = ("Pivot on the ground at the middle of the base, 2 SVG units above the cell bottom. The "
                            "totem is 0.8 units wide and 1.35 tall with its horns; in summon the follower forms "
                            "1.55 units above the pivot (put the spawn point there). The art faces the viewer; "
                            "mirroring changes nothing but the horns.")
    sheet.write()


def build():
    orbs_sheet()
    spawner_sheet()


if __name__ == "__main__":
    build()
