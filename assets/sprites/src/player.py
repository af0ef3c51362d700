"""The player sheet: every pose of the hero, frame by frame."""

import math

from svgkit import P, Sheet, add, circle, crescent, g, line, poly, polar, tint
from hero import figure, sword, HIP_Y

GROUND = -6.0          # ankle height of a foot standing on the ground
SHOULDER = (2.0, -46.0)


def base(**kw):
    pose = dict(hip=(0.0, HIP_Y), lean=2.0, feet={"back": (-7, GROUND, 0), "front": (7, GROUND, 0)},
                hands={"back": (-8, -31), "front": (11, -32)}, sword=65.0, scarf=(0.45, 0.0))
    pose.update(kw)
    return pose


def slash(cx, cy, r, thick, a0, a1, strength=1.0, heavy=False):
    """A sword arc: a wide soft band under a bright edge. strength 0..1 fades it out."""
    edge = P["fire"] if heavy else P["slashEdge"]
    core = P["fireCore"] if heavy else P["white"]
    out = [poly(crescent(cx, cy, r, thick, a0, a1, taper=0.8), edge, stroke=None, opacity=0.9 * strength)]
    out.append(poly(crescent(cx, cy, r, thick * 0.55, a0 + (a1 - a0) * 0.12, a1, taper=0.7), core,
                    stroke=None, opacity=0.95 * strength))
    return "".join(out)


def speed_lines(x0, x1, ys, opacity=0.6):
    return "".join(line([(x0 + (i % 2) * 6, y), (x1 - (i % 3) * 5, y)], P["white"], 2.2, opacity=opacity)
                   for i, y in enumerate(ys))


def wall_dust(points, t):
    out = []
    for i, (x, y) in enumerate(points):
        r = 2.6 + 1.6 * ((i + t) % 3) / 2
        out.append(circle(x + (i % 2) * 2, y + t * 3, r, P["dust"], stroke=None, opacity=0.75 - 0.15 * (i % 3)))
    return "".join(out)


def idle():
    frames = []
    for i, dy in enumerate((0.0, 0.6, 1.0, 0.6)):
        frames.append(figure(base(hip=(0, HIP_Y + dy), hands={"back": (-8, -31 + dy), "front": (11, -32 + dy)},
                                  scarf=(0.45 + 0.05 * math.sin(i * 1.6), i * 1.57))))
    return frames


def run():
    frames = []
    for i in range(8):
        phi = 2 * math.pi * i / 8
        hip = (1.0, -28.5 + 1.6 * math.cos(2 * phi))

        def foot(ph):
            ph %= 2 * math.pi
            x = hip[0] + 13 * math.cos(ph)
            if ph < math.pi:                                     # stance: on the ground, moving back
                return (x, GROUND, 30 * max(0.0, -math.cos(ph)) if ph > math.pi * 0.6 else 0)
            return (x + 2 * math.sin(ph - math.pi), GROUND - 13 * math.sin(ph - math.pi), 10)  # swing: lifted

        swing = math.cos(phi)
        near_a = 100 - 22 * -swing
        far_a = 90 - 55 * swing
        near = add(polar(SHOULDER[0] + 1, SHOULDER[1] + 2, 17, near_a), (0, 0))
        far = polar(-1, -44, 17, far_a)
        frames.append(figure(dict(hip=hip, lean=12.0, feet={"front": foot(phi), "back": foot(phi + math.pi)},
                                  hands={"front": near, "back": far}, sword=158 + 8 * swing,
                                  scarf=(0.85, i * 0.8), eyes="open")))
    return frames


def jump():
    """Rising: one knee driven up, the other leg stretched below, the free arm reaching up."""
    out = []
    for k in range(2):
        out.append(figure(dict(hip=(0, HIP_Y - 2), lean=4.0,
                               feet={"front": (10, -21 + k, -35), "back": (-4, -3 + k, 62)},
                               hands={"front": (-7, -35 + k), "back": (7, -64 + k)}, sword=162.0,
                               scarf=(0.1, k * 2.0), hoodTip=-0.7)))
    return out


def fall():
    """Falling: arms thrown out to balance, legs loose below, scarf and hood streaming upwards."""
    out = []
    for k in range(2):
        out.append(figure(dict(hip=(0, HIP_Y - 1), lean=-3.0,
                               feet={"front": (8, -8 - k, 18), "back": (-5, -2 + k, 45)},
                               hands={"front": (18, -47 - k * 2), "back": (-15, -49 + k * 2)}, sword=-25.0,
                               scarf=(-0.85, k * 2.4), hoodTip=1.0)))
    return out


