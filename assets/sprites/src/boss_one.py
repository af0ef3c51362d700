"""The first boss: a masked warlord in violet lacquered armour with a bone oni mask, crescent horns,
a sickly green sash, a tattered plum cape and a great sword. He throws shuriken volleys, leaps,
plunges his sword into the floor (the floor's splash is drawn here too), kneels to recover and
pulls the blade free.

Frame coordinates: origin at the middle of the feet, x forward, y down; about 3.1 units tall."""

import math

from svgkit import INK, Sheet, add, circle, ellipse, g, line, path, poly, polar, rect, rot, star
from foes import E, fade, ghost, glow_eye, motes, spike, streamers, stroke_path
from rig import figure, tf

ARM, ARM_SHADE, ARM_LIGHT = E["violet"], E["violetShade"], E["violetLight"]
GROUND = -10.0


def boot(ankle, angle, far):
    toe = add(ankle, rot((15.0, 0.0), angle))
    c = E["nightShade"] if far else E["night"]
    out = line([ankle, toe], INK, 17 + 5) + line([ankle, toe], c, 17)
    if not far:
        out += line([(ankle[0] - 1, ankle[1] - 4), (toe[0] - 1, toe[1] - 4)], E["nightLight"], 2.4)
    return out


def gauntlet(p, far, ctx):
    c = E["nightShade"] if far else E["night"]
    return circle(p[0], p[1], 9, c, width=2.6) + ("" if far else circle(p[0] - 3, p[1] - 3, 2.4, E["nightLight"],
                                                                        stroke=None))


def torso(ctx):
    out = []
    # tassets: three plates hanging below the sash
    for x0, c in ((-26, ARM_SHADE), (-9, ARM), (8, ARM)):
        plate = [(x0, -2), (x0 + 18, -2), (x0 + 19 + (4 if x0 > 0 else 0), 26), (x0 - 1, 24)]
        out.append(poly(plate, c))
        out.append(line([(x0 + 1, 10), (x0 + 18, 11)], E["bone"], 2))
    body = "M-28 -4 C-34 -30 -34 -62 -24 -84 C-10 -92 14 -92 26 -82 C33 -62 31 -30 25 -4 Z"
    out.append(path(body, ARM, stroke=None))
    out.append(path("M-28 -4 C-34 -30 -34 -62 -24 -84 C-18 -87 -12 -89 -6 -90 C-14 -64 -14 -30 -10 -4 Z",
                    ARM_SHADE, stroke=None))
    out.append(stroke_path("M10 -84 C20 -82 26 -74 28 -60", ARM_LIGHT, 3.4))
    for y in (-66, -50, -34, -18):      # bone lacing rows
        out.append(stroke_path("M-28 %s Q0 %s 28 %s" % (y, y + 3, y - 1), E["violetDeep"], 2.4))
        for x in (-18, -6, 6, 18):
            out.append(line([(x - 2, y + 1), (x + 2, y + 1.5)], E["bone"], 2.2))
    out.append(path(body, "none", width=3))
    # the sash with a hanging knot
    out.append(path("M-30 -14 L27 -14 L26 -2 L-29 -2 Z", E["toxic"], width=2.8))
    out.append(line([(-27, -11), (24, -11)], E["toxicLight"], 1.8))
    out.append(path("M-22 -6 L-30 16 L-24 18 L-17 -4 Z", E["toxicShade"], width=2.4))
    out.append(path("M-16 -6 L-18 20 L-12 20 L-10 -4 Z", E["toxic"], width=2.4))
    return "".join(out)


