"""Panels, buttons, sliders and toggles. The stretchable ones are 9-slice images: every ornament
sits inside a corner, and the edges carry only lines that run along their stretch direction."""

from ui_kit import INK, OW, P, U, circle, dpath, g, n, path, rrect, stroke, write


def rivet(x, y, r=6):
    return circle(x, y, r, P["gold"], width=2.6) + circle(x - r * 0.3, y - r * 0.3, r * 0.35, P["goldLight"], stroke=None)


def corner_bracket(x, y, sx, sy, arm=30):
    """A gold L-bracket hugging a panel's inner corner; sx, sy = +1/-1 pick the corner."""
    d = "M%s %s L%s %s L%s %s" % (n(x + sx * arm), n(y), n(x), n(y), n(x), n(y + sy * arm))
    return (dpath(d, INK, 10, cap="round") + dpath(d, P["goldShade"], 5) +
            g(dpath(d, P["gold"], 3), transform="translate(-0.6 -0.6)"))


def panel():
    """The main panel: dark night-stone face, wooden frame, gold trim, gold corner pieces."""
    S = 240
    body = [rrect(4, 4, S - 8, S - 8, 30, U["wood"], width=OW)]
    # wood grain runs along each edge, so it survives stretching
    for off in (10, 19):
        body.append(dpath("M72 %s H%s" % (off, S - 72), U["woodLight"] if off == 10 else U["woodShade"], 2))
        body.append(dpath("M72 %s H%s" % (S - off, S - 72), U["woodShade"], 2))
        body.append(dpath("M%s 72 V%s" % (off, S - 72), U["woodShade"], 2))
        body.append(dpath("M%s 72 V%s" % (S - off, S - 72), U["woodShade"], 2))
    body.append(rrect(26, 26, S - 52, S - 52, 14, U["face"], stroke_=INK, width=3.5))
    body.append(rrect(26, 26, S - 52, S - 52, 14, "none", stroke_=P["gold"], width=2.6))
    body.append(dpath("M40 32 H%s" % (S - 40), U["faceLight"], 3))
    body.append(dpath("M40 %s H%s" % (S - 32, S - 40), U["faceShade"], 4))
    for sx, sy, x, y in ((1, 1, 34, 34), (-1, 1, S - 34, 34), (1, -1, 34, S - 34), (-1, -1, S - 34, S - 34)):
        body.append(corner_bracket(x, y, sx, sy))
    for x, y in ((15, 15), (S - 15, 15), (15, S - 15), (S - 15, S - 15)):
        body.append(rivet(x, y))
    write("panel", S, S, body, "widgets",
          "Main 9-slice panel (pause, settings, results, lose menu, shop). Content fits inside 40 px of padding; "
          "text in cream #fff3d6.", slice_=(72, 72, 72, 72))


def panel_inset():
    """A sunken well for rows inside a panel (settings lines, price boxes)."""
    S = 96
    body = [rrect(3, 3, S - 6, S - 6, 18, U["faceShade"], width=3)]
    body.append(dpath("M18 9 H%s" % (S - 18), "#0f1224", 4))
    body.append(dpath("M18 %s H%s" % (S - 7, S - 18), U["faceLight"], 2))
    write("panel_inset", S, S, body, "widgets", "Sunken 9-slice well for rows inside a panel.",
          slice_=(24, 24, 24, 24))


BUTTON_COLOURS = {
    "orange": (U["btn"], U["btnShade"], U["btnLight"], U["btnLip"]),
    "green": (U["green"], U["greenShade"], U["greenLight"], U["greenLip"]),
    "disabled": (U["stone"], U["stoneShade"], U["stoneLight"], U["stoneLip"]),
}


def button_art(colours, pressed, W=320, H=112, r=28):
    """A chunky button: a face on a darker lip; pressing lowers the face onto the lip."""
    base, shade, light, lip = colours
    drop_ = 8 if pressed else 0
    face_h = H - 22
    body = [rrect(4, 14, W - 8, H - 18, r, lip, width=OW)]
    y = 4 + drop_
    body.append(rrect(4, y, W - 8, face_h, r, base, stroke_=None))
    body.append(path("M4 %s H%s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 4 %s Z"
                     % (n(y + face_h * 0.62), n(W - 4), n(y + face_h - r), n(r), n(r), n(W - 4 - r), n(y + face_h),
                        n(4 + r), n(r), n(r), n(y + face_h - r)), shade, stroke=None))
    body.append(dpath("M%s %s H%s" % (n(4 + r), n(y + 10), n(W - 4 - r)), light, 5))
    body.append(rrect(4, y, W - 8, face_h, r, "none", width=OW))
    if not pressed:
        body.append(circle(24, y + 16, 4, U["white"], stroke=None, opacity=0.8))
    return body


def buttons():
    slice_ = (48, 40, 48, 52)
    for colour, states in (("orange", ("normal", "pressed")), ("green", ("normal", "pressed"))):
        for state in states:
            name = "button" if colour == "orange" else "button_green"
            name += "" if state == "normal" else "_pressed"
            write(name, 320, 112, button_art(BUTTON_COLOURS[colour], state == "pressed"), "widgets",
                  ("%s 9-slice button, %s. Label centred on the face: 47 px from the top at natural height, "
                   "8 px lower when pressed; white with an ink outline." % (colour.capitalize(), state)),
                  slice_=slice_)
    write("button_disabled", 320, 112, button_art(BUTTON_COLOURS["disabled"], False), "widgets",
          "Disabled 9-slice button (any colour). Label in #c8cde0.", slice_=slice_)


