"""Results and level select: the rank badges, the spirit icon, level buttons, chapter title art, the
chapter cover and the page arrows."""

import random

import backgrounds

from ui_kit import (INK, OW, OW_BIG, P, U, circle, dpath, drop, g, inked_strokes, mix, n, path, poly, rrect,
                    stroke, write)
from svgkit import ellipse, linear_gradient, polar, radial_gradient, star, tint

# metal: base, shade, light, the letter's field, how many stars crown the badge
RANKS = {
    "s": (P["gold"], P["goldShade"], P["goldLight"], "#8e2335", 3),
    "a": ("#d6dee9", "#8d99ad", "#ffffff", "#22406b", 2),
    "b": ("#d98a45", "#9a5526", "#f4bf86", "#1d5b4c", 1),
    "c": ("#8391ad", "#5d6a86", "#b5c0d6", "#2a2642", 0),
}

SHIELD = ("M120 16 C150 26 184 28 216 22 C222 60 224 104 218 146 C210 200 172 240 120 266 "
          "C68 240 30 200 22 146 C16 104 18 60 24 22 C56 28 90 26 120 16 Z")
FIELD = ("M120 42 C146 50 172 52 196 48 C200 80 200 112 196 144 C189 188 160 220 120 242 "
         "C80 220 51 188 44 144 C40 112 40 80 44 48 C68 52 94 50 120 42 Z")


def letter(which, colour, shade, light):
    """The rank letter built from thick strokes (no font): S, A, B or C, centred near (120, 140)."""
    w = 30
    if which == "s":
        d = "M158 92 C148 76 96 72 88 100 C80 128 156 130 154 166 C152 198 96 202 80 180"
        parts = [(d, w, colour, shade, light)]
    elif which == "a":
        parts = [([(78, 200), (120, 78), (162, 200)], w, colour, shade, light),
                 ([(96, 160), (144, 160)], w * 0.8, colour, shade, light)]
    elif which == "b":
        parts = [("M86 80 V200 H134 C186 200 186 136 130 136 H88 M88 136 H126 C176 136 176 80 126 80 H86", w * 0.85,
                  colour, shade, light)]
    else:
        parts = [("M160 96 C146 74 84 70 80 138 C76 206 146 204 162 180", w, colour, shade, light)]
    return inked_strokes(parts, ow=OW_BIG)


def rank_badge(which):
    base, shade, light, field, stars = RANKS[which]
    out = [path(SHIELD, shade, stroke=None)]
    out.append(g(path(SHIELD, base, stroke=None), transform="translate(120 140) scale(0.96) translate(-120 -146)"))
    out.append(dpath("M36 34 C64 40 94 38 120 30 C146 38 176 40 204 34", light, 5))
    out.append(path(SHIELD, "none", width=OW_BIG))
    out.append(path(FIELD, field, stroke=INK, width=4))
    out.append(path("M120 42 C146 50 172 52 196 48 C200 80 200 112 196 144 C194 160 190 172 184 184 "
                    "C188 150 186 96 182 60 C160 64 140 60 120 54 Z", mix(field, "#000000", 0.25), stroke=None))
    out.append(dpath("M56 60 C54 90 54 120 58 146", mix(field, "#ffffff", 0.25), 4))
    out.append(letter(which, base, shade, light))
    # stars along the top rim for the higher ranks
    xs = {3: (74, 120, 166), 2: (94, 146), 1: (120,), 0: ()}[stars]
    for x in xs:
        y = 22 if x == 120 else 27
        out.append(poly(star(x, y, 16, 7, points=5), P["gold"] if which != "a" else U["white"], width=3.4))
        out.append(circle(x - 3, y - 3, 2.4, P["goldLight"] if which != "a" else U["white"], stroke=None))
    if which == "s":
        for x, y, r in ((206, 64, 12), (34, 200, 9)):
            out.append(poly(star(x, y, r, r * 0.25), U["white"], stroke=None))
    return out


def badges():
    names = {"s": "gold", "a": "silver", "b": "bronze", "c": "stone"}
    for which in "sabc":
        write("rank_" + which, 240, 280, rank_badge(which), "results",
              "Rank %s badge (%s shield). RankShow names: rank_s, rank_a, rank_b, rank_c." % (which.upper(),
                                                                                              names[which]))


