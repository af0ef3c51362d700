"""Pickups (items sheet), level props (props sheet), the arrow and the drop shadow."""

import math

from svgkit import (INK, P, Sheet, circle, ellipse, g, line, n, path, poly, polar, radial_gradient, rect, star,
                    write_json, write_svg)

HEART = ("M0 15 C-5 11 -21 1 -21 -8 C-21 -16 -14 -20 -9 -20 C-5 -20 -1.5 -17.5 0 -14 "
         "C1.5 -17.5 5 -20 9 -20 C14 -20 21 -16 21 -8 C21 1 5 11 0 15 Z")


def heart(scale=1.0):
    out = [path(HEART, P["heart"], stroke=None)]
    out.append(path("M21 -8 C21 1 5 11 0 15 C-3 12.5 -9 8.5 -13 4 C-4 8 8 4 14 -6 C16 -10 16 -15 14 -19 "
                    "C18.5 -17.5 21 -13 21 -8 Z", P["heartShade"], stroke=None))
    out.append(ellipse(-11, -11, 4.5, 3.2, P["heartLight"], stroke=None, rotate=-35))
    out.append(circle(-5.5, -15.5, 1.6, P["white"], stroke=None))
    out.append(path(HEART, "none", width=2.8))
    return g(out, transform="scale(%s)" % n(scale) if scale != 1 else None)


def heart_empty():
    out = [path(HEART, "#2a2440", stroke=None)]
    out.append(path("M21 -8 C21 1 5 11 0 15 C-3 12.5 -9 8.5 -13 4 C-4 8 8 4 14 -6 C16 -10 16 -15 14 -19 "
                    "C18.5 -17.5 21 -13 21 -8 Z", "#1f1a33", stroke=None))
    out.append(ellipse(-11, -11, 4, 2.6, "#4a4170", stroke=None, rotate=-35))
    out.append(path(HEART, "none", width=2.8))
    return "".join(out)


def orb(k):
    glow = (17, 19, 21, 19)[k]
    out = [circle(0, 0, glow + 5, P["orb"], stroke=None, opacity=0.18)]
    out.append(circle(0, 0, glow, P["orb"], stroke=None, opacity=0.3))
    out.append(circle(0, 0, 13, "url(#orbBall)", stroke="#3b1a66", width=2.4))
    out.append(ellipse(-4.5, -5, 4, 2.6, P["white"], stroke=None, opacity=0.85, rotate=-30))
    for i, a in enumerate((-60 + k * 25, 60 + k * 25, 180 + k * 25)):
        x, y = polar(0, 0, glow + 3, a)
        out.append(poly(star(x, y, 3.6 - i * 0.6, 0.9), P["orbCore"], stroke=None))
    return "".join(out)


def key(k):
    body = []
    # bow (the ring), shaft and teeth, drawn along +x then tilted
    body.append(circle(-13, 0, 8.5, P["gold"], width=2.6))
    body.append(circle(-13, 0, 3.6, "none", width=2.4))
    body.append(path("M-5 -3 L17 -3 L17 3 L-5 3 Z", P["gold"], width=2.6))
    body.append(path("M10 3 L10 9 L14 9 L14 3 Z M17 3 L17 7 L20 7 L20 3 L17 -3 L20 -3 Z", P["gold"], width=2.4))
    body.append(path("M-5 3 L17 3 L17 1 L-5 1 Z", P["goldShade"], stroke=None))
    body.append(line([(-18, -4), (-15, -6.5)], P["goldLight"], 2))
    body.append(line([(-3, -1.2), (14, -1.2)], P["goldLight"], 1.4))
    if k > 0:
        x = (-14, 0, 14)[k - 1]
        body.append(poly(star(x, -2, 7, 1.5), P["white"], stroke=None))
        body.append(circle(x, -2, 1.6, P["white"], stroke=None))
    return g(body, transform="rotate(-30)")


