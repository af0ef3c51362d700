"""The brawler: a hunched, sickly green brute with huge iron-banded fists, a bone pauldron and
red eyes under a heavy brow. It patrols, winds up, punches with a lunge and stands to recover.

Frame coordinates: origin at the middle of the feet, x forward, y down (see rig.py)."""

import math

from svgkit import INK, Sheet, add, circle, ellipse, g, line, path, poly, polar, rot
from foes import E, fade, flash, ghost, glow_eye, motes, spike, stroke_path
from rig import figure

SKIN, SKIN_SHADE, SKIN_LIGHT = E["toxic"], E["toxicShade"], E["toxicLight"]
PANTS, PANTS_SHADE = E["plum"], E["plumShade"]
GROUND = -7.0


def foot(ankle, angle, far):
    toe = add(ankle, rot((8.0, 0.0), angle))
    c = E["nightShade"] if far else E["night"]
    out = line([ankle, toe], INK, 10 + 5) + line([ankle, toe], c, 10)
    if not far:
        out += line([(toe[0] - 1, toe[1] - 1), (toe[0] + 1, toe[1] + 1)], E["ironLight"], 3)
    return out


def fist(p, far, ctx):
    r = 10.5 * ctx["pose"].get("fistScale", 1.0)
    out = [circle(p[0], p[1], r, SKIN_SHADE if far else SKIN, width=2.6)]
    if not far:
        out.append(circle(p[0] + r * 0.25, p[1] + r * 0.25, r * 0.55, SKIN_SHADE, stroke=None))
        out.append(circle(p[0] - r * 0.35, p[1] - r * 0.4, r * 0.28, SKIN_LIGHT, stroke=None))
        a = ctx["pose"].get("knuckles", 0.0)
        for k in (-1, 0, 1):
            q0, q1 = polar(p[0], p[1], r * 0.45, a + k * 28), polar(p[0], p[1], r * 0.95, a + k * 28)
            out.append(line([q0, q1], INK, 1.5))
    out.append(circle(p[0], p[1], r, "none", width=2.6))
    return "".join(out)


def torso(ctx):
    """A top-heavy trunk in a violet leather jerkin, green chest showing at the collar."""
    breathe = ctx["pose"].get("breathe", 0.0)
    top = -52 - breathe
    body = ("M-13 4 C-17 -6 -25 -22 -23 -36 C-21 %s -6 %s 8 %s C21 %s 27 -40 25 -28 C23 -16 17 -4 13 4 Z"
            % (top + 6, top, top + 1, top + 4))
    out = [path(body, E["violetShade"], stroke=None)]
    out.append(path("M-13 4 C-17 -6 -25 -22 -23 -36 C-21 %s -14 %s -8 %s C-12 -30 -10 -12 -4 4 Z"
                    % (top + 6, top + 2, top + 1), E["violetDeep"], stroke=None))
    # bare chest at the open collar
    out.append(path("M0 %s C8 %s 18 %s 22 -38 C20 -30 14 -24 6 -22 C2 -28 0 -36 0 %s Z"
                    % (top + 2, top, top + 4, top + 2), SKIN, width=2))
    out.append(path("M6 -22 C14 -24 20 -30 22 -38 C22 -33 18 -27 12 -24 Z", SKIN_SHADE, stroke=None))
    out.append(stroke_path("M6 %s C12 %s 18 %s 20 -42" % (top + 5, top + 3, top + 6), SKIN_LIGHT, 2))
    out.append(stroke_path("M-18 -38 C-14 -44 -8 -47 -2 -47", E["violetLight"], 2.2))
    for y in (-30, -18):
        out.append(line([(-16, y), (-8, y + 1)], E["violetDeep"], 1.8))
    out.append(path(body, "none"))
    # belt with a bone buckle and a ragged loincloth
    out.append(path("M-15 -3 L15 -3 L15.5 5 L-16 5 Z", E["night"], width=2.4))
    out.append(line([(-13, -1.5), (13, -1.5)], E["nightLight"], 1.2))
    out.append(path("M3 -5 C3 -8 10 -8 10 -5 L10 2 C10 5 3 5 3 2 Z", E["bone"], width=2))
    out.append(circle(5.2, -2, 1, INK, stroke=None) + circle(7.8, -2, 1, INK, stroke=None))
    out.append(path("M-2 5 L12 5 L11 16 L8 13 L5 17 L2 13 Z", E["violetDeep"], width=2.2))
    return "".join(out)


