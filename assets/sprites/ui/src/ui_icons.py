"""Icon glyphs: cream shapes with an ink rim and a soft drop shadow, made to sit on the round
buttons (or stand alone). Each glyph is drawn around (0, 0) inside about 72 x 72 units; the icon
files are 96 x 96 with the glyph in the middle."""

import math

from ui_kit import (INK, OW, P, U, arc_d, circle, dpath, drop, g, inked_stroke, inked_strokes, n, path, poly, rrect,
                    rrect_d, stroke, write)
from svgkit import ellipse, polar, star

CREAM, SHADE, LIGHT = U["cream"], U["creamShade"], U["white"]


def solid(shape_d, fill=CREAM, shade_d=None, shade=SHADE, lights=(), ow=OW):
    """A filled glyph: base colour, an optional shade shape, light strokes, then the ink rim."""
    out = [path(shape_d, fill, stroke=None)]
    if shade_d:
        out.append(path(shade_d, shade, stroke=None))
    for d, w in lights:
        out.append(dpath(d, LIGHT, w))
    out.append(path(shape_d, "none", width=ow))
    return "".join(out)


def slash_over(glyph):
    """The 'off' version of a glyph: the glyph dimmed a little under a red bar."""
    bar = inked_stroke([(-30, -30), (30, 30)], 9, U["red"], shade=U["redShade"], light=U["redLight"])
    return glyph + bar


# --- glyphs -----------------------------------------------------------------------------------

def close():
    return inked_strokes([([(-21, -21), (21, 21)], 15, CREAM, SHADE), ([(21, -21), (-21, 21)], 15, CREAM, SHADE)])


def back():
    """A return arrow: a hooked shaft curling back to the left."""
    shaft = "M26 22 V4 C26 -8 18 -14 6 -14 H-8"
    out = inked_stroke(shaft, 14, CREAM, shade=SHADE)
    head = [(-30, -14), (-6, -34), (-6, 6)]
    out += poly(head, CREAM, width=OW)
    out += poly([(-30, -14), (-6, 6), (-6, -6)], SHADE, stroke=None)
    out += poly(head, "none", width=OW)
    return out


def home():
    out = []
    out.append(rrect(10, -28, 10, 20, 1, P["stone"], width=OW * 0.8))
    walls = "M-22 -4 L0 -24 L22 -4 L22 26 L-22 26 Z"
    out.append(solid(walls, shade_d="M8 -11 L22 -4 L22 26 L8 26 Z"))
    out.append(rrect(-7, 8, 14, 18, 6, P["wood"], width=OW * 0.8))
    out.append(circle(0, -6, 4.5, P["fireCore"], width=2.4))
    roof = [(-32, 0), (0, -30), (32, 0)]
    out.append(inked_stroke(roof, 12, P["hood"], shade=P["hoodShade"], light=P["hoodLight"]))
    return "".join(out)


def restart():
    """A circular arrow turning anticlockwise, its head at the top right."""
    a0 = -50
    out = inked_stroke(arc_d(0, 3, 24, a0, 220), 12, CREAM, shade=SHADE)
    tip = polar(0, 3, 24, a0)
    t = math.radians(a0)
    d = (math.sin(t), -math.cos(t))        # the way the arrow travels at its start
    nrm = (-d[1], d[0])
    apex = (tip[0] + d[0] * 16, tip[1] + d[1] * 16)
    b1 = (tip[0] + nrm[0] * 15 - d[0] * 4, tip[1] + nrm[1] * 15 - d[1] * 4)
    b2 = (tip[0] - nrm[0] * 15 - d[0] * 4, tip[1] - nrm[1] * 15 - d[1] * 4)
    head = [apex, b1, b2]
    out += poly(head, CREAM, width=OW)
    out += poly([apex, b2, tip], SHADE, stroke=None)
    out += poly(head, "none", width=OW)
    return out