def gem(k):
    outline = [(-13, -5), (-7, -13), (7, -13), (13, -5), (0, 15)]
    out = [poly(outline, P["gem"], stroke=None)]
    out.append(poly([(-13, -5), (-7, -13), (-3, -5)], P["gemLight"], stroke=None))
    out.append(poly([(-3, -5), (-7, -13), (7, -13), (3, -5)], "#7ff2dc", stroke=None))
    out.append(poly([(3, -5), (7, -13), (13, -5)], P["gemShade"], stroke=None))
    out.append(poly([(-13, -5), (-3, -5), (0, 15)], P["gem"], stroke=None))
    out.append(poly([(3, -5), (13, -5), (0, 15)], P["gemDeep"], stroke=None))
    out.append(poly([(-3, -5), (3, -5), (0, 15)], P["gemShade"], stroke=None))
    out.append(poly(outline, "none", width=2.6))
    out.append(line([(-13, -5), (13, -5)], INK, 1.4))
    if k > 0:
        x, y = ((-7, -8), (2, -9), (8, 0))[k - 1]
        out.append(poly(star(x, y, 7, 1.4), P["white"], stroke=None))
    return "".join(out)


def spirit(k):
    """A little wisp: a round glowing head trailing a wavy tail."""
    sway = math.sin(k * math.pi / 2) * 3
    bob = (0, -1.5, -2.5, -1.5)[k]
    tail = ("M-10 %s C-12 %s -8 %s %s %s C%s %s 4 %s 10 %s C10 %s 6 %s 0 %s Z"
            % (n(bob), n(bob + 8), n(bob + 14), n(-6 + sway), n(bob + 22), n(-2 + sway), n(bob + 18),
               n(bob + 14), n(bob + 2), n(bob - 6), n(bob - 10), n(bob - 10)))
    out = [circle(0, bob - 2, 18, P["spirit"], stroke=None, opacity=0.16)]
    out.append(path(tail, P["spiritShade"], stroke="#2f6f93", width=2.2))
    out.append(circle(0, bob - 2, 11, P["spirit"], stroke="#2f6f93", width=2.2))
    out.append(ellipse(-3.8, bob - 2, 1.5, 2.4, "#1f3d63", stroke=None))
    out.append(ellipse(3.8, bob - 2, 1.5, 2.4, "#1f3d63", stroke=None))
    out.append(ellipse(-4, bob - 8, 3, 1.6, P["white"], stroke=None, opacity=0.9))
    for i, a in enumerate((200 + k * 30, 330 + k * 30)):
        x, y = polar(0, bob - 2, 17, a)
        out.append(circle(x, y, 1.8 - i * 0.4, P["white"], stroke=None, opacity=0.8))
    return "".join(out)


def ability(k):
    """A glowing scroll of a new skill, with turning rays behind it."""
    out = []
    for i in range(8):
        a = i * 45 + k * 11
        p0, p1, p2 = polar(0, 0, 10, a - 7), polar(0, 0, 25, a), polar(0, 0, 10, a + 7)
        out.append(poly([p0, p1, p2], P["goldLight"], stroke=None, opacity=0.8 if i % 2 == k % 2 else 0.45))
    out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="1.5" opacity="0.7"/>'
               % (n(18 + (0, 1, 2, 1)[k]), P["goldLight"]))
    # the parchment with rolled ends
    out.append(rect(-10, -12, 20, 24, "#f4e4bc", rx=2))
    out.append(rect(-10, 6, 20, 6, "#d9c08c", stroke=None))
    for y in (-13, 13):
        out.append(line([(-13, y), (13, y)], INK, 7.5))
        out.append(line([(-13, y), (13, y)], "#e6cf9a", 3))
    # the rune: a simple glowing sigil
    out.append('<path d="M-5 -6 L0 -9 L5 -6 L5 1 L0 5 L-5 1 Z M0 -9 L0 5" fill="none" stroke="%s" '
               'stroke-width="2" stroke-linejoin="round"/>' % P["fireDeep"])
    out.append(line([(-10, 13), (-6, 20)], P["heart"], 2.4))
    out.append(line([(-8, 13), (-10, 21)], P["heart"], 2.4))
    return "".join(out)


def items():
    sheet = Sheet("items", 64, 64, 8, anchor=(32, 32))
    sheet.defs.append(radial_gradient("orbBall", [(0, P["orbCore"], 1), (0.55, P["orb"], 1), (1, P["orbShade"], 1)]))
    sheet.clip("heart", [heart(s) for s in (1.0, 1.05, 1.1, 1.05)], 8, True)
    sheet.clip("heartEmpty", [heart_empty()], 1, True)
    sheet.clip("orb", [orb(k) for k in range(4)], 8, True)
    sheet.clip("key", [key(k) for k in range(4)], 8, True)
    sheet.clip("gem", [gem(k) for k in range(4)], 8, True)
    sheet.clip("spirit", [spirit(k) for k in range(4)], 6, True)
    sheet.clip("ability", [ability(k) for k in range(4)], 8, True)
    sheet.extra["notes"] = ("Pivot at the centre. heart frame 0 and heartEmpty are also the HUD's full and empty "
                            "heart slots. Pickups are about 0.7 units across.")
    sheet.write()


