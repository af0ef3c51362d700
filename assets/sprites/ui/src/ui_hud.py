"""In-level HUD art: heart slots, counter icons, the counter plate, the alert banner, the boss
health bar, and the on-screen touch controls with the pause button."""

from ui_kit import (INK, OW, P, U, circle, dpath, drop, g, inked_stroke, n, path, poly, rrect, rrect_d,
                    stroke, write)
from svgkit import crescent, ellipse, polar, radial_gradient, star

# The pickup heart's outline (items.py), 42 x 35 units around its centre.
HEART = ("M0 15 C-5 11 -21 1 -21 -8 C-21 -16 -14 -20 -9 -20 C-5 -20 -1.5 -17.5 0 -14 "
         "C1.5 -17.5 5 -20 9 -20 C14 -20 21 -16 21 -8 C21 1 5 11 0 15 Z")
HEART_SHADE = ("M21 -8 C21 1 5 11 0 15 C-3 12.5 -9 8.5 -13 4 C-4 8 8 4 14 -6 C16 -10 16 -15 14 -19 "
               "C18.5 -17.5 21 -13 21 -8 Z")


def heart_shape(cx, cy, scale, full, ow=OW):
    """The HUD heart: the pickup's shape, redrawn large with a finer outline and a crisp gloss."""
    w = ow / scale
    out = []
    if full:
        out.append(path(HEART, P["heart"], stroke=None))
        out.append(path(HEART_SHADE, P["heartShade"], stroke=None))
        out.append(ellipse(-11, -10.5, 5, 3.4, P["heartLight"], stroke=None, rotate=-38))
        out.append(circle(-4.8, -15.6, 1.7, P["white"], stroke=None))
        out.append(dpath("M13.5 -13 C15.5 -10.5 15.5 -7 14 -4.5", P["heartLight"], 1.3, opacity=0.7))
    else:
        # the empty slot: a dark hollow with a faint rim, so the slot still reads over dark scenery
        out.append(path(HEART, "#342c52", stroke=None))
        out.append(path(HEART_SHADE, "#262040", stroke=None))
        out.append(path("M0 10.5 C-4 7.5 -16.5 0 -16.5 -7.5 C-16.5 -13.5 -12 -16 -8.5 -16 C-5 -16 -2 -13.5 0 -9.5 "
                        "C2 -13.5 5 -16 8.5 -16 C12 -16 16.5 -13.5 16.5 -7.5 C16.5 0 4 7.5 0 10.5 Z",
                        "none", stroke="#7468a8", width=1.6))
        out.append(ellipse(-11, -10.5, 4, 2.5, "#5d5390", stroke=None, rotate=-38))
    out.append(path(HEART, "none", width=w))
    return g(out, transform="translate(%s %s) scale(%s)" % (n(cx), n(cy), n(scale)))


def hearts():
    for name, full in (("hud_heart_full", True), ("hud_heart_empty", False)):
        write(name, 72, 64, [heart_shape(36, 34, 1.55, full)], "hud",
              "Heart slot (%s). One image per slot, about 76 px apart." % ("filled" if full else "empty"))


def orb_icon(cx, cy, r):
    defs = [radial_gradient("hudOrb", [(0, P["orbCore"], 1), (0.5, P["orb"], 1), (1, P["orbShade"], 1)])]
    out = [circle(cx, cy, r * 1.42, P["orb"], stroke=None, opacity=0.22)]
    out.append(circle(cx, cy, r * 1.2, P["orb"], stroke=None, opacity=0.3))
    out.append(circle(cx, cy, r, "url(#hudOrb)", stroke="#3b1a66", width=OW * 0.9))
    out.append(ellipse(cx - r * 0.35, cy - r * 0.38, r * 0.32, r * 0.2, P["white"], stroke=None, opacity=0.9,
                       rotate=-30))
    for a, s in ((-50, 1.0), (150, 0.7), (70, 0.55)):
        x, y = polar(cx, cy, r * 1.32, a)
        out.append(poly(star(x, y, r * 0.32 * s, r * 0.08), P["orbCore"], stroke=None))
    return defs, out