ROUND = {
    "teal": (U["teal"], U["tealShade"], U["tealLight"], U["tealLip"]),
    "red": (U["red"], U["redShade"], U["redLight"], U["redLip"]),
    "disabled": (U["stone"], U["stoneShade"], U["stoneLight"], U["stoneLip"]),
}


def round_art(colours, pressed):
    base, shade, light, lip = colours
    c, r = 64, 54
    y = 58 + (6 if pressed else 0)
    body = [circle(c, 66, r, lip, width=OW)]
    body.append(circle(c, y, r, base, stroke=None))
    body.append(path("M%s %s A%s %s 0 0 0 %s %s A%s %s 0 0 1 %s %s Z"
                     % (n(c - r + 6), n(y + 18), n(r), n(r), n(c + r - 6), n(y + 18), n(r * 0.9), n(r * 0.7),
                        n(c - r + 6), n(y + 18)), shade, stroke=None))
    body.append(dpath("M%s %s A%s %s 0 0 1 %s %s" % (n(c - r + 12), n(y - 18), n(r - 8), n(r - 8), n(c - 8),
                                                      n(y - r + 8)), light, 5))
    body.append(circle(c, y, r, "none", width=OW))
    return body


def round_buttons():
    for colour, states in (("teal", ("normal", "pressed")), ("red", ("normal", "pressed")), ("disabled", ("normal",))):
        for state in states:
            name = "button_round" + ("" if colour == "teal" else "_" + colour)
            name += "_pressed" if state == "pressed" else ""
            write(name, 128, 128, round_art(ROUND[colour], state == "pressed"), "widgets",
                  "Round icon button (%s, %s). Put a 96 px icon centred on the face at (64, %d)."
                  % (colour, state, 64 if state == "pressed" else 58))


def slider():
    W, H = 480, 40
    track = [rrect(3, 5, W - 6, H - 10, 15, "#120e1e", width=3.5)]
    track.append(dpath("M18 12 H%s" % (W - 18), "#050309", 3))
    track.append(dpath("M18 31 H%s" % (W - 18), U["faceLight"], 2))
    write("slider_track", W, H, track, "widgets", "Slider track; stretch in width only.", slice_=(20, 0, 20, 0))
    fill = [rrect(3, 5, W - 6, H - 10, 15, P["gold"], stroke_=None)]
    fill.append(rrect(3, 22, W - 6, H - 27, 9, P["goldShade"], stroke_=None))
    fill.append(dpath("M18 12 H%s" % (W - 18), P["goldLight"], 4))
    fill.append(rrect(3, 5, W - 6, H - 10, 15, "none", width=3.5))
    write("slider_fill", W, H, fill, "widgets",
          "Slider fill over the track, same height; stretch in width only (at least 40 px wide).",
          slice_=(20, 0, 20, 0))
    knob = [circle(36, 38, 28, U["woodShade"], width=OW)]
    knob.append(circle(36, 34, 28, P["gold"], stroke=None))
    knob.append(path("M8 34 A28 28 0 0 0 64 34 A28 22 0 0 1 8 34 Z", P["goldShade"], stroke=None))
    knob.append(circle(36, 34, 28, "none", width=OW))
    knob.append(circle(36, 34, 13, U["cream"], width=3))
    knob.append(dpath("M16 24 A22 22 0 0 1 30 12", P["goldLight"], 4))
    write("slider_knob", 72, 72, knob, "widgets", "Slider knob, centred on the fill's end.", pivot=[0.5, 0.47])


def toggles():
    W, H = 144, 72
    for on in (False, True):
        base, lip = (U["green"], U["greenLip"]) if on else (U["stoneShade"], "#1f2436")
        body = [rrect(4, 10, W - 8, H - 14, 28, lip, width=OW)]
        body.append(rrect(4, 6, W - 8, H - 16, 28, base, stroke_=None))
        body.append(dpath("M26 14 H%s" % (W - 26), INK, 4, opacity=0.25))
        body.append(rrect(4, 6, W - 8, H - 16, 28, "none", width=OW))
        # the mark on the free side: a bar for on, a ring for off (the usual power marks)
        if on:
            body.append(stroke([(40, 24), (40, 44)], U["white"], 6))
        else:
            body.append(circle(W - 40, 34, 9, "none", stroke=U["stoneLight"], width=5))
        kx = W - 38 if on else 38
        body.append(circle(kx, 37, 22, U["woodShade"], width=OW))
        body.append(circle(kx, 34, 22, U["cream"], stroke=None))
        body.append(path("M%s 34 A22 22 0 0 0 %s 34 A22 16 0 0 1 %s 34 Z" % (n(kx - 22), n(kx + 22), n(kx - 22)),
                         U["creamShade"], stroke=None))
        body.append(circle(kx, 34, 22, "none", width=OW))
        body.append(dpath("M%s 26 A15 15 0 0 1 %s 17" % (n(kx - 13), n(kx - 3)), U["white"], 4))
        write("toggle_" + ("on" if on else "off"), W, H, body, "widgets",
              "On/off switch, %s (the knob sits %s)." % ("on" if on else "off", "right" if on else "left"))


def build():
    panel()
    panel_inset()
    buttons()
    round_buttons()
    slider()
    toggles()
