"""The hero: a small hooded adventurer with a sword and a bow, drawn from a simple rig.

Local frame coordinates: origin at the middle of the feet (the object's position), x forward (the
hero faces right), y down, 64 units to a tile. A pose names where the hips, feet and hands go; the
knees and elbows are solved, and the torso, head and weapons are placed on top.
"""

import math

from svgkit import INK, OUTLINE, P, add, circle, ellipse, g, limb, line, n, path, poly, polar, reach, ribbon, rot, two_bone

THIGH, SHIN = 13.0, 13.0
UPPER_ARM, FOREARM = 10.0, 10.0
HIP_Y = -29.0
LEG_W, BOOT_W, ARM_W = 7.5, 7.5, 5.5


def tf(p, angle):
    """SVG transform placing a local frame at point p rotated by angle."""
    if abs(angle) < 1e-6:
        return "translate(%s %s)" % (n(p[0]), n(p[1]))
    return "translate(%s %s) rotate(%s)" % (n(p[0]), n(p[1]), n(angle))


# --- parts ------------------------------------------------------------------------------------

def leg(hip, foot, foot_angle=0.0, far=False):
    knee = two_bone(hip, foot, THIGH, SHIN, -1)
    ankle = reach(knee, foot, SHIN)
    pants = P["pantsShade"] if far else P["pants"]
    boot = P["bootShade"] if far else P["boot"]
    toe = add(ankle, rot((5.0, 0.0), foot_angle))
    cuff = (knee[0] + (ankle[0] - knee[0]) * 0.55, knee[1] + (ankle[1] - knee[1]) * 0.55)
    out = [limb([hip, knee, ankle], LEG_W, pants, shade=None if far else P["pantsShade"])]
    out.append(limb([cuff, ankle, toe], BOOT_W, boot, shade=None if far else P["bootShade"]))
    # boot cuff band
    out.append(line([add(cuff, (-3.5, 0)), add(cuff, (3.5, 0))], INK if far else P["bootLight"], 1.2))
    return "".join(out)


def arm(shoulder, hand, far=False, bend=1):
    elbow = two_bone(shoulder, hand, UPPER_ARM, FOREARM, bend)
    wrist = reach(elbow, hand, FOREARM)
    sleeve = P["tunicShade"] if far else P["tunic"]
    bracer = P["bootShade"] if far else P["leather"]
    out = [line([shoulder, elbow, wrist], INK, ARM_W + 2 * OUTLINE)]
    out.append(line([shoulder, elbow], sleeve, ARM_W))
    mid = ((elbow[0] + wrist[0]) / 2, (elbow[1] + wrist[1]) / 2)
    out.append(line([elbow, mid, wrist], bracer, ARM_W - 0.5))
    out.append(line([elbow, elbow], sleeve, ARM_W))
    return "".join(out), wrist


def hand(p, far=False):
    return circle(p[0], p[1], 3.6, P["bootShade"] if far else P["leather"], width=2.2)


def sword(grip, angle, glint=False):
    """The sword held at `grip`, blade pointing along `angle` (degrees, 0 = forward, 90 = down)."""
    blade = poly([(4, -2.6), (27, -2.6), (33, 0), (27, 2.6), (4, 2.6)], P["steel"])
    edge = poly([(4, 0.4), (27, 0.4), (32, 0.2), (27, 2.6), (4, 2.6)], P["steelShade"], stroke=None)
    shine = line([(6, -1.2), (24, -1.2)], P["steelLight"], 1.2)
    guard = path("M3 -7 Q1.5 -7 1.5 -5.5 L1.5 5.5 Q1.5 7 3 7 Q4.5 7 4.5 5.5 L4.5 -5.5 Q4.5 -7 3 -7 Z",
                 P["gold"], width=2)
    handle = line([(-5, 0), (1.5, 0)], INK, 6.5) + line([(-5, 0), (1.5, 0)], P["leather"], 3.2)
    pommel = circle(-6.5, 0, 2.6, P["gold"], width=2)
    outline_blade = poly([(4, -2.6), (27, -2.6), (33, 0), (27, 2.6), (4, 2.6)], "none")
    parts = [handle, pommel, blade, edge, shine, outline_blade, guard]
    if glint:
        parts.append(poly([(22, -6), (23.2, -1.2), (28, 0), (23.2, 1.2), (22, 6), (20.8, 1.2), (16, 0),
                           (20.8, -1.2)], P["steelLight"], stroke=None))
    return g(parts, transform=tf(grip, angle))