def key_icon(cx, cy, s, angle=-35):
    """The gold key, drawn along +x around its middle and tilted."""
    b = []
    b.append(circle(-13, 0, 8.5, P["gold"], width=OW / s))
    b.append(circle(-13, 0, 3.6, P["goldShade"], width=OW * 0.8 / s))
    b.append(path("M-5 -3 L17 -3 L17 3 L-5 3 Z", P["gold"], width=OW / s))
    b.append(path("M10 3 L10 9 L14 9 L14 3 Z M17 3 L17 7.5 L20.5 7.5 L20.5 -3 L17 -3 Z", P["gold"], width=OW * 0.9 / s))
    b.append(path("M-4 3 L16 3 L16 1 L-4 1 Z", P["goldShade"], stroke=None))
    b.append(stroke([(-18.5, -3.5), (-15, -6.5)], P["goldLight"], 1.8))
    b.append(stroke([(-3, -1.3), (14, -1.3)], P["goldLight"], 1.2))
    return g(b, transform="translate(%s %s) rotate(%s) scale(%s)" % (n(cx), n(cy), n(angle), n(s)))


def gem_icon(cx, cy, s):
    outline = [(-13, -5), (-7, -13), (7, -13), (13, -5), (0, 15)]
    o = [poly(outline, P["gem"], stroke=None)]
    o.append(poly([(-13, -5), (-7, -13), (-3, -5)], P["gemLight"], stroke=None))
    o.append(poly([(-3, -5), (-7, -13), (7, -13), (3, -5)], "#7ff2dc", stroke=None))
    o.append(poly([(3, -5), (7, -13), (13, -5)], P["gemShade"], stroke=None))
    o.append(poly([(3, -5), (13, -5), (0, 15)], P["gemDeep"], stroke=None))
    o.append(poly([(-3, -5), (3, -5), (0, 15)], P["gemShade"], stroke=None))
    o.append(stroke([(-13, -5), (13, -5)], INK, 1.3))
    o.append(stroke([(-3, -5), (0, 15), (3, -5)], INK, 0.8, opacity=0.5))
    o.append(poly(outline, "none", width=OW / s))
    o.append(poly(star(-7, -8, 5, 1.1), P["white"], stroke=None))
    return g(o, transform="translate(%s %s) scale(%s)" % (n(cx), n(cy), n(s)))


def clock_icon(cx, cy, r):
    """A stopwatch: gold case with a crown, cream face, crimson hand."""
    o = [rrect(cx - r * 0.22, cy - r * 1.36, r * 0.44, r * 0.3, 3, P["gold"], width=OW * 0.9)]
    o.append(rrect(cx - r * 0.12, cy - r * 1.12, r * 0.24, r * 0.22, 2, P["goldShade"], width=OW * 0.8))
    tab = polar(cx, cy, r * 1.02, -45)
    o.append(g(rrect(-r * 0.13, -r * 0.12, r * 0.26, r * 0.24, 2, P["goldShade"], width=OW * 0.8),
               transform="translate(%s %s) rotate(45)" % (n(tab[0]), n(tab[1]))))
    o.append(circle(cx, cy, r, P["gold"], width=OW))
    o.append(path("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
                  % (n(cx + r * 0.7), n(cy - r * 0.7), n(r), n(r), n(cx - r * 0.7), n(cy + r * 0.7), n(r * 0.86),
                     n(r * 0.86), n(cx + r * 0.7), n(cy - r * 0.7)), P["goldShade"], stroke=None))
    o.append(circle(cx, cy, r * 0.74, U["cream"], width=OW * 0.7))
    o.append(path("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
                  % (n(cx + r * 0.52), n(cy - r * 0.52), n(r * 0.74), n(r * 0.74), n(cx - r * 0.52),
                     n(cy + r * 0.52), n(r * 0.62), n(r * 0.62), n(cx + r * 0.52), n(cy - r * 0.52)),
                  U["creamShade"], stroke=None))
    for k in range(12):
        a = k * 30 - 90
        r0 = r * (0.5 if k % 3 == 0 else 0.58)
        o.append(stroke([polar(cx, cy, r0, a), polar(cx, cy, r * 0.66, a)], INK, 2.6 if k % 3 == 0 else 1.4))
    o.append(stroke([(cx, cy), polar(cx, cy, r * 0.56, -55)], P["heartShade"], 3.4))
    o.append(stroke([(cx, cy), polar(cx, cy, r * 0.36, 200)], INK, 3.4))
    o.append(circle(cx, cy, 3.2, INK, stroke=None))
    o.append(dpath("M%s %s A%s %s 0 0 1 %s %s" % (n(cx - r * 0.86), n(cy - r * 0.25), n(r * 0.9), n(r * 0.9),
                                                   n(cx - r * 0.35), n(cy - r * 0.82)), P["goldLight"], 2.2))
    return o