def helmet(ctx):
    pose = ctx["pose"]
    face = pose.get("face", "open")
    cracked = pose.get("cracked", False)
    out = []
    # neck guard and the helmet bowl
    out.append(path("M-26 -10 C-30 -2 -28 6 -22 10 L4 8 L4 -10 Z", ARM_SHADE, width=2.8))
    out.append(line([(-26, 0), (0, 0)], E["bone"], 2))
    bowl = "M-24 -16 C-26 -36 -12 -50 4 -50 C20 -50 30 -38 29 -22 L26 -14 L-22 -12 Z"
    out.append(path(bowl, ARM, stroke=None))
    out.append(path("M-24 -16 C-26 -36 -12 -50 4 -50 C-6 -44 -10 -30 -8 -13 L-22 -12 Z", ARM_SHADE, stroke=None))
    out.append(stroke_path("M4 -46 C14 -46 22 -40 25 -30", ARM_LIGHT, 3))
    out.append(path(bowl, "none", width=3))
    # crescent horns (the crest)
    out.append(path("M2 -48 C-8 -62 -20 -74 -36 -78 C-26 -70 -16 -60 -8 -46 Z", E["bone"], width=2.6))
    out.append(path("M10 -48 C18 -64 30 -74 44 -76 C34 -68 26 -58 18 -46 Z", E["bone"], width=2.6))
    out.append(stroke_path("M-4 -52 C-12 -62 -20 -68 -28 -72", E["boneShade"], 2))
    out.append(circle(6, -47, 5, E["eyeRed"], width=2.2))
    # the oni mask
    mask = "M0 -30 C0 -38 10 -42 20 -40 C30 -38 34 -30 33 -20 C32 -10 28 -2 20 2 C12 4 4 0 1 -8 Z"
    out.append(path(mask, E["bone"], stroke=None))
    out.append(path("M0 -30 C-1 -20 0 -8 4 -3 C9 1 14 3 20 2 C12 0 6 -8 6 -30 Z", E["boneShade"], stroke=None))
    out.append(path(mask, "none", width=2.8))
    out.append(path("M8 -36 L16 -29 L8 -30 Z", INK, stroke=None))
    out.append(path("M32 -35 L23 -29 L31 -28 Z", INK, stroke=None))
    if face == "open":
        out.append(glow_eye(14, -26, 4.2, slant=22, halo=1.8))
        out.append(glow_eye(27, -26, 3.6, slant=-18, halo=1.8))
    elif face == "fierce":
        out.append(glow_eye(14, -26, 5, slant=26, halo=2.4))
        out.append(glow_eye(27, -26, 4.4, slant=-22, halo=2.4))
    else:
        out.append(line([(10, -26), (18, -25)], INK, 2.4))
        out.append(line([(24, -25), (30, -26)], INK, 2.4))
    # snarling mouth with fangs
    out.append(path("M9 -13 C14 -9 24 -9 30 -14 C28 -6 22 -3 16 -3 C12 -4 10 -8 9 -13 Z", "#3a0d1a", width=2.2))
    out.append(poly([(12, -12), (15, -11), (13.5, -6)], E["boneLight"], stroke=None))
    out.append(poly([(24, -11.5), (27, -13), (26.5, -7)], E["boneLight"], stroke=None))
    if cracked:
        out.append(line([(20, -40), (17, -30), (22, -22), (18, -12)], INK, 2.2))
    return "".join(out)


def cape(ctx):
    """The tattered cape from the shoulders, blown back by `cape` (0 hanging .. 1 streaming)."""
    lift = ctx["pose"].get("cape", 0.3)
    T = ctx["T"]
    top_l, top_r = T((-26.0, -84.0)), T((6.0, -86.0))
    hem = []
    for i in range(6):
        t = i / 5
        x = -20 - 52 * lift - 10 * t + 6 * math.sin(i * 1.7 + lift * 3)
        y = -4 + 18 * (1 - lift) * (1 - t) + (8 if i % 2 else 0) - 60 * lift * t
        hem.append(add(ctx["hip"], (x + 20 * t, y + 10)))
    pts_ = [top_r] + hem[::-1] + [top_l]
    d = "M%s %s " % pts_[0] + " ".join("L%s %s" % (round(x, 1), round(y, 1)) for x, y in pts_[1:]) + " Z"
    return path(d, E["plumShade"], width=2.8) + stroke_path(
        "M%s %s L%s %s" % (top_l[0] + 2, top_l[1] + 6, hem[-1][0] + 4, hem[-1][1] - 8), E["plum"], 3)