def play():
    tri = "M-16 -28 C-19 -28 -21 -26 -21 -23 L-21 23 C-21 26 -19 28 -16 28 L27 3 C30 1 30 -1 27 -3 Z"
    return solid(tri, shade_d="M-21 8 L-21 23 C-21 26 -19 28 -16 28 L27 3 C28 2 29 1 29 0 Z",
                 lights=[("M-14 -18 L-14 2", 3.5)])


def cog():
    teeth, r_out, r_in = 8, 31, 23
    pts_ = []
    for i in range(teeth):
        a = i * 360 / teeth
        for da, r in ((-14, r_in), (-9, r_out), (9, r_out), (14, r_in)):
            pts_.append(polar(0, 0, r, a + da))
    d = "M" + " L".join("%s %s" % (n(x), n(y)) for x, y in pts_) + " Z"
    out = [path(d, CREAM, stroke=None)]
    p0, p1 = polar(0, 0, r_in, -20), polar(0, 0, r_in, 160)
    out.append(path("M%s %s A%s %s 0 0 1 %s %s A%s %s 0 0 0 %s %s Z"
                    % (n(p0[0]), n(p0[1]), r_in, r_in, n(p1[0]), n(p1[1]), r_in - 4, r_in - 4, n(p0[0]), n(p0[1])),
                    SHADE, stroke=None))
    out.append(path(d, "none", width=OW))
    out.append(circle(0, 0, 9.5, P["stoneShade"], width=OW))
    out.append(dpath(arc_d(0, 0, 15, 190, 260), LIGHT, 3))
    return "".join(out)


def note_shape():
    """Two beamed quavers."""
    out = [inked_strokes([([(-11, 18), (-11, -22), (21, -30), (21, 10)], 7, CREAM),
                          ([(-11, -13), (21, -21)], 7, CREAM)])]
    for x, y in ((-19, 19), (13, 11)):
        out.append(ellipse(x, y, 11, 8.5, CREAM, width=OW, rotate=-20))
        out.append(ellipse(x + 2.5, y + 3, 6, 3.5, SHADE, stroke=None, rotate=-20))
        out.append(ellipse(x - 3, y - 2.5, 3.5, 2, LIGHT, stroke=None, rotate=-20))
    # the stems and beam again over the heads' rims
    out.append(stroke([(-11, 18), (-11, -22), (21, -30), (21, 10)], CREAM, 7))
    out.append(stroke([(-11, -13), (21, -21)], CREAM, 7))
    return "".join(out)


def speaker(waves=True):
    body = "M-30 -10 L-17 -10 L2 -26 L2 26 L-17 10 L-30 10 Z"
    out = [solid(body, shade_d="M-30 3 L-17 3 L2 16 L2 26 L-17 10 L-30 10 Z")]
    if waves:
        for r, w in ((14, 6.5), (26, 6.5)):
            out.append(inked_stroke(arc_d(2, 0, r, -48, 48), w, CREAM, ow=OW * 0.9))
    return "".join(out)


def globe():
    out = [circle(0, 0, 28, CREAM, width=OW)]
    out.append(path("M20 -20 A28 28 0 0 1 -20 20 A24 28 0 0 0 20 -20 Z", SHADE, stroke=None))
    # land masses in teal so the globe reads as a world, not a ball
    out.append(path("M-20 -14 C-12 -22 -2 -20 0 -14 C2 -8 -6 -6 -8 0 C-10 6 -16 6 -20 2 C-24 -2 -24 -10 -20 -14 Z",
                    P["grass"], stroke=INK, width=2.2))
    out.append(path("M6 2 C12 -2 20 0 22 6 C22 14 14 20 8 18 C4 16 4 8 6 2 Z", P["grass"], stroke=INK, width=2.2))
    out.append(ellipse(0, 0, 12, 28, "none", width=2.4))
    out.append(stroke([(-28, 0), (28, 0)], INK, 2.4))
    out.append(dpath("M-24 -13 Q0 -6 24 -13", INK, 2))
    out.append(dpath("M-24 13 Q0 20 24 13", INK, 2))
    out.append(circle(0, 0, 28, "none", width=OW))
    out.append(dpath(arc_d(0, 0, 22, 200, 250), LIGHT, 3))
    return "".join(out)