def counters():
    defs, orb = orb_icon(36, 36, 19)
    write("hud_orb", 72, 72, orb, "hud", "Orb counter icon; the engine writes collected/total beside it.", defs=defs)
    write("hud_key", 72, 72, [key_icon(35, 38, 1.5)], "hud", "Key counter icon.")
    write("hud_gem", 72, 72, [gem_icon(36, 37, 1.95)], "hud", "Gem icon (balance, prices, rewards).")
    write("hud_clock", 72, 72, clock_icon(36, 41, 26), "hud", "Level clock icon.")


def plate():
    """A translucent pill behind a counter, so numbers read over bright scenery."""
    body = [rrect(3, 3, 154, 66, 33, "#0d1024", stroke_=INK, width=3, opacity=0.55)]
    body.append(dpath("M22 9.5 H138", "#8391ad", 2, opacity=0.45))
    write("hud_plate", 160, 72, body, "hud",
          "Translucent counter plate behind an icon and its number (white text with an ink outline).",
          slice_=(36, 32, 36, 32))


def alert():
    """A crimson ribbon banner with folded tails; the engine writes the alert over the band."""
    W, H = 840, 144
    body = []
    for side in (-1, 1):
        def X(x):
            return x if side < 0 else W - x
        tail = [(X(4), 40), (X(104), 40), (X(104), 132), (X(4), 132), (X(34), 86)]
        body.append(poly(tail, P["hoodShade"], width=OW))
        body.append(path("M%s 46 H%s V54 H%s Z" % (n(X(14)), n(X(100)), n(X(24))), "#b8303a", stroke=None))
        fold = [(X(64), 112), (X(104), 112), (X(104), 132)]
        body.append(poly(fold, "#5e1627", width=OW))
    band = rrect_d(60, 14, W - 120, 104, 10)
    body.append(path(band, P["hood"], stroke=None))
    # shade along the bottom and light along the top, both inside the corner insets' rows
    body.append(path("M60 98 H%s V108 Q%s 118 %s 118 H70 Q60 118 60 108 Z" % (n(W - 60), n(W - 60), n(W - 70)),
                     P["hoodShade"], stroke=None))
    body.append(dpath("M74 24 H%s" % n(W - 74), P["hoodLight"], 4))
    # gold trim lines
    body.append(dpath("M72 32 H%s" % n(W - 72), P["gold"], 3.2))
    body.append(dpath("M72 102 H%s" % n(W - 72), P["gold"], 3.2))
    body.append(path(band, "none", width=OW))
    for x in (80, W - 80):
        body.append(poly(star(x, 67, 9, 3.4), P["gold"], width=2.2))
    write("hud_alert", W, H, body, "hud",
          "Alert banner (shown when the last orb is taken). Text goes in the band between y 36 and 98. "
          "Stretch it in width only.", slice_=(124, 0, 124, 0))


