"""Mock screens for the review: the HUD over a level, and every menu built from the interface images,
laid out in reference-canvas px. Text stands in for the engine's TTF labels."""

PHONE_W, REF_W, H = 2400, 1920, 1080   # a 20:9 phone keeps the 1080 height and widens the canvas


class Screen:
    def __init__(self, img, text, box):
        self.img, self.text, self.box = img, text, box
        self.items = []

    def add(self, *items):
        self.items.extend(items)

    def image(self, name, x, y, w=None, h=None, **kw):
        self.items.append(self.img(name, x, y, w, h, **kw))

    def label(self, t, x, y, size=40, colour="ffffff", outline=3, align="left"):
        self.items.append(self.text(t, x, y, size, colour, outline, align))

    def veil(self, w, alpha=0.6):
        self.items.append(self.box(0, 0, w, H, "05070f", alpha))

    def button(self, label, x, y, w=320, h=112, style="button", size=38):
        self.image(style, x, y, w, h)
        pressed = style.endswith("_pressed")
        colour = "c8cde0" if style == "button_disabled" else "ffffff"
        if label:
            self.label(label, x + w / 2, y + (47 + (8 if pressed else 0)) * h / 112, size, colour, 3,
                       "centre")

    def round_button(self, icon, cx, cy, d=128, style="button_round", alpha=None):
        k = d / 128
        self.image(style, cx - d / 2, cy - d / 2, d, d, alpha=alpha)
        face = 64 if style.endswith("_pressed") else 58
        self.image(icon, cx - 48 * k, cy - d / 2 + (face - 48) * k, 96 * k, 96 * k, alpha=alpha)

    def plate(self, icon, value, x, y, w=200):
        self.image("hud_plate", x, y, w, 72)
        self.image(icon, x + 2, y, 72, 72)
        self.label(value, x + 80, y + 37, 40, "ffffff", 3)

    def panel(self, x, y, w, h, title=None, ribbon_w=640):
        self.image("panel", x, y, w, h)
        if title:
            self.image("hud_alert", x + (w - ribbon_w) / 2, y - 62, ribbon_w, 144)
            self.label(title, x + w / 2, y + 5, 46, "fff3d6", 3, "centre")


def hud(s, W, boss=False, alert=False, hearts=(3, 4)):
    """The in-level HUD at its natural sizes, and the touch controls at their default layout."""
    full, max_ = hearts
    for i in range(5):
        if i < max_:
            s.image("hud_heart_full" if i < full else "hud_heart_empty", 40 + i * 76, 32)
    s.plate("hud_orb", "3/7", 40, 112, 190)
    s.plate("hud_key", "1", 246, 112, 130)
    s.plate("hud_clock", "01:05", W / 2 - 115, 32, 230)
    s.plate("hud_gem", "245", W - 370, 32, 200)
    s.image("touch_pause", W - 150, 8)
    if alert:
        y = 270 if boss else 150
        s.image("hud_alert", W / 2 - 420, y)
        s.label("All orbs found - the exit is open!", W / 2, y + 68, 40, "ffffff", 3, "centre")
    if boss:
        s.image("boss_bar_frame", W / 2 - 480, 130, 960, 80)
        s.image("boss_bar_fill", W / 2 - 480 + 92, 130 + 26, (960 - 92 - 32) * 0.62, 28)
        s.label("Stone Guardian", W / 2, 230, 34, "fff3d6", 3, "centre")
    # touch controls: anchored positions from the layout editor's defaults, scale 1.1, opacity 0.9
    d = 220
    for name, x, y in (("touch_left", 150, 160), ("touch_right", 400, 160), ("touch_bow", 150, 420)):
        s.image(name, x - d / 2, H - y - d / 2, d, d, alpha=0.9)
    for name, x, y in (("touch_attack", -450, 160), ("touch_jump", -200, 160), ("touch_heavy", -200, 420)):
        s.image(name, W + x - d / 2, H - y - d / 2, d, d, alpha=0.9)
    s.image("touch_pressed", W - 200 - d / 2, H - 160 - d / 2, d, d)  # jump held down


