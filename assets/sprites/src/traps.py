"""Traps: the crusher (a carved stone block with an angry face that slams along its line of sight)
and the rolling stone (a great mossy boulder). Both sheets are centred on the object."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly, polar, rect
from foes import E, blob_outline, glow_eye, motes, spike, stroke_path

H = 58.0   # half the crusher's side: the block is 1.8 units square


def crusher(face="calm", glow=0.5, cracks=0, spikes_lit=False):
    """The block; it strikes towards +x, so the spiked iron edge and the glare are on that side."""
    out = []
    body = "M%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s L%s %s Q%s %s %s %s Z" % (
        -H + 8, -H, -H, -H, -H, -H + 8, -H, H - 8, -H, H, -H + 8, H, H - 8, H, H, H, H, H - 8, H, -H + 8, H, -H,
        H - 8, -H)
    out.append(path(body, E["rock"], stroke=None))
    out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (-H, H - 14, -H + 14, H - 14, H - 10, H - 14, H, H),
                    E["rockShade"], stroke=None))
    out.append(path("M%s %s L%s %s L%s %s Z" % (-H, -H + 8, -H + 12, -H + 10, -H + 12, H - 14), E["rockShade"],
                    stroke=None))
    out.append(stroke_path("M%s %s L%s %s" % (-H + 10, -H + 5, H - 10, -H + 5), E["rockLight"], 3))
    # stone blocks carved into the face
    for d in ("M-58 -20 L-40 -20", "M-58 24 L-44 24", "M-30 40 L-30 58", "M20 40 L20 58", "M-30 -58 L-30 -44",
              "M10 -58 L10 -46"):
        out.append(stroke_path(d, E["rockDeep"], 2))
    if cracks:
        out.append(line([(40, -44), (30, -30), (36, -18)], INK, 2.2))
        if cracks > 1:
            out.append(line([(-44, 30), (-30, 36), (-26, 50)], INK, 2.2))
    out.append(path(body, "none", width=3))
    # iron-shod striking edge with spikes on the +x side
    out.append(rect(H - 6, -H + 6, 10, 2 * H - 12, E["iron"], rx=3, width=2.6))
    out.append(line([(H - 3, -H + 10), (H - 3, H - 10)], E["ironLight"], 1.6))
    for y in (-38, -13, 12, 37):
        tip = (H + 14, y)
        out.append(spike((H + 3, y - 6), (H + 3, y + 6), tip, fill=E["blade"], shade=E["bladeShade"]))
        out.append(circle(H - 1, y, 1.8, E["ironShade"], stroke=None))
    # face: brows, eyes glaring forward, gritted teeth
    anger = {"calm": 0.3, "angry": 1.0, "dazed": 0.6}[face]
    for ex, side in ((-14, -1), (22, 1)):
        brow_in = 8 * anger
        out.append(path("M%s %s L%s %s L%s %s L%s %s Z" % (ex - 14, -30 - 2, ex + 14, -30 - 2 + brow_in * side,
                                                          ex + 14, -22 + brow_in * side, ex - 14, -24),
                        E["rockDeep"], width=2.2))
        out.append(path("M%s -20 C%s -26 %s -26 %s -20 C%s -10 %s -8 %s -20 Z" % (ex - 11, ex - 6, ex + 8, ex + 11,
                                                                               ex + 9, ex - 9, ex - 11),
                        "#1a1128", stroke=None))
        if face == "dazed":
            out.append(line([(ex - 5, -20), (ex + 5, -12)], E["eyeRed"], 2.4))
            out.append(line([(ex + 5, -20), (ex - 5, -12)], E["eyeRed"], 2.4))
        else:
            out.append(glow_eye(ex + 4, -16, 5 + 1.5 * glow, slant=-12 * side, halo=1.5 + glow * 0.6))
    mouth_h = 8 + 6 * anger
    out.append(rect(-24, 10, 52, mouth_h + 6, "#1a1128", rx=4, width=2.4))
    for i in range(6):
        x = -22 + i * 8.6
        out.append(rect(x, 11.5, 7.2, mouth_h * 0.5, E["bone"], rx=1, width=1.4))
        out.append(rect(x, 14.5 + mouth_h * 0.5, 7.2, mouth_h * 0.5 - 2, E["boneShade"], rx=1, width=1.4))
    return "".join(out)


def dust_puffs(side_x, spread, o):
    blobs = [(side_x + 10, -40 - spread, 7), (side_x + 14 + spread * 0.3, -10, 9), (side_x + 10, 24 + spread, 7),
             (side_x + 18 + spread * 0.4, 44 + spread * 0.6, 5)]
    if o < 1:
        return "".join(circle(x, y, r, E["bone"], stroke=None, opacity=o) for x, y, r in blobs)
    return blob_outline(blobs, "#d8d3e6", ink="#4a4466", ow=2.2) + "".join(
        circle(x + 1.5, y + 2, r * 0.6, "#a49fbd", stroke=None) for x, y, r in blobs)


def crusher_sheet():
    sheet = Sheet("crusher", 160, 160, 6, anchor=(74, 80))
    sheet.clip("idle", [crusher("calm", glow=(0.3, 0.5, 0.7, 0.5)[k]) for k in range(4)], 6, True)
    prep = []
    for k in range(4):
        dx = (-2, 2, -1.5, 2)[k]
        grit = motes(((-40 + 9 * k, 62, 2), (-6 - 5 * k, 64, 1.6), (30 - 3 * k, 63, 1.8)), E["rockLight"], 0.8)
        prep.append(g(crusher("angry", glow=1.0), transform="translate(%s %s)" % (dx, (k % 2) * 1.2 - 0.6)) + grit)
    sheet.clip("prepare", prep, 16, True)
    lines_ = lambda o: "".join(line([(-H - 12 + 3 * (i % 2), y), (-H - 4, y)], "#ffffff", 2.6, opacity=o)
                               for i, y in enumerate((-40, -16, 8, 32)))
    sheet.clip("move", [lines_(0.7) + crusher("angry", glow=1.0), lines_(0.5) + crusher("angry", glow=0.9)], 12, True)
    strike = []
    for k in range(4):
        shock = ""
        if k < 2:
            for y in (-50, -22, 6, 34):
                shock += line([(H + 6, y), (H + 8, y + 12)], "#ffffff", 3 - k, opacity=0.9 - 0.3 * k)
        off = (3, -2, 1, 0)[k]
        strike.append(g(crusher("dazed" if k < 3 else "angry", glow=0.8, cracks=min(2, k + 1)),
                        transform="translate(%s 0)" % off) + dust_puffs(H - 14, 4 * k, (1, 1, 0.6, 0.3)[k]) + shock)
    sheet.clip("strike", strike, 12, False)
    sheet.clip("struck", [crusher("angry", glow=0.6, cracks=2)], 1, True)
    back = "".join(line([(H + 17, y), (H + 24 - 3 * (i % 2), y)], "#ffffff", 2.2, opacity=0.45)
                   for i, y in enumerate((-30, -4, 22)))
    sheet.clip("return", [crusher("calm", glow=0.4, cracks=2) + back, crusher("calm", glow=0.3, cracks=2) + back],
               8, True)
    sheet.extra["notes"] = ("Pivot at the centre of the block, which is 1.8 units square; the spiked edge on +x reaches "
                            "0.2 units further (strike direction +x; the game mirrors or turns the art for other "
                            "directions). The cell's centre is 6 units left of its middle so the spikes and the "
                            "impact dust fit. strike plays once on impact, then struck holds; return is for a "
                            "crusher that goes back to its start.")
    sheet.write()


# --- rolling stone -----------------------------------------------------------------------------

R = 98.0


def boulder(turn=0.0, rest=False):
    """The boulder: its outline and light stay put, its markings turn with `turn` degrees."""
    out = []
    def rr(a):
        return R * (1 + 0.03 * math.sin(a * 5 * math.pi / 180 + 0.6))

    rim = [polar(0, 0, rr(a), a) for a in range(0, 360, 8)]
    out.append(poly(rim, E["rock"], stroke=None))
    outer = [polar(0, 0, rr(a) - 1, a) for a in range(-30, 171, 8)]
    inner = [polar(-R * 0.1, -R * 0.14, R * 0.9, a) for a in range(170, -31, -8)]
    out.append(poly(outer + inner, E["rockShade"], stroke=None))
    # turning markings: cracks, flat facets, moss and a violet rune
    marks = []
    for a, r0, r1 in ((20, 30, 80), (140, 20, 70), (250, 40, 88)):
        p0, p1, p2 = polar(0, 0, r0, a), polar(0, 0, (r0 + r1) / 2, a + 12), polar(0, 0, r1, a - 4)
        marks.append(line([p0, p1, p2], E["rockDeep"], 3))
    for a in (80, 200, 320):
        c = polar(0, 0, 58, a)
        marks.append(ellipse(c[0], c[1], 16, 10, E["rockLight"], stroke=None, rotate=a + 90, opacity=0.45))
    for a in (110, 300):
        c = polar(0, 0, 78, a)
        marks.append(ellipse(c[0], c[1], 20, 12, E["toxicShade"], stroke=None, rotate=a + 90))
        marks.append(ellipse(c[0] - 2, c[1] - 2, 12, 6, E["toxic"], stroke=None, rotate=a + 90))
    rune = [polar(0, 0, 26, a) for a in (0, 120, 240)]
    marks.append(poly(rune, "none", stroke=E["eyeViolet"] if not rest else E["rockDeep"], width=3.2))
    marks.append(circle(0, 0, 6, E["eyeViolet"] if not rest else E["rockDeep"], stroke=None,
                        opacity=0.9 if not rest else 1))
    out.append(g(marks, transform="rotate(%s)" % turn))
    out.append(stroke_path("M%s %s A%s %s 0 0 1 %s %s" % (-R * 0.72, -R * 0.45, R * 0.85, R * 0.85, R * 0.1, -R * 0.84),
                           E["rockLight"], 6))
    out.append(poly(rim, "none", width=3))
    return "".join(out)


def stone_sheet():
    sheet = Sheet("rollingStone", 224, 224, 4, anchor=(112, 112))
    sheet.clip("idle", [boulder()], 1, True)
    sheet.clip("roll", [boulder(turn=45 * k) for k in range(8)], 12, True)
    dust = "".join(circle(x, y, r, "#d8d3e6", stroke=None, opacity=0.5) for x, y, r in
                   ((-60, 96, 10), (-30, 102, 8), (40, 100, 9), (70, 94, 7)))
    sheet.clip("rest", [boulder(rest=True) + dust, boulder(rest=True)], 4, False)
    sheet.extra["notes"] = ("Pivot at the centre; the boulder is 3.1 units across (radius about 1.55, so its bottom is "
                            "1.55 units below the pivot). idle is the single frame to spin in code; roll turns only "
                            "the markings (45 degrees a frame clockwise, rolling towards +x) under a fixed light, "
                            "for use without spinning; rest is the stone that has stopped, its rune gone dark.")
    sheet.write()


def build():
    crusher_sheet()
    stone_sheet()


if __name__ == "__main__":
    build()
