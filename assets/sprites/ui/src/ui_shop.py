"""Gem shop and fortune wheel: item cards, the price plate, ability icons, the wheel with its
pointer and cap, a gem pile for rewards and the sparkle particle."""

import random

from ui_kit import (INK, OW, OW_BIG, P, U, circle, dpath, drop, g, inked_stroke, inked_strokes, mix, n, path, poly,
                    rrect, sector_d, stroke, write)
from svgkit import ellipse, polar, radial_gradient, star
import ui_hud
import ui_icons


def card(owned):
    W, H = 300, 400
    rim, rim_shade, rim_light = ((U["green"], U["greenShade"], U["greenLight"]) if owned else
                                 (P["gold"], P["goldShade"], P["goldLight"]))
    body = [rrect(4, 8, W - 8, H - 12, 30, U["woodShade"], width=OW)]
    body.append(rrect(4, 4, W - 8, H - 12, 30, U["wood"], stroke_=None))
    body.append(rrect(4, 4, W - 8, H - 12, 30, "none", width=OW))
    body.append(rrect(18, 18, W - 36, H - 40, 20, U["face"], stroke_=INK, width=3.5))
    body.append(rrect(18, 18, W - 36, H - 40, 20, "none", stroke_=rim, width=3))
    body.append(dpath("M40 25 H%s" % (W - 40), U["faceLight"], 3))
    for x, y in ((18, 18), (W - 18, 18), (18, H - 22), (W - 18, H - 22)):
        body.append(circle(x, y, 8, rim, width=2.8))
        body.append(circle(x - 2.5, y - 2.5, 2.6, rim_light, stroke=None))
    if owned:
        # a green seal with a check in the top-right corner
        body.append(circle(W - 40, 40, 26, U["green"], width=OW))
        body.append(path("M%s 40 A26 26 0 0 0 %s 40 A26 20 0 0 1 %s 40 Z" % (n(W - 66), n(W - 14), n(W - 66)),
                         U["greenShade"], stroke=None))
        body.append(circle(W - 40, 40, 26, "none", width=OW))
        body.append(g(ui_icons.check(), transform="translate(%s 41) scale(0.55)" % n(W - 40)))
    write("shop_item_owned" if owned else "shop_item_frame", W, H, body, "shop",
          ("Shop item card, %s. 9-slice; the ability icon (160 px) goes near the top, the name under it and the "
           "price plate (or the owned label) at the bottom." % ("owned: green trim and a check seal" if owned
                                                               else "for sale")),
          slice_=(72, 72, 72, 72))


def price_plate():
    W, H = 220, 72
    body = [rrect(4, 6, W - 8, H - 8, 30, "#120e1e", width=OW)]
    body.append(rrect(4, 4, W - 8, H - 10, 29, "#2a2440", stroke_=None))
    body.append(dpath("M30 12 H%s" % (W - 30), "#4a4170", 3))
    body.append(rrect(4, 4, W - 8, H - 10, 29, "none", stroke_=P["gold"], width=2.4))
    body.append(rrect(1.5, 1.5, W - 3, H - 5, 32, "none", width=2.6))
    write("price_plate", W, H, body, "shop",
          "Price plate: hud_gem on the left (x 12..72) and the price in gold #ffcc3a or white beside it.",
          slice_=(36, 0, 36, 0), extra={"contentArea": {"left": 12, "top": 6, "right": 24, "bottom": 10}})


def glow_disc(c, r, colour):
    return circle(c, c, r, "url(#glow_%s)" % colour.strip("#"), stroke=None)


def glow_def(colour):
    return radial_gradient("glow_%s" % colour.strip("#"), [(0, colour, 0.55), (0.6, colour, 0.22), (1, colour, 0)])


def ability_bow():
    art = g(ui_hud.bow_glyph(), transform="translate(84 82) rotate(-40) scale(1.25) translate(-14 0)")
    return [drop(art, 6), art]