def head(ctx):
    face = ctx["pose"].get("face", "open")
    jaw = ctx["pose"].get("jaw", 0.0)
    out = []
    # pointed ear and a dark top-knot behind
    out.append(path("M-4 -12 L-13 -17 L-6 -6 Z", SKIN_SHADE, width=2.2))
    out.append(path("M-2 -20 C-6 -28 0 -33 5 -30 C4 -27 3 -24 3 -21 Z", E["night"], width=2.2))
    skull = "M-6 -5 C-8 -15 -2 -23 7 -23 C15 -23 19 -16 19 -9 C19 -4 17 -1 14 0 L-2 0 C-4 -1 -5.5 -2.5 -6 -5 Z"
    out.append(path(skull, SKIN, stroke=None))
    out.append(path("M-6 -5 C-8 -15 -2 -23 7 -23 C0 -20 -2 -10 1 0 L-2 0 C-4 -1 -5.5 -2.5 -6 -5 Z", SKIN_SHADE,
                    stroke=None))
    out.append(path(skull, "none"))
    # jaw with an underbite and tusks
    jd = "M2 -3 C2 %s 8 %s 13 %s C18 %s 20 -3 19 -6 Z" % (4 + jaw, 7 + jaw, 7 + jaw, 6 + jaw)
    out.append(path(jd, SKIN_SHADE, width=2.4))
    out.append(spike((8.5, -1 + jaw * 0.6), (11, -1 + jaw * 0.6), (9.5, -7 + jaw * 0.6), width=1.7))
    out.append(spike((15, -2 + jaw * 0.6), (17.5, -2 + jaw * 0.6), (16.8, -8 + jaw * 0.6), width=1.7))
    if jaw > 1.5:
        out.append(path("M6 -3 C9 -1 15 -1 18 -3 L18 %s C14 %s 9 %s 6 -3 Z" % (-3 + jaw, -1 + jaw, -1 + jaw),
                        "#3a1020", stroke=None))
    # heavy brow and eyes
    if face == "hurt":
        out.append(line([(8, -15), (11, -12.5), (8, -10)], INK, 1.6))
        out.append(line([(17.5, -15), (14.5, -12.5), (17.5, -10)], INK, 1.6))
    elif face == "shut":
        out.append(line([(8, -12), (11.5, -11.5)], INK, 1.6))
        out.append(line([(14, -11.5), (17.5, -12)], INK, 1.6))
    else:
        r = 2.6 if face == "fierce" else 2.2
        out.append(glow_eye(9.5, -12.5, r, slant=22))
        out.append(glow_eye(16, -12.5, r * 0.9, slant=-18))
    out.append(path("M4 -17 C8 -19.5 15 -19.5 19.5 -16.5 L19 -14 C15 -15 12 -14.5 11 -13 C9 -15 6 -15 4 -14.5 Z",
                    SKIN_SHADE, width=2))
    return "".join(out)


def pauldron(ctx):
    """A bone shoulder guard with two spikes, over the near shoulder."""
    sh = ctx["T"]((-1.0, -45.0))
    a = ctx["lean"]
    plate = [rot(p, a) for p in ((-9, 2), (-8, -6), (0, -10), (9, -7), (11, 2), (4, 5))]
    plate = [add(sh, p) for p in plate]
    out = [poly(plate, E["bone"])]
    out.append(poly([plate[3], plate[4], plate[5], add(sh, rot((2, 0), a))], E["boneShade"], stroke=None))
    out.append(poly(plate, "none"))
    for base_x, h in ((-3, 9), (5, 8)):
        b0, b1 = add(sh, rot((base_x - 2.5, -7.5), a)), add(sh, rot((base_x + 2.5, -8.5), a))
        tip = add(sh, rot((base_x + 1, -8 - h), a))
        out.append(spike(b0, b1, tip))
    return "".join(out)


