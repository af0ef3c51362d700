"""The two ground walkers: the crawler (a low spiky beetle) and the shadow (a wraith that bursts).

Frame coordinates: origin at the middle of the feet (the object's position), x forward, y down."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly, polar, two_bone, reach
from foes import E, mix, at, fade, flash, ghost, glow_eye, motes, spike, stroke_path


# --- crawler ---------------------------------------------------------------------------------

SHELL = "M-27 -10 C-29 -22 -17 -30 -3 -30 C10 -30 19 -23 20 -11 C10 -8 -14 -7 -27 -10 Z"


def crawler_leg(hip, knee, foot, near):
    colour = E["nightLight"] if near else E["nightShade"]
    out = [line([hip, knee, foot], INK, 3.2 + 2 * 2.2)]
    out.append(line([hip, knee, foot], colour, 3.2))
    out.append(circle(foot[0], foot[1], 1.7, E["bone"] if near else E["boneShade"], width=1.5))
    return "".join(out)


def crawler_body(eye="open", mandible=0.0):
    out = [path(SHELL, E["violet"], stroke=None)]
    out.append(path("M-27 -10 C-28.5 -17 -25 -23 -18 -26.5 C-20 -20 -19 -14 -14 -8.6 C-19 -8.5 -24 -9 -27 -10 Z",
                    E["violetShade"], stroke=None))
    out.append(path("M-26 -12 C-12 -10 8 -10 19.6 -13 L20 -11 C10 -8 -14 -7 -27 -10 Z", E["violetShade"], stroke=None))
    # segment grooves and a highlight along the crown
    for x0, x1 in ((-12, -14), (3, 2)):
        out.append(stroke_path("M%d -29 Q%d -19 %d -10" % (x0, x0 - 3, x1), E["violetDeep"], 1.6))
    out.append(stroke_path("M-9 -26.5 C-2 -28 8 -26.5 13 -21.5", E["violetLight"], 2.2))
    out.append(path(SHELL, "none"))
    # bone spikes along the back, each on the shell's outward normal
    for cx, cy, a, h in ((-20, -24, -130, 9), (-9, -29, -104, 11), (3, -29.5, -78, 11), (13, -24, -52, 8)):
        bl, br, tip = polar(cx, cy, 3.4, a - 90), polar(cx, cy, 3.4, a + 90), polar(cx, cy, h, a)
        out.append(spike(bl, br, tip))
    # head with mandibles
    m = mandible
    out.append(path("M24 -10 C28 -9 31 %s 30 %s C28 %s 26 -7 23 -7 Z" % (-7 + m, -3 + m, -4 + m), E["bone"], width=2))
    out.append(path("M24 -12 C27 -13 30 %s 30.5 %s C28 %s 26 -10 23 -10 Z" % (-14 - m, -10 - m, -11 - m),
                    E["boneShade"], width=2))
    out.append(path("M15 -11 C14 -19 19 -22 24 -21 C29 -20 30 -14 28 -10 C25 -7 18 -7 15 -11 Z", E["night"],
                    width=2.4))
    out.append(stroke_path("M18 -18.5 C20 -20.3 23 -20.6 25.5 -19.5", E["nightLight"], 1.6))
    # antenna
    out.append(stroke_path("M21 -20 C22 -27 28 -30 33 -28", INK, 3.6))
    out.append(stroke_path("M21 -20 C22 -27 28 -30 33 -28", E["boneShade"], 1.4))
    if eye == "open":
        out.append(glow_eye(24, -15, 3.2, slant=18))
    elif eye == "shut":
        out.append(line([(21.5, -15.5), (26.5, -14)], INK, 1.6))
    else:  # hurt: a crossed eye
        out.append(line([(22, -17.5), (26, -13)], INK, 1.6))
        out.append(line([(26, -17.5), (22, -13)], INK, 1.6))
    return "".join(out)


def crawler(phase, bob=0.0, eye="open", mandible=0.0, lift=0.0):
    """One walk pose: a tripod gait, near legs drawn over the body, far legs under it.
    The body rides 5 units up so the jointed legs show beneath the shell."""
    far, near = [], []
    for i, (hx, spread) in enumerate(((-13.0, -1.0), (-2.0, -0.2), (9.0, 1.0))):
        for side in (0, 1):
            ph = phase + math.pi * ((i + side) % 2)
            swing = 4.5 * math.cos(ph)
            up = max(0.0, math.sin(ph)) * 4.0
            off = -2.5 if side == 0 else 0.0
            hip = (hx + off, -12 + bob - lift)
            knee = (hx + off + spread * 6 + swing * 0.5, -16 + bob - lift - up * 0.6)
            foot = (hx + off + spread * 10 + swing, -1.7 - up - lift)
            (far if side == 0 else near).append(crawler_leg(hip, knee, foot, side == 1))
    body = g(crawler_body(eye, mandible), transform="translate(0 %s)" % (bob - lift - 5))
    return "".join(far) + body + "".join(near)


def crawler_sheet():
    sheet = Sheet("crawler", 96, 64, 6, anchor=(44, 60))
    sheet.clip("walk", [crawler(2 * math.pi * k / 6, bob=0.8 * math.cos(4 * math.pi * k / 6),
                                mandible=(0, 1, 2, 1, 0, 1)[k]) for k in range(6)], 12, True)
    hurt = [flash(g(crawler(0.4, eye="hurt", mandible=2.5, lift=3), transform="rotate(-8 -26 -2)"), 0.45),
            g(crawler(0.4, eye="hurt", mandible=2, lift=1.5), transform="rotate(-4 -26 -2)")]
    sheet.clip("hurt", hurt, 12, False)
    # death: flipped on its back, legs curling, then fading
    dead = g(crawler(1.0, eye="hurt", mandible=3), transform="translate(0 -13) rotate(180 0 -17)")
    sheet.clip("death", [flash(g(crawler(0.4, eye="hurt", mandible=3, lift=4), transform="rotate(-14 -26 -2)"), 0.45),
                         g(crawler(0.6, eye="hurt", mandible=3), transform="translate(0 -8) rotate(-45 0 -24) scale(0.78)"),
                         at(dead, 0, 0),
                         fade(dead, 0.45),
                         ghost(fade(dead, 0.6), 0.5)], 10, False)
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 4 SVG units above the cell bottom, 44 from its left. "
                            "About 0.95 units long and 0.6 tall (spikes included); a collision box of 0.8 x 0.45 fits.")
    sheet.write()


# --- shadow: a hooded wraith that swells and bursts near the player ----------------------------

def shroud(sway, swell=0.0, glow=0.0, eyes="open", arms=0.0, squash=0.0):
    """The wraith: a tattered hood over two clawed feet. sway moves the hem, swell inflates it,
    glow 0..1 lights violet cracks in it, arms raises the wispy arms."""
    s = 1.0 + swell
    w = 19 * s
    top = -58 * (1 + swell * 0.3) + squash
    hem = -8.0
    out = []
    if glow > 0:
        out.append(circle(0, -32, 26 + 6 * glow, E["wraithGlow"], stroke=None, opacity=0.12 + 0.12 * glow))
        out.append(circle(0, -32, 20 + 4 * glow, E["eyeViolet"], stroke=None, opacity=0.12 + 0.14 * glow))
    # claws under the hem
    for fx, dark in ((-6 + sway * 0.5, True), (7 - sway * 0.5, False)):
        c = E["boneShade"] if dark else E["bone"]
        out.append(path("M%s -9 L%s -1.2 L%s -4 L%s -1.2 L%s -4 L%s -1.2 L%s -9 Z"
                        % (fx - 4, fx - 4.5, fx - 2, fx, fx + 2, fx + 4.5, fx + 4), c, width=2))
    # tattered hem: points alternate, swaying with the walk
    hem_pts = []
    for i in range(7):
        t = i / 6
        x = w - 2 * w * t
        y = hem + (5 if i % 2 == 0 else -1) + math.sin(sway + i * 1.3) * 1.5
        hem_pts.append((x + sway * (1 - abs(2 * t - 1)), y))
    body = "M%s %s " % (hem_pts[0][0], hem_pts[0][1])
    body += " ".join("L%s %s" % (round(x, 1), round(y, 1)) for x, y in hem_pts[1:])
    body += " C%s %s %s %s %s %s" % (-w - 3, -22, -w * 0.8, top + 6, -4, top)
    body += " C%s %s %s %s %s %s Z" % (w * 0.7, top - 2, w + 4, top + 20, hem_pts[0][0], hem_pts[0][1])
    out.append(path(body, E["night"], stroke=None))
    # shade on the back half, folds, and a violet rim light on the front edge
    out.append(path("M%s %s C%s -22 %s %s -4 %s C-14 %s -13 -30 -8 %s Z"
                    % (-w + 2, hem + 1, -w - 3, -w * 0.8, top + 6, top, top + 10, hem + 2), E["wraith"], stroke=None))
    out.append(stroke_path("M-2 %s C-3 -30 -5 -20 -3 %s" % (top + 30, hem - 1), E["nightShade"], 2))
    out.append(stroke_path("M8 %s C10 -28 11 -20 12 %s" % (top + 30, hem - 2), E["nightLight"], 2))
    out.append(stroke_path("M2 %s C%s %s %s %s %s -13" % (top + 3.5, w * 0.6, top + 3, w + 1, top + 20, w - 3),
                           E["wraithRim"], 2.4))
    out.append(path(body, "none", stroke=INK, width=2.6))
    if glow > 0:
        for pts_ in (((-10, -44), (-5, -37), (-9, -29), (-4, -21)), ((5, -36), (10, -28), (6, -19), (10, -12)),
                     ((-15, -23), (-10, -16), (-14, -11))):
            out.append(line(pts_, E["eyeViolet"], 2.8 + 1.6 * glow, opacity=min(1.0, 0.3 + glow)))
            out.append(line(pts_, E["eyeVioletCore"], 1.2 + 0.8 * glow, opacity=min(1.0, 0.4 + glow)))
    # the hood's dark opening and the bone mask inside it
    hood = "M-9 %s C-11 %s -3 %s 3 %s C11 %s 14 %s 12 %s C9 %s -6 %s -9 %s Z" % (
        top + 27, top + 14, top + 9, top + 9, top + 9, top + 16, top + 26, top + 31, top + 31, top + 27)
    out.append(path(hood, "#120b1d", width=2.2))
    ey = top + 20
    mask = "M-4.5 %s C-5 %s 0 %s 5 %s C10 %s 12 %s 11 %s C10 %s 7 %s 4 %s C1 %s -4 %s -4.5 %s Z" % (
        ey, ey - 6, ey - 8, ey - 8, ey - 8, ey - 5, ey + 1, ey + 6, ey + 9.5, ey + 9.5, ey + 9.5, ey + 6, ey)
    out.append(path(mask, E["bone"], width=1.8))
    out.append(stroke_path("M-3.5 %s C-2 %s 1 %s 3 %s" % (ey + 3, ey + 7, ey + 9, ey + 9), E["boneShade"], 1.8))
    for k in range(3):
        out.append(line([(1 + 2.2 * k, ey + 6.2), (1.2 + 2.2 * k, ey + 8.6)], INK, 1))
    if eyes == "open":
        out.append(ellipse(0.5, ey - 1, 2.6, 2.2, "#120b1d", stroke=None))
        out.append(ellipse(7.5, ey - 1, 2.6, 2.2, "#120b1d", stroke=None))
        out.append(glow_eye(0.5, ey - 1, 1.8, "eyeViolet", halo=2.2))
        out.append(glow_eye(7.5, ey - 1, 1.8, "eyeViolet", halo=2.2))
    elif eyes == "fierce":
        out.append(ellipse(0.5, ey - 1, 2.8, 2.4, "#120b1d", stroke=None))
        out.append(ellipse(7.5, ey - 1, 2.8, 2.4, "#120b1d", stroke=None))
        out.append(glow_eye(0.5, ey - 1, 2.2, "eyeRed", slant=18, halo=2.2))
        out.append(glow_eye(7.5, ey - 1, 2.2, "eyeRed", slant=-18, halo=2.2))
    else:
        out.append(line([(-1.5, ey - 1), (2.5, ey)], INK, 1.6))
        out.append(line([(5.5, ey), (9.5, ey - 1)], INK, 1.6))
    # wispy arms reaching forward
    for k, (sx, sy) in enumerate(((-w * 0.55, top + 36), (w * 0.5, top + 34))):
        reachx = 12 + 8 * arms
        tip = (sx + reachx + 4 * k, sy + 8 - 14 * arms)
        d = "M%s %s Q%s %s %s %s" % (sx, sy, sx + reachx * 0.5, sy + 10 - 6 * arms, tip[0], tip[1])
        if k == 1:
            out.append(stroke_path(d, INK, 7.6))
            out.append(stroke_path(d, E["nightLight"], 3.4))
            for j in (-1, 0, 1):
                cl = polar(tip[0], tip[1], 4, -30 + j * 30 - 40 * arms)
                out.append(line([tip, cl], E["bone"], 1.6))
        else:
            out.insert(0, stroke_path(d, INK, 7.6) + stroke_path(d, E["nightShade"], 3.4))
    return g("".join(out), transform="scale(1.3)")


def tint_to(snippet, glow):
    """Warms the wraith's darks towards violet as it charges (the ink and bone barely change)."""
    import re
    def one(m):
        c = m.group(0)
        if c in (E["night"], E["wraith"], E["nightShade"], E["nightLight"]):
            return mix(c, E["violet"], 0.4 * glow)
        return c
    return re.sub(r"#[0-9a-f]{6}", one, snippet)


