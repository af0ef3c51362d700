"""Main menu art (the logo emblem, its glow and the title backdrop) and the local advert's overlay
frame with its countdown ring."""

import random

from ui_kit import (INK, OW, OW_BIG, P, U, arc_d, circle, dpath, drop, g, n, path, poly, rrect,
                    sector_d, write)
from svgkit import ellipse, linear_gradient, polar, radial_gradient, star
import backgrounds
import player
import ui_hud


# --- logo -------------------------------------------------------------------------------------

def logo():
    """A sword crossed with a bow over a full moon, on a night disc ringed in gold, with leaves."""
    S, c = 640, 320
    defs = [radial_gradient("logoNight", [(0, "#2b4d74", 1), (0.7, "#15244d", 1), (1, "#090f2b", 1)]),
            radial_gradient("logoMoonGlow", [(0, "#e8f0ff", 0.6), (0.55, "#b8cff5", 0.2), (1, "#b8cff5", 0)])]
    body = [circle(c, c + 10, 262, INK, stroke=None, opacity=0.4)]
    # leaves curling round the lower half
    for side in (-1, 1):
        for k in range(6):
            a = 90 + side * (28 + k * 19)
            x, y = polar(c, c + 6, 262, a)
            rot = a + side * 60
            leaf = ellipse(x, y, 30, 13, P["grass"] if k % 2 else P["moss"], width=OW, rotate=rot)
            body.append(leaf)
            body.append(ellipse(x, y, 18, 4, P["grassLight"], stroke=None, rotate=rot, opacity=0.7))
    body.append(circle(c, c, 250, P["gold"], width=OW_BIG))
    body.append(path("M%s %s A250 250 0 0 0 %s %s A250 210 0 0 1 %s %s Z" % (c - 250, c, c + 250, c, c - 250, c),
                     P["goldShade"], stroke=None))
    body.append(circle(c, c, 250, "none", width=OW_BIG))
    body.append(circle(c, c, 226, "url(#logoNight)", width=OW))
    rnd = random.Random(4)
    for _ in range(26):
        a, r = rnd.uniform(0, 360), rnd.uniform(120, 210)
        x, y = polar(c, c, r, a)
        if y < c + 40:
            body.append(circle(x, y, rnd.choice((1.6, 2.2, 3)), "#eaf2ff", stroke=None,
                               opacity=round(rnd.uniform(0.5, 1), 2)))
    body.append(circle(c, c - 10, 190, "url(#logoMoonGlow)", stroke=None))
    body.append(circle(c, c - 10, 128, "#f3f1d8", width=OW))
    body.append(path("M%s %s A128 128 0 0 1 %s %s A104 128 0 0 0 %s %s Z"
                     % (c + 30, c - 134.5, c + 30, c + 114.5, c + 30, c - 134.5), "#dcd8b4", stroke=None))
    for dx, dy, r in ((-50, -40, 20), (14, 44, 15), (-58, 38, 10), (44, -62, 9)):
        body.append(circle(c + dx, c - 10 + dy, r, "#d8d4b0", stroke=None))
    body.append(circle(c, c - 10, 128, "none", width=OW))
    # hills and pines across the bottom of the disc, inside the ring
    body.append(path("M%s %s C%s %s %s %s %s %s A226 226 0 0 1 %s %s Z"
                     % (c - 214, c + 70, c - 120, c + 20, c + 40, c + 90, c + 214, c + 70, c - 214, c + 70),
                     "#14333a", stroke=None))
    for x, h in ((-150, 90), (-110, 120), (-70, 80), (90, 100), (130, 130), (170, 84)):
        body.append(backgrounds.pine(c + x, c + 150, h, "#0d242b", "#235058"))
    body.append(path("M%s %s C%s %s %s %s %s %s A226 226 0 0 1 %s %s Z"
                     % (c - 200, c + 130, c - 90, c + 110, c + 80, c + 140, c + 200, c + 130, c - 200, c + 130),
                     "#0d242b", stroke=None))
    body.append(circle(c, c, 226, "none", width=OW))
    # the crossed bow (behind) and sword (in front)
    bow = g(ui_hud.bow_glyph(3.4, nocked=False), transform="translate(%s %s) rotate(-45) scale(3.4) translate(-8 0)"
            % (c - 6, c - 4))
    sword = g(ui_hud.sword_glyph(3.3), transform="translate(%s %s) rotate(-48) scale(3.3) translate(-62 0)"
              % (c, c + 2))
    body.append(drop(bow, 10, opacity=0.35))
    body.append(bow)
    body.append(drop(sword, 10, opacity=0.35))
    body.append(sword)
    for x, y, r in ((c - 190, c - 150, 22), (c + 200, c - 120, 16), (c + 150, c + 180, 14)):
        body.append(poly(star(x, y, r, r * 0.24), U["white"], stroke=None))
        body.append(circle(x, y, r * 0.22, U["white"], stroke=None))
    write("logo", S, S, body, "menu",
          "The game's emblem for the main menu (the title is written by the engine, e.g. on hud_alert's ribbon "
          "under it). Its \"Shine\" animation can pulse logo_glow behind it.", defs=defs, pivot=[0.5, 0.5])
    glow = [circle(c, c, 318, "url(#logoHalo)", stroke=None)]
    for i in range(12):
        a = i * 30
        glow.append(poly([polar(c, c, 230, a - 4), polar(c, c, 318, a), polar(c, c, 230, a + 4)], P["gold"],
                         stroke=None, opacity=0.5))
    write("logo_glow", S, S, glow, "menu", "Soft golden halo with rays to flash behind the logo when it shines.",
          defs=[radial_gradient("logoHalo", [(0, P["goldLight"], 0.85), (0.7, P["gold"], 0.4),
                                             (1, P["gold"], 0)])], pivot=[0.5, 0.5])