def sode(ctx):
    """The near shoulder guard: three laced plates hanging over the upper arm."""
    sh = ctx["T"]((8.0, -78.0))
    a = ctx["lean"] * 0.6 + ctx["pose"].get("sode", 0.0)
    out = []
    for k in range(3):
        y0 = k * 9
        plate = [add(sh, rot(p, a)) for p in ((-16, y0 - 4), (16, y0 - 6), (18, y0 + 6), (-15, y0 + 8))]
        out.append(poly(plate, ARM if k < 2 else ARM_SHADE, width=2.6))
        out.append(line([add(sh, rot((-12, y0 + 2), a)), add(sh, rot((14, y0), a))], E["bone"], 1.8))
    out.append(circle(*add(sh, rot((0, -5), a)), 3.4, E["toxic"], width=2))
    return "".join(out)


def odachi(grip, angle, ctx):
    L = 96
    stuck = ctx.get("pose", {}).get("stuck")
    if stuck:  # the rest of the blade is in the floor: stop it at the ground line
        L = max(16.0, (0.0 - grip[1]) / max(0.2, math.sin(math.radians(angle))) - 3)
    blade = [(14, -4.2), (L, -4.2), (L + (0 if stuck else 12), 3), (L, 4.2), (14, 4.2)]
    out = [line([(-24, 0), (8, 0)], INK, 10), line([(-24, 0), (8, 0)], E["violetDeep"], 5.5)]
    out += [line([(x, -2.5), (x + 3, 2.5)], E["bone"], 1.6) for x in range(-20, 6, 6)]
    out.append(poly(blade, E["blade"]))
    out.append(poly([(14, 1), (L, 1), (L + (0 if stuck else 10), 2.6), (L, 4.2), (14, 4.2)], E["bladeShade"],
                    stroke=None))
    out.append(line([(18, -1.8), (L - 4, -1.8)], "#ffffff", 1.6))
    out.append(poly(blade, "none", width=2.6))
    out.append(ellipse(10, 0, 4, 10, E["iron"], width=2.4))
    out.append(circle(-25, 0, 3.4, E["iron"], width=2))
    if ctx.get("pose", {}).get("glint"):
        out.append(poly(star(L - 10, -4, 12, 2.2), "#ffffff", stroke=None))
    return g(out, transform=tf(grip, angle))


STYLE = dict(
    hip=(0.0, -72.0), thigh=30.0, shin=29.0, upper=25.0, fore=25.0, legW=20.0, shinW=18.0, armW=16.0, foreW=15.0,
    legColour=E["night"], legShade=E["nightShade"], legColourFar=E["nightShade"],
    shinColour=ARM, shinShade=ARM_SHADE, shinColourFar=ARM_SHADE,
    sleeve=E["night"], sleeveFar=E["nightShade"], foreColour=ARM, foreColourFar=ARM_SHADE,
    shoulderFar=(-14.0, -72.0), shoulderNear=(8.0, -74.0), neck=(2.0, -84.0), headFollow=0.4,
    foot=boot, torso=torso, head=helmet, hand=gauntlet, weapon=odachi, back=cape, top=sode,
)


def pose(**kw):
    p = dict(hip=(0.0, -70.0), lean=6.0, feet={"back": (-22, GROUND, 0), "front": (22, GROUND, 0)},
             hands={"back": (-14, -50), "front": (26, -74)}, weapon=-140.0, cape=0.25)
    p.update(kw)
    return p


def draw(p):
    return figure(p, STYLE)


def idle():
    return [draw(pose(hip=(0, -70 + b), hands={"back": (-14, -50 + b), "front": (26, -74 + b)}, cape=0.2 + 0.04 * k))
            for k, b in enumerate((0, 1.5, 2.5, 1.5))]


