"""The water boss: a violet sea-serpent queen with a bone crown, bone belly plates, teal fins and
red eyes, rising out of her pool; and the pool's own splashes (the bossWater sheet).

Frame coordinates: origin at the middle of the water line, x forward, y down."""

import math

from svgkit import INK, Sheet, add, circle, ellipse, g, line, path, poly, polar, ribbon, rot, star
from foes import E, fade, ghost, glow_eye, motes, spike, stroke_path

BODY, SHADE, LIGHT = E["violet"], E["violetShade"], E["violetLight"]
FIN, FIN_SHADE = E["sea"], E["seaShade"]


def centreline(rise, sway, curl=0.0, steps=14):
    """Points from deep in the pool up to the head; rise 0..1 lifts her out of the water."""
    drop = (1 - rise) * 190
    pts_ = []
    for i in range(steps + 1):
        t = i / steps
        x = -46 + 62 * t + 30 * math.sin(3.3 * t + sway) * (1 - 0.35 * t) + curl * 40 * t * t
        y = 40 - 176 * t + drop + curl * 60 * t * t
        pts_.append((x, y))
    return pts_


def above_water(pts_, limit=8.0):
    """Keeps the part of the centreline above `limit`, cut exactly where it crosses."""
    out = []
    for a, b in zip(pts_, pts_[1:]):
        if a[1] > limit >= b[1]:
            t = (a[1] - limit) / (a[1] - b[1])
            out.append((a[0] + (b[0] - a[0]) * t, limit))
        if b[1] <= limit:
            out.append(b)
    if pts_ and pts_[0][1] <= limit:
        out.insert(0, pts_[0])
    return out


def head(angle, mouth=0.0, eyes="open", glow=0.4):
    """The head in its own frame: snout towards +x."""
    out = []
    # flowing fin-hair behind the head
    for k, (ln, dy) in enumerate(((46, -6), (38, 4), (30, 12))):
        d = "M-10 %s C-26 %s -40 %s -%s %s C-36 %s -24 %s -8 %s Z" % (dy - 6, dy - 10, dy - 4, ln, dy + 6,
                                                                      dy + 4, dy + 2, dy + 4)
        out.append(path(d, FIN_SHADE if k else FIN, width=2.6))
    # lower jaw, hinged behind the eye
    jaw = rot((34, 10), mouth * 22)
    out.append(path("M-6 6 C6 14 %s %s %s %s C%s %s 10 20 -6 14 Z" % (jaw[0] - 10, jaw[1] + 2, jaw[0], jaw[1],
                                                                       jaw[0] - 6, jaw[1] + 8), SHADE, width=2.8))
    out.append(path("M0 12 C8 16 %s %s %s %s" % (jaw[0] - 12, jaw[1] + 4, jaw[0] - 4, jaw[1] + 4), E["bone"], stroke=None))
    if mouth > 0.15:
        out.append(path("M0 4 L%s %s L%s %s Z" % (jaw[0] - 4, jaw[1] - 1, 36, 4), "#3a0d1a", stroke=None))
        for k in range(3):
            x = 10 + 8 * k
            out.append(poly([(x, 3.5), (x + 3, 3.5), (x + 1.5, 9)], E["boneLight"], stroke=None))
    # skull
    skull = "M-14 -6 C-14 -20 0 -26 14 -22 C26 -18 38 -10 42 0 C38 4 24 6 8 6 C-4 8 -14 4 -14 -6 Z"
    out.append(path(skull, BODY, stroke=None))
    out.append(path("M-14 -6 C-14 2 -6 7 6 6 C20 6 34 4 42 0 C30 0 12 0 -4 -2 C-10 -3 -13 -4 -14 -6 Z", SHADE,
                    stroke=None))
    out.append(stroke_path("M0 -20 C12 -22 24 -16 32 -9", LIGHT, 3))
    out.append(path(skull, "none", width=2.8))
    out.append(circle(36, -4, 1.6, INK, stroke=None))
    # whisker fins
    out.append(path("M20 2 C24 10 20 18 12 24 C16 14 14 8 14 4 Z", FIN, width=2.2))
    # the bone crown with a glowing gem
    base = [(-10, -18), (14, -24)]
    for (x, h, lean) in ((-8, 22, -10), (2, 30, -2), (12, 22, 8)):
        bl, br = (x - 4, -19 - x * 0.25), (x + 4, -21 - x * 0.25)
        tip = (x + lean * 0.6, -20 - x * 0.25 - h)
        out.append(spike(bl, br, tip))
    out.append(path("M-12 -16 L16 -22 L17 -17 L-11 -11 Z", E["bone"], width=2.4))
    out.append(circle(3, -19, 8 + 6 * glow, E["eyeViolet"], stroke=None, opacity=0.2 + 0.3 * glow))
    out.append(poly([(3, -25), (7, -19), (3, -13), (-1, -19)], E["eyeViolet"], width=2))
    out.append(poly([(3, -23), (5, -19), (3, -17)], E["eyeVioletCore"], stroke=None))
    # eye
    if eyes == "open":
        out.append(glow_eye(20, -10, 4.4, slant=22, halo=1.8))
    elif eyes == "fierce":
        out.append(glow_eye(20, -10, 5.2, slant=26, halo=2.4))
    else:
        out.append(line([(15, -10), (25, -8)], INK, 2.4))
    out.append(path("M12 -16 L28 -11 L27 -15 Z", SHADE, width=2))
    return g(out, transform="rotate(%s)" % angle)


