"""What the foes throw and shoot: a straight arrow, the thrower's bomb and rock, water shots,
the water boss's falling drops, shurikens and bubbles. One 64x64 sheet, pivot at the centre."""

import math

from svgkit import INK, Sheet, circle, ellipse, g, line, path, poly, polar, star
from foes import E, ghost, motes, stroke_path
from shooters import bomb


def arrow(k):
    """An enemy arrow pointing +x: dark shaft, bone head, sickly green fletching (the hero's is red)."""
    wob = (0, 0.6)[k]
    out = [line([(-22, 0), (16, 0)], INK, 5.6), line([(-22, 0), (16, 0)], E["nightLight"], 3)]
    out.append(poly([(-24, 0), (-15, 0), (-18, -5 - wob), (-26, -5 - wob)], E["toxic"], width=1.7))
    out.append(poly([(-24, 0), (-15, 0), (-18, 5 + wob), (-26, 5 + wob)], E["toxicShade"], width=1.7))
    out.append(poly([(13, -5), (25, 0), (13, 5), (15.5, 0)], E["bone"], width=1.9))
    out.append(line([(16, -1.6), (22, 0)], E["boneLight"], 1))
    return "".join(out)


def rock(k):
    """A lobbed rock, turning a quarter each frame."""
    shape = [(-11, -4), (-6, -11), (4, -12), (11, -6), (12, 3), (6, 10), (-4, 11), (-11, 6)]
    out = [poly(shape, E["rock"], width=2.5)]
    out.append(poly([(12, 3), (6, 10), (-4, 11), (-11, 6), (-3, 4), (6, 1)], E["rockShade"], stroke=None))
    out.append(poly([(-6, -11), (4, -12), (2, -7), (-5, -6)], E["rockLight"], stroke=None))
    out.append(line([(-3, -2), (3, 2), (2, 6)], E["rockDeep"], 1.6))
    out.append(poly(shape, "none", width=2.5))
    return g(out, transform="rotate(%d)" % (k * 90 + 10))


def bomb_frame(k):
    return g(bomb((0, 2), 10, k), transform="rotate(%d 0 2)" % ((k * 25) % 360 - 20))


def water_ball(k):
    """The swimmer's and the water boss's lobbed shot: a wobbling ball of water with a glint."""
    sx, sy = ((1.0, 1.0), (1.08, 0.93), (1.0, 1.0), (0.93, 1.08))[k]
    out = [ellipse(0, 0, 15 * sx, 15 * sy, E["water"], stroke=None, opacity=0.3)]
    out.append(ellipse(0, 0, 11 * sx, 11 * sy, E["water"], stroke=E["waterShade"], width=2.5))
    out.append(ellipse(2, 3, 7 * sx, 6 * sy, E["waterShade"], stroke=None, opacity=0.6))
    out.append(ellipse(-4, -4, 3.6, 2.4, E["waterLight"], stroke=None, rotate=-30))
    out.append(circle(4, -6, 1.3, "#ffffff", stroke=None))
    out.append(ellipse(0, 0, 11 * sx, 11 * sy, "none", stroke=INK, width=2.2))
    return "".join(out)


DROP = "M0 -14 C4 -7 9 -1 9 5 C9 10.5 5 14 0 14 C-5 14 -9 10.5 -9 5 C-9 -1 -4 -7 0 -14 Z"


def drop(k):
    """A falling drop of the water boss's rain, stretched a little by its speed."""
    stretch = (1.0, 1.12)[k]
    out = [line([(0, -26), (0, -16)], E["waterLight"], 2, opacity=0.5),
           line([(-5, -22), (-5, -15)], E["waterLight"], 1.4, opacity=0.35)]
    body = [path(DROP, E["water"], stroke=None),
            path("M0 14 C5 14 9 10.5 9 5 C9 1 7 -2 5 -4 C6 2 4 9 -3 13.5 Z", E["waterShade"], stroke=None),
            ellipse(-3.5, 3, 2, 3.5, E["waterLight"], stroke=None),
            path(DROP, "none", width=2.4)]
    out.append(g(body, transform="scale(1 %s)" % stretch))
    return "".join(out)


def drop_splash(k):
    """The drop bursting on the ground, which lies at the bottom of the cell (half a unit down)."""
    base = 27.0
    out = []
    t = (k + 1) / 4
    o = (1, 1, 0.75, 0.4)[k]
    out.append('<ellipse cx="0" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="%s" opacity="%s"/>'
               % (base - 1, round(8 + 18 * t, 1), round(2 + 2.5 * t, 1), E["waterLight"], 2.6 - 0.4 * k, o))
    if k < 2:
        out.append(ellipse(0, base - 4, 10 - 3 * k, 5 - k, E["water"], width=2.2))
    for a in (-150, -120, -60, -30):
        r = 8 + 16 * t
        x, y = polar(0, base - 2, r, a)
        out.append(circle(x, y, 3.2 - 0.6 * k, E["water"], stroke=E["waterShade"], width=1.4, opacity=o))
    return "".join(out)