def walk():
    out = []
    for i in range(6):
        phi = 2 * math.pi * i / 6
        c, s = math.cos(phi), math.sin(phi)
        front = (4 + 24 * c, GROUND - max(0.0, -s) * 14, 0)
        back = (4 - 24 * c, GROUND - max(0.0, s) * 14, 0)
        bob = 3 * abs(c)
        out.append(draw(pose(hip=(4, -70 + bob), lean=10, feet={"front": front, "back": back},
                             hands={"front": (26, -74 + bob), "back": (-14 + 12 * c, -50 + bob)}, cape=0.4)))
    return out


def volley(x, y, spread, k):
    """Three shurikens leaving the hand."""
    out = []
    for i, a in enumerate((-12, 0, 12)):
        px, py = x + spread * math.cos(math.radians(a)), y + spread * math.sin(math.radians(a))
        pts_ = star(px, py, 11, 3.5, points=4, rotate=-90 + k * 30 + i * 20)
        out.append(poly(pts_, E["blade"], width=2.2) + circle(px, py, 2.6, E["violetShade"], width=1.4))
    return "".join(out)


def throw():
    frames = [
        pose(lean=-4, hands={"back": (-30, -86), "front": (24, -58)}, weapon=None, farWeaponAngle=None,
             feet={"back": (-26, GROUND, 0), "front": (22, GROUND, 0)}, face="fierce", frontBend=1),
        pose(lean=-12, hip=(-4, -68), hands={"front": (-34, -96), "back": (20, -62)}, weapon=None,
             feet={"back": (-28, GROUND, 0), "front": (24, GROUND, 0)}, face="fierce", frontBend=-1, cape=0.3),
        pose(lean=18, hip=(6, -66), hands={"front": (56, -92), "back": (-20, -58)}, weapon=None,
             feet={"back": (-26, GROUND, 20), "front": (30, GROUND, 0)}, face="fierce", cape=0.6,
             front=[volley(62, -96, 22, 0)]),
        pose(lean=20, hip=(6, -66), hands={"front": (50, -70), "back": (-20, -58)}, weapon=None,
             feet={"back": (-26, GROUND, 20), "front": (30, GROUND, 0)}, face="fierce", cape=0.55,
             front=[volley(62, -96, 48, 1)]),
        pose(lean=10, hip=(3, -68), hands={"front": (30, -60), "back": (-16, -52)}, weapon=None, cape=0.35),
    ]
    for f in frames:     # the sword waits in the back hand while he throws
        f["farWeaponAngle"] = 110
    return [draw(p) for p in frames]


def jump():
    return [
        draw(pose(hip=(-2, -52), lean=20, feet={"back": (-26, GROUND, 10), "front": (22, GROUND, 0)},
                  hands={"front": (4, -66), "back": (-10, -60)}, weapon=-160, face="fierce", cape=0.1)),
        draw(pose(hip=(0, -78), lean=8, feet={"back": (-20, -22, 40), "front": (18, -40, -20)},
                  hands={"front": (-4, -120), "back": (-14, -116)}, weapon=-120, face="fierce", cape=-0.2, sode=-10)),
        draw(pose(hip=(0, -80), lean=4, feet={"back": (-14, -30, 20), "front": (20, -44, -10)},
                  hands={"front": (2, -126), "back": (-8, -122)}, weapon=-105, face="fierce", cape=-0.4, sode=-14)),
    ]


def fall():
    return [draw(pose(hip=(0, -82), lean=10, feet={"back": (-20, -36, 30), "front": (18, -46, -10)},
                      hands={"front": (20, -70 + k * 2), "back": (12, -68 + k * 2)}, weapon=88, face="fierce",
                      cape=-0.7 - 0.1 * k, glint=k == 0)) for k in range(2)]