def pause(s):
    W = REF_W
    s.veil(W)
    s.panel(560, 200, 800, 700, "Paused")
    for i, (icon, label) in enumerate((("icon_next", "Resume"), ("icon_restart", "Restart"),
                                       ("icon_home", "Levels"), ("icon_quit", "Quit"))):
        cx = 700 + i * 173
        s.round_button(icon, cx, 420, 136, style="button_round_red" if icon == "icon_quit" else "button_round")
        s.label(label, cx, 528, 30, "fff3d6", 2, "centre")
    s.image("panel_inset", 640, 600, 640, 200)
    s.round_button("icon_settings", 740, 700, 112)
    s.label("Settings", 820, 700, 36, "fff3d6", 2)
    s.round_button("icon_music_on", 1180, 700, 112)


def settings(s):
    W = REF_W
    s.veil(W)
    s.panel(460, 110, 1000, 880, "Settings")
    rows = (("icon_music_on", "Music", "toggle_on"), ("icon_touch_on", "Touch controls", "toggle_on"),
            ("hud_clock", "Milliseconds", "toggle_off"))
    for i, (icon, label, toggle) in enumerate(rows):
        y = 220 + i * 130
        s.image("panel_inset", 540, y, 840, 110)
        s.image(icon, 560, y + 7)
        s.label(label, 680, y + 55, 38, "fff3d6", 2)
        s.image(toggle, 1200, y + 19)
    y = 610
    s.image("panel_inset", 540, y, 840, 110)
    s.image("icon_sound", 560, y + 7)
    s.image("slider_track", 700, y + 35, 520, 40)
    s.image("slider_fill", 700, y + 35, 380, 40)
    s.image("slider_knob", 1080 - 36, y + 21)
    s.round_button("icon_minus", 1290, y + 55, 80)
    s.round_button("icon_language", 620, 850, 120)
    s.label("English", 700, 850, 38, "fff3d6", 2)
    s.button("Layout", 960, 794)
    s.round_button("icon_close", 1440, 130, 112, style="button_round_red")


def results(s):
    W = REF_W
    s.veil(W, 0.5)
    s.panel(460, 130, 1000, 820, "Level complete!", ribbon_w=720)
    s.image("rank_s", 540, 250)
    s.label("Time", 860, 300, 36, "d9c6a0", 2)
    s.label("01:05:400", 860, 350, 56, "ffffff", 3)
    s.label("Target 01:20:000", 860, 410, 30, "d9c6a0", 2)
    s.image("spirit_lit", 850, 450)
    s.label("Spirit: Yes", 960, 498, 38, "fff3d6", 2)
    s.image("gem_pile", 1180, 470, 200, 138)
    s.label("+30", 1280, 630, 44, "ffcc3a", 3, "centre")
    for i, (icon, style) in enumerate((("icon_restart", "button_round"), ("icon_home", "button_round"),
                                       ("icon_next", "button_round"))):
        s.round_button(icon, 760 + i * 200, 780, 140, style=style)
    for i, rank in enumerate("abc"):
        s.image("rank_" + rank, 1500 + i * 130, 60, 120, 140)


def lose(s):
    W = REF_W
    s.veil(W, 0.65)
    s.panel(560, 230, 800, 640, "You fell!")
    s.label("Revive at the last checkpoint", 960, 340, 36, "fff3d6", 2, "centre")
    s.button("", 640, 420, 300, 112, style="button_green")
    s.image("hud_gem", 690, 440)
    s.label("3", 800, 467, 48, "ffffff", 3, "centre")
    s.button("", 980, 420, 300, 112, style="button")
    s.image("icon_advert", 1032, 430)
    s.label("Free", 1180, 467, 40, "ffffff", 3, "centre")
    s.round_button("icon_restart", 840, 770, 130)
    s.round_button("icon_home", 1080, 770, 130)
    s.button("Not enough", 640, 560, 300, 90, style="button_disabled", size=30)


def main_menu(s):
    s.image("title_backdrop", 0, 0)
    s.image("logo_glow", 960 - 300, 40, 600, 600)
    s.image("logo", 960 - 260, 80, 520, 520)
    s.image("hud_alert", 960 - 420, 540)
    s.label("GAME TITLE", 960, 608, 60, "fff3d6", 4, "centre")
    s.button("Play", 800, 720, 320, 112, size=46)
    s.button("Quit", 840, 860, 240, 96, style="button_green", size=36)
    s.round_button("icon_settings", 1800, 100, 120)
    for x, y, k in ((560, 200, 1.0), (1380, 140, 0.7), (1250, 420, 0.5)):
        s.image("sparkle", x, y, 64 * k, 64 * k)


