"""A small two-legged rig for the humanoid foes (ninja, brawler, thrower, first boss).

A pose says where the hips, feet and hands go; knees and elbows are solved. A style says how long
and thick the limbs are, their colours, and supplies the drawings of the torso, head, hands, feet
and weapon. Frame coordinates: origin at the middle of the feet, x forward, y down.
"""

import math

from svgkit import INK, OUTLINE, add, circle, g, line, n, polar, reach, rot, two_bone


def tf(p, angle=0.0, scale=None):
    t = "translate(%s %s)" % (n(p[0]), n(p[1]))
    if abs(angle) > 1e-6:
        t += " rotate(%s)" % n(angle)
    if scale:
        t += " scale(%s)" % n(scale)
    return t


def segment(points, width, fill, shade=None):
    """A thick outlined limb segment; shade adds a darker lower edge."""
    out = [line(points, INK, width + 2 * OUTLINE)]
    out.append(line(points, shade or fill, width))
    if shade:
        out.append(line([(x - 0.5, y - 0.8) for x, y in points], fill, max(1.0, width - 3)))
    return "".join(out)


def leg(st, hip, foot, far):
    angle = foot[2] if len(foot) > 2 else 0.0
    foot = foot[:2]
    knee = two_bone(hip, foot, st["thigh"], st["shin"], -1)
    ankle = reach(knee, foot, st["shin"])
    k = "Far" if far else ""
    out = [segment([hip, knee], st["legW"], st["legColour" + k], None if far else st.get("legShade"))]
    out.append(segment([knee, ankle], st.get("shinW", st["legW"]), st["shinColour" + k],
                       None if far else st.get("shinShade")))
    out.append(st["foot"](ankle, angle, far))
    return "".join(out), knee


def arm(st, shoulder, hand, far, bend):
    elbow = two_bone(shoulder, hand, st["upper"], st["fore"], bend)
    wrist = reach(elbow, hand, st["fore"])
    k = "Far" if far else ""
    out = [line([shoulder, elbow, wrist], INK, st["armW"] + 2 * OUTLINE)]
    out.append(line([shoulder, elbow], st["sleeve" + k], st["armW"]))
    out.append(line([elbow, wrist], st["fore" + "Colour" + k], st.get("foreW", st["armW"])))
    out.append(line([elbow, elbow], st["sleeve" + k], st["armW"]))
    return "".join(out), wrist, elbow


def figure(pose, st):
    """Draws one pose in a style. Pose keys: hip, lean, feet{back,front}, hands{back,front},
    head (extra tilt), face, weapon (angle or None), backBend/frontBend, behind/front (lists),
    rotate + about, offset, and anything the style's own drawings read."""
    hip = pose.get("hip", st["hip"])
    lean = pose.get("lean", 0.0)

    def T(p):
        return add(hip, rot(p, lean))

    sh_far, sh_near, neck = T(st["shoulderFar"]), T(st["shoulderNear"]), T(st["neck"])
    head_angle = lean * st.get("headFollow", 0.5) + pose.get("head", 0.0)
    feet, hands = pose["feet"], pose["hands"]
    ctx = dict(pose=pose, T=T, hip=hip, lean=lean, neck=neck, headAngle=head_angle)

    out = list(pose.get("behind", []))
    if "back" in st:
        out.append(st["back"](ctx))
    far_arm, far_wrist, _ = arm(st, sh_far, hands["back"], True, pose.get("backBend", 1))
    ctx["farWrist"] = far_wrist
    if "farWeapon" in st:
        out.append(st["farWeapon"](ctx) or "")
    if pose.get("farWeaponAngle") is not None and "weapon" in st:
        out.append(st["weapon"](far_wrist, pose["farWeaponAngle"], ctx))
    out.append(far_arm)
    out.append(st["hand"](far_wrist, True, ctx))
    leg_far, _ = leg(st, hip, feet["back"], True)
    leg_near, knee = leg(st, hip, feet["front"], False)
    out.append(leg_far)
    out.append(leg_near)
    ctx["knee"] = knee
    out.append(g(st["torso"](ctx), transform=tf(hip, lean)))
    out.append(g(st["head"](ctx), transform=tf(neck, head_angle)))
    near_arm, near_wrist, elbow = arm(st, sh_near, hands["front"], False, pose.get("frontBend", 1))
    ctx["nearWrist"], ctx["elbow"] = near_wrist, elbow
    if "overArm" in st:
        out.append(st["overArm"](ctx) or "")
    if pose.get("weapon") is not None and "weapon" in st:
        out.append(st["weapon"](near_wrist, pose["weapon"], ctx))
    out.append(near_arm)
    out.append(st["hand"](near_wrist, False, ctx))
    if "top" in st:
        out.append(st["top"](ctx) or "")
    out.extend(pose.get("front", []))
    body = "".join(out)
    if pose.get("rotate"):
        about = pose.get("about", (0.0, -40.0))
        body = g(body, transform="rotate(%s %s %s)" % (n(pose["rotate"]), n(about[0]), n(about[1])))
    if pose.get("offset"):
        body = g(body, transform="translate(%s %s)" % (n(pose["offset"][0]), n(pose["offset"][1])))
    return body


def run_feet(i, count, hip_x=1.0, stride=13.0, lift=13.0, ground=-6.0):
    """Foot targets of a running cycle (front, back), like the hero's run."""
    phi = 2 * math.pi * i / count

    def foot(ph):
        ph %= 2 * math.pi
        x = hip_x + stride * math.cos(ph)
        if ph < math.pi:
            return (x, ground, 30 * max(0.0, -math.cos(ph)) if ph > math.pi * 0.6 else 0)
        return (x + 2 * math.sin(ph - math.pi), ground - lift * math.sin(ph - math.pi), 10)

    return {"front": foot(phi), "back": foot(phi + math.pi)}, phi


def swing_hands(phi, shoulder, length, near_base=100, far_base=90, near_amp=22, far_amp=55):
    swing = math.cos(phi)
    near = polar(shoulder[0] + 1, shoulder[1] + 2, length, near_base + near_amp * swing)
    far = polar(shoulder[0] - 3, shoulder[1] + 2, length, far_base - far_amp * swing)
    return {"front": near, "back": far}


def plain_hand(fill, far_fill, r=3.6):
    def draw(p, far, ctx):
        return circle(p[0], p[1], r, far_fill if far else fill, width=2.2)
    return draw