def ability_double_jump():
    """A winged boot springing over two up-chevrons."""
    out = []
    for y in (120, 96):
        pts_ = [(52, y + 14), (80, y - 8), (108, y + 14)]
        out.append(inked_stroke(pts_, 11, P["scarf"], shade=P["scarfShade"], light=P["scarfLight"]))
    boot = ("M62 34 L92 34 L94 70 C110 72 126 76 126 88 L126 94 L58 94 C56 80 60 60 62 34 Z")
    out.append(path(boot, P["boot"], stroke=None))
    out.append(path("M60 80 L126 80 L126 94 L58 94 Z", P["bootShade"], stroke=None))
    out.append(dpath("M68 40 L68 64", P["bootLight"], 4))
    out.append(path(boot, "none", width=OW))
    out.append(rrect(58, 28, 38, 12, 4, P["bootLight"], width=OW * 0.8))
    wing = "M62 48 C44 36 30 38 20 30 C24 44 30 48 38 52 C28 54 24 58 18 60 C32 66 46 64 60 60 Z"
    out.append(path(wing, U["white"], stroke=None))
    out.append(path("M38 52 C28 54 24 58 18 60 C32 66 46 64 60 60 Z", "#cfe3f2", stroke=None))
    out.append(path(wing, "none", width=OW * 0.9))
    art = "".join(out)
    return [drop(art, 6), art]


def ability_heart():
    out = [ui_hud.heart_shape(76, 84, 2.5, True)]
    out.append(circle(118, 118, 22, U["green"], width=OW))
    out.append(path("M96 118 A22 22 0 0 0 140 118 A22 17 0 0 1 96 118 Z", U["greenShade"], stroke=None))
    out.append(circle(118, 118, 22, "none", width=OW))
    out.append(g(ui_icons.plus(), transform="translate(118 118) scale(0.5)"))
    art = "".join(out)
    return [drop(art, 6), art]


def ability_heavy():
    art = g(ui_hud.glyph_dash(100), transform="translate(-15 -15) scale(0.95)")
    return [art]


def ability_chapter2():
    """A scroll sealed with a wave emblem and two bars (the second chapter)."""
    out = []
    out.append(rrect(38, 40, 84, 84, 4, "#f4e4bc", width=OW))
    out.append(rrect(38, 100, 84, 24, 2, "#d9c08c", stroke_=None))
    out.append(rrect(38, 40, 84, 84, 4, "none", width=OW))
    for y in (38, 126):
        out.append(inked_strokes([([(28, y), (132, y)], 14, "#e6cf9a", "#c9a574")]))
        for x in (28, 132):
            out.append(circle(x, y, 8, P["wood"], width=3))
    # a wave on a teal seal, two bars beside it
    out.append(circle(66, 80, 20, U["teal"], width=3.5))
    out.append(dpath("M50 84 C56 74 62 74 66 82 C70 90 76 90 82 80", U["white"], 4))
    out.append(dpath("M52 92 C58 86 74 94 80 88", U["tealLight"], 3))
    for x in (96, 108):
        out.append(rrect(x, 64, 7, 32, 2, P["hoodShade"], width=2.4))
    out.append(inked_stroke([(82, 126), (88, 146)], 6, P["hood"], shade=P["hoodShade"], ow=3))
    out.append(inked_stroke([(92, 126), (98, 144)], 6, P["hood"], shade=P["hoodShade"], ow=3))
    art = "".join(out)
    return [drop(art, 6), art]


def abilities():
    for name, fn, colour, notes in (
            ("ability_bow", ability_bow, P["gold"], "Bow."),
            ("ability_double_jump", ability_double_jump, P["spirit"], "Double jump: a winged boot."),
            ("ability_extra_heart", ability_heart, P["heart"], "Extra heart (one more heart slot)."),
            ("ability_heavy_attack", ability_heavy, P["scarf"], "Heavy attack: the dashing slash."),
            ("ability_chapter2", ability_chapter2, P["gem"], "The second chapter: a sealed scroll.")):
        write(name, 160, 160, [glow_disc(80, 78, colour)] + fn(), "shop",
              notes + " Shop icon with its own soft glow.", defs=[glow_def(colour)])