# --- props ------------------------------------------------------------------------------------

def checkpoint(lit, k=0):
    out = []
    cloth, cloth_shade, emblem = ("#5d6a86", "#414b66", "#8391ad") if not lit else (P["hood"], P["hoodShade"], P["gold"])
    # the pole on a stone foot
    out.append(path("M-15 -1.2 L-12 -9 L12 -9 L15 -1.2 Z", P["stone"], width=2.4))
    out.append(line([(0, -9), (0, -92)], INK, 10))
    out.append(line([(0, -9), (0, -92)], P["wood"], 5))
    out.append(line([(-1.2, -11), (-1.2, -88)], P["woodLight"], 1.4))
    out.append(line([(-2, -86), (36, -86)], INK, 8))
    out.append(line([(-2, -86), (36, -86)], P["wood"], 3.6))
    # the banner hanging from the crossbar, waving when lit
    w = (0, 2, -2, 1)[k] if lit else 0
    ban = ("M4 -84 L34 -84 L%s -36 L%s -45 L%s -36 Z" % (n(34 + w), n(19 + w * 0.7), n(4 + w * 0.4)))
    out.append(path(ban, cloth, stroke=None))
    out.append(path("M26 -84 L34 -84 L%s -36 L%s -40 Z" % (n(34 + w), n(26 + w * 0.8)), cloth_shade, stroke=None))
    out.append(line([(6, -80), (24, -80)], "#ffffff" if lit else "#8391ad", 1.4, opacity=0.5))
    out.append(path(ban, "none", width=2.6))
    out.append(poly(star(19 + w * 0.3, -63, 9, 3, points=4), emblem, width=2))
    # the brazier on top
    out.append(path("M-9 -96 L9 -96 L6 -90 L-6 -90 Z", P["iron"], width=2.4))
    if lit:
        f = (0, 1, -1, 0.5)[k]
        out.append(circle(0, -104, 15 + abs(f), P["fire"], stroke=None, opacity=0.2))
        flame = "M-7 -97 C-9 -104 -4 -108 %s -118 C3 -110 9 -106 7 -97 Z" % n(-1 + f * 2)
        out.append(path(flame, P["fire"], stroke=P["fireDeep"], width=2))
        out.append(path("M-3.5 -97 C-4.5 -101 -1 -104 %s -110 C2 -104 4.5 -101 3.5 -97 Z" % n(0 + f), P["fireCore"],
                        stroke=None))
    else:
        out.append(path("M-6 -96 C-4 -99 4 -99 6 -96 Z", "#2e3550", stroke=None))
    return "".join(out)