def shuriken(k, hit=False):
    """A four-bladed star spinning 22.5 degrees a frame (it looks the same every 90)."""
    pts_ = star(0, 0, 17, 5, points=4, rotate=-90 + k * 22.5)
    out = []
    if not hit:
        out.append(poly(star(0, 0, 19, 8, points=4, rotate=-90 + k * 22.5 - 25), E["bladeShade"], stroke=None,
                        opacity=0.35))
    out.append(poly(pts_, E["blade"], width=2.3))
    for i in range(4):
        a = -90 + k * 22.5 + i * 90
        tip, side = polar(0, 0, 17, a), polar(0, 0, 5, a + 45)
        out.append(poly([(0, 0), tip, side], E["bladeShade"], stroke=None))
    out.append(poly(pts_, "none", width=2.3))
    out.append(circle(0, 0, 4, E["violetShade"], width=2))
    out.append(circle(0, 0, 1.5, INK, stroke=None))
    return "".join(out)


def shuriken_hit(k):
    """The shuriken stuck where it arrived: a spark, then a fade."""
    out = [shuriken(1, hit=True)]
    if k < 2:
        s = (12, 18)[k]
        out.insert(0, poly(star(0, 0, s + 6, s * 0.25, points=4, rotate=-45), E["eyeVioletCore"], stroke=None,
                           opacity=0.9 - 0.3 * k))
    body = "".join(out)
    return ghost(body, (1, 1, 0.6)[k]) if k == 2 else body


def bubble(k):
    r = (12, 12.6, 13, 12.6)[k]
    out = [circle(0, 0, r, E["water"], stroke=None, opacity=0.25)]
    out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="2.6"/>' % (r, E["waterShade"]))
    out.append('<circle cx="0" cy="0" r="%s" fill="none" stroke="%s" stroke-width="1.4"/>' % (r - 2.2, E["waterLight"]))
    out.append(stroke_path("M%s %s A%s %s 0 0 1 %s %s" % (-r * 0.6, -r * 0.3, r * 0.7, r * 0.7, -r * 0.1, -r * 0.7),
                           "#ffffff", 2.2))
    out.append(circle(r * 0.4, r * 0.35, 1.6, "#ffffff", stroke=None, opacity=0.8))
    return "".join(out)


def bubble_pop(k):
    out = []
    r = (12, 17, 21, 24)[k]
    o = (1, 0.9, 0.6, 0.3)[k]
    for i in range(8):
        a = i * 45 + 22
        p0, p1 = polar(0, 0, r - 5, a), polar(0, 0, r, a)
        out.append(line([p0, p1], E["waterLight"], 2.4 - 0.4 * k, opacity=o))
    out.append(motes([(x, y, 2.2 - 0.4 * k) for x, y in (polar(0, 0, r * 0.6, a) for a in (10, 130, 250))],
                     E["water"], o))
    if k == 0:
        out.append('<circle cx="0" cy="0" r="12" fill="none" stroke="%s" stroke-width="2" opacity="0.6"/>'
                   % E["waterLight"])
    return "".join(out)


def build():
    sheet = Sheet("projectiles", 64, 64, 8, anchor=(32, 32))
    sheet.clip("arrow", [arrow(k) for k in range(2)], 12, True)
    sheet.clip("rock", [rock(k) for k in range(4)], 12, True)
    sheet.clip("bomb", [bomb_frame(k) for k in range(4)], 12, True)
    sheet.clip("waterShot", [water_ball(k) for k in range(4)], 10, True)
    sheet.clip("waterDrop", [drop(k) for k in range(2)], 10, True)
    sheet.clip("dropSplash", [drop_splash(k) for k in range(4)], 14, False)
    sheet.clip("shuriken", [shuriken(k) for k in range(4)], 20, True)
    sheet.clip("shurikenHit", [shuriken_hit(k) for k in range(3)], 8, False)
    sheet.clip("bubble", [bubble(k) for k in range(4)], 8, True)
    sheet.clip("bubblePop", [bubble_pop(k) for k in range(4)], 16, False)
    sheet.extra["notes"] = ("Pivot at the centre. arrow points +x (0.8 units long); rock, bomb and waterShot are about "
                            "0.35 units across and spin or wobble in place; waterDrop falls towards +y; dropSplash "
                            "bursts on ground half a unit below the pivot (the cell's bottom edge); shuriken is 0.55 "
                            "units across; shurikenHit holds it still where it landed; bubblePop bursts a bubble.")
    sheet.write()


if __name__ == "__main__":
    build()