WHEEL_COLOURS = [  # base, shade: warm and cool alternate round the wheel
    ("#d8413a", "#9a2536"), ("#ffcc3a", "#d18a1c"), ("#23a497", "#147a78"), ("#9a5ad8", "#6a35a8"),
    ("#ffa62b", "#e0691f"), ("#43b46a", "#27805a"), ("#3a78c8", "#27508f"), ("#e0578e", "#a83463"),
]


def wheel():
    S, c = 800, 400
    R_SEG, R_RIM = 330, 372
    body = [circle(c, c + 8, R_RIM + 8, INK, stroke=None, opacity=0.4)]
    body.append(circle(c, c, R_RIM, U["wood"], width=OW_BIG))
    body.append(path("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
                     % (c - R_RIM, c, R_RIM, R_RIM, c + R_RIM, c, R_RIM, R_RIM * 0.86, c - R_RIM, c),
                     U["woodShade"], stroke=None))
    body.append(circle(c, c, R_RIM - 10, "none", stroke=P["gold"], width=5))
    for i, (base, shade) in enumerate(WHEEL_COLOURS):
        a0 = -90 - 22.5 + i * 45
        body.append(path(sector_d(c, c, 0, R_SEG, a0, a0 + 45), base, stroke=None))
        # a shade band at the rim, a light line along the leading edge
        body.append(path(sector_d(c, c, R_SEG - 34, R_SEG, a0, a0 + 45), shade, stroke=None))
        p0, p1 = polar(c, c, 70, a0 + 3), polar(c, c, R_SEG - 40, a0 + 3)
        body.append(stroke([p0, p1], mix(base, "#ffffff", 0.45), 5, opacity=0.8))
    body.append(circle(c, c, R_SEG, "none", width=OW_BIG))
    for i in range(8):
        a = -90 - 22.5 + i * 45
        body.append(stroke([(c, c), polar(c, c, R_SEG, a)], INK, 11))
        body.append(stroke([(c, c), polar(c, c, R_SEG, a)], P["gold"], 5))
        x, y = polar(c, c, R_SEG + 2, a)
        body.append(circle(x, y, 11, P["gold"], width=3.5))
        body.append(circle(x - 3, y - 3, 3.5, P["goldLight"], stroke=None))
    # light bulbs round the rim, alternately lit
    for i in range(16):
        x, y = polar(c, c, (R_SEG + R_RIM) / 2 + 2, -90 + i * 22.5 + 11.25)
        lit = i % 2 == 0
        if lit:
            body.append(circle(x, y, 17, P["fireCore"], stroke=None, opacity=0.3))
        body.append(circle(x, y, 10, P["fireCore"] if lit else "#9a7440", width=3.5))
        body.append(circle(x - 3, y - 3, 3, U["white"] if lit else "#c9a574", stroke=None))
    body.append(circle(c, c, R_RIM, "none", width=OW_BIG))
    write("wheel", S, S, body, "shop",
          "Fortune wheel, turned about its centre. Segment i (0..7) spans 45 degrees centred at i*45 degrees "
          "clockwise from straight up, so at rest segment 0 sits under the pointer. Prize labels fit along each "
          "segment's centre line between radius 120 and 300.", pivot=[0.5, 0.5],
          extra={"segments": 8, "labelRadius": [120, 300]})


