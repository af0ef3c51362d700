"""The boss health bar: an iron frame with an emblem socket, its empty track and its fill.

Every frame shares one 512x64 cell so the pieces stack: draw the track, then the fill stretched
from the left over the window, then the frame on top."""

from svgkit import INK, Sheet, circle, line, path, poly, rect
from foes import E, glow_eye, spike, stroke_path

WIN_X0, WIN_X1, WIN_Y0, WIN_Y1 = 66.0, 498.0, 20.0, 44.0     # the bar's window in the cell


def bar_frame(emblem=None):
    out = []
    # the long iron band with a cut-out window: drawn as four strips so the window stays open
    top = "M58 12 L504 12 Q510 12 510 18 L510 20 L58 20 Z"
    bottom = "M58 44 L510 44 L510 46 Q510 52 504 52 L58 52 Z"
    out.append(path(top, E["iron"], width=2.5))
    out.append(path(bottom, E["ironShade"], width=2.5))
    out.append(rect(498, 18, 12, 28, E["iron"], rx=2, width=2.5))
    for x in (180, 300, 420):
        out.append(circle(x, 16, 1.8, E["ironLight"], stroke=None))
        out.append(circle(x, 48, 1.8, E["ironLight"], stroke=None))
    out.append(line([(62, 14.5), (500, 14.5)], E["ironLight"], 1.4))
    out.append(rect(WIN_X0, WIN_Y0, WIN_X1 - WIN_X0, WIN_Y1 - WIN_Y0, "none", rx=2, width=2.5))
    # the round emblem socket on the left
    out.append(circle(34, 32, 29, E["ironShade"], width=2.6))
    out.append(circle(34, 32, 23, E["night"], width=2.2))
    out.append(stroke_path("M14 20 A24 24 0 0 1 30 9", E["ironLight"], 2.2))
    if emblem == "one":      # the warlord's mask with crescent horns
        out.append(path("M34 24 C28 18 22 14 14 13 C19 18 23 22 27 28 Z", E["bone"], width=1.8))
        out.append(path("M34 24 C40 18 46 14 54 13 C49 18 45 22 41 28 Z", E["bone"], width=1.8))
        out.append(path("M24 28 C24 22 44 22 44 28 C44 38 40 46 34 47 C28 46 24 38 24 28 Z", E["bone"], width=2))
        out.append(glow_eye(29, 31, 2.4, slant=20, halo=1.4))
        out.append(glow_eye(39, 31, 2.4, slant=-20, halo=1.4))
        out.append(path("M28 39 C31 42 37 42 40 39 C38 43 30 43 28 39 Z", "#3a0d1a", width=1.4))
    elif emblem == "two":    # the serpent queen's crown
        out.append(poly([(20, 38), (22, 22), (28, 30), (34, 16), (40, 30), (46, 22), (48, 38)], E["bone"], width=2))
        out.append(rect(20, 36, 28, 6, E["boneShade"], width=2))
        out.append(poly([(34, 25), (38, 31), (34, 37), (30, 31)], E["eyeViolet"], width=1.8))
        out.append(poly([(34, 27), (36, 31), (34, 33)], E["eyeVioletCore"], stroke=None))
    return "".join(out)


def track():
    return (rect(WIN_X0, WIN_Y0, WIN_X1 - WIN_X0, WIN_Y1 - WIN_Y0, "#150e22", stroke=None) +
            rect(WIN_X0, WIN_Y1 - 7, WIN_X1 - WIN_X0, 7, "#0d0817", stroke=None))


def fill():
    w = WIN_X1 - WIN_X0
    return (rect(WIN_X0, WIN_Y0, w, WIN_Y1 - WIN_Y0, E["eyeRed"], stroke=None) +
            rect(WIN_X0, WIN_Y1 - 8, w, 8, "#b3203f", stroke=None) +
            rect(WIN_X0, WIN_Y0 + 3, w, 4, "#ff9aae", stroke=None))


def build():
    sheet = Sheet("bossUi", 512, 64, 1, anchor=(0, 0), pivot=[0.0, 0.5])
    sheet.clip("frame", [bar_frame()], 1, True)
    sheet.clip("frameBossOne", [bar_frame("one")], 1, True)
    sheet.clip("frameBossTwo", [bar_frame("two")], 1, True)
    sheet.clip("track", [track()], 1, True)
    sheet.clip("fill", [fill()], 1, True)
    sheet.extra["notes"] = ("Interface art, pixelsPerUnit only sets its scale. All frames share one 512x64 cell: draw "
                            "track, then fill, then a frame on top. The bar's window is x 66-498, y 20-44 in the "
                            "cell (SVG units from the top-left); fill covers exactly the window, so scale it "
                            "horizontally from x 66 by the health fraction. The emblem socket is centred at (34, 32).")
    sheet.write()


if __name__ == "__main__":
    build()
