"""Effect sheets: dust, landing puff, sword slash, bow sparkle, wall-jump burst, hit spark,
explosion and enemy death poof. Each sheet holds one clip that plays once."""

import math

from svgkit import INK, P, Sheet, circle, crescent, line, n, poly, polar, star

SMOKE_INK = "#4a4466"


def puff(blobs, fill, shade, light=None, outline=SMOKE_INK, opacity=1.0, ow=2.2):
    """A cloud made of overlapping circles (x, y, r), outlined as one shape when opaque."""
    out = []
    if opacity >= 0.999 and outline:
        out.extend(circle(x, y, r + ow, outline, stroke=None) for x, y, r in blobs)
    out.extend(circle(x, y, r, fill, stroke=None, opacity=opacity if opacity < 0.999 else None) for x, y, r in blobs)
    if opacity >= 0.999:
        out.extend(circle(x + r * 0.22, y + r * 0.3, r * 0.62, shade, stroke=None) for x, y, r in blobs if r > 3)
        if light:
            out.extend(circle(x - r * 0.3, y - r * 0.35, r * 0.3, light, stroke=None) for x, y, r in blobs if r > 4)
    return "".join(out)


def dust():
    """A small puff kicked up behind running feet; drifts back and up."""
    sheet = Sheet("fx_dust", 64, 64, 5, anchor=(32, 60))
    frames = []
    for k, (r, o) in enumerate(((5, 1), (8, 1), (10, 1), (10, 0.6), (8, 0.3))):
        dx = -4 * k
        blobs = [(dx, -r, r), (dx - r * 0.9, -r * 0.6, r * 0.7), (dx + r * 0.9, -r * 0.5, r * 0.55)]
        blobs = [(x, y - k * 2, rr) for x, y, rr in blobs]
        frames.append(puff(blobs, P["dust"], P["dustShade"], "#ffffff", opacity=o))
    sheet.clip("puff", frames, 18, False)
    sheet.extra["notes"] = "Pivot at the ground under the puff's middle. Drifts towards -x (behind a right-facing runner)."
    sheet.write()