def door(stage):
    """The exit door: a stone arch two units tall; stage 0 closed .. 3 open."""
    out = []
    arch_o = "M-40 0 L-40 -84 C-40 -112 -22 -126 0 -126 C22 -126 40 -112 40 -84 L40 0 Z"
    arch_i = "M-27 0 L-27 -82 C-27 -101 -15 -111 0 -111 C15 -111 27 -101 27 -82 L27 0 Z"
    out.append(path(arch_o, P["stone"], stroke=None))
    # stone blocks of the arch
    for a in range(-180, 1, 30):
        p0 = polar(0, -84, 27, a)
        p1 = polar(0, -84, 40, a)
        out.append(line([p0, p1], P["stoneShade"], 2))
    for y in (-14, -30, -46, -62):
        out.append(line([(-40, y), (-27, y)], P["stoneShade"], 2))
        out.append(line([(27, y), (40, y)], P["stoneShade"], 2))
    out.append(path("M-40 0 L-40 -84 C-40 -100 -34 -112 -26 -119 L-21 -108 C-25 -102 -27 -93 -27 -82 L-27 0 Z",
                    P["stoneLight"], stroke=None, opacity=0.5))
    # the doorway: dark when closed, glowing light once it opens
    out.append(path(arch_i, "#120d1f" if stage == 0 else "#ffd98a", stroke=None))
    if stage > 0:
        out.append(path("M-20 0 L-20 -80 C-20 -94 -11 -102 0 -102 C11 -102 20 -94 20 -80 L20 0 Z", "#fff3cc",
                        stroke=None))
    if stage == 3:
        for x in (-12, 0, 12):
            out.append(line([(x, -6), (x * 0.6, -92)], P["white"], 3, opacity=0.7))
    if stage == 0:
        out.append(path(arch_i, P["plank"], stroke=None))
        out.append(path("M5 0 L5 -110 C17 -108 27 -98 27 -82 L27 0 Z", P["plankShade"], stroke=None))
        for x in (-18, -9, 9, 18):
            out.append(line([(x, -3), (x, -100 if abs(x) < 12 else -92)], P["plankShade"], 1.6))
        for y in (-22, -70):
            out.append(line([(-27, y), (27, y)], INK, 5.5, cap="butt"))
            out.append(line([(-27, y), (27, y)], P["iron"], 2.6, cap="butt"))
        out.append(line([(0, -2), (0, -110)], INK, 2.2))
        out.append(circle(-5, -44, 2.8, "none", stroke=P["gold"], width=2))
        out.append(circle(5, -44, 2.8, "none", stroke=P["gold"], width=2))
    elif stage < 3:
        # the two leaves swing inwards, narrower at each stage
        leaf_w = (0, 15, 7)[stage]
        for side in (-1, 1):
            x0, x1 = side * 27, side * (27 - leaf_w)
            leaf = [(x0, 0), (x0, -84), (x1, -80 + stage * 2), (x1, -3)]
            out.append(poly(leaf, P["plank"] if side < 0 else P["plankShade"], width=2.2))
            for y0, y1 in ((-22, -21), (-70, -67)):
                out.append(line([(x0, y0), (x1, y1)], P["iron"], 2.4))
    else:
        for side in (-1, 1):
            x0 = side * 27
            out.append(poly([(x0, 0), (x0, -84), (x0 - side * 3, -82), (x0 - side * 3, -2)], P["plankShade"], width=2))
    # keystone with the orb socket that lights when the way is open
    out.append(path("M-8 -125.5 L8 -125.5 L6 -111 L-6 -111 Z", P["stoneLight"], width=2.2))
    out.append(circle(0, -119, 4, P["orb"] if stage == 3 else "#3a2f55", width=1.8))
    out.append(path(arch_o, "none", width=2.6))
    out.append(path(arch_i, "none", width=2.2))
    out.append(line([(-44, -1.25), (44, -1.25)], INK, 2.5, cap="butt"))
    return "".join(out)


def lever(tilt):
    out = []
    knob = polar(0, -10, 30, -90 + tilt)
    out.append(line([(0, -10), knob], INK, 8))
    out.append(line([(0, -10), knob], P["iron"], 4))
    out.append(circle(knob[0], knob[1], 6, P["heart"], width=2.4))
    out.append(circle(knob[0] - 2, knob[1] - 2, 1.8, P["heartLight"], stroke=None))
    out.append(path("M-18 -1.3 L-18 -10 C-18 -20 18 -20 18 -10 L18 -1.3 Z", P["stone"], width=2.6))
    out.append(path("M-16.5 -5 L16.5 -5 L16.5 -2.6 L-16.5 -2.6 Z", P["stoneShade"], stroke=None))
    out.append(line([(-12, -13), (-4, -16)], P["stoneLight"], 1.8))
    out.append(circle(0, -10, 3.4, P["ironLight"], width=2))
    # arrows on the base show which side is which
    out.append(poly([(-13, -8), (-9, -10.5), (-9, -5.5)], "#2e3550", stroke=None))
    out.append(poly([(13, -8), (9, -10.5), (9, -5.5)], "#2e3550", stroke=None))
    return "".join(out)