def wisp(cx, cy, s, lit):
    out = []
    if lit:
        out.append(circle(cx, cy - 4 * s, 23 * s, P["spirit"], stroke=None, opacity=0.18))
        out.append(circle(cx, cy - 4 * s, 19 * s, P["spirit"], stroke=None, opacity=0.22))
    tail = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z"
            % tuple(n(v) for v in (cx - 13 * s, cy - 2 * s, cx - 15 * s, cy + 10 * s, cx - 8 * s, cy + 20 * s,
                                   cx - 4 * s, cy + 30 * s, cx + 2 * s, cy + 22 * s, cx + 10 * s, cy + 16 * s,
                                   cx + 13 * s, cy + 2 * s, cx + 13 * s, cy - 8 * s, cx + 6 * s, cy - 14 * s,
                                   cx, cy - 14 * s)))
    out.append(path(tail, P["spiritShade"], stroke="#2f6f93", width=OW * 0.8))
    out.append(circle(cx, cy - 4 * s, 15 * s, P["spirit"], stroke="#2f6f93", width=OW * 0.8))
    out.append(path("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
                    % (n(cx + 10 * s), n(cy - 15 * s), n(15 * s), n(15 * s), n(cx - 6 * s), n(cy + 10 * s),
                       n(12 * s), n(12 * s), n(cx + 10 * s), n(cy - 15 * s)), P["spiritShade"], stroke=None))
    out.append(circle(cx, cy - 4 * s, 15 * s, "none", stroke="#2f6f93", width=OW * 0.8))
    out.append(ellipse(cx - 5 * s, cy - 4 * s, 2.2 * s, 3.4 * s, "#1f3d63", stroke=None))
    out.append(ellipse(cx + 5 * s, cy - 4 * s, 2.2 * s, 3.4 * s, "#1f3d63", stroke=None))
    out.append(ellipse(cx - 6 * s, cy - 12 * s, 4 * s, 2.2 * s, U["white"], stroke=None, opacity=0.9))
    if lit:
        for a, r in ((210, 2.6), (330, 2), (20, 1.6)):
            x, y = polar(cx, cy - 4 * s, 21 * s, a)
            out.append(poly(star(x, y, r * 2.2 * s, r * 0.5 * s), U["white"], stroke=None))
    return "".join(out)


def spirits():
    lit = wisp(48, 42, 1.55, True)
    write("spirit_lit", 96, 96, [lit], "results", "Spirit found (results panel, level buttons).")
    dim = tint(wisp(48, 42, 1.55, False), "#1d2f5c", 0.62)
    write("spirit_dim", 96, 96, [dim], "results",
          "Spirit not found: the same wisp darkened (the level select may also show spirit_lit at alpha 0.3).")


def level_buttons():
    S = 180
    for locked in (False, True):
        face, face_shade, rim, rim_shade, rim_light = (
            ("#2a2f4e", "#20243d", U["iron"], "#4b5366", U["ironLight"]) if locked else
            (U["tealShade"], "#0f5f5e", P["gold"], P["goldShade"], P["goldLight"]))
        body = [rrect(6, 10, S - 12, S - 12, 34, rim_shade, width=OW)]
        body.append(rrect(6, 6, S - 12, S - 12, 34, rim, stroke_=None))
        body.append(dpath("M40 12 H%s" % (S - 40), rim_light, 4))
        body.append(rrect(6, 6, S - 12, S - 12, 34, "none", width=OW))
        body.append(rrect(20, 20, S - 40, S - 44, 24, face, width=3.5))
        body.append(path("M20 %s H%s V%s A24 24 0 0 1 %s %s H44 A24 24 0 0 1 20 %s Z"
                         % (n(S - 64), n(S - 20), n(S - 48), n(S - 44), n(S - 24), n(S - 48)), face_shade,
                         stroke=None))
        body.append(rrect(20, 20, S - 40, S - 44, 24, "none", width=3.5))
        if not locked:
            body.append(dpath("M38 28 H%s" % (S - 38), U["tealLight"], 3, opacity=0.7))
            for x in (22, S - 22):
                body.append(circle(x, S - 20, 5, P["goldLight"], width=2.2))
        else:
            for x in (22, S - 22):
                body.append(circle(x, S - 20, 5, U["ironLight"], width=2.2))
        write("level_button_" + ("locked" if locked else "unlocked"), S, S, body, "results",
              ("Level button, %s. The engine writes the level number in the middle of the face (y 80) and the "
               "rank letter under it; a 48 px spirit icon fits in the lower right of the face."
               % ("locked: show icon_lock over it" if locked else "unlocked")))


