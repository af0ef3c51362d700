"""The two ranged foes: the thrower (a hooded skeleton goblin that lobs fizzing bombs) and the
swimmer (a violet fish-lurker with a glowing lure that pops water shots out of its pool).

Frame coordinates: the thrower's origin is the middle of its feet; the swimmer's is the middle
of the water line it sits in. x forward, y down."""

import math

from svgkit import INK, Sheet, add, circle, ellipse, g, line, path, poly, polar, rot, star
from foes import E, fade, flash, ghost, glow_eye, motes, spike, stroke_path
from rig import figure

GROUND = -4.0
CLOAK, CLOAK_SHADE, CLOAK_LIGHT = E["violetShade"], E["violetDeep"], E["violet"]


def bomb(c, r=7.0, spark=0, lit=True):
    """A round iron bomb with a fizzing sickly-green fuse."""
    x, y = c
    out = [circle(x, y, r, E["nightShade"], width=2.4)]
    out.append(circle(x + r * 0.25, y + r * 0.25, r * 0.6, "#1a1326", stroke=None))
    out.append(circle(x - r * 0.35, y - r * 0.35, r * 0.28, E["nightLight"], stroke=None))
    out.append(stroke_path("M%s %s A%s %s 0 0 0 %s %s" % (x + r * 0.78, y - r * 0.1, r * 0.8, r * 0.8, x - r * 0.1,
                                                        y + r * 0.78), E["violetLight"], max(1.4, r * 0.2)))
    out.append(circle(x, y, r, "none", width=2.4))
    out.append(poly([(x + r * 0.3, y - r * 0.95), (x + r * 0.75, y - r * 0.6), (x + r * 1.0, y - r * 1.05),
                     (x + r * 0.6, y - r * 1.4)], E["iron"], width=1.8))
    tip = (x + r * 1.1, y - r * 1.55)
    out.append(stroke_path("M%s %s Q%s %s %s %s" % (x + r * 0.8, y - r * 1.2, x + r * 0.9, y - r * 1.6, tip[0], tip[1]),
                           E["bone"], 1.6))
    if lit:
        s = (4.5, 6.0, 5.0, 6.5)[spark % 4]
        out.append(circle(tip[0], tip[1], s * 0.9, E["toxic"], stroke=None, opacity=0.35))
        out.append(poly(star(tip[0], tip[1], s, s * 0.3, points=4, rotate=-90 + spark * 20), E["toxicLight"], stroke=None))
        out.append(circle(tip[0], tip[1], 1.4, "#ffffff", stroke=None))
    return "".join(out)


# --- thrower ---------------------------------------------------------------------------------

def bone_foot(ankle, angle, far):
    toe = add(ankle, rot((6.0, 0.0), angle))
    c = E["boneShade"] if far else E["bone"]
    return line([ankle, toe], INK, 4 + 5) + line([ankle, toe], c, 4)


def bone_hand(p, far, ctx):
    c = E["boneShade"] if far else E["bone"]
    out = circle(p[0], p[1], 3.0, c, width=2)
    return out


def thrower_torso(ctx):
    sway = ctx["pose"].get("sway", 0.0)
    cloak = ("M-9 -22 C-12 -14 -13 -4 -15 4 L-11 1 L-8 5 L-4 1 L0 5 L4 1 L8 5 L11 0 C10 -8 10 -15 7 -22 "
             "C3 -24.5 -5 -24.5 -9 -22 Z")
    out = [path(cloak, CLOAK, stroke=None)]
    out.append(path("M-9 -22 C-12 -14 -13 -4 -15 4 L-11 1 L-8 5 L-4 1 L-3 -22.5 Z", CLOAK_SHADE, stroke=None))
    out.append(line([(5, -18), (6.5, -8)], CLOAK_LIGHT, 1.6))
    out.append(path(cloak, "none"))
    # ribs showing through a tear, a rope belt with a spare bomb
    for y in (-17, -13.5, -10):
        out.append(stroke_path("M-2 %s Q2 %s 6 %s" % (y, y - 1.5, y), E["bone"], 1.6))
    out.append(line([(-12, -5), (10, -6)], INK, 4.2))
    out.append(line([(-12, -5), (10, -6)], E["rust"], 2))
    out.append(bomb((-10 + sway, 0), 4.5, lit=False))
    return "".join(out)