def scabbard(at, angle):
    body = line([(0, 0), (26, 0)], INK, 7.5) + line([(0, 0), (26, 0)], P["leather"], 4)
    tip = line([(22, 0), (26, 0)], P["gold"], 4)
    hilt = line([(-6, 0), (-1, 0)], INK, 6.5) + line([(-6, 0), (-1, 0)], P["leather"], 3)
    guard = line([(-0.5, -4.5), (-0.5, 4.5)], INK, 5) + line([(-0.5, -4.5), (-0.5, 4.5)], P["gold"], 2.2)
    pommel = circle(-7.5, 0, 2.2, P["gold"], width=1.8)
    return g([body, tip, hilt, guard, pommel], transform=tf(at, angle))


def bow(grip, angle, draw=0.0, nocked=True, string_slack=False):
    """The bow held at `grip` with its limbs across `angle`; draw 0..1 pulls the string back."""
    depth = 9 + 4 * draw                     # how far the limbs bend forward
    span = 25 - 3 * draw                     # half length between the tips
    top, bottom = (-2 - 2 * draw, -span), (-2 - 2 * draw, span)
    limb_d = "M%s %s Q%s 0 %s %s" % (n(top[0]), n(top[1]), n(depth * 2), n(bottom[0]), n(bottom[1]))
    out = []
    pull_x = -4 - 20 * draw
    nock = (pull_x, 0)
    if string_slack:
        out.append(line([top, (-1.5, 0), bottom], P["string"], 1.3))
    else:
        out.append(line([top, nock, bottom], P["string"], 1.3))
    out.append(el_path(limb_d, INK, 6.5))
    out.append(el_path(limb_d, P["wood"], 3.6))
    out.append(el_path("M%s %s Q%s 0 %s %s" % (n(top[0] + 0.8), n(top[1] + 2), n(depth * 2 - 2.5),
                                              n(bottom[0] + 0.8), n(bottom[1] - 2)), P["woodLight"], 1.1))
    # grip wrap and tips
    out.append(line([(depth - 0.5, -3.5), (depth - 0.5, 3.5)], INK, 6.5))
    out.append(line([(depth - 0.5, -3.5), (depth - 0.5, 3.5)], P["leather"], 3.8))
    for tip in (top, bottom):
        out.append(circle(tip[0], tip[1], 1.8, P["gold"], width=1.6))
    if nocked and draw > 0:
        out.append(arrow_shape(nock, 30 + 4 * draw))
    return g(out, transform=tf(grip, angle))


def el_path(d, colour, width):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (d, colour, n(width))


def arrow_shape(nock, length):
    x0 = nock[0]
    x1 = x0 + length
    shaft = line([(x0, 0), (x1 - 4, 0)], INK, 4.2) + line([(x0, 0), (x1 - 4, 0)], P["wood"], 1.8)
    head = poly([(x1 - 6, -3.2), (x1 + 1, 0), (x1 - 6, 3.2)], P["steel"], width=1.8)
    fletch = poly([(x0 + 1, 0), (x0 + 7, 0), (x0 + 4, -3.6), (x0 - 1, -3.6)], P["heart"], width=1.6) + \
        poly([(x0 + 1, 0), (x0 + 7, 0), (x0 + 4, 3.6), (x0 - 1, 3.6)], P["heartShade"], width=1.6)
    return shaft + fletch + head


def bow_on_back():
    """The bow slung across the back, in torso coordinates."""
    d = "M-12 -20 Q-2 -10 -8 4"
    return (el_path(d, INK, 6) + el_path(d, P["woodShade"], 3.2) +
            line([(-12, -20), (-11, -7), (-8, 4)], P["string"], 1.1))


def torso(shade_extra=0):
    base = "M-8 -21 C-10.5 -13 -11.5 -5 -11.5 3 L11 3 C10.5 -5 10.5 -13 8 -21 C4 -23.5 -4 -23.5 -8 -21 Z"
    out = [path(base, P["tunic"], stroke=None)]
    out.append(path("M-8 -21 C-10.5 -13 -11.5 -5 -11.5 3 L-4.5 3 C-5 -5 -5 -13 -3.5 -22.5 Z",
                    P["tunicShade"], stroke=None))
    out.append(line([(6.5, -17), (7.5, -9)], P["tunicLight"], 1.6))
    out.append(path(base, "none"))
    # belt with a buckle and a little pouch
    out.append(path("M-11.3 -6 L10.7 -6 L11 -1 L-11.5 -1 Z", P["leather"], width=2.2))
    out.append(line([(-10, -5), (9.5, -5)], P["leatherLight"], 1))
    out.append(path("M3.5 -7.5 h5 v8 h-5 Z", P["gold"], width=1.8))
    out.append(path("M-9 -2 h6 v6 q0 1.5 -1.5 1.5 h-3 q-1.5 0 -1.5 -1.5 Z", P["leatherLight"], width=2))
    return "".join(out)