def pine(x, base, h, w, colour):
    """A layered pine silhouette standing on base."""
    pts_ = [(x, base - h)]
    tiers = 4
    for i in range(tiers):
        t = (i + 1) / tiers
        y = base - h + h * t * 0.92
        half = w * (0.35 + 0.65 * t) / 2
        pts_.append((x + half, y))
        if i < tiers - 1:
            pts_.append((x + half * 0.45, y))
    right = pts_[1:]
    left = [(2 * x - px, py) for px, py in reversed(right)]
    trunk = [(x + w * 0.06, base - h * 0.08), (x + w * 0.06, base), (x - w * 0.06, base), (x - w * 0.06, base - h * 0.08)]
    return poly([pts_[0]] + right + trunk + left, colour, stroke=None)


def title_frame(W, H):
    """Gold-trimmed wooden frame around a chapter picture."""
    return [rrect(4, 4, W - 8, H - 8, 26, "none", stroke_=U["wood"], width=14),
            rrect(11, 11, W - 22, H - 22, 20, "none", stroke_=P["gold"], width=3),
            rrect(-2.5, -2.5, W + 5, H + 5, 32, "none", width=OW * 2),
            rrect(15, 15, W - 30, H - 30, 16, "none", width=3)]


def chapter1():
    """The first chapter: a forest at night under a full moon, with fireflies and a winding path."""
    W, H = 640, 360
    rnd = random.Random(11)
    defs = [linear_gradient("c1sky", 0, 0, 0, H, [(0, "#090f2b", 1), (0.6, "#1b3160", 1), (1, "#2e5a7a", 1)]),
            radial_gradient("c1moon", [(0, "#e8f0ff", 0.55), (0.5, "#9fbbe8", 0.16), (1, "#9fbbe8", 0)])]
    body = [rrect(10, 10, W - 20, H - 20, 22, "url(#c1sky)", stroke_=None)]
    for _ in range(40):
        body.append(circle(rnd.uniform(30, W - 30), rnd.uniform(26, 200), rnd.choice((1, 1.4, 1.8)), "#eaf2ff",
                           stroke=None, opacity=round(rnd.uniform(0.4, 0.95), 2)))
    body.append(circle(440, 118, 130, "url(#c1moon)", stroke=None))
    body.append(circle(440, 118, 48, "#f3f1d8", stroke=None))
    body.append(path("M454 72 A48 48 0 0 1 454 164 A40 48 0 0 0 454 72 Z", "#dcd8b4", stroke=None))
    body.append(circle(426, 106, 8, "#d8d4b0", stroke=None))
    body.append(circle(444, 136, 6, "#d8d4b0", stroke=None))
    # three rows of pines, far to near
    for colour, base, hs, count in (("#1a3a4a", 290, (90, 140), 14), ("#12303a", 320, (120, 180), 10),
                                    ("#0b2128", 352, (170, 250), 7)):
        xs = [20 + i * (W - 40) / (count - 1) + rnd.uniform(-16, 16) for i in range(count)]
        for x in xs:
            if colour != "#1a3a4a" and 300 < x < 470:
                continue  # leave a clearing for the castle
            h = rnd.uniform(*hs)
            body.append(pine(x, base, h, h * 0.46, colour))
    # a castle on the far hill, its windows lit, and the grass the hero walks on
    body.append(path("M300 300 C330 250 420 240 470 300 Z", "#142c3c", stroke=None))
    for x, w_, h in ((352, 18, 74), (376, 26, 96), (404, 18, 66)):
        body.append(rrect(x, 276 - h + 20, w_, h, 1, "#142c3c", stroke_=None))
        body.append(poly([(x - 4, 296 - h), (x + w_ / 2, 296 - h - 22), (x + w_ + 4, 296 - h)], "#142c3c", stroke=None))
    for x, y in ((359, 226), (386, 206), (386, 232), (410, 240)):
        body.append(rrect(x, y, 4, 7, 1, P["fireCore"], stroke_=None))
    body.append(path("M10 340 C120 326 200 338 320 334 C440 330 520 322 630 336 L630 350 L10 350 Z", P["grassShade"],
                     stroke=None))
    body.append(path("M10 344 C120 332 200 344 320 340 C440 336 520 330 630 342", "none", stroke=P["grass"],
                     width=4))
    for _ in range(16):
        x, y = rnd.uniform(40, W - 40), rnd.uniform(200, 320)
        body.append(circle(x, y, 6, "#d7ff7a", stroke=None, opacity=0.25))
        body.append(circle(x, y, 2.2, "#f1ffb8", stroke=None))
    body += title_frame(W, H)
    write("chapter1_title", W, H, body, "results",
          "Chapter 1 title art: the forest at night. The engine writes the chapter name over the lower part "
          "or beneath it.", defs=defs)