def skull(ctx):
    face = ctx["pose"].get("face", "open")
    out = []
    hood = "M-13 -4 C-17 -16 -10 -30 3 -30 C13 -30 18 -22 17 -13 L16 -4 Z"
    out.append(path("M-12 -20 C-20 -22 -26 -16 -29 -10 C-23 -13 -18 -12 -12 -8 Z", CLOAK_SHADE))
    out.append(path(hood, CLOAK, stroke=None))
    out.append(path("M-13 -4 C-17 -16 -10 -30 3 -30 C-5 -26 -8 -16 -6 -4 Z", CLOAK_SHADE, stroke=None))
    out.append(stroke_path("M0 -26.5 C6 -28 11 -26 14 -21", CLOAK_LIGHT, 2))
    out.append(path(hood, "none"))
    # the skull inside the hood
    sk = "M-2 -12 C-2 -20 3 -24 9 -24 C15 -24 18.5 -19 18.5 -13 C18.5 -8 16 -6 15 -3 L4 -3 C1 -5 -2 -8 -2 -12 Z"
    out.append(path(sk, E["bone"], width=2.2))
    out.append(path("M-2 -12 C-2 -8 1 -5 4 -3 L6 -3 C3 -6 1.5 -9 1.6 -13 Z", E["boneShade"], stroke=None))
    out.append(path("M5 -3 L5 1 L15 1 L15 -3 Z", E["boneShade"], width=1.8))
    for x in (7.5, 10, 12.5):
        out.append(line([(x, -3), (x, 1)], INK, 1))
    out.append(poly([(13, -9), (14.5, -6), (12, -6)], INK, stroke=None))
    if face == "hurt":
        out.append(line([(6, -16), (10, -12)], INK, 1.8))
        out.append(line([(10, -16), (6, -12)], INK, 1.8))
        out.append(line([(13, -16), (17, -12)], INK, 1.8))
        out.append(line([(17, -16), (13, -12)], INK, 1.8))
    else:
        out.append(ellipse(8, -13.5, 3.2, 3.4, "#1a1128", stroke=None))
        out.append(ellipse(15, -13.5, 2.6, 3.2, "#1a1128", stroke=None))
        if face != "shut":
            out.append(glow_eye(8.3, -13.5, 1.8, "eyeViolet", halo=2.0))
            out.append(glow_eye(15, -13.5, 1.5, "eyeViolet", halo=2.0))
    return "".join(out)


def held_bomb(grip, angle, ctx):
    return bomb(add(grip, (1.5, -3.5)), 7.0, ctx["pose"].get("spark", 0))


THROWER = dict(
    hip=(0.0, -24.0), thigh=10.5, shin=10.5, upper=9.5, fore=9.5, legW=4.0, armW=4.0,
    legColour=E["bone"], legShade=E["boneShade"], legColourFar=E["boneShade"], shinColour=E["bone"],
    shinShade=E["boneShade"], shinColourFar=E["boneShade"],
    sleeve=CLOAK, sleeveFar=CLOAK_SHADE, foreColour=E["bone"], foreColourFar=E["boneShade"],
    shoulderFar=(-2.0, -18.0), shoulderNear=(1.0, -18.0), neck=(1.0, -22.0),
    foot=bone_foot, torso=thrower_torso, head=skull, hand=bone_hand, weapon=held_bomb,
)


def tpose(**kw):
    p = dict(hip=(0.0, -23.0), lean=10.0, feet={"back": (-8, GROUND, 0), "front": (8, GROUND, 0)},
             hands={"back": (-6, -26), "front": (11, -28)}, weapon=0.0)
    p.update(kw)
    return p