def double_jump():
    out = []
    centre = (0.0, -42.0)
    for k, angle in enumerate((0, 90, 180, 270)):
        tuck = dict(hip=(0, -34.0), lean=18.0,
                    feet={"front": (9, -25, -40), "back": (3, -22, -20)},
                    hands={"front": (10, -36), "back": (6, -38)}, sword=175.0,
                    scarf=(0.9, k * 1.5), eyes="focus", rotate=angle, about=centre)
        # the swoosh trails behind the spin
        trail = crescent(centre[0], centre[1], 42, 11, angle - 200, angle - 20, taper=0.9)
        swoosh = poly(trail, P["white"], stroke=None, opacity=0.45)
        swoosh += poly(crescent(centre[0], centre[1], 42, 5, angle - 150, angle - 25), P["scarfLight"],
                       stroke=None, opacity=0.7)
        out.append(swoosh + figure(tuck))
    return out


def wall_slide():
    out = []
    for k in range(2):
        pose = dict(hip=(-3.0, -31.0), lean=-6.0,
                    feet={"back": (-14, -10, -35), "front": (8, -13, 15)},
                    hands={"back": (-18, -60), "front": (12, -35)}, sword=72.0,
                    scarf=(-0.7, k * 2.5), hoodTip=0.8)
        pose["front"] = [wall_dust([(-19, -62), (-21, -55), (-18, -12), (-20, -5)], k)]
        out.append(figure(pose))
    return out


def attack():
    sh = (4.0, -46.0)
    f = [
        base(lean=-5, feet={"back": (-8, GROUND, 0), "front": (9, GROUND, 0)},
             hands={"front": (-3, -62), "back": (10, -40)}, sword=-118, eyes="focus", scarf=(0.5, 0)),
        base(hip=(3, -28), lean=12, feet={"back": (-10, GROUND, 10), "front": (14, GROUND, 0)},
             hands={"front": (21, -43), "back": (-9, -36)}, sword=4, eyes="focus", scarf=(0.8, 1),
             behind=[slash(sh[0] + 3, sh[1] + 2, 52, 16, -125, 22)]),
        base(hip=(3, -27.5), lean=14, feet={"back": (-10, GROUND, 10), "front": (14, GROUND, 0)},
             hands={"front": (19, -34), "back": (-9, -37)}, sword=55, eyes="focus", scarf=(0.8, 2),
             behind=[slash(sh[0] + 3, sh[1] + 2, 52, 11, -70, 60, 0.7)]),
        base(hip=(2, -28), lean=8, feet={"back": (-9, GROUND, 5), "front": (12, GROUND, 0)},
             hands={"front": (15, -33), "back": (-8, -34)}, sword=65, eyes="focus", scarf=(0.6, 3),
             behind=[slash(sh[0] + 3, sh[1] + 2, 50, 6, 15, 66, 0.35)]),
        base(hip=(1, -28.5), lean=4, feet={"back": (-8, GROUND, 0), "front": (9, GROUND, 0)},
             hands={"front": (12, -33), "back": (-8, -32)}, sword=62, eyes="open", scarf=(0.5, 4)),
    ]
    return [figure(p) for p in f]


def launch_attack():
    f = [
        dict(hip=(-3, -24), lean=18, feet={"back": (-15, GROUND, 20), "front": (8, GROUND, 0)},
             hands={"front": (-13, -35), "back": (10, -36)}, sword=186, eyes="focus", scarf=(0.5, 0)),
        dict(hip=(6, -25), lean=28, feet={"back": (-16, -6, 40), "front": (21, GROUND, 0)},
             hands={"front": (24, -40), "back": (-10, -36)}, sword=-2, eyes="focus", scarf=(1.0, 1),
             glint=True, behind=[speed_lines(-56, -24, (-72, -58, -44, -30, -16))]),
        dict(hip=(8, -26), lean=20, feet={"back": (-14, -6, 35), "front": (21, GROUND, 0)},
             hands={"front": (25, -52), "back": (-8, -38)}, sword=-42, eyes="focus", scarf=(1.0, 2),
             behind=[speed_lines(-58, -36, (-70, -50, -28), 0.4),
                     slash(8, -44, 52, 18, 55, -85, heavy=True)]),
        dict(hip=(6, -27), lean=10, feet={"back": (-12, GROUND, 20), "front": (18, GROUND, 0)},
             hands={"front": (16, -63), "back": (-8, -38)}, sword=-80, eyes="focus", scarf=(0.8, 3),
             behind=[slash(8, -44, 52, 10, 20, -100, 0.45, heavy=True)]),
        dict(hip=(3, -28), lean=6, feet={"back": (-9, GROUND, 5), "front": (12, GROUND, 0)},
             hands={"front": (13, -34), "back": (-8, -33)}, sword=62, eyes="open", scarf=(0.6, 4)),
    ]
    return [figure(p) for p in f]


def bow_draw():
    out = []
    for k, draw in enumerate((0.15, 0.55, 1.0)):
        grip = (20.0, -46.0)
        pull = -4 - 20 * draw
        out.append(figure(dict(hip=(0, HIP_Y), lean=-2.0 - 2 * k,
                               feet={"back": (-10, GROUND, 0), "front": (9, GROUND, 0)},
                               hands={"front": grip, "back": (grip[0] + pull, grip[1])},
                               bow={"draw": draw}, eyes="focus", scarf=(0.45, k * 1.3))))
    return out