def shadow_sheet():
    sheet = Sheet("shadowEnemy", 128, 128, 8, anchor=(64, 120))
    walk = []
    for k in range(6):
        ph = 2 * math.pi * k / 6
        bob = 1.5 * math.sin(2 * ph)
        walk.append(at(shroud(math.sin(ph) * 3, arms=0.15 * math.sin(ph)), 0, bob - 1))
    sheet.clip("walk", walk, 10, True)
    prep = []
    for k, (sw, gl) in enumerate(((0.05, 0.3), (0.12, 0.6), (0.08, 0.45), (0.16, 1.0))):
        prep.append(at(tint_to(shroud((-1) ** k * 1.5, swell=sw, glow=gl, eyes="fierce", arms=0.6 + 0.2 * (k % 2)), gl),
                       (-1) ** k * 1.2, 0))
    sheet.clip("prepare", prep, 14, True)
    hurt = [flash(shroud(0, eyes="shut", squash=6), 0.6), shroud(1, eyes="shut", squash=3)]
    sheet.clip("hurt", hurt, 12, False)
    death = []
    for k in range(5):
        t = k / 4
        body = shroud(0, swell=0.12 * t, glow=1.0 - t * 0.8, eyes="fierce" if k < 2 else "shut", arms=1 - t)
        body = fade(body, 0.15 + 0.6 * t) if k else flash(body, 0.35)
        specks = motes([(-14 - 6 * k, -50 - 8 * k, 3), (12 + 5 * k, -60 - 6 * k, 2.4), (0, -70 - 9 * k, 2),
                        (-4 + 3 * k, -30 - 10 * k, 2.6)], E["wraithGlow"], 0.85 - 0.15 * k)
        death.append(ghost(at(body, 0, 2 * k, scale=1 - 0.12 * k), 1 - 0.2 * k) + specks)
    sheet.clip("death", death, 12, False)
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 8 SVG units above the cell bottom. About 0.8 units wide "
                            "and 1.2 tall. prepare loops while it is about to burst; the burst itself is fx_explosion.")
    sheet.write()


def build():
    crawler_sheet()
    shadow_sheet()


if __name__ == "__main__":
    build()