def thrower_sheet():
    sheet = Sheet("thrower", 128, 128, 8, anchor=(60, 122))
    idle = []
    for k in range(4):
        b = (0, 0.7, 1.2, 0.7)[k]
        idle.append(figure(tpose(hip=(0, -23 + b), hands={"back": (-6, -26 + b), "front": (11, -28 + b)},
                                 spark=k, sway=b), THROWER))
    sheet.clip("idle", idle, 8, True)
    throw = [
        tpose(lean=-6, hands={"front": (-9, -40), "back": (10, -30)}, feet={"back": (-11, GROUND, 0),
              "front": (9, GROUND, 0)}, spark=0, frontBend=-1),
        tpose(lean=-14, hip=(-2, -23), hands={"front": (-14, -46), "back": (12, -34)},
              feet={"back": (-12, GROUND, 0), "front": (10, GROUND, 0)}, spark=1, frontBend=-1),
        tpose(lean=18, hip=(2, -22), hands={"front": (14, -46), "back": (-9, -26)},
              feet={"back": (-11, GROUND, 10), "front": (12, GROUND, 0)}, spark=2, weapon=None),
        tpose(lean=22, hip=(3, -22), hands={"front": (19, -26), "back": (-9, -24)},
              feet={"back": (-11, GROUND, 10), "front": (12, GROUND, 0)}, weapon=None),
        tpose(lean=12, hands={"front": (12, -27), "back": (-6, -25)}, weapon=None),
    ]
    # the bomb leaving the hand, with a fizzing trail
    trail = (line([(4, -50), (16, -54), (28, -54)], E["toxicLight"], 2.2, opacity=0.6) +
             bomb((34, -52), 7.0, 2))
    throw[2]["front"] = [trail]
    sheet.clip("throw", [figure(p, THROWER) for p in throw], 12, False)
    h0 = tpose(lean=-18, head=-10, face="hurt", hands={"front": (14, -44), "back": (-12, -40)},
               feet={"back": (-10, GROUND, -10), "front": (6, -7, -15)}, weapon=None)
    h1 = tpose(lean=-8, head=-4, face="hurt", hands={"front": (12, -36), "back": (-10, -34)}, weapon=None)
    sheet.clip("hurt", [flash(figure(h0, THROWER), 0.45), figure(h1, THROWER)], 10, False)
    # death: the bones come apart into a heap under the empty cloak
    heap = bones_heap()
    sheet.clip("death", [flash(figure(h0, THROWER), 0.45),
                         figure(tpose(hip=(-2, -15), lean=20, head=16, face="shut", weapon=None,
                                      feet={"back": (-14, -6, 40), "front": (8, GROUND, 0)},
                                      hands={"front": (10, -8), "back": (-2, -8)}), THROWER),
                         heap, fade(heap, 0.35), ghost(fade(heap, 0.6), 0.5)], 8, False)
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 6 SVG units above the cell bottom and 60 from its left. "
                            "About 0.7 x 1.15 units (collision box about 0.6 x 1.1). In throw, the bomb leaves the "
                            "hand on frame 2 (the third); release the projectile there, about (0.55, 0.8) units from "
                            "the pivot.")
    sheet.write()


def bones_heap():
    out = [path("M-22 -1.2 C-20 -12 -8 -16 0 -15 C10 -14 18 -8 20 -1.2 Z", CLOAK, stroke=None),
           path("M-22 -1.2 C-20 -12 -8 -16 0 -15 C-6 -11 -8 -6 -6 -1.2 Z", CLOAK_SHADE, stroke=None),
           path("M-22 -1.2 C-20 -12 -8 -16 0 -15 C10 -14 18 -8 20 -1.2 Z", "none")]
    for (x0, y0, x1, y1) in ((-14, -4, 2, -9), (6, -3, 18, -6), (-6, -2, 8, -2)):
        out.append(line([(x0, y0), (x1, y1)], INK, 6.4))
        out.append(line([(x0, y0), (x1, y1)], E["bone"], 2.6))
        for x, y in ((x0, y0), (x1, y1)):
            out.append(circle(x, y, 2.4, E["bone"], width=1.6))
    sk = "M6 -14 C6 -20 10 -23 15 -23 C20 -23 23 -19 23 -14 C23 -10 21 -8 19 -7 L10 -7 C7.5 -9 6 -11 6 -14 Z"
    out.append(g([path(sk, E["bone"], width=2.2), ellipse(12, -15, 2.6, 2.8, "#1a1128", stroke=None),
                  ellipse(18, -15, 2.2, 2.6, "#1a1128", stroke=None)], transform="rotate(25 15 -8)"))
    return "".join(out)


# --- swimmer ---------------------------------------------------------------------------------