def switch(on):
    """A shot switch: a target on a short post; its crystal lights green when hit."""
    out = []
    out.append(path("M-6 -1.2 L-5 -22 L5 -22 L6 -1.2 Z", P["stone"], width=2.4))
    out.append(path("M-12 -1.2 L-10 -7 L10 -7 L12 -1.2 Z", P["stoneShade"], width=2.4))
    out.append(circle(0, -36, 16, P["plank"], width=2.6))
    out.append(circle(0, -36, 11, "#f4e4bc", width=2))
    out.append(circle(0, -36, 6.5, P["plank"], width=2))
    if on:
        out.append(circle(0, -36, 11, "#8dff9a", stroke=None, opacity=0.35))
        out.append(circle(0, -36, 4.5, "#6cf58a", width=2))
        out.append(circle(-1.3, -37.4, 1.4, P["white"], stroke=None))
    else:
        out.append(circle(0, -36, 4.5, "#8a2a3a", width=2))
        out.append(circle(-1.3, -37.4, 1.1, "#c35a66", stroke=None))
    return "".join(out)


def props():
    sheet = Sheet("props", 128, 128, 8, anchor=(64, 126))
    sheet.clip("checkpointUnlit", [checkpoint(False)], 1, True)
    sheet.clip("checkpointLit", [checkpoint(True, k) for k in range(3)], 8, True)
    first = len(sheet.frames)
    sheet.clip("doorOpening", [g(door(s), transform="translate(0 -1.3) scale(0.97)") for s in range(4)], 8, False)
    sheet.clips["doorClosed"] = {"frames": [first], "fps": 1, "loop": True}
    sheet.clips["doorOpen"] = {"frames": [first + 3], "fps": 1, "loop": True}
    lf = len(sheet.frames)
    sheet.clip("leverToRight", [lever(-35), lever(0), lever(35)], 12, False)
    sheet.clips["leverLeft"] = {"frames": [lf], "fps": 1, "loop": True}
    sheet.clips["leverRight"] = {"frames": [lf + 2], "fps": 1, "loop": True}
    sheet.clips["leverToLeft"] = {"frames": [lf + 2, lf + 1, lf], "fps": 12, "loop": False}
    sw = len(sheet.frames)
    sheet.add(switch(False))
    sheet.add(switch(True))
    sheet.clips["switchOff"] = {"frames": [sw], "fps": 1, "loop": True}
    sheet.clips["switchOn"] = {"frames": [sw + 1], "fps": 1, "loop": True}
    sheet.extra["notes"] = ("Cells are 2x2 units; the pivot is where the prop meets the ground, 2 SVG units above the "
                            "middle of the cell's bottom edge. The exit door is 1.9 units tall and 1.2 wide; its "
                            "doorway (the part that blocks while closed) is 0.82 wide.")
    sheet.write()


def arrow():
    body = []
    body.append(line([(4, 8), (38, 8)], INK, 4.4))
    body.append(line([(4, 8), (38, 8)], P["wood"], 2))
    body.append(poly([(2, 8), (10, 8), (7, 3.2), (1, 3.2)], P["heart"], width=1.6))
    body.append(poly([(2, 8), (10, 8), (7, 12.8), (1, 12.8)], P["heartShade"], width=1.6))
    body.append(poly([(36, 4), (46, 8), (36, 12)], P["steel"], width=1.8))
    body.append(line([(37.5, 6.6), (43, 8)], P["steelLight"], 1))
    write_svg("arrow", 48, 16, body)
    write_json("arrow.json", {"image": "arrow.svg", "frameWidth": 48, "frameHeight": 16, "columns": 1,
                              "pixelsPerUnit": 64, "pivot": [0.5, 0.5],
                              "clips": {"idle": {"frames": [0], "fps": 1, "loop": True}},
                              "notes": "Points towards +x; 0.7 units long, tip at the right edge."})


def shadow():
    # stacked soft ellipses: darkest in the middle, fading out to the rim
    rings = [ellipse(32, 8, rx, ry, "#0b0f1f", stroke=None, opacity=o)
             for rx, ry, o in ((31, 7.5, 0.18), (26, 6.2, 0.2), (20, 4.8, 0.22), (13, 3.2, 0.2))]
    write_svg("shadow", 64, 16, rings)
    write_json("shadow.json", {"image": "shadow.svg", "frameWidth": 64, "frameHeight": 16, "columns": 1,
                               "pixelsPerUnit": 64, "pivot": [0.5, 0.5],
                               "clips": {"idle": {"frames": [0], "fps": 1, "loop": True}},
                               "notes": "Soft drop shadow under characters; the game scales it down as they rise."})


def build():
    items()
    props()
    arrow()
    shadow()


if __name__ == "__main__":
    build()
