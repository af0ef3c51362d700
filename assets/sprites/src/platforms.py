"""Level mechanisms: moving, elevator and breaking platforms (platforms sheet), the crate (box),
the orb chest (chest) and the elevator lever (elevatorLever)."""

import math

from svgkit import INK, P, Sheet, circle, ellipse, g, line, path, poly, polar, rect, star
from foes import E, fade, flash, ghost, motes, stroke_path

W2 = 96.0       # half a platform's width: three tiles
T = 14.0        # half its thickness (28 units, 0.44 units)


# --- platforms ---------------------------------------------------------------------------------

def slab(x0, x1, y0, y1, fill, shade, light, moss=True, r=5):
    out = [rect(x0, y0, x1 - x0, y1 - y0, fill, rx=r, stroke=None)]
    out.append(rect(x0, y1 - 8, x1 - x0, 8, shade, rx=r, stroke=None))
    out.append(line([(x0 + 6, y0 + 4), (x1 - 6, y0 + 4)], light, 2.2))
    if moss:
        out.append(path("M%s %s L%s %s L%s %s C%s %s %s %s %s %s Z" % (
            x0 + 3, y0 + 1.5, x1 - 3, y0 + 1.5, x1 - 4, y0 + 5, x1 - 20, y0 + 9, x0 + 24, y0 + 9, x0 + 4, y0 + 5),
            P["moss"], stroke=None))
        out.append(line([(x0 + 8, y0 + 3), (x1 - 8, y0 + 3)], P["mossLight"], 1.6))
    out.append(rect(x0, y0, x1 - x0, y1 - y0, "none", rx=r, width=2.5))
    return "".join(out)


def moving(k):
    """A floating stone slab carried by violet-lit rune stones at both ends."""
    out = [slab(-W2 + 1.5, W2 - 1.5, -T, T, P["stone"], P["stoneShade"], P["stoneLight"])]
    for x in (-60, -20, 20, 60):
        out.append(line([(x, -T + 10), (x, T - 1.5)], P["stoneShade"], 2))
    glow = (0.5, 0.8, 1.0, 0.8)[k]
    for x in (-W2 + 22, W2 - 22):
        out.append(circle(x, T + 8, 9 + 3 * glow, E["eyeViolet"], stroke=None, opacity=0.25 * glow))
        out.append(poly([(x - 8, T), (x + 8, T), (x, T + 14)], E["violetShade"], width=2.2))
        out.append(poly([(x - 3, T + 2.5), (x + 3, T + 2.5), (x, T + 8 + 2 * glow)], E["eyeVioletCore"], stroke=None))
        out.append(circle(x, 0, 5, E["eyeViolet"], width=2))
        out.append(circle(x - 1.4, -1.4, 1.5, "#ffffff", stroke=None, opacity=0.9 * glow))
    return "".join(out)