def boss_bar():
    """Frame with a horned medallion on the left and a dark trough; the fill goes in the trough."""
    W, H = 960, 80
    body = []
    body.append(rrect(44, 12, W - 52, 56, 20, U["wood"], width=OW))
    body.append(dpath("M60 19 H%s" % n(W - 24), U["woodLight"], 3))
    body.append(dpath("M60 61 H%s" % n(W - 24), U["woodShade"], 4))
    body.append(rrect(88, 22, W - 116, 36, 12, "#140f1f", width=3))
    body.append(dpath("M100 26 H%s" % n(W - 42), "#2a2440", 3))
    body.append(rrect(44, 12, W - 52, 56, 20, "none", stroke_=P["gold"], width=2.4))
    body.append(rrect(41, 9, W - 46, 62, 23, "none", width=2.6))
    # medallion: gold disc with a crimson horned mask
    body.append(circle(44, 40, 36, P["gold"], width=OW))
    body.append(path("M44 4 A36 36 0 0 1 44 76 A30 36 0 0 0 44 4 Z", P["goldShade"], stroke=None))
    body.append(circle(44, 40, 26, "#3a1626", width=3))
    body.append(path("M30 30 C24 24 22 16 26 10 C30 18 34 22 38 26 Z", U["cream"], width=2.4))
    body.append(path("M58 30 C64 24 66 16 62 10 C58 18 54 22 50 26 Z", U["cream"], width=2.4))
    body.append(path("M30 32 C30 24 58 24 58 32 L58 44 C58 54 50 58 44 58 C38 58 30 54 30 44 Z", P["hood"], width=2.6))
    body.append(poly([(34, 37), (42, 40), (35, 43)], P["fireCore"], stroke=INK, width=1.6))
    body.append(poly([(54, 37), (46, 40), (53, 43)], P["fireCore"], stroke=INK, width=1.6))
    body.append(stroke([(38, 51), (50, 51)], INK, 2.4))
    body.append(dpath("M17 26 A30 30 0 0 1 32 12", P["goldLight"], 3))
    write("boss_bar_frame", W, H, body, "hud",
          "Boss health-bar frame; stretch it in width only. The fill (boss_bar_fill) goes in the trough: fillArea is its padding "
          "from the frame's edges at natural size.",
          slice_=(104, 0, 44, 0), extra={"fillArea": {"left": 92, "top": 26, "right": 32, "bottom": 26}})
    fill = [rrect(0, 0, 400, 28, 10, P["heart"], stroke_=None)]
    fill.append(rrect(0, 17, 400, 11, 6, P["heartShade"], stroke_=None))
    fill.append(dpath("M10 7 H390", P["heartLight"], 4))
    fill.append(dpath("M12 7 H20", P["white"], 4))
    write("boss_bar_fill", 400, 28, fill, "hud",
          "Boss health fill: stretch it to the trough width times the health fraction (down to 24 px), "
          "or crop it from the right.", slice_=(12, 12, 12, 12))


# --- touch controls ---------------------------------------------------------------------------

TOUCH = 200


def touch_base(c=100, r=90):
    """The translucent disc every touch button sits on."""
    out = [circle(c, c, r + 4, INK, stroke=None, opacity=0.35)]
    out.append(circle(c, c, r, "#141a33", stroke=None, opacity=0.5))
    out.append(dpath("M%s %s A%s %s 0 0 1 %s %s" % (n(c - r * 0.72), n(c - r * 0.45), n(r * 0.86), n(r * 0.86),
                                                     n(c + r * 0.72), n(c - r * 0.45)), U["white"], 5, opacity=0.18))
    out.append(circle(c, c, r, "none", stroke=INK, width=11, opacity=0.55))
    out.append(circle(c, c, r, "none", stroke=U["cream"], width=5, opacity=0.85))
    return "".join(out)


def glyph_arrow(c, direction):
    """A chunky solid arrow pointing left (-1) or right (+1)."""
    k = 1.3
    pts_ = [(-36, -12), (2, -12), (2, -34), (40, 0), (2, 34), (2, 12), (-36, 12)]
    pts_ = [(c + (x - 2) * k * direction, c + y * k) for x, y in pts_]
    shade = [(c + (x - 2) * k * direction, c + y * k) for x, y in [(-36, 4), (2, 4), (2, 12), (-36, 12)]]
    shade2 = [(c + (x - 2) * k * direction, c + y * k) for x, y in [(2, 22), (26, 10), (40, 0), (2, 34)]]
    art = [poly(pts_, U["cream"], stroke=None), poly(shade, U["creamShade"], stroke=None),
           poly(shade2, U["creamShade"], stroke=None)]
    art.append(stroke([(c - 40 * direction, c - 8), (c - 8 * direction, c - 8)], U["white"], 3.5))
    art.append(poly(pts_, "none", width=OW + 1))
    return drop("".join(art), 5) + "".join(art)