def bands(ctx):
    """Iron bands on the near forearm, drawn over the arm just above the fist."""
    elbow, wrist = ctx["elbow"], ctx["nearWrist"]
    out = []
    for t in (0.55, 0.78):
        p = (elbow[0] + (wrist[0] - elbow[0]) * t, elbow[1] + (wrist[1] - elbow[1]) * t)
        dx, dy = wrist[0] - elbow[0], wrist[1] - elbow[1]
        d = math.hypot(dx, dy) or 1
        nx, ny = -dy / d * 6.5, dx / d * 6.5
        out.append(line([(p[0] - nx, p[1] - ny), (p[0] + nx, p[1] + ny)], INK, 5.5, cap="butt"))
        out.append(line([(p[0] - nx * 0.8, p[1] - ny * 0.8), (p[0] + nx * 0.8, p[1] + ny * 0.8)], E["iron"], 2.6,
                        cap="butt"))
    return "".join(out)


def top(ctx):
    return bands(ctx) + pauldron(ctx)


STYLE = dict(
    hip=(0.0, -34.0), thigh=14.0, shin=13.0, upper=19.0, fore=18.0, legW=12.0, shinW=11.0, armW=11.5, foreW=13.0,
    legColour=PANTS, legShade=PANTS_SHADE, legColourFar=PANTS_SHADE, shinColour=PANTS, shinShade=PANTS_SHADE,
    shinColourFar=PANTS_SHADE,
    sleeve=SKIN, sleeveFar=SKIN_SHADE, foreColour=SKIN, foreColourFar=SKIN_SHADE,
    shoulderFar=(-11.0, -40.0), shoulderNear=(2.0, -41.0), neck=(12.0, -37.0), headFollow=0.3,
    foot=foot, torso=torso, head=head, hand=fist, top=top,
)


def pose(**kw):
    p = dict(hip=(0.0, -33.0), lean=12.0, feet={"back": (-12, GROUND, 0), "front": (12, GROUND, 0)},
             hands={"back": (-14, -16), "front": (24, -18)}, face="open")
    p.update(kw)
    return p


def draw(p):
    p = dict(p)
    p.setdefault("front", [])
    return figure(p, STYLE)


def idle():
    out = []
    for k in range(4):
        b = (0, 0.8, 1.4, 0.8)[k]
        out.append(draw(pose(hip=(0, -33 + b), breathe=1 - b * 0.5, hands={"back": (-14, -16 + b), "front": (24, -18 + b)})))
    return out


def walk():
    out = []
    for i in range(6):
        phi = 2 * math.pi * i / 6
        c, s = math.cos(phi), math.sin(phi)
        front = (2 + 12 * c, GROUND - max(0.0, -s) * 7, 0)
        back = (2 - 12 * c, GROUND - max(0.0, s) * 7, 0)
        bob = 1.6 * abs(math.cos(phi))
        out.append(draw(pose(hip=(2, -33 + bob), lean=12, feet={"front": front, "back": back},
                             hands={"front": (22 - 9 * c, -18 + bob), "back": (-12 + 9 * c, -16 + bob)})))
    return out


def wind_up():
    out = []
    for k in range(3):
        t = (0.4, 0.8, 1.0)[k]
        out.append(draw(pose(hip=(-3 * t, -32 + 2 * t), lean=12 - 20 * t, face="fierce", jaw=2.5 * t,
                             feet={"back": (-16, GROUND, 0), "front": (14, GROUND, 0)},
                             hands={"front": (-16 - 12 * t, -46 - 10 * t), "back": (24, -38)},
                             frontBend=-1, knuckles=200)))
    return out