# --- title backdrop ---------------------------------------------------------------------------

def title_backdrop():
    """The main menu's scene: moonlit valley with the castle, framed by tall pines, the hero on a rock."""
    W, H = 1920, 1080
    rnd = random.Random(21)
    defs = [linear_gradient("tbSky", 0, 0, 0, H, [(0, "#070c24", 1), (0.5, "#15244d", 1), (1, "#2e5a7a", 1)]),
            radial_gradient("tbMoonGlow", [(0, "#c9dcff", 0.5), (0.45, "#8fb0e8", 0.16), (1, "#8fb0e8", 0)]),
            linear_gradient("tbMist", 0, 640, 0, 900, [(0, "#3f7a8c", 0), (1, "#3f7a8c", 0.4)]),
            radial_gradient("tbVignette", [(0, "#05070f", 0), (0.7, "#05070f", 0.05), (1, "#05070f", 0.6)])]
    body = [backgrounds.rect(0, 0, W, H, "url(#tbSky)", stroke=None)]
    for _ in range(170):
        body.append(circle(rnd.uniform(4, W - 4), rnd.uniform(4, 700), rnd.choice((0.9, 1.2, 1.6, 2.1)),
                           rnd.choice(("#ffffff", "#dbe8ff", "#fff4d0")), stroke=None,
                           opacity=round(rnd.uniform(0.35, 0.95), 2)))
    for _ in range(14):
        x, y, s = rnd.uniform(40, W - 40), rnd.uniform(30, 560), rnd.uniform(6, 11)
        body.append(poly(star(x, y, s, s * 0.22), "#eaf2ff", stroke=None, opacity=0.8))
    mx, my = 1480, 250
    body.append(circle(mx, my, 300, "url(#tbMoonGlow)", stroke=None))
    body.append(circle(mx, my, 96, "#f3f1d8", stroke=None))
    body.append(path("M%s %s A96 96 0 0 1 %s %s A78 96 0 0 0 %s %s Z" % (mx + 26, my - 92.4, mx + 26, my + 92.4,
                                                                         mx + 26, my - 92.4), "#dcd8b4", stroke=None))
    for dx, dy, r in ((-30, -24, 15), (12, 28, 11), (-38, 36, 8), (30, -40, 6)):
        body.append(circle(mx + dx, my + dy, r, "#d8d4b0", stroke=None))
    for cx, cy, rx, o in ((360, 420, 300, 0.3), (1200, 520, 360, 0.24), (1750, 380, 220, 0.28)):
        body.append(backgrounds.cloud(cx, cy, rx, o))
    # mountains with the castle on the right-hand peak
    far = backgrounds.peaks_ridge(760, [(150, 220, 220, 200), (520, 300, 260, 240), (900, 200, 200, 220),
                                        (1280, 330, 260, 220, 50), (1700, 240, 220, 220)])
    body.append(backgrounds.area(far, "#22345a"))
    for px, h, wl, wr in ((520, 300, 260, 240), (1700, 240, 220, 220)):
        body.append(backgrounds.snow_cap(px, 760 - h, h, wl, wr, "#3b5a8a"))
    body.append(backgrounds.castle(1280, 760 - 330 + 8, "#1b2a4b", "#ffc96a"))
    near = backgrounds.peaks_ridge(880, [(0, 160, 260, 240), (420, 200, 260, 260), (860, 130, 200, 200),
                                         (1320, 180, 240, 240), (1800, 150, 220, 220)], jag=5)
    body.append(backgrounds.area(near, "#18243f"))
    body.append(backgrounds.rect(0, 640, W, 260, "url(#tbMist)", stroke=None))
    # a back row of forest along the valley
    x = 0
    while x < W:
        h = rnd.uniform(140, 230)
        body.append(backgrounds.pine(x, 960, h, "#14333a", "#235058"))
        x += rnd.uniform(40, 80)
    body.append(backgrounds.area(backgrounds.ridge(950, [(10, 4, 0.3), (6, 9, 1.2)], []), "#14333a"))
    # tall framing pines at both sides, leaving the middle open for the logo and the buttons
    for x, h in ((30, 760), (150, 620), (250, 520), (1680, 560), (1790, 700), (1900, 800)):
        body.append(backgrounds.pine(x, 1090, h, "#0a1c22", "#1b4449"))
    # the hero's rock and the grass in front
    body.append(path("M120 1080 C150 980 240 930 360 934 C460 938 520 990 560 1080 Z", "#2a2642", stroke=INK,
                     width=OW))
    body.append(path("M150 1000 C190 960 260 944 340 948 C420 952 480 986 510 1030 C440 990 300 980 150 1000 Z",
                     "#3a3556", stroke=None))
    body.append(path("M200 946 C260 926 380 926 440 950 C380 940 260 942 200 960 Z", P["grass"], stroke=INK, width=3))
    hero = g(player.idle()[0], transform="translate(330 944) scale(2.6)")
    body.append(hero)
    body.append(path("M0 1080 L0 1030 C300 1010 700 1040 1000 1030 C1300 1020 1600 1040 1920 1026 L1920 1080 Z",
                     "#0d242b", stroke=None))
    for _ in range(30):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(700, 1040)
        body.append(circle(x, y, 7, "#b8ff9a", stroke=None, opacity=0.14))
        body.append(circle(x, y, 2.4, "#e4ffc8", stroke=None, opacity=0.8))
    body.append(backgrounds.rect(0, 0, W, H, "url(#tbVignette)", stroke=None))
    write("title_backdrop", W, H, body, "menu",
          "Main menu backdrop, opaque, filling the 1920x1080 canvas. The middle is kept clear for the logo and "
          "the buttons; the hero stands on a rock in the lower left.", defs=defs)