def level_select(s, page=1):
    W = REF_W
    s.image("title_backdrop", 0, 0)
    s.veil(W, 0.55)
    s.panel(260, 90, 1400, 900)
    s.image("chapter%d_title" % page, 300, 130, 480, 270)
    s.label("Chapter %d" % page, 540, 440, 48, "fff3d6", 3, "centre")
    s.label("The Night Forest" if page == 1 else "The Crystal Caverns", 540, 495, 32, "d9c6a0", 2, "centre")
    ranks = ["S", "A", "B", "-", "-", "-", "-", "-", "-", "-"]
    for i in range(10):
        col, row = i % 5, i // 5
        x, y = 840 + col * 156, 170 + row * 220
        locked = i > 3
        s.image("level_button_locked" if locked else "level_button_unlocked", x, y, 140, 140)
        s.label(str(i + 1 + (page - 1) * 10), x + 70, y + 58, 50, "ffffff", 3, "centre")
        if locked:
            s.image("icon_lock", x + 78, y + 70, 64, 64)
        else:
            s.label(ranks[i], x + 52, y + 110, 30, "ffcc3a", 2, "centre")
            s.image("spirit_lit" if i in (0, 2) else "spirit_dim", x + 82, y + 84, 44, 44)
    if page == 2:
        s.image("chapter_cover", 820, 150, 800, 460)
        s.image("icon_lock", 1220 - 64, 240, 128, 128)
        s.image("price_plate", 1110, 430)
        s.image("hud_gem", 1122, 430)
        s.label("500", 1200, 465, 40, "ffcc3a", 3)
    s.image("page_arrow_left", 130, 470)
    s.image("page_arrow_right", 1680, 470)
    s.round_button("icon_back", 120, 110, 120)
    s.plate("hud_gem", "245", 1680, 40, 200)
    for x in range(5):  # decorative twinkles, as the level select's stars
        s.image("sparkle", 400 + x * 260, 700 + (x % 2) * 120, 48, 48)
    s.image("icon_star", 300, 560, 64, 64)
    s.label("7", 380, 592, 40, "ffcc3a", 3)
    s.image("icon_star_empty", 440, 560, 64, 64)


def shop(s):
    W = REF_W
    s.image("title_backdrop", 0, 0)
    s.veil(W, 0.6)
    s.panel(80, 120, 1760, 860, "Gem shop")
    items = (("ability_bow", "Bow", "100", False), ("ability_double_jump", "Double jump", "150", True),
             ("ability_heavy_attack", "Heavy attack", "200", False), ("ability_extra_heart", "Extra heart", "100",
                                                                       False),
             ("ability_chapter2", "Chapter 2", "500", False))
    for i, (icon, name, price, owned) in enumerate(items):
        x = 150 + i * 330
        s.image("shop_item_owned" if owned else "shop_item_frame", x, 260, 300, 440)
        s.image(icon, x + 70, 300)
        s.label(name, x + 150, 500, 32, "fff3d6", 2, "centre")
        if owned:
            s.image("icon_check", x + 40, 560, 72, 72)
            s.label("Owned", x + 190, 596, 36, "8be38a", 2, "centre")
        else:
            s.image("price_plate", x + 40, 560)
            s.image("hud_gem", x + 52, 560)
            s.label(price, x + 132, 596, 40, "ffcc3a", 3)
    s.button("Wheel", 800, 780, 320, 112, style="button_green")
    s.plate("hud_gem", "245", 1600, 40, 220)
    s.round_button("icon_back", 120, 110, 120)


