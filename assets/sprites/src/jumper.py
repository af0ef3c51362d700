"""The jumper: a warty plum toad-slime with sickly green spots, a bone belly and red slit eyes.
It only moves by hopping: crouch, leap, fall, land with a slap.

Frame coordinates: origin at the middle of the feet, x forward, y down."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly
from foes import E, fade, flash, ghost, motes, stroke_path

BODY, SHADE, LIGHT = E["plum"], E["plumShade"], E["plumLight"]


def eye(x, y, r, look=0.0, state="open"):
    out = [circle(x, y, r, E["bone"], width=2.3)]
    if state == "open":
        out.append(circle(x + r * 0.25, y + r * 0.05, r * 0.62, E["eyeRed"], stroke=None, opacity=0.35))
        out.append(ellipse(x + r * 0.3 + look, y + r * 0.05, r * 0.26, r * 0.6, E["eyeRed"], stroke=None))
        out.append(ellipse(x + r * 0.3 + look, y + r * 0.05, r * 0.1, r * 0.38, "#3a0d1a", stroke=None))
        out.append(circle(x - r * 0.3, y - r * 0.35, r * 0.18, "#ffffff", stroke=None))
    elif state == "shut":
        out.append(path("M%s %s Q%s %s %s %s" % (x - r, y, x, y + r * 0.8, x + r, y), E["boneShade"], width=2))
    else:  # hurt: screwed shut
        out.append(line([(x - r * 0.6, y - r * 0.5), (x + r * 0.2, y), (x - r * 0.6, y + r * 0.5)], INK, 1.6))
    # heavy lid
    out.append(path("M%s %s C%s %s %s %s %s %s Z" % (x - r - 0.3, y - r * 0.55, x - r * 0.5, y - r * 1.45,
                                                    x + r * 0.8, y - r * 1.3, x + r + 0.4, y - r * 0.05),
                    BODY, width=2.2))
    return "".join(out)


def toad(sx=1.0, sy=1.0, legs="sit", mouth=0.0, eyes="open", tongue=0.0, arms=0.0):
    """The toad drawn around its feet; sx, sy squash or stretch the body (legs are drawn apart)."""
    w, h = 27.0, 34.0
    out = []
    # hind legs behind the body
    if legs == "sit":
        out.append(ellipse(-15 * sx, -11 * sy, 11 * sx, 9.5 * sy, SHADE))
        out.append(path("M-26 -1.2 C-26 -5 -14 -6 -6 -3.5 L-5 -1.2 Z", SHADE, width=2.3))
    elif legs == "out":   # leaping: legs kicked out behind and down
        out.append(path("M-8 -18 C-18 -12 -24 -4 -29 2 L-23 8 C-16 2 -8 -4 -2 -10 Z", SHADE, width=2.3))
        out.append(path("M-32 0 L-22 9 L-28 12 L-37 5 Z", E["plumShade"], width=2.2))
    else:                 # "reach": falling, feet reaching for the ground
        out.append(path("M-12 -16 C-18 -10 -18 -5 -20 -1.5 L-13 -1.5 C-12 -6 -8 -10 -4 -12 Z", SHADE, width=2.3))

    def S(x, y):
        return "%s %s" % (round(x * sx, 1), round(-3 + (y + 3) * sy, 1))

    body = ("M%s C%s %s %s C%s %s %s C%s %s %s C%s %s %s Z" % (
        S(-w, -3), S(-w - 2, -h * 0.6), S(-w * 0.5, -h), S(2, -h),
        S(w * 0.55, -h), S(w + 2, -h * 0.7), S(w + 1, -h * 0.35),
        S(w + 1, -10), S(w * 0.8, -3), S(w * 0.4, -3),
        S(0, -2), S(-w * 0.5, -2), S(-w, -3)))
    out.append(path(body, BODY, stroke=None))
    out.append(path("M%s C%s %s %s C%s %s %s Z" % (S(-w, -3), S(-w - 2, -h * 0.6), S(-w * 0.5, -h), S(-8, -h + 2),
                                                   S(-18, -h * 0.5), S(-12, -6), S(-w * 0.5, -2)), SHADE, stroke=None))
    # bone belly
    out.append(path("M%s C%s %s %s C%s %s %s Z" % (S(-4, -3), S(2, -16), S(18, -18), S(w + 0.5, -14),
                                                   S(w, -5), S(w * 0.6, -3), S(-4, -3)), E["bone"], stroke=None))
    out.append(stroke_path("M%s C%s %s" % (S(-2, -28), S(6, -32), S(14, -31)), LIGHT, 2.4))
    # sickly spots and warts
    for x, y, r in ((-14, -22, 3.4), (-6, -29, 2.4), (-19, -12, 2.2), (6, -25, 1.8)):
        out.append(ellipse(x * sx, -3 + (y + 3) * sy, r * sx, r * sy, E["toxic"], width=1.6))
    out.append(path(body, "none", width=2.6))
    # mouth: a wide grin line, opening into a dark maw
    my = -3 + (-13 + 3) * sy
    if mouth > 0:
        out.append(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Z" % (
            4 * sx, my, 10 * sx, my - 2, 20 * sx, my - 3, (w + 1) * sx, my - 4,
            (w - 1) * sx, my + 6 * mouth, 14 * sx, my + 7 * mouth, 4 * sx, my), "#3a0d1a", width=2.3))
        if tongue <= 0:
            out.append(ellipse(16 * sx, my + 3.5 * mouth, 5 * sx, 2.2 * mouth, "#ff6f91", stroke=None))
    else:
        out.append(stroke_path("M%s %s C%s %s %s %s %s %s" % (4 * sx, my, 12 * sx, my + 2, 20 * sx, my, (w + 1) * sx,
                                                            my - 4), INK, 2.2))
    if tongue > 0:
        tx = (w + 1) * sx + 15 * tongue
        ty = my - 1
        out.append(line([((w - 2) * sx, my + 1), (tx, ty)], INK, 7.5))
        out.append(line([((w - 2) * sx, my + 1), (tx, ty)], "#ff6f91", 4))
        out.append(circle(tx, ty, 5.5, "#ff6f91", width=2.3))
        out.append(circle(tx - 1.5, ty - 1.8, 1.6, "#ffd0dc", stroke=None))
    # little front arm
    ax, ay = 13 * sx, -3
    if legs == "sit":
        top_ = (ax - 2, -3 + (-13 + 3) * sy)
        out.append(line([top_, (ax + 2, -4)], INK, 9))
        out.append(line([top_, (ax + 2, -4)], BODY, 4.2))
        out.append(path("M%s -1.2 L%s -4.5 C%s -6.5 %s -6.5 %s -4.5 L%s -1.2 Z" % (ax - 3, ax - 1, ax + 1, ax + 4,
                                                                              ax + 6, ax + 8), BODY, width=2))
    else:
        hx, hy = ax + 6 + 4 * arms, -3 + (-6 + 3) * sy + 4 * arms
        out.append(line([(ax - 2, -3 + (-12 + 3) * sy), (hx, hy)], INK, 8.5))
        out.append(line([(ax - 2, -3 + (-12 + 3) * sy), (hx, hy)], BODY, 4))
    # eyes on top, the far one a little behind
    ey = -3 + (-h + 1) * sy
    out.append(eye(2 * sx, ey - 1, 6.2, state=eyes))
    out.append(eye(15 * sx, ey + 1, 7.2, state=eyes))
    return "".join(out)


def build():
    sheet = Sheet("jumper", 128, 128, 8, anchor=(64, 120))
    sheet.scale = 1.2
    sheet.clip("idle", [toad(1 + 0.02 * k, 1 - 0.025 * k) for k in (0, 1, 2, 1)], 6, True)
    sheet.clip("crouch", [toad(1.1, 0.86, mouth=0.0), toad(1.18, 0.74, eyes="shut")], 12, False)
    sheet.clip("jump", [g(toad(0.86, 1.2, legs="out", mouth=0.4), transform="translate(0 -12)"),
                        g(toad(0.9, 1.12, legs="out", mouth=0.2), transform="translate(0 -12)")], 10, True)
    sheet.clip("fall", [g(toad(0.96, 1.06, legs="reach", arms=1), transform="translate(0 0)"),
                        g(toad(0.98, 1.04, legs="reach", arms=1.2), transform="translate(0 0)")], 10, True)
    splat = []
    for k, (sx, sy) in enumerate(((1.3, 0.66), (1.12, 0.86), (1.0, 1.0))):
        ring = ""
        if k < 2:
            ring = ('<ellipse cx="0" cy="-2" rx="%d" ry="%d" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
                    % (34 + 10 * k, 5 + k, E["toxicLight"], 3 - k, 0.7 - 0.3 * k))
        splat.append(toad(sx, sy, mouth=0.5 if k == 0 else 0.0, eyes="shut" if k == 0 else "open") + ring)
    sheet.clip("land", splat, 12, False)
    sheet.clip("attack", [toad(1.08, 0.92, mouth=0.6), toad(0.98, 1.02, mouth=1.0, tongue=0.6),
                          toad(0.96, 1.04, mouth=1.0, tongue=1.0), toad(1.0, 1.0, mouth=0.6, tongue=0.3)], 14, False)
    sheet.clip("hurt", [flash(g(toad(0.9, 1.1, legs="reach", mouth=1.0, eyes="hurt"), transform="rotate(-12 0 -20)"),
                              0.45),
                        g(toad(0.95, 1.05, legs="reach", mouth=0.6, eyes="hurt"), transform="rotate(-6 0 -20)")],
               10, False)
    sheet.clip("launch", [flash(g(toad(0.9, 1.1, legs="out", mouth=1.0, eyes="hurt"),
                                  transform="translate(-6 -22) rotate(-35 0 -20)"), 0.45),
                          g(toad(0.9, 1.1, legs="out", mouth=1.0, eyes="hurt"), transform="translate(-8 -18) rotate(-70 0 -20)"),
                          g(toad(0.9, 1.1, legs="reach", mouth=0.6, eyes="hurt"), transform="translate(-4 -8) rotate(-25 0 -20)")],
               12, False)
    dead = toad(1.35, 0.5, legs="sit", mouth=0.6, eyes="hurt")
    sheet.clip("death", [flash(toad(0.9, 1.12, legs="reach", mouth=1.0, eyes="hurt"), 0.45),
                         toad(1.2, 0.7, mouth=1.0, eyes="hurt"),
                         dead,
                         fade(dead, 0.4) + motes(((-14, -20, 3), (6, -30, 2.4), (18, -18, 2.8)), E["toxicLight"], 0.7),
                         ghost(fade(toad(1.45, 0.35, mouth=0.3, eyes="hurt"), 0.6), 0.45)], 10, False)
    sheet.frames = [g(f, transform="scale(1.2)") for f in sheet.frames]
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 8 SVG units above the cell bottom. About 1.0 units wide and "
                            "0.75 tall when sitting (collision box about 0.9 x 0.7); the boss jumper is the same art at "
                            "twice the size. launch is the heavy-hit tumble; land ends with the slap ring.")
    sheet.write()


if __name__ == "__main__":
    build()