# --- advert overlay ---------------------------------------------------------------------------

def ad_overlay():
    """A full-screen frame for the local advert: a TV-like wooden bezel round a dark screen."""
    W, H = 1920, 1080
    body = [rrect(0, 0, W, H, 0, "#05070f", stroke_=None, opacity=0.92)]
    body.append(rrect(40, 40, W - 80, H - 80, 60, U["wood"], width=OW_BIG))
    for off, colour in ((54, U["woodLight"]), (70, U["woodShade"])):
        body.append(dpath("M200 %s H%s" % (off, W - 200), colour, 3))
        body.append(dpath("M200 %s H%s" % (H - off, W - 200), U["woodShade"], 3))
        body.append(dpath("M%s 200 V%s" % (off, H - 200), U["woodShade"], 3))
        body.append(dpath("M%s 200 V%s" % (W - off, H - 200), U["woodShade"], 3))
    body.append(rrect(90, 90, W - 180, H - 180, 40, "#0e1a33", stroke_=INK, width=OW))
    body.append(rrect(90, 90, W - 180, H - 180, 40, "none", stroke_=P["gold"], width=4))
    body.append(dpath("M140 104 H%s" % (W - 140), "#1e3358", 6))
    for x, y in ((66, 66), (W - 66, 66), (66, H - 66), (W - 66, H - 66)):
        body.append(circle(x, y, 12, P["gold"], width=3))
        body.append(circle(x - 4, y - 4, 4, P["goldLight"], stroke=None))
    write("ad_overlay", W, H, body, "advert",
          "Local advert overlay, full screen (9-slice, so it fits any canvas shape). Put icon_advert (scaled up), the advert text, the countdown ring "
          "(top right, inside the screen) and the close button (button_round_red + icon_close) on it.",
          slice_=(240, 240, 240, 240))