def slam():
    out = []
    for k in range(4):
        dust = "".join(circle(x, y, r, "#d8d3e6", stroke="#4a4466", width=2.2, opacity=None)
                       for x, y, r in ((60 + 12 * k, -6 - 3 * k, 8 + k), (30 + 10 * k, -4, 6 + k),
                                       (-40 - 12 * k, -6 - 3 * k, 8 + k), (-70 - 10 * k, -4, 5 + k))) if k < 3 else ""
        shock = "".join(line([(42 + 6 * k, y), (58 + 10 * k, y - 6)], "#ffffff", 3, opacity=0.8 - 0.2 * k)
                        for y in (-20, -34)) if k < 3 else ""
        out.append(draw(pose(hip=(4, -50 + (2 if k == 0 else 0)), lean=30, head=10,
                             feet={"back": (-30, GROUND, 20), "front": (26, GROUND, 0)},
                             hands={"front": (40, -42), "back": (34, -44)}, weapon=82, face="fierce", cape=0.2, stuck=True,
                             front=[shock])) + dust)
    return out


def recover():
    return [draw(pose(hip=(0, -40 + b), lean=24, head=18 + b, feet={"back": (-36, -14, 25), "front": (22, GROUND, 0)},
                      hands={"front": (42, -52 + b), "back": (38, -54 + b)}, weapon=80, face="shut", cape=0.05,
                      stuck=True))
            for b in (0, 2, 1)]


def pull():
    out = []
    for k, (hy, ang, hip_y, lean) in enumerate(((-52, 80, -42, 22), (-70, 70, -52, 10), (-92, 20, -64, -4),
                                                (-76, -120, -70, 4))):
        out.append(draw(pose(hip=(0, hip_y), lean=lean, feet={"back": (-26, GROUND, 0), "front": (22, GROUND, 0)},
                             hands={"front": (40 - 6 * k, hy), "back": (32 - 10 * k, hy + 2)}, weapon=ang,
                             face="fierce" if k > 0 else "open", cape=0.3, glint=k == 2, stuck=k < 2)))
    return out


def hurt():
    return [draw(pose(hip=(-6, -70), lean=-16, head=-12, face="shut",
                      feet={"back": (-28, GROUND, -10), "front": (18, -16, -15)},
                      hands={"front": (30, -100), "back": (-30, -92)}, weapon=-60, cape=0.5)),
            draw(pose(hip=(-3, -70), lean=-8, head=-6, face="open",
                      feet={"back": (-26, GROUND, -5), "front": (20, -6, -8)},
                      hands={"front": (28, -84), "back": (-22, -70)}, weapon=-100, cape=0.35))]


def death():
    kneel = pose(hip=(0, -40), lean=30, head=26, feet={"back": (-36, -14, 25), "front": (22, GROUND, 0)},
                 hands={"front": (30, -12), "back": (14, -14)}, weapon=None, face="shut", cape=0.0, cracked=True)
    dropped = odachi((-40, -8), -3, {})
    flat = pose(hip=(0, -70), lean=20, head=10, feet={"back": (-20, GROUND, 0), "front": (20, GROUND, 0)},
                hands={"front": (40, -56), "back": (-20, -48)}, weapon=None, face="shut", cape=0.0, cracked=True,
                rotate=-84, about=(0, 0), offset=(112, -18))
    sparks = motes(((-30, -60, 5), (10, -90, 4), (40, -70, 4.5), (-10, -120, 3)), E["eyeViolet"], 0.75)
    return [
        draw(pose(hip=(-6, -70), lean=-20, head=-14, face="open", feet={"back": (-28, GROUND, -10),
             "front": (18, -16, -15)}, hands={"front": (30, -100), "back": (-30, -92)}, weapon=-60, cape=0.5)),
        draw(pose(hip=(-2, -56), lean=10, head=10, face="shut", feet={"back": (-30, GROUND, 20),
             "front": (22, GROUND, 0)}, hands={"front": (34, -40), "back": (-10, -40)}, weapon=70, cape=0.2,
             cracked=True, stuck=True)),
        dropped + draw(kneel),
        dropped + draw(flat),
        fade(dropped + draw(flat), 0.35) + sparks,
        ghost(fade(dropped + draw(flat), 0.55), 0.55) + ghost(sparks, 0.6),
    ]