def ripple(w, phase, opacity=0.9):
    """The water line around the swimmer: a light wavy band with a darker rim under it."""
    pts_ = []
    for i in range(13):
        x = -w + 2 * w * i / 12
        pts_.append((x, 1.5 * math.sin(phase + i * 1.1)))
    d = "M" + " L".join("%s %s" % (round(x, 1), round(y, 1)) for x, y in pts_)
    return (stroke_path(d, INK, 7, opacity) + stroke_path(d, E["waterShade"], 4.2, opacity) +
            stroke_path("M%s 0 L%s 0" % (-w * 0.6, w * 0.6), E["waterLight"], 1.6, opacity))


def fish(rise=0.0, puff=0.0, mouth=0.0, eye="open", tilt=0.0, lure=0):
    """The lurker's head and shoulders above the water line. rise lifts it, puff swells the cheeks."""
    out = []
    R = 22 + 5 * puff
    cy = -14 - rise
    # tail fin flicking behind, half under water
    out.append(path("M-%s %s L-%s %s L-%s %s Z" % (R - 2, cy + 6, R + 14, cy - 6 + 3 * math.sin(lure),
                                                     R + 12, cy + 14), E["violetShade"], width=2.3))
    # dorsal fin with bone spines
    fin = [(-10, cy - R + 4), (-4, cy - R - 12), (4, cy - R - 8), (10, cy - R - 1)]
    out.append(poly(fin + [(0, cy - R + 2)], E["bone"], width=2.2))
    for x0, y0 in fin[1:3]:
        out.append(line([(x0, y0 + 2), (x0 + 1, cy - R + 4)], E["boneShade"], 1.4))
    out.append(circle(0, cy, R, E["violet"], stroke=None))
    out.append(path("M%s %s A%s %s 0 0 0 %s %s Z" % (-R, cy, R, R, R * 0.2, cy + R * 0.98), E["violetShade"],
                    stroke=None))
    out.append(stroke_path("M%s %s A%s %s 0 0 1 %s %s" % (-R * 0.45, cy - R * 0.72, R * 0.8, R * 0.8, R * 0.55,
                                                        cy - R * 0.62), E["violetLight"], 2.6))
    # pale belly and spots
    out.append(path("M%s %s C%s %s %s %s %s %s Z" % (R * 0.1, cy + R, R * 0.6, cy + R * 0.6, R * 0.98, cy + R * 0.1,
                                                     R, cy + R * 0.3), E["bone"], stroke=None))
    for x, y, r in ((-12, -6, 2.6), (-6, -14, 1.8), (-15, 4, 1.8)):
        out.append(circle(x, cy + y, r, E["violetLight"], stroke=None))
    out.append(circle(0, cy, R, "none", width=2.6))
    # mouth with needle teeth
    mx, my = R * 0.72, cy + R * 0.35
    if mouth > 0:
        out.append(ellipse(mx, my, 5 + 2 * mouth, 3 + 4 * mouth, "#2a0f22", width=2.2))
        for k in range(3):
            x = mx - 4 + 4 * k
            out.append(poly([(x - 1.2, my - 2 - 3 * mouth), (x + 1.2, my - 2 - 3 * mouth), (x, my - 3 * mouth + 1.5)],
                            E["bone"], stroke=None))
    else:
        out.append(stroke_path("M%s %s Q%s %s %s %s" % (mx - 8, my - 1, mx - 2, my + 3, mx + 6, my - 3), INK, 2))
        out.append(poly([(mx - 3, my + 0.8), (mx - 1.5, my + 0.8), (mx - 2.2, my + 3.4)], E["bone"], stroke=None))
        out.append(poly([(mx + 1, my + 0.3), (mx + 2.5, my - 0.2), (mx + 1.9, my + 2.6)], E["bone"], stroke=None))
    # the big red eye
    ex, ey = R * 0.4, cy - R * 0.22
    if eye == "open":
        out.append(circle(ex, ey, 6, E["bone"], width=2.2))
        out.append(glow_eye(ex + 1.2, ey, 3.2, slant=20, halo=1.5))
        out.append(path("M%s %s L%s %s L%s %s Z" % (ex - 7, ey - 7, ex + 7, ey - 4, ex + 6, ey - 8),
                        E["violetShade"], width=2))
    elif eye == "hurt":
        out.append(circle(ex, ey, 6, E["bone"], width=2.2))
        out.append(line([(ex - 3, ey - 3), (ex + 3, ey + 3)], INK, 1.8))
        out.append(line([(ex + 3, ey - 3), (ex - 3, ey + 3)], INK, 1.8))
    else:
        out.append(stroke_path("M%s %s Q%s %s %s %s" % (ex - 5, ey, ex, ey + 4, ex + 5, ey), INK, 2))
    # the lure on its stalk, glowing sickly green (gone once dead)
    if lure < 0:
        body = "".join(out)
        return g(body, transform="rotate(%s 0 %s)" % (tilt, cy)) if tilt else body
    base = (R * 0.15, cy - R + 1)
    tip = add(base, rot((16, -10), lure * 6 - 8))
    out.append(stroke_path("M%s %s Q%s %s %s %s" % (base[0], base[1], base[0] + 4, base[1] - 14, tip[0], tip[1]),
                           INK, 4.4))
    out.append(stroke_path("M%s %s Q%s %s %s %s" % (base[0], base[1], base[0] + 4, base[1] - 14, tip[0], tip[1]),
                           E["violetShade"], 1.8))
    glow = (7, 8, 9, 8)[lure % 4]
    out.append(circle(tip[0], tip[1], glow, E["toxic"], stroke=None, opacity=0.3))
    out.append(circle(tip[0], tip[1], 3.8, E["toxicLight"], width=2))
    out.append(circle(tip[0] - 1, tip[1] - 1, 1.2, "#ffffff", stroke=None))
    body = "".join(out)
    if tilt:
        body = g(body, transform="rotate(%s 0 %s)" % (tilt, cy))
    return body