RING_C, RING_R, RING_W = 100, 78, 22
FRAMES, COLUMNS = 24, 6
ROWS = -(-FRAMES // COLUMNS)


def countdown_frame(k):
    """Frame k of the countdown fill, in its own 200 x 200 cell: (FRAMES - k) / FRAMES of the ring left,
    running clockwise from the top to a bright tip."""
    c = RING_C
    left = (FRAMES - k) / FRAMES
    a0, a1 = -90, -90 + 360 * left
    if left >= 1:
        seg = [circle(c, c, RING_R, "none", stroke=INK, width=RING_W + 3)]
        seg.append(circle(c, c, RING_R, "none", stroke=P["scarf"], width=RING_W - 3))
        seg.append(circle(c, c, RING_R + RING_W / 2 - 4, "none", stroke=P["scarfLight"], width=3))
        return "".join(seg)
    seg = [path(sector_d(c, c, RING_R - RING_W / 2, RING_R + RING_W / 2, a0, a1), P["scarf"], stroke=INK, width=3)]
    seg.append(dpath(arc_d(c, c, RING_R + RING_W / 2 - 4, a0 + 2, max(a0 + 2.5, a1 - 2)), P["scarfLight"], 3))
    tip = polar(c, c, RING_R, a1)
    seg.append(circle(tip[0], tip[1], RING_W / 2 + 1, P["fireCore"], width=3))
    return "".join(seg)


def countdown_cells(gap=0):
    """The countdown frames laid out in a grid, with `gap` empty units around every cell."""
    S = 2 * RING_C
    return [g(countdown_frame(k), transform="translate(%s %s)" % (n(gap + (k % COLUMNS) * (S + gap)),
                                                               n(gap + (k // COLUMNS) * (S + gap))))
            for k in range(FRAMES)]


def ad_countdown():
    S, c = 200, 100
    ring = [circle(c, c + 4, 96, INK, stroke=None, opacity=0.35)]
    ring.append(circle(c, c, 92, U["face"], width=OW))
    ring.append(circle(c, c, RING_R, "none", stroke=INK, width=RING_W + 8))
    ring.append(circle(c, c, RING_R, "none", stroke="#2a2440", width=RING_W))
    ring.append(circle(c, c, RING_R - RING_W / 2 - 4, U["faceShade"], width=3))
    ring.append(dpath(arc_d(c, c, 86, 200, 260), U["faceLight"], 4))
    write("ad_countdown_ring", S, S, ring, "advert",
          "Countdown ring track with a dark middle for the seconds left (white text); ad_countdown_fill goes "
          "exactly on top.", pivot=[0.5, 0.5])
    write("ad_countdown_fill", COLUMNS * S, ROWS * S, countdown_cells(), "advert",
          "Countdown fill, a sheet of %d frames: frame k shows (%d - k)/%d of the ring left, running clockwise from "
          "the top. Show frame floor(elapsed / duration * %d), clamped to %d." % (FRAMES, FRAMES, FRAMES, FRAMES,
                                                                               FRAMES - 1),
          frames={"frameWidth": S, "frameHeight": S, "columns": COLUMNS, "count": FRAMES}, pivot=[0.5, 0.5])


def build():
    logo()
    title_backdrop()
    ad_overlay()
    ad_countdown()


if __name__ == "__main__":
    import sys
    from ui_kit import svg_text
    if len(sys.argv) != 4 or sys.argv[1] != "--gapped":
        sys.exit("usage: ui_menu.py --gapped OUT.svg GAP   (a review copy of the countdown sheet with gaps)")
    gap = int(sys.argv[3])
    S = 2 * RING_C
    with open(sys.argv[2], "w") as fh:
        fh.write(svg_text(COLUMNS * (S + gap) + gap, ROWS * (S + gap) + gap, countdown_cells(gap)))