def capelet():
    shape = "M-12 -16 C-11 -24 9 -25.5 11.5 -17 L12 -12.5 C5 -10 -4 -10 -13 -11.5 Z"
    out = [path(shape, P["hood"], stroke=None)]
    out.append(path("M-12 -16 C-12.5 -14 -13 -12.5 -13 -11.5 C-8 -10.8 -4 -10.5 0 -10.5 L0 -14 Z",
                    P["hoodShade"], stroke=None))
    out.append(path(shape, "none"))
    return "".join(out)


def scarf_band():
    d = "M-12 -3 C-5 -0.5 6 -0.5 13 -3.5 L13.5 2 C6 6 -5 6 -12.5 2.5 Z"
    return (path(d, P["scarf"], stroke=None) +
            path("M-12.5 2.5 C-5 6 6 6 13.5 2 L13.4 1 C6 4 -5 4 -12.4 1 Z", P["scarfShade"], stroke=None) +
            line([(-2, 0.8), (8, 0.6)], P["scarfLight"], 1.4) +
            path(d, "none"))


def scarf_tails(root, lift, phase, length=1.0):
    """Two tails streaming back from the knot. lift: 1 = straight back, 0 = hanging, -1 = up."""
    out = []
    # angle in SVG degrees: 180 = straight back (-x), 90 = down, 270 = up
    if lift >= 0:
        base_angle = 90 + 90 * lift
    else:
        base_angle = 180 - 90 * lift
    for k, (ln, w0, off) in enumerate(((24 * length, 4.4, 0.0), (17 * length, 3.6, 2.2))):
        cl = []
        steps = 7
        for i in range(steps + 1):
            t = i / steps
            wave = math.sin(phase + t * 4.2 + k * 1.3) * 3.2 * t
            p = polar(0, 0, ln * t, base_angle + (k * 14 - 6))
            nx, ny = math.cos(math.radians(base_angle + 90)), math.sin(math.radians(base_angle + 90))
            cl.append((root[0] + p[0] + nx * wave, root[1] + p[1] + ny * wave + off * (1 - t)))
        widths = [w0 * (1 - 0.55 * (i / steps)) for i in range(steps + 1)]
        shape = ribbon(cl, widths)
        fill = P["scarfShade"] if k == 1 else P["scarf"]
        out.append(poly(shape, fill, width=2.2))
    return "".join(out)


def head(eyes="open", hood_tip=0.0):
    """The hooded head in neck coordinates. hood_tip bends the hood's point: 1 = up, -1 = down."""
    out = []
    # the hood's loose point, behind the head
    ty = -18 - 7 * hood_tip
    tip = "M-9 -27 C-15 -27 -21 %s -25 %s C-20 %s -15 -13 -11 -12 Z" % (n(ty - 2), n(ty), n(ty + 5))
    out.append(path(tip, P["hoodShade"]))
    hood = "M-15 -6 C-19 -18 -12 -34 2 -34 C15 -34 20 -23 19 -12 C18.5 -6 16 -2 13 -1 L-11 -1 Z"
    out.append(path(hood, P["hood"], stroke=None))
    out.append(path("M-15 -6 C-19 -18 -12 -34 2 -34 C-6 -30 -11 -20 -9 -1 L-11 -1 Z",
                    P["hoodShade"], stroke=None))
    out.append(el_path("M-2 -30 C5 -32.5 12 -30 15 -24", P["hoodLight"], 2.2))
    out.append(path(hood, "none"))
    # face
    face = "M-1 -13 C-1 -20 4 -24 9.5 -24 C15 -24 17.5 -19 17.5 -13 C17.5 -7 13.5 -3.5 8.5 -3.5 C3 -3.5 -1 -7 -1 -13 Z"
    out.append(path(face, P["skin"], width=2.2))
    out.append(path("M-1 -13 C-1 -8 2 -4.5 6 -3.8 C2.5 -6 1.5 -9 1.8 -13 Z", P["skinShade"], stroke=None))
    # fringe of hair under the hood
    out.append(path("M-1.2 -14 C-1 -21 4 -24.5 9.5 -24.2 C14 -24 17 -21.5 17.6 -17 "
                    "C15 -19.5 13 -19 11.5 -17.5 C10.5 -19.5 8 -20 6 -17.5 C4 -19 2 -17.5 -1.2 -14 Z",
                    "#6a3324", width=2))
    # eyes
    ex = (8.2, 14.0)
    ey = -12.2
    if eyes in ("open", "focus"):
        h = 2.6 if eyes == "open" else 1.8
        for x in ex:
            out.append(ellipse(x, ey, 1.35, h, P["eye"], stroke=None))
            out.append(circle(x + 0.4, ey - 1.1, 0.55, P["white"], stroke=None))
        if eyes == "focus":
            out.append(line([(6.5, -16.6), (9.8, -15.4)], INK, 1.3))
            out.append(line([(12.4, -15.4), (15.6, -16.4)], INK, 1.3))
    elif eyes == "blink":
        for x in ex:
            out.append(line([(x - 1.6, ey + 0.4), (x + 1.6, ey + 0.4)], P["eye"], 1.3))
    elif eyes == "hurt":
        out.append(line([(6.6, ey - 2), (9.4, ey), (6.6, ey + 2)], P["eye"], 1.3))
        out.append(line([(15.6, ey - 2), (12.8, ey), (15.6, ey + 2)], P["eye"], 1.3))
        out.append(ellipse(11.4, -6.6, 1.6, 1.2, INK, stroke=None))
    else:  # closed
        for x in ex:
            out.append(el_path("M%s %s Q%s %s %s %s" % (n(x - 1.7), n(ey), n(x), n(ey + 1.6), n(x + 1.7), n(ey)),
                               P["eye"], 1.2))
    if eyes != "hurt":
        out.append(ellipse(15.6, -8.2, 1.7, 1.0, "#ff8a8a", stroke=None, opacity=0.55))
    return "".join(out)


