"""The ninja: a lean swordsman in violet with bone-white wraps, a sickly green headband and red eyes.
It chases, jumps over walls, crouches and then dashes at the hero in a straight line.

Frame coordinates: origin at the middle of the feet, x forward, y down (see rig.py)."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly
from foes import E, arc_slash, fade, flash, ghost, glow_eye, motes, speed_lines, streamers, stroke_path
from rig import figure, plain_hand, run_feet, swing_hands, tf

SUIT, SUIT_SHADE, SUIT_LIGHT = "#6b4bb0", "#48307f", "#9677d9"
GROUND = -6.0


def foot(ankle, angle, far):
    from svgkit import add, rot
    toe = add(ankle, rot((5.0, 0.0), angle))
    c = E["nightShade"] if far else E["night"]
    return line([ankle, toe], INK, 6.4 + 5) + line([ankle, toe], c, 6.4) + (
        "" if far else line([(ankle[0] - 0.5, ankle[1] - 1.5), (toe[0] - 0.5, toe[1] - 1.5)], E["nightLight"], 1.4))


def torso(ctx):
    base = "M-7 -21 C-9.5 -13 -10 -5 -9.5 3 L9.5 3 C9.5 -5 9.5 -13 7 -21 C3 -23 -3 -23 -7 -21 Z"
    out = [path(base, SUIT, stroke=None)]
    out.append(path("M-7 -21 C-9.5 -13 -10 -5 -9.5 3 L-3.5 3 C-4 -5 -4 -13 -2.5 -22.3 Z", SUIT_SHADE, stroke=None))
    out.append(line([(5.5, -17), (6.5, -10)], SUIT_LIGHT, 1.6))
    # crossed collar in bone
    out.append(line([(-4, -21.5), (4.5, -9)], E["bone"], 2.2))
    out.append(line([(5.5, -21.5), (2.5, -14)], E["boneShade"], 2))
    out.append(path(base, "none"))
    # the sash
    out.append(path("M-9.8 -7 L9.6 -7 L9.7 -1.5 L-9.8 -1.5 Z", E["toxic"], width=2.2))
    out.append(line([(-8.5, -5.8), (8.4, -5.8)], E["toxicLight"], 1.1))
    out.append(path("M-10 -5 L-17 -1 L-15 3 L-9.5 -2 Z", E["toxicShade"], width=2))
    return "".join(out)


def head(ctx):
    face = ctx["pose"].get("face", "open")
    out = []
    hood = "M-11 -8 C-14 -20 -7 -31 4 -31 C14 -31 18 -22 17 -13 C16.5 -6 12 -2 6 -2 L-7 -2 C-9.5 -3 -10.5 -5 -11 -8 Z"
    out.append(path(hood, SUIT, stroke=None))
    out.append(path("M-11 -8 C-14 -20 -7 -31 4 -31 C-4 -27 -7 -18 -4 -2 L-7 -2 C-9.5 -3 -10.5 -5 -11 -8 Z",
                    SUIT_SHADE, stroke=None))
    out.append(stroke_path("M0 -27.5 C6 -29.5 12 -27 14.5 -22", SUIT_LIGHT, 2))
    out.append(path(hood, "none"))
    # the eye slit, with the headband just above it
    out.append(path("M1 -17 C6 -18.5 13 -18.5 17.3 -17 L17.2 -10.5 C12 -9.5 6 -9.5 1 -10.8 Z", "#1a1128", width=2))
    out.append(path("M-12 -21 C-2 -24 10 -24 16.8 -21.5 L17.2 -17.5 C10 -19.5 -1 -19.5 -11.6 -16.5 Z",
                    E["toxic"], width=2.1))
    out.append(line([(0, -21.2), (12, -21.6)], E["toxicLight"], 1.1))
    if face == "open":
        out.append(glow_eye(7.5, -14, 2.3, slant=16, halo=1.7))
        out.append(glow_eye(13.8, -14, 2.1, slant=-10, halo=1.7))
    elif face == "focus":
        out.append(glow_eye(7.5, -13.6, 2.4, slant=20, halo=2.0, lid=0.32))
        out.append(glow_eye(13.8, -13.6, 2.2, slant=-14, halo=2.0, lid=0.32))
    elif face == "hurt":
        out.append(line([(5.5, -16), (9, -14), (5.5, -12)], E["eyeRed"], 1.5))
        out.append(line([(15.5, -16), (12, -14), (15.5, -12)], E["eyeRed"], 1.5))
    else:
        out.append(line([(5.5, -13.5), (9.5, -13)], E["eyeRed"], 1.4, opacity=0.6))
        out.append(line([(12, -13), (16, -13.5)], E["eyeRed"], 1.4, opacity=0.6))
    return "".join(out)


def back(ctx):
    from svgkit import add, rot
    lift, phase = ctx["pose"].get("tails", (0.5, 0.0))
    knot = add(ctx["neck"], rot((-11.0, -19.0), ctx["headAngle"]))
    return streamers(knot, lift, phase, E["toxic"], E["toxicShade"], lengths=(20, 14), width=3.6)


def katana(grip, angle, ctx):
    blade = poly([(5, -1.9), (33, -1.9), (38, 1.5), (33, 1.9), (5, 1.9)], E["blade"])
    edge = poly([(5, 0.6), (33, 0.6), (37, 1.3), (33, 1.9), (5, 1.9)], E["bladeShade"], stroke=None)
    shine = line([(8, -0.7), (30, -0.7)], "#ffffff", 1)
    outline = poly([(5, -1.9), (33, -1.9), (38, 1.5), (33, 1.9), (5, 1.9)], "none", width=2.2)
    handle = line([(-7, 0), (3, 0)], INK, 6) + line([(-7, 0), (3, 0)], E["violetDeep"], 3)
    wraps = "".join(line([(x, -1.3), (x + 1.5, 1.3)], E["bone"], 1) for x in (-5.5, -2.5, 0.5))
    guard = ellipse(4, 0, 1.8, 4.6, E["iron"], width=1.8)
    return g([handle, wraps, blade, edge, shine, outline, guard], transform=tf(grip, angle))


STYLE = dict(
    hip=(0.0, -29.0), thigh=13.0, shin=13.0, upper=10.0, fore=10.0, legW=7.0, armW=5.4,
    legColour=SUIT, legShade=SUIT_SHADE, legColourFar=SUIT_SHADE, shinColour=E["bone"], shinShade=E["boneShade"],
    shinColourFar=E["boneShade"],
    sleeve=SUIT, sleeveFar=SUIT_SHADE, foreColour=E["bone"], foreColourFar=E["boneShade"],
    shoulderFar=(-1.0, -17.0), shoulderNear=(2.0, -17.0), neck=(1.0, -22.0),
    foot=foot, torso=torso, head=head, back=back, weapon=katana, hand=plain_hand(E["night"], E["nightShade"], 3.4),
)


def pose(**kw):
    p = dict(hip=(0.0, -27.0), lean=8.0, feet={"back": (-9, GROUND, 0), "front": (9, GROUND, 0)},
             hands={"back": (-4, -33), "front": (12, -33)}, weapon=-35.0, tails=(0.45, 0.0))
    p.update(kw)
    return p


def idle():
    out = []
    for k, dy in enumerate((0.0, 0.7, 1.2, 0.7)):
        out.append(figure(pose(hip=(0, -27 + dy), hands={"back": (-5, -33 + dy), "front": (12, -33 + dy)},
                               tails=(0.4 + 0.06 * math.sin(k * 1.6), k * 1.57)), STYLE))
    return out


def run():
    out = []
    for i in range(8):
        feet, phi = run_feet(i, 8, stride=14)
        hip = (1.0, -28 + 1.6 * math.cos(2 * phi))
        hands = swing_hands(phi, (2.0, -45.0), 17)
        out.append(figure(dict(hip=hip, lean=16.0, feet=feet, hands=hands, weapon=160 + 8 * math.cos(phi),
                               tails=(0.9, i * 0.8), face="focus"), STYLE))
    return out


def prepare():
    return [figure(pose(hip=(-2, -20 + k), lean=24, feet={"back": (-15, GROUND, 15), "front": (9, GROUND, 0)},
                        hands={"back": (2, -30 + k), "front": (-8, -33 + k)}, weapon=178, face="focus",
                        tails=(0.6, k * 2.0)), STYLE) for k in range(2)]


def dash():
    out = []
    for k in range(4):
        lines_ = speed_lines(-54 + 4 * k, -26, (-52, -40, -28, -16)[: 4 - (k // 2)], opacity=0.6 - 0.1 * k)
        out.append(figure(pose(hip=(6, -22), lean=32, feet={"back": (-17, GROUND + 1, 50), "front": (21, GROUND, 0)},
                               hands={"back": (-12, -34), "front": (20, -33)}, weapon=-4 + 2 * (k % 2),
                               face="focus", tails=(1.0, k * 1.3), behind=[lines_]), STYLE))
    return out


def attack():
    frames = [
        pose(hip=(2, -26), lean=6, feet={"back": (-9, GROUND, 0), "front": (12, GROUND, 0)},
             hands={"back": (-6, -36), "front": (2, -58)}, weapon=-110, face="focus", tails=(0.6, 0)),
        pose(hip=(5, -25), lean=16, feet={"back": (-11, GROUND, 10), "front": (15, GROUND, 0)},
             hands={"back": (-9, -35), "front": (18, -40)}, weapon=5, face="focus", tails=(0.85, 1),
             behind=[arc_slash(6, -44, 48, 15, -120, 25)]),
        pose(hip=(5, -25), lean=18, feet={"back": (-11, GROUND, 10), "front": (15, GROUND, 0)},
             hands={"back": (-9, -35), "front": (20, -30)}, weapon=60, face="focus", tails=(0.8, 2),
             behind=[arc_slash(6, -44, 48, 9, -60, 62, 0.6)]),
        pose(hip=(3, -26), lean=10, feet={"back": (-10, GROUND, 5), "front": (12, GROUND, 0)},
             hands={"back": (-6, -34), "front": (14, -32)}, weapon=30, face="open", tails=(0.6, 3)),
    ]
    return [figure(p, STYLE) for p in frames]


def jump():
    return [figure(pose(hip=(0, -31), lean=6, feet={"front": (10, -20 + k, -35), "back": (-5, -4 + k, 60)},
                        hands={"front": (-6, -38 + k), "back": (6, -58 + k)}, weapon=165, tails=(0.0, k * 2.0)),
                   STYLE) for k in range(2)]


def fall():
    return [figure(pose(hip=(0, -30), lean=-2, feet={"front": (9, -9 - k, 18), "back": (-6, -3 + k, 45)},
                        hands={"front": (17, -48 - k * 2), "back": (-15, -50 + k * 2)}, weapon=-30,
                        tails=(-0.8, k * 2.4)), STYLE) for k in range(2)]


def hurt():
    p0 = pose(hip=(-3, -28), lean=-18, head=-10, feet={"back": (-12, GROUND, -10), "front": (6, -9, -15)},
              hands={"front": (14, -58), "back": (-14, -55)}, weapon=-75, face="hurt", tails=(0.9, 0))
    p1 = pose(hip=(-2, -28), lean=-10, head=-5, feet={"back": (-11, GROUND, -5), "front": (6, -6, -8)},
              hands={"front": (14, -50), "back": (-12, -49)}, weapon=-45, face="hurt", tails=(0.7, 1.5))
    return [flash(figure(p0, STYLE), 0.45), figure(p1, STYLE)]


def death():
    lying = pose(hip=(0, -29), lean=28, head=10, feet={"front": (9, -17, -30), "back": (2, -14, -10)},
                 hands={"front": (13, -38), "back": (8, -35)}, weapon=None, face="shut", tails=(0.2, 0.5),
                 rotate=-84, about=(0, 0), offset=(30, -14))
    dropped = katana((-12, -4), 180, {})
    smoke = motes(((-12, -30, 3.5), (2, -44, 2.6), (14, -34, 3), (-2, -58, 2)), E["wraithGlow"], 0.7)
    return [
        flash(figure(pose(hip=(-3, -28), lean=-22, head=-10, feet={"back": (-12, GROUND, -10), "front": (6, -9, -15)},
                          hands={"front": (15, -56), "back": (-16, -54)}, weapon=-60, face="hurt",
                          tails=(0.9, 0)), STYLE), 0.45),
        figure(pose(hip=(-2, -18), lean=16, head=12, feet={"back": (-17, -5, 70), "front": (9, GROUND, 0)},
                    hands={"front": (10, -14), "back": (-3, -16)}, weapon=12, face="shut", tails=(0.2, 1)), STYLE),
        dropped + figure(lying, STYLE),
        fade(dropped + figure(lying, STYLE), 0.4) + smoke,
        ghost(fade(dropped + figure(lying, STYLE), 0.6), 0.5) + ghost(smoke, 0.6),
    ]


def build():
    sheet = Sheet("ninja", 128, 128, 8, anchor=(64, 120))
    sheet.clip("idle", idle(), 6, True)
    sheet.clip("run", run(), 14, True)
    sheet.clip("jump", jump(), 8, True)
    sheet.clip("fall", fall(), 8, True)
    sheet.clip("prepare", prepare(), 10, True)
    sheet.clip("dash", dash(), 10, False)
    sheet.clip("attack", attack(), 14, False)
    sheet.clip("hurt", hurt(), 10, False)
    sheet.clip("death", death(), 8, False)
    sheet.frames = [g(f, transform="scale(1.06)") for f in sheet.frames]
    sheet.extra["notes"] = ("Faces right; feet on the pivot, 8 SVG units above the cell bottom. About 0.8 x 1.35 units "
                            "(collision box 0.6 x 1.25). prepare is the crouch before the dash; dash is the straight "
                            "lunge (its end is the moment to stop the dash); attack is a standing slash.")
    sheet.write()


if __name__ == "__main__":
    build()