def elevator(k, moving_=False):
    """Planks on an iron frame hung from two chains; the chains rattle while it moves."""
    out = []
    for x in (-W2 + 16, W2 - 16):
        jig = (k % 2) * 1.5 if moving_ else 0
        for y in range(-44, -int(T) - 4, 8):
            out.append(ellipse(x + (jig if (y // 8) % 2 else -jig) * 0.5, y + 3, 2.6, 4.2, "none", stroke=INK, width=4))
            out.append(ellipse(x + (jig if (y // 8) % 2 else -jig) * 0.5, y + 3, 2.6, 4.2, "none",
                               stroke=E["ironLight"], width=1.8))
        out.append(poly([(x - 8, -T), (x + 8, -T), (x, -T - 8)], E["iron"], width=2.2))
    out.append(rect(-W2 + 1.5, -T, 2 * W2 - 3, 2 * T, P["plank"], rx=3, stroke=None))
    out.append(rect(-W2 + 1.5, T - 8, 2 * W2 - 3, 8, P["plankShade"], stroke=None))
    for x in range(-64, 65, 32):
        out.append(line([(x, -T + 2), (x, T - 2)], P["plankShade"], 2))
    out.append(line([(-W2 + 6, -T + 4), (W2 - 6, -T + 4)], P["plankLight"], 2))
    out.append(rect(-W2 + 1.5, -T, 2 * W2 - 3, 2 * T, "none", rx=3, width=2.5))
    for x in (-W2 + 1.5, W2 - 13.5):
        out.append(rect(x, -T - 2, 12, 2 * T + 4, E["iron"], rx=2, width=2.3))
        out.append(circle(x + 6, -5, 1.8, E["ironLight"], stroke=None))
        out.append(circle(x + 6, 6, 1.8, E["ironLight"], stroke=None))
    if moving_:
        out.append(motes(((-W2 + 16, -44 + 6 * k, 1.8), (W2 - 16, -40 + 5 * k, 1.6)), "#ffe9a8", 0.8))
    return "".join(out)


CRACKS = (((-70, -T), (-62, -2), (-68, T)), ((-18, -T), (-10, -4), (-16, 4), (-8, T)), ((30, -T), (36, 0), (28, T)),
          ((70, -T), (64, -3), (72, T)))


def breaking(cracks=0, shake=0.0):
    """Crumbly stone; cracks 0..4 are drawn, shake nudges it sideways."""
    body = [slab(-W2 + 1.5, W2 - 1.5, -T, T, "#6d6a8a", "#4b4866", "#928fb0", moss=False)]
    for x in (-48, 0, 48):
        body.append(line([(x, -T + 3), (x + 2, T - 3)], "#4b4866", 1.8))
    for c in CRACKS[:cracks]:
        body.append(line(c, INK, 2.4))
    return g(body, transform="translate(%s 0)" % shake) if shake else "".join(body)


def crumble(k):
    """Pieces of the slab falling away and fading."""
    out = []
    edges = (-W2 + 1.5, -66, -14, 32, W2 - 1.5)
    o = (1, 0.85, 0.6, 0.3)[k]
    for i in range(4):
        x0, x1 = edges[i], edges[i + 1]
        dy = (3 + 4 * k) * (1 + 0.2 * (i % 2)) + 0.4 * k * k
        rot_ = (-1) ** i * (3 + 3.5 * k)
        piece = slab(x0 + 1, x1 - 1, -T, T, "#6d6a8a", "#4b4866", "#928fb0", moss=False, r=3)
        piece = g(piece, transform="translate(0 %s) rotate(%s %s 0)" % (round(dy, 1), rot_, (x0 + x1) / 2))
        out.append(ghost(piece, o) if o < 1 else piece)
    out.append(motes(((-50, T + 8 + 5 * k, 2.4), (10, T + 12 + 5 * k, 2), (60, T + 6 + 5 * k, 2.6)), "#928fb0", o))
    return "".join(out)


def ghost_outline():
    """Where the platform will grow back: a faint broken outline (short dashes)."""
    out = []
    x0, x1, y0, y1 = -W2 + 4, W2 - 4, -T + 2, T - 2
    for x in range(int(x0), int(x1) - 6, 14):
        out.append(line([(x, y0), (x + 7, y0)], "#928fb0", 2, opacity=0.4))
        out.append(line([(x, y1), (x + 7, y1)], "#928fb0", 2, opacity=0.4))
    for x in (x0, x1):
        out.append(line([(x, y0 + 6), (x, y1 - 6)], "#928fb0", 2, opacity=0.4))
    return "".join(out)


def platforms_sheet():
    sheet = Sheet("platforms", 224, 96, 4, anchor=(112, 48))
    sheet.clip("moving", [moving(k) for k in range(4)], 6, True)
    sheet.clip("elevator", [elevator(0)], 1, True)
    sheet.clip("elevatorMoving", [elevator(k, True) for k in range(2)], 10, True)
    sheet.clip("breaking", [breaking()], 1, True)
    sheet.clip("breakingShake", [breaking(1, -2) + motes(((-40, T + 6, 1.8),), "#928fb0", 0.7),
                                 breaking(2, 2) + motes(((20, T + 9, 2),), "#928fb0", 0.7),
                                 breaking(3, -1.5) + motes(((-10, T + 12, 1.8), (50, T + 6, 1.6)), "#928fb0", 0.7),
                                 breaking(4, 1.5)], 14, True)
    sheet.clip("breakingCrumble", [crumble(k) for k in range(4)], 12, False)
    sheet.clip("broken", [ghost_outline()], 1, True)
    sheet.clip("breakingRestore", [ghost(breaking(2), 0.35), ghost(breaking(1), 0.65), breaking()], 10, False)
    sheet.extra["notes"] = ("Pivot at the centre of the cell and of the platform body, which is 3 units wide (the cell is 3.5) and 0.44 tall (its top "
                            "edge 0.22 units above the pivot is the surface to stand on). The moving platform's "
                            "rune stones hang 0.35 units below it; the elevator's chains rise 0.5 units above it. "
                            "Breaking platform: breaking (whole), breakingShake (loop while it shakes), "
                            "breakingCrumble (once), broken (a faint outline while it is gone), breakingRestore.")
    sheet.write()


# --- box ---------------------------------------------------------------------------------------

def crate(damage=0, squash=0.0):
    s = 30.0
    out = [rect(-s, -s, 2 * s, 2 * s, P["plank"], rx=3, stroke=None)]
    out.append(rect(-s, s - 10, 2 * s, 10, P["plankShade"], stroke=None))
    for y in (-10, 10):
        out.append(line([(-s + 3, y), (s - 3, y)], P["plankShade"], 2))
    out.append(line([(-s + 5, -s + 5), (s - 5, s - 5)], INK, 7))
    out.append(line([(-s + 5, -s + 5), (s - 5, s - 5)], P["plankLight"], 3.6))
    out.append(rect(-s, -s, 2 * s, 2 * s, "none", rx=3, width=2.6))
    for x, y in ((-s, -s), (s - 10, -s), (-s, s - 10), (s - 10, s - 10)):
        out.append(rect(x, y, 10, 10, E["iron"], rx=2, width=2))
        out.append(circle(x + 5, y + 5, 1.5, E["ironLight"], stroke=None))
    if damage >= 1:
        out.append(line([(6, -s), (2, -14), (10, -6)], INK, 2.4))
        out.append(poly([(-s + 1.5, 4), (-s + 9, 8), (-s + 1.5, 14)], "#2a1a14", stroke=None))
    if damage >= 2:
        out.append(line([(-18, s), (-12, 14), (-20, 4), (-14, -4)], INK, 2.4))
        out.append(line([(s, -6), (18, 0), (22, 12)], INK, 2.4))
        out.append(poly([(8, s - 1.5), (14, 20), (20, s - 1.5)], "#2a1a14", stroke=None))
    body = "".join(out)
    if squash:
        body = g(body, transform="translate(0 %s) scale(%s %s)" % (round(30 * squash, 1), 1 + squash, 1 - squash))
    return body


def planks_burst(k):
    out = []
    o = (1, 1, 1, 0.8, 0.55, 0.3)[k]
    for i, (a, spin) in enumerate(((-150, 40), (-110, -70), (-70, 60), (-30, -40), (10, 80), (170, -50))):
        d = 6 + 4.5 * k
        x, y = polar(0, 0, d, a)
        y += 2 * k * k * 0.6
        piece = g([rect(-10, -3.5, 20, 7, P["plank"], rx=1.5, width=2), line([(-7, -1), (7, -1)], P["plankLight"], 1.2)],
                  transform="translate(%s %s) rotate(%s)" % (round(x, 1), round(y, 1), spin * k * 0.5))
        out.append(ghost(piece, o) if o < 1 else piece)
    if k < 2:
        out.insert(0, poly(star(0, 0, 30 - 6 * k, 6, points=4), "#fff3d6", stroke=None, opacity=0.8 - 0.3 * k))
    out.append(motes(((-20, -14 + 4 * k, 3), (18, -18 + 5 * k, 2.6), (0, 10 + 3 * k, 2.4)), "#d8d3e6", o * 0.8))
    return "".join(out)


def box_sheet():
    sheet = Sheet("box", 96, 96, 6, anchor=(48, 48))
    sheet.clip("idle", [crate()], 1, True)
    sheet.clip("hit", [flash(crate(0, 0.08), 0.5), crate(1, -0.04), crate(1)], 14, False)
    sheet.clip("damaged", [crate(1)], 1, True)
    sheet.clip("hitDamaged", [flash(crate(1, 0.08), 0.5), crate(2, -0.04), crate(2)], 14, False)
    sheet.clip("wrecked", [crate(2)], 1, True)
    sheet.clip("break", [planks_burst(k) for k in range(6)], 16, False)
    sheet.extra["notes"] = ("Pivot at the centre of the crate, which is 0.94 units square. hit takes it from whole to "
                            "damaged, hitDamaged from damaged to wrecked; break is the burst effect left where it was.")
    sheet.write()


# --- chest -------------------------------------------------------------------------------------

SOCKETS = [(-24 + 12 * i, -34) for i in range(5)]


def chest(open_=0.0, glow=0.0):
    """The orb chest; open_ 0..1 lifts the lid, glow lights the seams from inside."""
    out = []
    if glow > 0:
        out.append(ellipse(0, -34, 46 + 6 * glow, 26 + 3 * glow, E["eyeViolet"], stroke=None, opacity=0.15 + 0.15 * glow))
    # body
    out.append(rect(-36, -40, 72, 38.8, P["plank"], rx=3, stroke=None))
    out.append(rect(-36, -12, 72, 10.8, P["plankShade"], stroke=None))
    for y in (-28, -16):
        out.append(line([(-34, y), (34, y)], P["plankShade"], 1.8))
    out.append(rect(-36, -40, 72, 38.8, "none", rx=3, width=2.6))
    for x in (-36, 27):
        out.append(rect(x, -40, 9, 38.8, E["iron"], rx=2, width=2.2))
    # the socket band for the orb lights
    out.append(rect(-31, -40, 62, 12, E["night"], rx=2, width=2.2))
    for x, y in SOCKETS:
        out.append(circle(x, y, 4, "#150e22", width=1.6))
    # the lid, hinged at the back
    if open_ < 1:
        lift = 18 * open_
        lid = g([path("M-38 -40 L38 -40 L38 -52 C38 -64 -38 -64 -38 -52 Z", P["plank"], width=2.6),
                 path("M-38 -44 L38 -44 L38 -40 L-38 -40 Z", P["plankShade"], stroke=None),
                 line([(-30, -58), (30, -58)], P["plankLight"], 2),
                 rect(-38, -64, 9, 24, E["iron"], rx=2, width=2.2), rect(29, -64, 9, 24, E["iron"], rx=2, width=2.2),
                 path("M-5 -46 L5 -46 L5 -36 C5 -33 -5 -33 -5 -36 Z", P["gold"], width=2)],
                transform="rotate(%s -38 -40)" % round(-lift * 2.6, 1))
        if glow > 0 or open_ > 0:
            out.append(path("M-34 -41 L34 -41 L30 -%s L-30 -%s Z" % (41 + lift * 1.6, 41 + lift * 1.2),
                            "#f6e2ff", stroke=None, opacity=min(1.0, 0.4 + glow)))
        out.append(lid)
    else:
        out.append(path("M-34 -41 L34 -41 L26 -70 L-26 -70 Z", "#f6e2ff", stroke=None, opacity=0.55))
        for x in (-14, 0, 14):
            out.append(line([(x, -44), (x * 1.3, -88)], "#ffffff", 3, opacity=0.5))
        out.append(path("M-38 -40 L-40 -100 L-28 -100 L-26 -40 Z", P["plank"], width=2.6))
        out.append(rect(-40, -100, 9, 60, E["iron"], rx=2, width=2.2))
        out.append(motes(((-10, -76, 3), (12, -86, 2.4), (2, -98, 2)), E["eyeVioletCore"], 0.9))
    if glow > 0:
        for x, y in ((-36, -26), (36, -20)):
            out.append(line([(x, y), (x, y + 8)], "#f6e2ff", 2, opacity=glow))
    return "".join(out)


def chest_sheet():
    sheet = Sheet("chest", 128, 128, 6, anchor=(64, 126))
    sheet.clip("closed", [chest()], 1, True)
    sheet.clip("glow", [chest(glow=v) for v in (0.3, 0.6, 1.0, 0.6)], 8, True)
    sheet.clip("opening", [chest(open_=v, glow=1.0) for v in (0.25, 0.5, 0.8)] + [chest(open_=1.0)], 10, False)
    sheet.clip("open", [chest(open_=1.0)], 1, True)
    sheet.extra["notes"] = ("Pivot on the ground under the middle of the chest (2 SVG units above the cell bottom). "
                            "1.15 units wide, 0.95 tall closed. The lid band holds five dark sockets for the orb "
                            "lights (orbs.json chestLight), centred at x = -0.375, -0.1875, 0, 0.1875, 0.375 units "
                            "and y = 0.53 units above the pivot.")
    sheet.write()


# --- elevator lever ---------------------------------------------------------------------------

def elevator_lever(tilt, lit):
    """A floor lever on a geared base; the lit arrow shows where the elevator will go."""
    out = []
    knob = polar(0, -21, 34, -90 + tilt)
    out.append(line([(0, -21), knob], INK, 8.5))
    out.append(line([(0, -21), knob], E["iron"], 4.2))
    out.append(circle(knob[0], knob[1], 6.5, P["gem"], width=2.4))
    out.append(circle(knob[0] - 2, knob[1] - 2, 2, P["gemLight"], stroke=None))
    # geared housing
    for i in range(8):
        a = i * 45 + tilt * 0.5
        x, y = polar(0, -21, 15, a)
        out.append(circle(x, y, 3.6, E["ironShade"], width=1.8))
    out.append(circle(0, -21, 14, E["iron"], width=2.5))
    out.append(circle(0, -21, 5, E["ironLight"], width=2))
    out.append(path("M-30 -1.3 L-28 -12 L28 -12 L30 -1.3 Z", P["stone"], width=2.5))
    out.append(line([(-25, -10), (25, -10)], P["stoneLight"], 1.4))
    # arrows: up on the left, down on the right
    up_c = P["gem"] if lit == "up" else "#2e3550"
    dn_c = P["gem"] if lit == "down" else "#2e3550"
    out.append(poly([(-22, -10), (-17, -3.5), (-27, -3.5)], up_c, width=1.6))
    out.append(poly([(22, -3.5), (17, -10), (27, -10)], dn_c, width=1.6))
    return "".join(out)


def lever_sheet():
    sheet = Sheet("elevatorLever", 128, 128, 8, anchor=(64, 126))
    first = len(sheet.frames)
    sheet.clip("toDown", [elevator_lever(-35, "up"), elevator_lever(0, None), elevator_lever(35, "down")], 12, False)
    sheet.clips["up"] = {"frames": [first], "fps": 1, "loop": True}
    sheet.clips["down"] = {"frames": [first + 2], "fps": 1, "loop": True}
    sheet.clips["toUp"] = {"frames": [first + 2, first + 1, first], "fps": 12, "loop": False}
    sheet.extra["notes"] = ("Pivot on the ground under the lever (2 SVG units above the cell bottom); 0.75 units wide, "
                            "0.9 tall. down (handle to the right, down arrow lit) sends the elevator to its bottom "
                            "stop, up (handle to the left, up arrow lit) to its top stop.")
    sheet.write()


def build():
    platforms_sheet()
    box_sheet()
    chest_sheet()
    lever_sheet()


if __name__ == "__main__":
    build()