def hand():
    """A pointing hand tapping, with two ripple arcs over the fingertip."""
    finger = rrect_d(-12, -24, 12, 36, 6)
    fist = rrect_d(-14, -2, 38, 32, 11)
    thumb = "M-12 6 C-20 2 -26 8 -22 14 L-12 24 Z"
    out = []
    for d in (finger, fist, thumb):
        out.append(path(d, INK, stroke=INK, width=2 * OW))
    for d in (finger, fist, thumb):
        out.append(path(d, CREAM, stroke=None))
    out.append(path("M10 -2 H13 C19 -2 24 3 24 9 V19 C24 25 19 30 13 30 H6 C14 26 14 6 10 -2 Z", SHADE, stroke=None))
    out.append(dpath("M-8 -18 V-4", LIGHT, 3))
    for x in (4, 14):
        out.append(stroke([(x, -2), (x, 6)], INK, 2.4))
    for r in (10, 18):
        out.append(inked_stroke(arc_d(-6, -22, r, 205, 335), 4.5, P["gemLight"], ow=3))
    return g("".join(out), transform="translate(-4 2)")


def star_glyph(filled=True, r=32):
    pts_ = star(0, 2, r, r * 0.47, points=5)
    if not filled:
        return poly(pts_, "#2a2440", width=OW) + poly(star(0, 2, r * 0.62, r * 0.3, points=5), "none",
                                                      stroke="#4a4170", width=2)
    out = [poly(pts_, P["gold"], stroke=None)]
    # shade the right-hand half of the lower arms
    right = [p for p in pts_]
    out.append(poly([(0, 2), right[2], right[3], right[4], right[5], right[6]], P["goldShade"], stroke=None))
    out.append(poly([(0, 2), right[0], right[1], right[2]], P["goldLight"], stroke=None, opacity=0.9))
    out.append(poly(pts_, "none", width=OW))
    out.append(ellipse(-9, -6, 4.5, 2.6, LIGHT, stroke=None, rotate=-30))
    return "".join(out)


def lock(s=1.0):
    out = []
    out.append(inked_stroke("M-14 -2 V-14 C-14 -34 14 -34 14 -14 V-2", 8, P["ironLight"], shade=P["iron"]))
    body = rrect_d(-24, -6, 48, 38, 8)
    out.append(path(body, P["gold"], stroke=None))
    out.append(path("M-24 18 H24 V24 C24 28 20 32 16 32 H-16 C-20 32 -24 28 -24 24 Z", P["goldShade"], stroke=None))
    out.append(dpath("M-18 1 H14", P["goldLight"], 3))
    out.append(path(body, "none", width=OW))
    out.append(circle(0, 8, 5.5, INK, stroke=None))
    out.append(poly([(-3.5, 9), (3.5, 9), (4.5, 22), (-4.5, 22)], INK, stroke=None))
    return g("".join(out), transform="scale(%s)" % n(s)) if s != 1 else "".join(out)


def check():
    return inked_stroke([(-26, 0), (-8, 18), (26, -20)], 14, P["grassLight"], shade=P["grass"], ow=OW)