def serpent(rise=1.0, sway=0.0, head_angle=-10.0, mouth=0.0, eyes="open", glow=0.4, curl=0.0, lean=0.0):
    cl = centreline(rise, sway, curl)
    if lean:
        cl = [rot(p, lean, about=(cl[0][0], 40)) for p in cl]
    full = len(cl)
    kept = above_water(cl)
    cl = kept
    n_ = len(cl)
    if n_ < 2:
        return ""
    widths = [27 - 9 * (full - n_ + i) / (full - 1) for i in range(n_)]
    out = []
    # dorsal fin spines along the back (the -x side of the body)
    for i in range(1, n_ - 2, 2):
        p, q = cl[i], cl[i + 1]
        if p[1] > -6:
            continue
        dx, dy = q[0] - p[0], q[1] - p[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = dy / d, -dx / d           # points to the back
        if nx > 0:
            nx, ny = -nx, -ny
        w = widths[i]
        b0 = (p[0] + nx * (w - 3), p[1] + ny * (w - 3))
        b1 = (q[0] + nx * (w - 3), q[1] + ny * (w - 3))
        tip = (p[0] + nx * (w + 16) - dx / d * 6, p[1] + ny * (w + 16) - dy / d * 6)
        out.append(poly([b0, tip, b1], FIN, width=2.4))
        out.append(line([b0, tip], FIN_SHADE, 1.6))
    shape = ribbon(cl, widths)
    out.append(poly(shape, BODY, stroke=None))
    # shade on the back half, bone belly plates on the front
    back = [(p[0] - w * 0.55, p[1]) for p, w in zip(cl, widths)]
    out.append(poly(ribbon(back, [w * 0.45 for w in widths]), SHADE, stroke=None))
    belly = [(p[0] + w * 0.45, p[1]) for p, w in zip(cl, widths)]
    out.append(poly(ribbon(belly, [w * 0.42 for w in widths]), E["bone"], stroke=None))
    for i in range(1, n_ - 1):
        p, w = belly[i], widths[i] * 0.42
        out.append(line([(p[0] - w, p[1] + 2), (p[0] + w, p[1])], E["boneShade"], 1.8))
    for i in range(2, n_ - 1, 3):
        p = cl[i]
        out.append(circle(p[0] - widths[i] * 0.15, p[1], 3, LIGHT, stroke=None))
    out.append(poly(shape, "none", width=2.8))
    hx, hy = cl[-1]
    dx, dy = cl[-1][0] - cl[-2][0], cl[-1][1] - cl[-2][1]
    neck_angle = math.degrees(math.atan2(dy, dx))
    if hy > -24:         # the head is (mostly) under the water
        return "".join(out)
    out.append(g(head(head_angle, mouth, eyes, glow),
                 transform="translate(%s %s) scale(1.35)" % (round(hx + 8, 1), round(hy - 4, 1))))
    return "".join(out)


def pool(w=118, phase=0.0, opacity=None):
    """The pool's water over whatever of her is under the surface."""
    pts_ = [(-w + 2 * w * i / 16, 2.0 * math.sin(phase + i * 0.9)) for i in range(17)]
    top = " L".join("%s %s" % (round(x, 1), round(y, 1)) for x, y in pts_)
    body = path("M%s L%s 30 L%s 30 Z" % (top, w, -w), E["waterShade"], stroke=None, opacity=0.92)
    deep = path("M%s 12 L%s 12 L%s 30 L%s 30 Z" % (-w, w, w, -w), "#235f8e", stroke=None, opacity=0.9)
    rim = stroke_path("M" + top, INK, 6) + stroke_path("M" + top, E["water"], 3.2)
    glint = "".join(line([(x, 8), (x + 14, 8)], E["waterLight"], 1.8, opacity=0.6) for x in (-80, -20, 50))
    return body + deep + rim + glint


def frame(phase=0.0, **kw):
    return serpent(**kw) + pool(phase=phase)


def spray(cx, k, scale=1.0):
    out = []
    for i, a in enumerate((-150, -125, -100, -80, -55, -30)):
        r = (10 + 16 * k) * scale
        x, y = polar(cx, -4, r, a)
        out.append(circle(x, y - 6 * k * scale, (5 - 0.8 * k) * scale, E["water"], stroke=E["waterShade"], width=1.6,
                          opacity=max(0.2, 1 - 0.2 * k)))
    return "".join(out)


def build_boss():
    sheet = Sheet("bossTwo", 256, 256, 8, anchor=(128, 224))
    sheet.clip("rise", [frame(k * 0.8, rise=r, sway=0.4, eyes="fierce" if k > 2 else "open",
                              head_angle=-30 + 6 * k) + (spray(0, k % 3) if k < 3 else "")
                        for k, r in enumerate((0.2, 0.45, 0.7, 0.9, 1.0))], 8, False)
    sheet.clip("idle", [frame(k * 1.57, rise=1.0, sway=0.4 + 0.25 * math.sin(k * 1.57), head_angle=-10 + 3 * math.sin(k * 1.57),
                              glow=0.3 + 0.1 * k) for k in range(4)], 6, True)
    rain = []
    for k in range(6):
        t = min(1.0, k / 3)
        sparks = motes(((polar(20, -180, 40, -150 + 30 * k)[0], polar(20, -180, 40, -150 + 30 * k)[1], 3),
                        (polar(20, -180, 34, -40 - 25 * k)[0], polar(20, -180, 34, -40 - 25 * k)[1], 2.6)),
                       E["eyeVioletCore"], 0.8) if k >= 2 else ""
        rain.append(frame(k * 0.9, rise=1.0 - 0.04 * t, sway=0.4 - 0.3 * t, head_angle=-10 - 32 * t, mouth=0.9 * t,
                          eyes="fierce", glow=0.4 + 0.6 * t, curl=-0.1 * t) + sparks)
    sheet.clip("rain", rain, 8, False)
    shot = [frame(0, rise=1.0, sway=0.2, head_angle=-24, mouth=0.2, lean=-8),
            frame(0.8, rise=1.0, sway=0.1, head_angle=-30, mouth=0.5, lean=-14, eyes="fierce"),
            frame(1.6, rise=1.0, sway=0.6, head_angle=-6, mouth=1.0, lean=6, eyes="fierce"),
            frame(2.4, rise=1.0, sway=0.5, head_angle=-8, mouth=0.4, lean=2)]
    sheet.clip("shot", shot, 10, False)
    splash = []
    for k, (r, ha, cu) in enumerate(((1.0, -30, -0.1), (1.0, -40, -0.2), (0.85, 20, 0.25), (0.6, 50, 0.5),
                                     (0.35, 60, 0.6), (0.15, 60, 0.6))):
        extra = spray(30, k - 3, 1.6) if k >= 3 else ""
        splash.append(frame(k * 0.7, rise=r, sway=0.4, head_angle=ha, mouth=0.6 if k < 3 else 0.2, curl=cu,
                            eyes="fierce") + extra)
    sheet.clip("splash", splash, 10, False)
    sheet.clip("hurt", [frame(0, rise=1.0, sway=0.1, head_angle=-40, mouth=0.8, eyes="shut", lean=-10),
                        frame(1, rise=1.0, sway=0.3, head_angle=-24, mouth=0.4, eyes="shut", lean=-5)], 10, False)
    death = []
    for k, (r, ha, cu) in enumerate(((1.0, -44, 0.0), (0.95, -20, 0.2), (0.8, 30, 0.4), (0.55, 60, 0.5),
                                     (0.35, 70, 0.5), (0.2, 70, 0.5))):
        body = serpent(rise=r, sway=0.3 + 0.1 * k, head_angle=ha, mouth=0.7 if k < 3 else 0.3, eyes="shut",
                       glow=max(0.0, 0.6 - 0.2 * k), curl=cu)
        if k >= 3:
            body = fade(body, 0.2 * (k - 2))
        bubbles = motes(((-30 + 10 * k, -20 - 12 * k, 4), (20 - 6 * k, -30 - 10 * k, 3), (0, -50 - 8 * k, 2.5)),
                        E["waterLight"], 0.7) if k >= 2 else ""
        death.append(body + pool(phase=k * 0.8) + bubbles)
    sheet.clip("death", death, 6, False)
    sheet.extra["notes"] = ("Cells are 4x4 units. The pivot is the middle of her pool's water line, 32 SVG units above "
                            "the cell bottom; everything under it is drawn as pool water. She faces right and rises "
                            "about 3.2 units above the water (collision box about 1.2 x 3 above the pivot). rise "
                            "comes out of the water; rain is the call for the rain of drops (hold its last frame "
                            "while it rains); shot spits on frame 2 (the third), from about (0.9, 2.6) units; splash "
                            "rears and dives back under (the big splash of bossWater goes with its fourth frame).")
    sheet.write()


def water_frame(w, phase, spout=0.0, ring=0.0, small=False):
    out = [pool(w=w, phase=phase)]
    if ring > 0:
        out.append('<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                   % (round(30 + 70 * ring, 1), round(5 + 6 * ring, 1), E["waterLight"], 3, round(1 - ring * 0.7, 2)))
    if spout > 0:
        h = (40 if small else 110) * spout
        wd = (16 if small else 34) * (0.6 + 0.4 * spout)
        col = "M%s 0 C%s %s %s %s 0 %s C%s %s %s %s %s 0 Z" % (-wd, -wd * 0.8, -h * 0.5, -wd * 0.5, -h * 0.9, -h,
                                                              wd * 0.5, -h * 0.9, wd * 0.8, -h * 0.5, wd)
        out.append(path(col, E["water"], stroke=E["waterShade"], width=2.6))
        out.append(path("M%s 0 C%s %s %s %s 0 %s Z" % (-wd * 0.5, -wd * 0.4, -h * 0.5, -wd * 0.2, -h * 0.85, -h * 0.95),
                        E["waterLight"], stroke=None, opacity=0.8))
        for i, a in enumerate((-160, -130, -50, -20)):
            x, y = polar(0, -h * 0.7, (wd + 10) * (0.7 + spout * 0.6), a)
            out.append(circle(x, y, (4 if small else 7) * (1.1 - spout * 0.3), E["water"], stroke=E["waterShade"],
                              width=1.6))
    return "".join(out)


def build_water():
    sheet = Sheet("bossWater", 256, 160, 4, anchor=(128, 128))
    sheet.clip("idle", [water_frame(118, k * 1.57) for k in range(4)], 6, True)
    sheet.clip("bigSplash", [water_frame(118, 0.5 * k, spout=s, ring=r) for k, (s, r) in
                             enumerate(((0.3, 0.0), (0.8, 0.1), (1.0, 0.3), (0.8, 0.5), (0.5, 0.7), (0.2, 0.9)))],
               12, False)
    sheet.clip("littleSplash", [water_frame(118, 0.5 * k, spout=s, ring=r, small=True) for k, (s, r) in
                                enumerate(((0.5, 0.0), (1.0, 0.2), (0.6, 0.5), (0.2, 0.8)))], 12, False)
    sheet.extra["notes"] = ("The water boss's pool: cells are 4 x 2.5 units, the pivot is the middle of the water "
                            "line, 32 SVG units above the cell bottom (the same pivot as bossTwo). The surface is "
                            "3.7 units wide; bigSplash throws a column 1.7 units high, littleSplash a small one.")
    sheet.write()


def build():
    build_boss()
    build_water()


if __name__ == "__main__":
    build()