# --- whole figure ---------------------------------------------------------------------------

def figure(pose):
    hip = pose.get("hip", (0.0, HIP_Y))
    lean = pose.get("lean", 0.0)
    feet = pose["feet"]
    hands = pose["hands"]
    lift, phase = pose.get("scarf", (0.3, 0.0))
    head_turn = pose.get("head", 0.0)

    def T(p):  # torso-local to frame coordinates
        return add(hip, rot(p, lean))

    shoulder_far = T((-1.0, -17.0))
    shoulder_near = T((2.0, -17.0))
    neck = T((1.0, -22.0))
    head_angle = lean * 0.5 + head_turn
    knot = add(neck, rot((-10.0, 1.0), head_angle * 0.6))

    out = []
    out.extend(pose.get("behind", []))
    out.append(scarf_tails(knot, lift, phase, pose.get("scarfLength", 1.0)))
    if not pose.get("bow"):
        out.append(g(bow_on_back(), transform=tf(hip, lean)))
    # the far arm, behind the body
    far_arm, far_wrist = arm(shoulder_far, hands["back"], far=True, bend=pose.get("backBend", 1))
    out.append(far_arm)
    out.append(hand(far_wrist, far=True))
    if pose.get("bow"):
        out.append(scabbard(T((-9.0, -22.0)), lean + 112))
    out.append(leg(hip, feet["back"][:2], feet["back"][2] if len(feet["back"]) > 2 else 0.0, far=True))
    out.append(leg(hip, feet["front"][:2], feet["front"][2] if len(feet["front"]) > 2 else 0.0))
    out.append(g(torso(), transform=tf(hip, lean)))
    out.append(g(capelet(), transform=tf(hip, lean)))
    out.append(g(head(pose.get("eyes", "open"), pose.get("hoodTip", -lift * 0.5 + 0.2)),
                 transform=tf(neck, head_angle) + " scale(0.94)"))
    out.append(g(scarf_band(), transform=tf(neck, head_angle * 0.6)))
    near_arm, near_wrist = arm(shoulder_near, hands["front"], bend=pose.get("frontBend", 1))
    bw = pose.get("bow")
    if bw:
        out.append(near_arm)
        out.append(bow(near_wrist, bw.get("angle", 0.0), bw.get("draw", 0.0), bw.get("nocked", True),
                       bw.get("slack", False)))
        out.append(hand(near_wrist))
        # the string hand sits on top, pinching the nock
        if bw.get("drawHandFront", True):
            out.append(hand(far_wrist, far=True))
    else:
        if pose.get("sword") is not None:
            out.append(sword(near_wrist, pose["sword"], pose.get("glint", False)))
        out.append(near_arm)
        out.append(hand(near_wrist))
    out.extend(pose.get("front", []))
    body = "".join(out)
    if pose.get("rotate"):
        about = pose.get("about", (0.0, -40.0))
        body = g(body, transform="rotate(%s %s %s)" % (n(pose["rotate"]), n(about[0]), n(about[1])))
    if pose.get("offset"):
        body = g(body, transform="translate(%s %s)" % (n(pose["offset"][0]), n(pose["offset"][1])))
    return body