def chapter2():
    """The second chapter: the crystal caverns: a waterfall pouring into a glowing pool under stalactites, crystal
    clusters shining on the rocks, the cave's dark mouth framing it all."""
    W, H = 640, 360
    rnd = random.Random(5)
    defs = [linear_gradient("c2wall", 0, 0, 0, H, [(0, "#0a0f20", 1), (0.55, "#17243c", 1), (1, "#10192c", 1)]),
            radial_gradient("c2deep", [(0, "#3f8b96", 0.55), (0.45, "#2a5a6c", 0.22), (1, "#2a5a6c", 0)]),
            linear_gradient("c2fall", 0, 30, 0, 290, [(0, "#9cc8de", 0.8), (1, "#5f90ae", 0.65)]),
            linear_gradient("c2pool", 0, 288, 0, H, [(0, "#2f7286", 1), (1, "#123044", 1)]),
            radial_gradient("c2glowT", [(0, "#7fe6df", 0.55), (0.4, "#3aa7ac", 0.2), (1, "#3aa7ac", 0)]),
            radial_gradient("c2glowV", [(0, "#c2a8ff", 0.5), (0.4, "#7d63c8", 0.18), (1, "#7d63c8", 0)])]
    body = [rrect(10, 10, W - 20, H - 20, 22, "url(#c2wall)", stroke_=None)]
    body.append(circle(400, 250, 230, "url(#c2deep)", stroke=None))
    # the far wall's strata and a few far crystals
    for y, c in ((120, "#1c2b46"), (190, "#1f3150"), (250, "#1b2b45")):
        body.append(dpath("M10 %s C120 %s 220 %s 330 %s C440 %s 540 %s 630 %s" % (y, y - 14, y + 10, y - 4, y - 16, y + 6, y),
                          c, 5, opacity=0.8))
    for x, y, size, kind in ((250, 120, 14, "v"), (520, 150, 12, "t"), (330, 210, 10, "t"), (560, 230, 11, "v")):
        colour, light, glow = ("#4fa0a8", "#a8f0ea", "c2glowT") if kind == "t" else ("#7a68b8", "#cbbcff", "c2glowV")
        body.append(backgrounds.crystal_cluster(x, y, size, random.Random(x), colour, light, glow))
    # the waterfall from a cleft in the roof into the pool
    body.append(backgrounds.waterfall(400, 40, 292, 54, rnd).replace("url(#fall)", "url(#c2fall)"))
    # the pool: glowing water with the fall's broken reflection
    body.append(path("M10 290 H630 V336 C630 344 624 350 616 350 H24 C16 350 10 344 10 336 Z", "url(#c2pool)",
                     stroke=None))
    body.append(dpath("M10 290 H630", "#8fd8e0", 3, opacity=0.7))
    for i in range(6):
        y, w = 300 + i * 8, 30 - i * 3
        body.append(dpath("M%s %s H%s" % (n(400 - w), n(y), n(400 + w)), "#bfeaf0", 3, opacity=round(0.6 - i * 0.08, 2)))
    for _ in range(10):
        x, y = rnd.uniform(60, 600), rnd.uniform(300, 340)
        body.append(dpath("M%s %s h%s" % (n(x), n(y), n(rnd.uniform(14, 34))), "#6fc0cc", 2.2, opacity=0.5))
    # the cave's mouth: dark rock on both sides, stalactites from the roof, a ledge with big crystals
    rock = "#070a14"
    body.append(path("M10 10 H630 V40 C560 70 520 40 470 52 C430 30 370 30 330 50 C280 36 220 60 160 44 C100 60 60 40 "
                     "10 64 Z", rock, stroke=None))
    for x, ln, w in ((60, 70, 26), (120, 40, 18), (200, 56, 20), (262, 30, 14), (330, 48, 18), (470, 62, 22),
                     (540, 34, 16), (600, 80, 28)):
        body.append(poly(backgrounds.cone_down(x, 42, w, ln), rock, stroke=None))
    body.append(path("M10 64 C40 120 50 200 36 260 C60 280 120 286 170 300 C200 312 210 330 200 350 H24 C16 350 10 344 "
                     "10 336 Z", rock, stroke=None))
    body.append(path("M630 40 C600 110 606 200 620 260 C590 280 560 300 548 350 H616 C624 350 630 344 630 336 Z", rock,
                     stroke=None))
    body.append(dpath("M40 262 C60 280 120 286 170 300 C200 312 210 330 200 350", "#2a3f5e", 4, opacity=0.9))
    for x, y, size, kind in ((110, 282, 46, "t"), (168, 296, 30, "v"), (66, 250, 24, "v"), (596, 258, 34, "t")):
        colour, light, glow = ("#4fa0a8", "#a8f0ea", "c2glowT") if kind == "t" else ("#7a68b8", "#cbbcff", "c2glowV")
        body.append(backgrounds.crystal_cluster(x, y, size, random.Random(x * 3), colour, light, glow))
    # drops falling from the roof
    for x, y in ((200, 118), (470, 150), (262, 176)):
        body.append(ellipse(x, y, 2.6, 4.2, "#9fe0ec", stroke=None, opacity=0.8))
    body += title_frame(W, H)
    write("chapter2_title", W, H, body, "results",
          "Chapter 2 title art: the crystal caverns, a waterfall into a glowing pool. The engine writes the chapter "
          "name beneath it.", defs=defs)