def glyph_jump(c):
    """An up arrow leaving a short orange ground line."""
    k = 1.2
    up = [(-14, 28), (-14, -8), (-36, -8), (0, -46), (36, -8), (14, -8), (14, 28)]
    T = lambda p: (c + p[0] * k, c + p[1] * k)  # noqa: E731
    pts_ = [T(p) for p in up]
    art = [inked_stroke([T((-30, 44)), T((30, 44))], 9, P["scarf"], shade=P["scarfShade"], ow=OW)]
    art.append(poly(pts_, U["cream"], stroke=None))
    art.append(poly([T((3, 28)), T((14, 28)), T((14, -8)), T((3, -8))], U["creamShade"], stroke=None))
    art.append(poly([T((16, -8)), T((36, -8)), T((12, -34))], U["creamShade"], stroke=None))
    art.append(stroke([T((-7, -37)), T((-24, -17))], U["white"], 3.5))
    art.append(poly(pts_, "none", width=OW + 1))
    return drop("".join(art), 5) + "".join(art)


def sword_glyph(s=1.0):
    """A sword along +x from its pommel at the origin, about 118 units long at s=1."""
    o = []
    blade = [(30, -8), (100, -8), (118, 0), (100, 8), (30, 8)]
    o.append(poly(blade, P["steel"], stroke=None))
    o.append(poly([(30, 1), (100, 1), (118, 0), (100, 8), (30, 8)], P["steelShade"], stroke=None))
    o.append(stroke([(36, -3), (98, -3)], P["white"], 2.6))
    o.append(poly(blade, "none", width=OW / s))
    o.append(rrect(7, -5.5, 20, 11, 4, P["leather"], width=OW * 0.9 / s))
    o.append(stroke([(12, -5), (12, 5)], P["leatherLight"], 1.6))
    o.append(stroke([(19, -5), (19, 5)], P["leatherLight"], 1.6))
    o.append(rrect(24, -20, 9, 40, 4, P["gold"], width=OW * 0.9 / s))
    o.append(stroke([(27, -15), (27, 8)], P["goldLight"], 2))
    o.append(circle(3, 0, 7, P["gold"], width=OW * 0.9 / s))
    o.append(circle(1.5, -1.5, 2.2, P["goldLight"], stroke=None))
    return "".join(o)


def glyph_sword(c):
    art = g(sword_glyph(), transform="translate(%s %s) rotate(-45) scale(1.12) translate(-59 0)" % (n(c), n(c)))
    return drop(art, 5) + art


def streak_d(x0, x1, y, w):
    """A comet-shaped motion streak: a sharp tail at x0 and a round head of width w at x1."""
    r = w / 2
    return "M%s %s L%s %s A%s %s 0 0 1 %s %s Z" % (n(x0), n(y), n(x1 - r), n(y - r), n(r), n(r), n(x1 - r), n(y + r))


def glyph_dash(c):
    """The heavy attack: a sword lunging up and forward inside a wide slash arc, speed lines behind."""
    out = []
    for (x0, x1, y, w) in ((-80, -44, 18, 10), (-74, -34, 36, 10), (-62, -30, 54, 8)):
        out.append(path(streak_d(c + x0, c + x1, c + y - 10, w), P["scarf"], width=OW * 0.8))
    arc = crescent(c - 12, c + 10, 78, 26, -112, 22, taper=0.75)
    out.append(poly(arc, P["slashEdge"], width=OW))
    out.append(poly(crescent(c - 12, c + 10, 74, 13, -100, 16, taper=0.75), U["white"], stroke=None))
    out.append(g(sword_glyph(), transform="translate(%s %s) rotate(-38) scale(0.86) translate(-50 0)"
                 % (n(c - 4), n(c + 12))))
    art = "".join(out)
    return drop(art, 5) + art