def ground_splash():
    """The arena floor's splash: a violet shock dome, two waves running out along the ground,
    rock shards thrown up and dust rolling out (centred on the pivot at ground level)."""
    out = []
    for k in range(6):
        o = (1, 1, 1, 0.8, 0.55, 0.3)[k]
        parts = []
        w = 34 + 13 * k
        h = (40, 70, 84, 70, 46, 24)[k]
        # the dome of force
        dome = "M%s -1.3 C%s %s %s %s 0 %s C%s %s %s %s %s -1.3 Z" % (-w, -w, -h * 0.6, -w * 0.55, -h, -h,
                                                                   w * 0.55, -h, w, -h * 0.6, w)
        parts.append(path(dome, E["eyeViolet"], stroke=None, opacity=0.3 * o))
        parts.append(path(dome, "none", stroke=E["eyeVioletCore"], width=max(1.0, 5 - k), opacity=o))
        if k < 3:
            parts.append(ellipse(0, -4, w * 0.8, 6, "#ffffff", stroke=None, opacity=0.7 - 0.2 * k))
        # waves running out along the floor
        for side in (-1, 1):
            x = side * (w + 6)
            wave = [(x - side * 22, -1.3), (x - side * 4, -14 - 6 * (2 - abs(k - 2))), (x + side * 8, -1.3)]
            parts.append(poly(wave, E["eyeViolet"], stroke=E["eyeVioletCore"], width=2, opacity=o))
            # rock shards standing up out of the floor
            for j, (dx, hh) in enumerate(((0.35, 30), (0.62, 22))):
                sx = side * w * dx
                hh *= max(0.0, 1 - abs(k - 1.5) / 4)
                if hh > 4:
                    shard = [(sx - 9 * side, -1.3), (sx + 2 * side, -1.3 - hh), (sx + 10 * side, -1.3)]
                    parts.append(poly(shard, E["rock"] if j == 0 else E["rockShade"], width=2.4,
                                      opacity=o if o < 1 else None))
            # flying stones
            for j in range(3):
                px = side * (18 + 16 * j + 12 * k)
                py = -20 - (44 - 9 * j) * k + 9 * k * k
                if py < -6:
                    parts.append(poly([(px - 6, py), (px, py - 7), (px + 7, py - 1), (px + 1, py + 6)],
                                      E["rockLight"] if j % 2 else E["rock"], width=2, opacity=o if o < 1 else None))
            # dust rolling out
            if k >= 1:
                for j in range(3):
                    dx = side * (w * 0.7 + 12 * j)
                    r = 7 + 2 * k - 2 * j
                    parts.append(circle(dx, -r * 0.8, r, "#d8d3e6", stroke="#4a4466", width=2,
                                        opacity=o if o < 1 else None))
        out.append("".join(parts))
    return out


def build():
    sheet = Sheet("bossOne", 256, 256, 8, anchor=(120, 246))
    sheet.clip("idle", idle(), 6, True)
    sheet.clip("walk", walk(), 8, True)
    sheet.clip("throw", throw(), 10, False)
    sheet.clip("jump", jump(), 10, False)
    sheet.clip("fall", fall(), 10, True)
    sheet.clip("slam", slam(), 12, False)
    sheet.clip("recover", recover(), 4, True)
    sheet.clip("pull", pull(), 8, False)
    sheet.clip("hurt", hurt(), 10, False)
    sheet.clip("death", death(), 6, False)
    sheet.frames = [g(f, transform="scale(0.92)") for f in sheet.frames]
    sheet.clip("groundSplash", ground_splash(), 14, False)
    sheet.extra["notes"] = ("Cells are 4x4 units; feet on the pivot, 10 SVG units above the cell bottom and 120 from "
                            "its left. The warlord is about 1.9 units wide and 2.8 tall with his horns (collision "
                            "box about 1.4 x 2.4). Faces right. throw releases the volley on frame 2 (the third); "
                            "jump ends airborne (move the object in the clip), fall plunges the sword, slam is the "
                            "landing, recover kneels with the sword in the floor, pull frees it. groundSplash is "
                            "the floor's own clip, centred on the same pivot at ground level, 3.7 units wide at most.")
    sheet.write()


if __name__ == "__main__":
    build()