def pointer():
    W, H = 120, 150
    d = "M60 142 L22 56 C10 30 30 8 60 8 C90 8 110 30 98 56 Z"
    body = [path(d, P["hood"], stroke=None)]
    body.append(path("M60 142 L98 56 C104 42 102 28 92 18 C96 36 80 60 60 142 Z", P["hoodShade"], stroke=None))
    body.append(dpath("M36 30 C42 20 50 16 60 16", P["hoodLight"], 5))
    body.append(path(d, "none", width=OW_BIG))
    body.append(circle(60, 48, 18, P["gold"], width=OW))
    body.append(circle(55, 43, 5, P["goldLight"], stroke=None))
    write("wheel_pointer", W, H, [drop("".join(body), 6)] + body, "shop",
          "Wheel pointer, tip down; place its tip (60, 142) just inside the wheel's top rim.", pivot=[0.5, 0.95])


def cap():
    S, c = 180, 90
    body = [circle(c, c + 6, 74, INK, stroke=None, opacity=0.35)]
    body.append(circle(c, c, 72, P["gold"], width=OW_BIG))
    body.append(path("M18 90 A72 72 0 0 0 162 90 A72 56 0 0 1 18 90 Z", P["goldShade"], stroke=None))
    body.append(circle(c, c, 72, "none", width=OW_BIG))
    for i in range(12):
        x, y = polar(c, c, 60, i * 30)
        body.append(circle(x, y, 4.5, P["goldLight"], width=2))
    body.append(circle(c, c, 46, U["face"], width=OW))
    body.append(g(ui_hud.gem_icon(0, 0, 2.3), transform="translate(%s %s)" % (c, c + 2)))
    body.append(dpath("M36 58 A62 62 0 0 1 70 26", P["goldLight"], 6))
    write("wheel_cap", S, S, body, "shop", "Wheel centre cap over the wheel's middle; round, so it may turn with the wheel or stay.",
          pivot=[0.5, 0.5])


def gem_pile():
    W, H = 320, 220
    rnd = random.Random(3)
    body = [ellipse(160, 196, 140, 18, INK, stroke=None, opacity=0.35)]
    gems = []
    for row, (y, count, spread, s) in enumerate(((186, 7, 250, 1.6), (160, 5, 190, 1.75), (134, 4, 130, 1.85),
                                                   (108, 2, 60, 1.95))):
        for i in range(count):
            x = 160 - spread / 2 + spread * (i + 0.5) / count + rnd.uniform(-8, 8)
            gems.append((x, y + rnd.uniform(-6, 6), s * rnd.uniform(0.85, 1.1), rnd.uniform(-25, 25)))
    gems.append((160, 80, 2.3, 0))
    for x, y, s, a in sorted(gems, key=lambda gem: gem[1]):  # the front of the heap over the back
        body.append(g(ui_hud.gem_icon(0, 0, s), transform="translate(%s %s) rotate(%s)" % (n(x), n(y), n(a))))
    for x, y, r in ((96, 92, 14), (236, 110, 11), (190, 46, 16), (60, 150, 9)):
        body.append(poly(star(x, y, r, r * 0.24), U["white"], stroke=None))
        body.append(circle(x, y, r * 0.25, U["white"], stroke=None))
    write("gem_pile", W, H, body, "shop", "A heap of gems for rewards (results payout, wheel win, shop header).")


def sparkle():
    body = [circle(32, 32, 24, P["fireCore"], stroke=None, opacity=0.25)]
    body.append(poly(star(32, 32, 30, 6), P["goldLight"], stroke=P["gold"], width=2))
    body.append(poly(star(32, 32, 18, 3.5, rotate=-45), U["white"], stroke=None, opacity=0.85))
    body.append(circle(32, 32, 6, U["white"], stroke=None))
    write("sparkle", 64, 64, body, "shop",
          "Sparkle particle (gem bursts, menu twinkles); tint it and scale it freely.", pivot=[0.5, 0.5])


def build():
    card(False)
    card(True)
    price_plate()
    abilities()
    wheel()
    pointer()
    cap()
    gem_pile()
    sparkle()