def under_water(w=40):
    """Hides what is below the water line: a band of the pool's colour."""
    return path("M%s 0 L%s 0 L%s 22 C%s 28 %s 28 %s 22 Z" % (-w, w, w - 6, w * 0.4, -w * 0.4, -w + 6),
                E["waterShade"], stroke=None, opacity=0.85)


def swimmer_frame(phase, **kw):
    return fish(**kw) + under_water() + ripple(40, phase)


def swimmer_sheet():
    sheet = Sheet("swimmer", 128, 128, 8, anchor=(64, 96))
    sheet.clip("swim", [swimmer_frame(k * 1.57, rise=(0, 1.5, 2.5, 1.5)[k], lure=k) for k in range(4)], 6, True)
    shot = [swimmer_frame(0.0, rise=1, puff=0.25, lure=0),
            swimmer_frame(1.0, rise=3, puff=0.5, lure=1, tilt=-8),
            swimmer_frame(2.0, rise=5, puff=0.1, mouth=1.0, lure=2, tilt=-14),
            swimmer_frame(3.0, rise=3, puff=0.0, mouth=0.4, lure=3, tilt=-6)]
    sheet.clip("shoot", shot, 10, False)
    sheet.clip("hurt", [flash(swimmer_frame(0.5, rise=-2, mouth=0.6, eye="hurt", tilt=14), 0.45),
                        swimmer_frame(1.5, rise=-1, mouth=0.3, eye="hurt", tilt=8)], 10, False)
    sheet.clip("death", [flash(swimmer_frame(0.5, rise=0, mouth=0.8, eye="hurt", tilt=30), 0.45),
                         swimmer_frame(1.5, rise=-8, mouth=0.5, eye="hurt", tilt=100, lure=-1),
                         fade(fish(rise=-6, eye="hurt", tilt=180, lure=-1), 0.35) + under_water() + ripple(40, 2.5),
                         ghost(fade(fish(rise=-9, eye="hurt", tilt=180, lure=-1), 0.6), 0.5) + under_water() +
                         ripple(40, 3.5, 0.7)], 8, False)
    sheet.extra["notes"] = ("The pivot is the middle of the water line the swimmer sits in (32 SVG units above the cell "
                            "bottom); what lies below it is drawn as a band of pool water. Faces right; the game "
                            "flips it to face the hero. About 0.75 units wide above the water. In shoot the shot "
                            "leaves the mouth on frame 2 (the third), about (0.35, 0.35) units from the pivot.")
    sheet.write()


def build():
    thrower_sheet()
    swimmer_sheet()


if __name__ == "__main__":
    build()