def land():
    """Two puffs rolling out sideways from the landing point, with a flat ring."""
    sheet = Sheet("fx_land", 128, 64, 5, anchor=(64, 56))
    frames = []
    for k, (spread, r, o) in enumerate(((8, 5, 1), (18, 8, 1), (28, 9, 1), (36, 8, 0.6), (42, 6, 0.3))):
        out = []
        ring_r = 10 + 12 * k
        ring_o = max(0.0, 0.7 - 0.17 * k)
        out.append('<ellipse cx="0" cy="-2" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                   % (n(ring_r), n(ring_r * 0.18), P["white"], n(3 - 0.5 * k), n(ring_o)))
        for side in (-1, 1):
            cx = side * spread
            blobs = [(cx, -r, r), (cx + side * r * 0.8, -r * 0.55, r * 0.65), (cx - side * r * 0.7, -r * 0.5, r * 0.5)]
            out.append(puff(blobs, P["dust"], P["dustShade"], "#ffffff", opacity=o))
        frames.append("".join(out))
    sheet.clip("land", frames, 18, False)
    sheet.extra["notes"] = "Pivot at the ground under the landing point."
    sheet.write()


def slash_frames():
    """The light sword arc: a crescent in front of the pivot that sweeps top to bottom."""
    out = []
    c = (-14.0, 0.0)
    R = 54
    for k, (a0, a1, th, o) in enumerate(((-75, -30, 10, 1), (-80, 40, 17, 1), (-60, 72, 13, 0.85), (0, 75, 7, 0.55))):
        s = [poly(crescent(c[0], c[1], R, th, a0, a1, taper=0.8), P["slashEdge"], stroke=None, opacity=0.9 * o)]
        s.append(poly(crescent(c[0], c[1], R, th * 0.55, a0 + (a1 - a0) * 0.15, a1, taper=0.7), P["white"],
                      stroke=None, opacity=o))
        if k == 1:
            for a in (-40, 0, 30):
                x, y = polar(c[0], c[1], R + 3, a)
                s.append(poly(star(x, y, 5, 1.4), P["white"], stroke=None))
        out.append("".join(s))
    # last frame: a few glints left behind
    glints = "".join(poly(star(*polar(c[0], c[1], R - 4, a), 4 - i * 0.6, 1.1), P["slash"], stroke=None, opacity=0.7)
                     for i, a in enumerate((20, 45, 68)))
    out.append(glints)
    return out


def attack():
    sheet = Sheet("fx_attack", 128, 128, 5, anchor=(64, 64))
    sheet.clip("slash", slash_frames(), 20, False)
    sheet.extra["notes"] = "Pivot at the centre; the arc lies towards +x (in front of a right-facing hero)."
    sheet.write()


def sparkle():
    """The bow is fully drawn: a gold twinkle that flares, turns and fades."""
    sheet = Sheet("fx_sparkle", 64, 64, 5, anchor=(32, 32))
    frames = []
    for k, (s, rot, o) in enumerate(((8, 0, 1), (18, 15, 1), (24, 30, 1), (16, 45, 0.8), (8, 60, 0.45))):
        out = ['<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="1.5" opacity="%s"/>'
               % (n(s * 0.8), P["goldLight"], n(0.6 * o))]
        out.append(poly(star(0, 0, s + 2, s * 0.26, rotate=-90 + rot), P["goldShade"], stroke=None, opacity=o))
        out.append(poly(star(0, 0, s, s * 0.2, rotate=-90 + rot), P["goldLight"], stroke=None, opacity=o))
        out.append(poly(star(0, 0, s * 0.55, s * 0.14, rotate=-45 + rot), P["white"], stroke=None, opacity=o))
        out.append(circle(0, 0, max(1.5, s * 0.16), P["white"], stroke=None, opacity=o))
        for i, a in enumerate((30, 150, 260)):
            d = 8 + k * 4
            x, y = polar(0, 0, d, a + rot)
            if k > 0:
                out.append(poly(star(x, y, 3.5 - i * 0.5, 0.9), P["white"], stroke=None, opacity=o * 0.9))
        frames.append("".join(out))
    sheet.clip("sparkle", frames, 16, False)
    sheet.extra["notes"] = "Pivot at the centre."
    sheet.write()


def walljump():
    """A burst off the wall: the wall is on the -x side, the burst fans out towards +x."""
    sheet = Sheet("fx_walljump", 96, 96, 5, anchor=(24, 48))
    frames = []
    for k in range(5):
        out = []
        o = (1, 1, 0.9, 0.6, 0.3)[k]
        ring = 8 + 9 * k
        if k < 4:
            out.append(poly(crescent(-4, 0, ring + 6, 5 - k, -75, 75, taper=0.6), P["white"], stroke=None, opacity=o * 0.8))
        for i, a in enumerate((-55, -25, 0, 25, 55)):
            r0 = 6 + 8 * k
            r1 = r0 + 14 - 2 * k
            p0, p1 = polar(0, 0, r0, a), polar(0, 0, r1, a)
            out.append(line([p0, p1], P["white"], 2.6 - 0.3 * k, opacity=o))
        blobs = [(4 + 5 * k, -14 - 3 * k, 5 + k), (6 + 4 * k, 12 + 3 * k, 4.5 + k), (2 + 3 * k, 0, 4 + k * 0.5)]
        out.append(puff(blobs, P["dust"], P["dustShade"], "#ffffff", opacity=o))
        frames.append("".join(out))
    sheet.clip("burst", frames, 18, False)
    sheet.extra["notes"] = "Pivot at the point of contact with the wall (a quarter in from the left); the wall is on the -x side."
    sheet.write()


def hit():
    """Impact spark: a white-hot star with rays, then scattering sparks."""
    sheet = Sheet("fx_hit", 64, 64, 4, anchor=(32, 32))
    frames = []
    for k, (s, o) in enumerate(((14, 1), (24, 1), (20, 0.8), (12, 0.5))):
        out = []
        if k < 3:
            out.append(poly(star(0, 0, s + 3, s * 0.3, points=4, rotate=-90 + k * 20), P["fire"], stroke=None, opacity=o))
            out.append(poly(star(0, 0, s, s * 0.25, points=4, rotate=-90 + k * 20), P["fireCore"], stroke=None, opacity=o))
            out.append(poly(star(0, 0, s * 0.6, s * 0.2, points=4, rotate=-45 + k * 20), P["white"], stroke=None, opacity=o))
            out.append(circle(0, 0, s * 0.22, P["white"], stroke=None, opacity=o))
        if k > 0:
            out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                       % (n(6 + k * 6), P["white"], n(3.2 - k * 0.8), n(o * 0.8)))
            for a in range(15, 360, 60):
                p0, p1 = polar(0, 0, 8 + k * 6, a), polar(0, 0, 12 + k * 6.5, a)
                out.append(line([p0, p1], P["fireCore"], 2.4 - k * 0.4, opacity=o))
        frames.append("".join(out))
    sheet.clip("hit", frames, 20, False)
    sheet.extra["notes"] = "Pivot at the centre."
    sheet.write()