def bow_glyph(s=1.0, nocked=True):
    """A bow drawn along the y axis (grip at the origin, opening to +x), arrow nocked along +x; without
    the arrow the string hangs straight."""
    o = []
    limb_d = "M-6 -50 C22 -40 24 40 -6 50"
    if nocked:
        o.append(stroke([(-6, -50), (-22, 0), (-6, 50)], P["string"], 2.4))
    else:
        o.append(stroke([(-6, -50), (-6, 50)], INK, 2.4 + 2 * OW * 0.6 / s))
        o.append(stroke([(-6, -50), (-6, 50)], P["string"], 2.4))
    o.append(dpath(limb_d, INK, 11 + 2 * OW / s))
    o.append(dpath(limb_d, P["woodShade"], 11))
    o.append(g(dpath(limb_d, P["wood"], 6.5), transform="translate(-1.5 0)"))
    o.append(g(dpath("M-2 -44 C18 -34 19 -12 17 -4", P["woodLight"], 2.2), transform="translate(-1 0)"))
    o.append(rrect(8, -10, 12, 20, 4, P["leather"], width=OW * 0.9 / s))
    for y in (-50, 50):
        o.append(circle(-6, y, 5, P["gold"], width=OW * 0.8 / s))
    if not nocked:
        return "".join(o)
    # the arrow
    o.append(stroke([(-22, 0), (48, 0)], INK, 5 + 2 * OW / s))
    o.append(stroke([(-22, 0), (48, 0)], P["wood"], 5))
    o.append(poly([(-30, 0), (-18, 0), (-22, -9), (-32, -9)], P["heart"], width=OW * 0.7 / s))
    o.append(poly([(-30, 0), (-18, 0), (-22, 9), (-32, 9)], P["heartShade"], width=OW * 0.7 / s))
    o.append(poly([(44, -9), (62, 0), (44, 9)], P["steel"], width=OW * 0.9 / s))
    o.append(stroke([(47, -3), (56, 0)], P["white"], 1.8))
    return "".join(o)


def glyph_bow(c):
    art = g(bow_glyph(), transform="translate(%s %s) rotate(-40) scale(1.08) translate(-14 0)" % (n(c + 4), n(c + 4)))
    return drop(art, 5) + art


def pause_glyph(c, h=50, w=17, gap=12):
    art = []
    for sx in (-1, 1):
        x = c + sx * (gap / 2 + w / 2) - w / 2
        art.append(rrect(x, c - h / 2, w, h, 4, U["cream"], width=OW))
        art.append(rrect(x + w * 0.55, c - h / 2 + 3, w * 0.3, h - 6, 2, U["creamShade"], stroke_=None))
    a = "".join(art)
    return drop(a, 4) + a


def touch():
    buttons = (
        ("touch_left", glyph_arrow(100, -1), "Move left (virtual \"Left\"/\"Horizontal\")."),
        ("touch_right", glyph_arrow(100, 1), "Move right (virtual \"Right\"/\"Horizontal\")."),
        ("touch_jump", glyph_jump(100), "Jump (virtual \"Jump\")."),
        ("touch_attack", glyph_sword(100), "Sword attack (virtual \"Attack\")."),
        ("touch_heavy", glyph_dash(100), "Heavy attack, a dashing slash (virtual \"LaunchAttack\")."),
        ("touch_bow", glyph_bow(100), "Bow (virtual \"Shot\")."),
    )
    for name, glyph, notes in buttons:
        write(name, TOUCH, TOUCH, [touch_base(), glyph], "touch",
              notes + " Translucent by design; the layout editor's opacity multiplies on top.")
    ring = [circle(100, 100, 92, "url(#pressGlow)", stroke=None),
            circle(100, 100, 90, "none", stroke=INK, width=12, opacity=0.6),
            circle(100, 100, 90, "none", stroke=P["gold"], width=7),
            circle(100, 100, 90, "none", stroke=P["goldLight"], width=2.5)]
    glow = radial_gradient("pressGlow", [(0, P["gold"], 0), (0.62, P["gold"], 0.08), (1, P["goldLight"], 0.55)])
    write("touch_pressed", TOUCH, TOUCH, ring, "touch", defs=[glow], notes=
          "Drawn over a touch button while it is held (a gold ring and a faint glow).")
    write("touch_pause", 120, 120, [touch_base(60, 52), pause_glyph(60)], "touch",
          "Pause button, top right of the HUD; same translucent style as the touch controls.")


def build():
    hearts()
    counters()
    plate()
    alert()
    boss_bar()
    touch()