def tv():
    """An advert: a little TV with a play mark on its screen."""
    out = []
    out.append(inked_stroke([(-12, -34), (0, -22), (14, -36)], 4, P["iron"], ow=3))
    out.append(rrect(-34, -22, 68, 50, 10, P["plank"], width=OW))
    out.append(rrect(-34, 16, 68, 12, 6, P["plankShade"], stroke_=None))
    out.append(rrect(-27, -16, 46, 36, 6, "#16334a", width=3))
    out.append(path("M-27 -4 L-27 -10 C-27 -14 -24 -16 -21 -16 L6 -16 Z", "#2b5c74", stroke=None))
    out.append(poly([(-12, -9), (-12, 13), (9, 2)], P["fireCore"], stroke=INK, width=3))
    out.append(circle(27, -8, 3.4, P["gold"], width=2))
    out.append(circle(27, 4, 3.4, P["gold"], width=2))
    out.append(rrect(-34, -22, 68, 50, 10, "none", width=OW))
    return "".join(out)


def plus():
    return inked_strokes([([(0, -24), (0, 24)], 14, CREAM, SHADE), ([(-24, 0), (24, 0)], 14, CREAM, SHADE)])


def minus():
    return inked_stroke([(-24, 0), (24, 0)], 14, CREAM, shade=SHADE)


def pause():
    out = ""
    for x in (-12, 12):
        out += rrect(x - 8, -24, 16, 48, 4, CREAM, width=OW)
        out += rrect(x + 1, -21, 5, 42, 2, SHADE, stroke_=None)
    return out


def quit_door():
    """Leave the game: an open door with an arrow stepping out."""
    out = [rrect(-28, -30, 34, 60, 4, P["stoneShade"], width=OW)]
    out.append(poly([(-22, -26), (-2, -20), (-2, 30), (-22, 26)], P["plank"], width=OW * 0.8))
    out.append(circle(-7, 4, 2.5, P["gold"], stroke=None))
    out.append(inked_stroke([(2, 0), (24, 0)], 10, CREAM, shade=SHADE))
    out.append(poly([(18, -14), (34, 0), (18, 14)], CREAM, width=OW))
    return "".join(out)


def page_arrow(direction):
    """A big chevron-shaped arrow for paging chapters."""
    pts_ = [(-14, -34), (20, 0), (-14, 34), (-22, 26), (4, 0), (-22, -26)]
    pts_ = [(x * direction, y) for x, y in pts_]
    return (poly(pts_, CREAM, stroke=None) +
            poly([(x * direction, y) for x, y in [(20, 0), (-14, 34), (-22, 26), (4, 0)]], SHADE, stroke=None) +
            poly(pts_, "none", width=OW))


ICONS = (
    ("icon_close", close, "Close (X)."),
    ("icon_back", back, "Back: a return arrow."),
    ("icon_home", home, "Home / level select."),
    ("icon_restart", restart, "Restart the level."),
    ("icon_next", play, "Next / play / resume: a play arrow."),
    ("icon_settings", cog, "Settings cog."),
    ("icon_music_on", note_shape, "Music on."),
    ("icon_music_off", lambda: slash_over(note_shape()), "Music off (the note crossed out)."),
    ("icon_sound", speaker, "Sound / volume."),
    ("icon_sound_off", lambda: slash_over(speaker(False)), "Sound muted."),
    ("icon_language", globe, "Language choice: a globe."),
    ("icon_touch_on", hand, "On-screen controls shown."),
    ("icon_touch_off", lambda: slash_over(hand()), "On-screen controls hidden."),
    ("icon_star", star_glyph, "Star (rating, decoration)."),
    ("icon_star_empty", lambda: star_glyph(False), "Empty star slot."),
    ("icon_lock", lock, "Lock (locked level, chapter cover)."),
    ("icon_check", check, "Check mark (owned, yes, done)."),
    ("icon_advert", tv, "Watch an advert: a TV with a play mark."),
    ("icon_plus", plus, "Plus."),
    ("icon_minus", minus, "Minus."),
    ("icon_pause", pause, "Pause."),
    ("icon_quit", quit_door, "Quit the game: an open door with an arrow."),
)


def build():
    for name, fn, notes in ICONS:
        art = g(fn(), transform="translate(48 48)")
        write(name, 96, 96, [drop(art, 4), art], "icons",
              notes + " Drawn centred; on a round button place it over the button's face centre.")