def caves_backdrop():
    """The level select's backdrop on the second chapter's page: the caverns of the levels' own backdrop, their three
    layers in one picture, under a soft vignette."""
    W, H = backgrounds.W, backgrounds.H
    body, defs = [], [radial_gradient("cbVignette", [(0, "#05070f", 0), (0.7, "#05070f", 0.05), (1, "#05070f", 0.6)])]
    for layer in (backgrounds.cave_wall_layer, backgrounds.cave_falls_layer, backgrounds.cave_rocks_layer):
        shapes, gradients = layer()
        body += shapes
        defs += gradients
    body.append(backgrounds.rect(0, 0, W, H, "url(#cbVignette)", stroke=None))
    write("caves_backdrop", W, H, body, "results",
          "Level select backdrop of the second chapter, opaque, filling the 1920x1080 canvas: the caverns as the "
          "chapter's levels show them (far wall, waterfalls, stalactites). The first chapter's is title_backdrop.",
          defs=defs)


def chapter_cover():
    """A veil over a chapter not yet owned: dark glass with chained iron corners."""
    S = 320
    body = [rrect(4, 4, S - 8, S - 8, 30, "#0b0e1f", stroke_=INK, width=OW, opacity=0.82)]
    body.append(rrect(14, 14, S - 28, S - 28, 22, "none", stroke_=U["iron"], width=4, opacity=0.9))
    for sx, sy in ((1, 1), (-1, 1), (1, -1), (-1, -1)):
        cx, cy = (22 if sx > 0 else S - 22), (22 if sy > 0 else S - 22)
        for k in range(3):
            x, y = cx + sx * (k * 17 + 8), cy + sy * (k * 17 + 8)
            body.append(ellipse(x, y, 11, 6, "none", stroke=INK, width=7, rotate=45 * sx * sy))
            body.append(ellipse(x, y, 11, 6, "none", stroke=U["ironLight"], width=3, rotate=45 * sx * sy))
        body.append(circle(cx, cy, 10, U["iron"], width=3))
        body.append(circle(cx - 3, cy - 3, 3, U["ironLight"], stroke=None))
    write("chapter_cover", S, S, body, "results",
          "Cover over a chapter page until it is bought: stretch it over the page and put icon_lock (large) and "
          "the price in the middle.", slice_=(84, 84, 84, 84))


def page_arrows():
    for direction, name in ((-1, "page_arrow_left"), (1, "page_arrow_right")):
        def X(x):
            return 56 + x * direction
        pts_ = [(X(-22), 16), (X(38), 72), (X(-22), 128), (X(-36), 112), (X(6), 72), (X(-36), 32)]
        art = [poly(pts_, P["gold"], stroke=None)]
        art.append(poly([(X(38), 72), (X(-22), 128), (X(-36), 112), (X(6), 72)], P["goldShade"], stroke=None))
        art.append(stroke([(X(-26), 30), (X(22), 72)], P["goldLight"], 4))
        art.append(poly(pts_, "none", width=OW + 1))
        a = "".join(art)
        write(name, 112, 144, [drop(a, 5), a], "results", "Chapter page arrow (%s)." %
              ("previous" if direction < 0 else "next"))


def build():
    badges()
    spirits()
    level_buttons()
    chapter1()
    chapter2()
    caves_backdrop()
    chapter_cover()
    page_arrows()