def bow_shot():
    grip = (20.0, -46.0)
    release = line([(30, -56), (38, -60)], P["white"], 2, opacity=0.8) + \
        line([(31, -46), (40, -46)], P["white"], 2, opacity=0.8) + \
        line([(30, -36), (38, -32)], P["white"], 2, opacity=0.8)
    return [
        figure(dict(hip=(-1, HIP_Y), lean=-6.0, feet={"back": (-11, GROUND, 0), "front": (9, GROUND, 0)},
                    hands={"front": grip, "back": (-12, -50)}, bow={"draw": 0.0, "nocked": False},
                    eyes="focus", scarf=(0.6, 0.5), front=[release])),
        figure(dict(hip=(0, HIP_Y), lean=-2.0, feet={"back": (-10, GROUND, 0), "front": (9, GROUND, 0)},
                    hands={"front": (18, -42), "back": (-8, -38)}, bow={"draw": 0.0, "nocked": False, "angle": 12},
                    eyes="open", scarf=(0.5, 1.8))),
    ]


def hurt():
    return [
        figure(dict(hip=(-3, HIP_Y), lean=-18.0, head=-8, feet={"back": (-12, GROUND, -10), "front": (5, -9, -15)},
                    hands={"front": (15, -60), "back": (-15, -57)}, sword=-70.0, eyes="hurt",
                    scarf=(0.9, 0), hoodTip=0.6)),
        figure(dict(hip=(-2, HIP_Y), lean=-10.0, head=-4, feet={"back": (-11, GROUND, -5), "front": (6, -6, -8)},
                    hands={"front": (14, -52), "back": (-13, -50)}, sword=-40.0, eyes="hurt",
                    scarf=(0.7, 1.5), hoodTip=0.4)),
    ]


def death():
    dropped = sword((26, -4.5), 4)
    lying = dict(hip=(0, HIP_Y), lean=28.0, head=10,
                 feet={"front": (9, -17, -30), "back": (2, -14, -10)},
                 hands={"front": (13, -38), "back": (8, -35)}, sword=None, eyes="closed", scarf=(0.3, 0.5),
                 rotate=-84, about=(0, 0), offset=(30, -15))
    motes = "".join(circle(x, y, r, P["spirit"], stroke=None, opacity=o)
                    for x, y, r, o in ((-14, -40, 3, 0.8), (0, -56, 2.2, 0.6), (12, -46, 2.6, 0.7), (-4, -70, 1.6, 0.5)))
    return [
        figure(dict(hip=(-3, HIP_Y), lean=-22.0, head=-10, feet={"back": (-12, GROUND, -10), "front": (6, -9, -15)},
                    hands={"front": (16, -58), "back": (-16, -55)}, sword=-60.0, eyes="hurt", scarf=(0.9, 0))),
        figure(dict(hip=(-2, -19), lean=14.0, head=14, feet={"back": (-17, -5, 70), "front": (9, GROUND, 0)},
                    hands={"front": (9, -15), "back": (-3, -16)}, sword=40.0, eyes="closed", scarf=(0.2, 1))),
        figure(dict(hip=(-4, -15), lean=48.0, head=22, feet={"back": (-20, -5, 80), "front": (4, GROUND, 10)},
                    hands={"front": (18, -5), "back": (12, -5)}, sword=8.0, eyes="closed", scarf=(0.1, 2))),
        dropped + figure(lying),
        tint(dropped + figure(lying), "#27304f", 0.5) + motes,
    ]


def build():
    sheet = Sheet("player", 128, 128, 8, anchor=(64, 120))
    sheet.clip("idle", idle(), 6, True)
    sheet.clip("run", run(), 14, True)
    sheet.clip("jump", jump(), 8, True)
    sheet.clip("fall", fall(), 8, True)
    sheet.clip("doubleJump", double_jump(), 16, False)
    sheet.clip("wallSlide", wall_slide(), 8, True)
    sheet.clip("attack", attack(), 18, False)
    sheet.clip("launchAttack", launch_attack(), 14, False)
    sheet.clip("bowDraw", bow_draw(), 10, False)
    sheet.clip("bowShot", bow_shot(), 12, False)
    sheet.clip("hurt", hurt(), 10, False)
    sheet.clip("death", death(), 8, False)
    # the rig is drawn a little under size; this brings the hero to about 0.85 x 1.37 units
    sheet.frames = [g(f, transform="scale(1.05)") for f in sheet.frames]
    sheet.extra["notes"] = ("Cells are 2x2 units; the feet sit on the pivot, 8 SVG units above the cell bottom. "
                            "The hero faces right; the engine mirrors him. Hero about 0.85 x 1.37 units.")
    sheet.write()
    return sheet


if __name__ == "__main__":
    build()