def punch():
    out = []
    reach_x = (60, 68, 66, 56)
    for k in range(4):
        extra = []
        if k in (1, 2):
            cx, cy = reach_x[k] + 2, -55
            for a in range(-60, 61, 30):
                p0, p1 = polar(cx, cy, 13 + 2 * k, a), polar(cx, cy, 18 + 2 * k, a)
                extra.append(line([p0, p1], E["toxicLight"] if k == 1 else "#ffffff", 2.6 - 0.6 * (k - 1)))
        lines_ = "".join(line([(-56 + 5 * (j % 2), y), (-30 - 4 * (j % 3), y)], "#ffffff", 2.2, opacity=0.5)
                         for j, y in enumerate((-70, -56, -42, -28)[: 4 - k]))
        out.append(draw(pose(hip=(12, -30), lean=26 - 4 * k, face="fierce", jaw=3 - k * 0.6,
                             feet={"back": (-14, GROUND, 30), "front": (30, GROUND, 0)},
                             hands={"front": (reach_x[k], -54), "back": (-14, -30)}, knuckles=0,
                             fistScale=1.1 if k in (1, 2) else 1.0, behind=[lines_], front=extra)))
    return out


def recover():
    out = []
    for k in range(3):
        b = (0, 1.5, 0.8)[k]
        out.append(draw(pose(hip=(4, -32 + b), lean=28, head=-8, jaw=2.2 - b * 0.6, breathe=-b,
                             feet={"back": (-12, GROUND, 10), "front": (18, GROUND, 0)},
                             hands={"front": (22, -12 + b), "back": (-4, -14 + b)})))
    return out


def hurt(heavy=False):
    lean0 = -26 if heavy else -16
    p0 = pose(hip=(-5, -34), lean=lean0, head=-12, face="hurt", jaw=2.5,
              feet={"back": (-16, GROUND, -10), "front": (8, -12 if heavy else -8, -15)},
              hands={"front": (22, -62), "back": (-20, -56)})
    p1 = pose(hip=(-3, -34), lean=lean0 * 0.5, head=-6, face="hurt", jaw=1.5,
              feet={"back": (-14, GROUND, -5), "front": (9, -4, -8)},
              hands={"front": (20, -40), "back": (-16, -40)})
    frames = [flash(draw(p0), 0.45), draw(p1)]
    if heavy:
        frames.insert(1, draw(dict(p0, hip=(-6, -33), lean=lean0 + 6)))
    return frames


def death():
    kneel = pose(hip=(-2, -22), lean=30, head=16, face="shut", jaw=2,
                 feet={"back": (-20, -9, 55), "front": (12, GROUND, 0)},
                 hands={"front": (18, -4), "back": (4, -6)})
    flat = pose(hip=(0, -35), lean=20, head=10, face="shut", jaw=1.5,
                feet={"back": (-10, GROUND, 0), "front": (10, GROUND, 0)},
                hands={"front": (22, -26), "back": (-12, -22)}, rotate=80, about=(0, 0), offset=(-30, -30))
    return [
        flash(draw(pose(hip=(-4, -34), lean=-24, head=-12, face="hurt", jaw=3,
                        feet={"back": (-16, GROUND, -10), "front": (8, -10, -15)},
                        hands={"front": (22, -60), "back": (-20, -54)})), 0.45),
        draw(kneel),
        draw(flat),
        fade(draw(flat), 0.4) + motes(((-20, -30, 3.5), (0, -40, 2.8), (18, -28, 3)), E["toxicLight"], 0.6),
        ghost(fade(draw(flat), 0.6), 0.5),
    ]


def build():
    sheet = Sheet("brawler", 192, 160, 6, anchor=(80, 152))
    scale = 1.12
    sheet.clip("idle", idle(), 5, True)
    sheet.clip("walk", walk(), 8, True)
    sheet.clip("windUp", wind_up(), 12, False)
    sheet.clip("punch", punch(), 10, False)
    sheet.clip("recover", recover(), 5, True)
    sheet.clip("hurt", hurt(), 10, False)
    sheet.clip("hurtHeavy", hurt(heavy=True), 10, False)
    sheet.clip("death", death(), 7, False)
    sheet.frames = [g(f, transform="scale(%s)" % scale) for f in sheet.frames]
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 8 SVG units above the cell bottom and 80 from its left "
                            "(more room in front for the punch). About 1.2 units wide and 1.6 tall (collision box "
                            "about 1.0 x 1.5). punch reaches 0.9 units in front of the pivot; hurt is the light "
                            "strike, hurtHeavy the launch strike and contact hits.")
    sheet.write()


if __name__ == "__main__":
    build()