def explosion():
    """Flash, fireball with an inked rim, rolling smoke and flying embers."""
    sheet = Sheet("fx_explosion", 128, 128, 8, anchor=(64, 64))
    frames = []
    ring = [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(0, 360, 45)]
    for k in range(8):
        out = []
        if k == 0:
            out.append(circle(0, 0, 20, P["fire"], width=2.5))
            out.append(circle(0, 0, 15, P["fireCore"], stroke=None))
            out.append(circle(0, 0, 10, P["white"], stroke=None))
            out.append(poly(star(0, 0, 34, 5, points=4), P["white"], stroke=None))
        elif k <= 4:
            r = (16, 22, 25, 24)[k - 1]
            spread = (11, 16, 19, 22)[k - 1]
            blobs = [(dx * spread, dy * spread - k * 2, r * (0.75 if i % 2 else 0.6)) for i, (dx, dy) in enumerate(ring)]
            blobs.append((0, -k * 2, r * 0.9))
            if k >= 3:
                # smoke gathers at the rim
                smoke = [(dx * spread * 1.2, dy * spread * 1.2 - k * 3, r * 0.45) for dx, dy in ring]
                out.append(puff(smoke, "#5d5478", "#443d5c", "#7b7298", outline=INK))
            out.append(puff(blobs, P["fireDeep"], "#b5302c", outline=INK, ow=2.5))
            inner = [(x * 0.6, y * 0.6, rr * 0.72) for x, y, rr in blobs]
            out.append(puff(inner, P["fire"], P["fire"], outline=None))
            core = [(x * 0.35, y * 0.35 - 2, rr * 0.45) for x, y, rr in blobs]
            out.append(puff(core, P["fireCore"], P["fireCore"], outline=None))
            if k <= 2:
                out.append(circle(0, -k * 2, r * 0.3, P["white"], stroke=None))
            for i, (dx, dy) in enumerate(ring[::2]):
                d = 28 + k * 7
                out.append(circle(dx * d + 4 * (i % 2), dy * d, 2.6, P["fireCore"], width=1.6))
        else:
            o = (1.0, 0.7, 0.4)[k - 5]
            spread = 22 + (k - 5) * 5
            r = (17, 14, 10)[k - 5]
            rise = 4 + (k - 5) * 5
            smoke = [(dx * spread, dy * spread * 0.8 - rise, r * (0.8 if i % 2 else 1)) for i, (dx, dy) in enumerate(ring)]
            smoke.append((0, -rise, r))
            out.append(puff(smoke, "#5d5478", "#443d5c", "#7b7298", opacity=o))
            if k == 5:
                for dx, dy in ring[1::2]:
                    out.append(circle(dx * 50, dy * 50, 2.2, P["fireCore"], stroke=None))
        frames.append("".join(out))
    sheet.clip("explode", frames, 16, False)
    sheet.extra["notes"] = "Pivot at the centre. About 1.6 units across at its widest."
    sheet.write()


def death_poof():
    """An enemy vanishing: a violet-white poof ring with sparkles."""
    sheet = Sheet("fx_death", 96, 96, 6, anchor=(48, 48))
    frames = []
    ring = [(math.cos(math.radians(a)), math.sin(math.radians(a))) for a in range(0, 360, 40)]
    for k in range(6):
        out = []
        if k == 0:
            out.append(circle(0, 0, 12, P["white"], stroke=None))
            out.append(poly(star(0, 0, 24, 4), P["white"], stroke=None, opacity=0.8))
        else:
            o = (1, 1, 1, 0.7, 0.4)[k - 1]
            spread = 8 + k * 5
            r = (10, 11, 9, 6.5, 4)[k - 1]
            blobs = [(dx * spread, dy * spread - k, r) for dx, dy in ring]
            out.append(puff(blobs, "#e6dcff", "#b3a3e0", "#ffffff", outline="#5b4a8a", opacity=o))
            for i, (dx, dy) in enumerate(ring[::3]):
                d = min(spread + 10, 34)
                out.append(poly(star(dx * d, dy * d - k * 2, 4.5 - k * 0.5, 1.1), P["orbCore"], stroke=None, opacity=o))
        frames.append("".join(out))
    sheet.clip("poof", frames, 16, False)
    sheet.extra["notes"] = "Pivot at the centre."
    sheet.write()


def build():
    dust()
    land()
    attack()
    sparkle()
    walljump()
    hit()
    explosion()
    death_poof()


if __name__ == "__main__":
    build()