def wheel(s):
    W = REF_W
    s.image("title_backdrop", 0, 0)
    s.veil(W, 0.6)
    s.image("wheel", 960 - 380, 110, 760, 760)
    prizes = ("50", "10", "100", "20", "1000", "30", "200", "40")
    import math
    for i, p in enumerate(prizes):
        a = math.radians(-90 + i * 45)
        r = 215 * 760 / 800
        s.label(p, 960 + r * math.cos(a), 490 + r * math.sin(a), 44, "ffffff", 3, "centre")
    s.image("wheel_cap", 960 - 85, 490 - 85, 170, 170)
    s.image("wheel_pointer", 960 - 60, 70)
    s.button("", 780, 900, 360, 120, style="button_green")
    s.image("icon_advert", 800, 912)
    s.label("Spin!", 1010, 950, 48, "ffffff", 3, "centre")
    s.image("gem_pile", 1420, 640)
    s.label("+100", 1580, 880, 52, "ffcc3a", 3, "centre")
    for x, y, k in ((1460, 600, 1.0), (1700, 660, 0.7), (1560, 560, 0.5), (1750, 760, 0.6)):
        s.image("sparkle", x, y, 64 * k, 64 * k)
    s.round_button("icon_back", 120, 110, 120)
    s.plate("hud_gem", "245", 1680, 40, 200)


def advert(s):
    W = REF_W
    s.image("ad_overlay", 0, 0)
    s.image("icon_advert", 960 - 192, 300, 384, 384)
    s.label("Your advert here", 960, 760, 60, "fff3d6", 3, "centre")
    s.label("Watch to the end for the reward", 960, 830, 34, "d9c6a0", 2, "centre")
    s.image("ad_countdown_ring", 1600, 130)
    s.image("ad_countdown_fill", 1600, 130, frame=9)
    s.label("3", 1700, 230, 64, "ffffff", 3, "centre")
    s.round_button("icon_close", 230, 230, 120, style="button_round_red")


def editor(s, W):
    s.veil(W, 0.35)
    d = 220
    for name, x, y in (("touch_left", 150, 160), ("touch_right", 400, 160), ("touch_bow", 150, 420)):
        s.image(name, x - d / 2, H - y - d / 2, d, d, alpha=0.6)
    for name, x, y in (("touch_attack", -450, 160), ("touch_jump", -200, 160), ("touch_heavy", -200, 420)):
        s.image(name, W + x - d / 2, H - y - d / 2, d, d, alpha=0.6)
    s.image("touch_pressed", 400 - d / 2, H - 160 - d / 2, d, d)  # being dragged
    s.panel(W / 2 - 520, 120, 1040, 420, "Controls")
    for i, (label, fill) in enumerate((("Opacity", 0.6), ("Size", 0.5))):
        y = 230 + i * 110
        s.label(label, W / 2 - 440, y + 20, 36, "fff3d6", 2)
        s.image("slider_track", W / 2 - 180, y, 560, 40)
        s.image("slider_fill", W / 2 - 180, y, 560 * fill, 40)
        s.image("slider_knob", W / 2 - 180 + 560 * fill - 36, y - 14)
    s.button("Save", W / 2 - 340, 450, 300, 104)
    s.button("Reset", W / 2 + 40, 450, 300, 104, style="button_pressed")


def write_all(out, img, text, box, layout, index):
    def screen():
        return Screen(img, text, box)
    base_wide, base_ref = out + "/level_phone.png", out + "/level_ref.png"   # rendered by review.sh
    for name, W, base, kw in (("hud_phone", PHONE_W, base_wide, {}), ("hud_ref", REF_W, base_ref, {}),
                              ("hud_boss_alert", PHONE_W, base_wide, {"boss": True, "alert": True,
                                                                      "hearts": (1, 5)})):
        s = screen()
        hud(s, W, **kw)
        layout(out, name, W, H, s.items, base=base)
        layout(out, name + "_small", W, H, s.items, scale=0.3, base=base)  # about the size of a phone in the hand
    for name, fn, base in (("pause", pause, base_ref), ("settings", settings, base_ref),
                           ("results", results, base_ref), ("lose", lose, base_ref), ("menu", main_menu, None),
                           ("levels", level_select, None), ("levels2", lambda s: level_select(s, 2), None),
                           ("shop", shop, None), ("wheel", wheel, None), ("advert", advert, base_ref)):
        s = screen()
        fn(s)
        layout(out, "screen_" + name, REF_W, H, s.items, scale=0.75, base=base, backdrop="0d1330")
        if name in ("pause", "results", "menu", "levels", "shop"):
            layout(out, "screen_" + name + "_small", REF_W, H, s.items, scale=0.3, base=base, backdrop="0d1330")
    s = screen()
    editor(s, PHONE_W)
    layout(out, "screen_editor", PHONE_W, H, s.items, scale=0.6, base=base_wide)
