#!/usr/bin/env python3
"""Writes the menu scenes (title screen, level select, gem shop, fortune wheel), the level button template and
the menus' animations from one layout, so that every screen shares the same buttons, plates and fades.

Positions are canvas units of the 1920x1080 reference canvas, measured from the anchor point (x right, y up).
Run from the repository root:  python3 tools/ui/make_menus.py
"""
import json
import math
import os

ATLAS = "sprites/ui/ui.json"
CREAM, GOLD, INK, MUTED, GREEN = "#fff3d6", "#ffcc3a", "#1c1426", "#d9c6a0", "#8be38a"
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))

# The fortune wheel's sectors in the order of the wheel art (sector i centred i*45 degrees clockwise from the
# top), with their chances in percent.
WHEEL = [(50, 20), (10, 22), (100, 10), (20, 20), (1000, 1), (30, 15), (200, 4), (40, 8)]
SPIN_SECONDS, SHOW_SECONDS, RETURN_SECONDS, TURNS = 4.5, 1.6, 0.8, 5


class Ids:
    def __init__(self):
        self.n = 0

    def __call__(self):
        self.n += 1
        return self.n


def sprite(name, frame=None):
    s = {"atlas": ATLAS, "name": name}
    if frame is not None:
        s["frame"] = frame
    return s


def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "fields": {"anchorMin": list(anchor), "anchorMax": list(anchor),
                                                "pivot": list(pivot), "anchoredPosition": list(pos),
                                                "sizeDelta": list(size)}}


FILL = {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}


def image(name, raycast=False, **fields):
    f = {"sprite": sprite(name), "raycastTarget": raycast}
    f.update(fields)
    return {"type": "UIImage", "fields": f}


def text(t, size=40, key=None, colour="#ffffff", outline=3, bold=True, align="MiddleCenter", **more):
    f = {"text": t, "fontSize": size, "color": colour, "bold": bold, "alignment": align, "raycastTarget": False,
         "outline": outline, "outlineColor": INK, "wrap": False}
    if key:
        f["key"] = key
    f.update(more)
    return {"type": "UIText", "fields": f}


def obj(name, components, children=None, oid=None, active=None):
    o = {"name": name, "components": components}
    if oid is not None:
        o["id"] = oid
    if children:
        o["children"] = children
    if active is not None:
        o["active"] = active
    return o


def call(target, operation, component=None, argument=None):
    c = {"target": {"ref": target}, "operation": operation}
    if component:
        c["component"] = component
    if argument is not None:
        c["argument"] = argument
    return c


def label_child(t, size, key=None, colour="#ffffff", offset=(0, 4)):
    return obj("Label", [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                              "anchoredPosition": list(offset), "sizeDelta": [0, 0]}},
                         text(t, size, key, colour)])


def button(ids, name, pos, size, style, calls, label=None, key=None, anchor=(0.5, 0.5), font=44, icon=None,
           oid=None, children=()):
    """A 9-slice (or round) button; `calls` are its bound operations. The pressed look tints it darker."""
    oid = oid or ids()
    round_ = style.startswith("button_round")
    kids = []
    if icon:
        k = size[0] / 128
        kids.append(obj("Icon", [rect((0, 3 * k), (96 * k, 96 * k)), image(icon)]))
    if label is not None:
        kids.append(label_child(label, font, key, offset=(0, 4) if not round_ else (0, 0)))
    kids.extend(children)
    comps = [rect(pos, size, anchor),
             image(style, True, **({} if round_ else {"type": "Sliced"})),
             {"type": "UIButton", "fields": {"onClick": calls, "highlightedColor": [1, 0.93, 0.7, 1],
                                             "pressedColor": [0.75, 0.72, 0.7, 1]}}]
    return obj(name, comps, kids, oid)


def fader(oid, img_id):
    return obj("Scene Fader", [{"type": "Canvas", "fields": {"sortOrder": 100, "navigation": False}},
                               {"type": "SceneFader", "fields": {"img": {"ref": img_id}, "curve": [[0, 0], [1, 1]]}}],
               [obj("Fader Image", [{"type": "UIImage", "fields": {"color": [0, 0, 0, 1], "raycastTarget": False}}],
                    oid=img_id)], oid)


def common(camera_colour="#090f2b"):
    return [obj("Main Camera", [{"type": "Camera", "fields": {"orthographicSize": 5.6,
                                                               "backgroundColor": camera_colour}}]),
            {"template": "SoundBank"}, {"template": "MenuMusic"},
            obj("Wallet", [{"type": "GemManager"}])]


def backdrop(veil=None, chapters=None):
    """The title's moonlit valley behind a screen, under a dark veil; with `chapters` (a list of (picture, object id))
    one backdrop for each chapter instead, later ones over earlier ones, the first chapter's shown at first."""
    if chapters:
        kids = [obj("Backdrop %d" % (c + 1), [FILL, image(picture)], oid=oid, active=None if c == 0 else False)
                for c, (picture, oid) in enumerate(chapters)]
    else:
        kids = [obj("Backdrop", [FILL, image("title_backdrop")])]
    if veil:
        kids.append(obj("Veil", [FILL, {"type": "UIImage", "fields": {"color": [0.02, 0.03, 0.06, veil],
                                                                        "raycastTarget": False}}]))
    return kids


def gem_plate(ids, gem_text_id=None, always=True):
    """The wallet's balance, top right."""
    gid = gem_text_id or ids()
    return obj("Gems", [rect((-150, -80), (240, 80), (1, 1)), image("hud_plate", type="Sliced")], [
        obj("Gem", [rect((-80, 0), (80, 80)), image("hud_gem")]),
        obj("Count", [rect((30, 2), (140, 70)), text("0", 44, align="MiddleLeft"),
                      {"type": "GemText", "fields": {"alwaysUpdate": always}}], oid=gid)])


def back_button(ids, fader_id, scene="mainmenu"):
    """The way back at the top-left; Esc, a pad's Start and a phone's back button press it too (EscapeBack)."""
    back = button(ids, "Back", (110, -100), (128, 128), "button_round",
                  [call(fader_id, "FadeTo", "SceneFader", scene)], anchor=(0, 1), icon="icon_back")
    back["components"].append({"type": "EscapeBack"})
    return back


def star(ids, pos, size, delay_name="Star"):
    return obj(delay_name, [rect(pos, (size, size)), image("sparkle", color=[1, 0.95, 0.75, 0]),
                            {"type": "Animator", "fields": {"controller": "menu_star"}},
                            {"type": "RandomStar", "fields": {"xRange": [pos[0] - 130, pos[0] + 130],
                                                              "yRange": [pos[1] - 60, pos[1] + 60]}}])


def write(path, data):
    full = os.path.join(ROOT, "assets", path)
    with open(full, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


# --- the title screen ---------------------------------------------------------------------------------------
def main_menu():
    ids = Ids()
    ids.n = 100
    FADER, FIMG, MENU, LOGO, PLAY = 2, 3, 4, 5, 6
    rows = [("Shop", "menu.shop", "shop", "button"), ("Wheel", "menu.wheel", "wheel", "button"),
            ("Practice", "menu.practice", "practice", "button")]
    buttons = [button(ids, "Play", (0, -230), (400, 124), "button_green",
                      [call(MENU, "gotoSelectLevel", "MainMenu")], "Play", "menu.play", font=54, oid=PLAY)]
    for i, (name, key, scene, style) in enumerate(rows):
        buttons.append(button(ids, name, ((i - 1) * 330, -375), (300, 104), style,
                              [call(MENU, "OpenScene", "MainMenu", scene)], name, key, font=40))
    buttons.append(button(ids, "Quit", (-110, -100), (128, 128), "button_round_red",
                          [call(MENU, "QuitGame", "MainMenu")], anchor=(1, 1), icon="icon_quit"))
    # The settings panel is the shared "Settings" template's; the UI finds its SettingsUI in the scene.
    buttons.append(button(ids, "Settings Button", (-260, -100), (128, 128), "button_round",
                          [{"component": "SettingsUI", "operation": "Open"}], anchor=(1, 1), icon="icon_settings"))
    logo = obj("Logo", [rect((0, 200), (520, 520)), {"type": "Animator", "fields": {"controller": "menu_logo"}}], [
        obj("Glow", [rect((0, 0), (600, 600)), image("logo_glow", color=[1, 1, 1, 0.35])]),
        obj("Emblem", [rect((0, 0), (440, 440)), image("logo")])], LOGO)
    title = obj("Title", [rect((0, -72), (840, 144)), image("hud_alert", type="Sliced")], [
        obj("Name", [rect((0, 4), (800, 100)), text("Orbkeeper", 84, colour=CREAM, outline=5)])])
    # The build that is running, small in the bottom right corner.
    version = obj("Version", [rect((-24, 16), (520, 44), anchor=(1, 0), pivot=(1, 0)),
                              text("", 26, colour=CREAM, outline=2, align="LowerRight"), {"type": "VersionText"}])
    # The keys or pad buttons that drive the menu, for the device in use; a player on touch taps and does not see it.
    prompts = obj("Menu Prompts", [rect((0, 20), (1100, 44), anchor=(0.5, 0), pivot=(0.5, 0)),
                                   text("{Horizontal} move     {Confirm} choose", 26, "menu.prompts", colour=CREAM,
                                        outline=2), {"type": "KeyPromptLine"}])
    stars = [star(ids, p, s) for p, s in (((-420, 330), 64), ((430, 390), 48), ((330, 120), 40),
                                          ((-330, 90), 44), ((-640, 220), 56), ((660, 250), 52))]
    canvas = obj("Menu", [{"type": "Canvas", "fields": {"firstSelected": {"ref": PLAY}}},
                          {"type": "MainMenu", "fields": {"lvltoload": "levelselect", "fader": {"ref": FADER},
                                                          "logo": {"ref": LOGO}}}],
                 backdrop() + [logo, title] + stars + buttons + [version, prompts], MENU)
    write("scenes/mainmenu.json", {"objects": common() + [canvas, fader(FADER, FIMG), {"template": "AdOverlay"},
                                                          {"template": "Settings"}, {"template": "RateWindow"}]})


# --- the level select ---------------------------------------------------------------------------------------
PAGE_WIDTH = 1600


def level_button_template():
    """One level button: face, number, rank (badge or letter), spirit and lock."""
    o = obj("Level Button", [rect((0, 0), (168, 168)), image("level_button_unlocked", True),
                             {"type": "UIButton", "fields": {"highlightedColor": [1, 0.93, 0.7, 1],
                                                             "disabledColor": [0.85, 0.85, 0.9, 1]}},
                             {"type": "LevelButton", "fields": {
                                 "button": {"ref": 1}, "face": {"ref": 1}, "numberText": {"ref": 2},
                                 "stringRank": {"ref": 3}, "rankBadge": {"ref": 4}, "spirit": {"ref": 5},
                                 "lockImg": {"ref": 6}, "atlas": ATLAS}}], [
        obj("Number", [rect((0, 18), (168, 80)), text("", 64)], oid=2),
        obj("Rank", [rect((-34, -46), (60, 50)), text("-", 44, colour=GOLD, outline=2)], oid=3),
        obj("Rank Badge", [rect((-34, -48), (50, 58)), image("rank_c")], oid=4),
        obj("Spirit", [rect((36, -46), (52, 52)), image("spirit_lit")], oid=5),
        obj("Lock", [rect((32, -40), (72, 72)), image("icon_lock")], oid=6, active=False)], oid=1)
    write("templates/LevelButton.json", {"object": o})


def level_select():
    ids = Ids()
    ids.n = 200
    FADER, FIMG, SELECT, PAGES, PAGE1, PAGE2, NEXT, PREV, COVER, BUY = 2, 3, 4, 5, 6, 7, 8, 9, 10, 11
    BACK1, BACK2 = 14, 15
    # Each chapter has its cover art on its page and its own backdrop behind the pages: the meadow's night for the
    # first, the caverns for the second, as their levels look.
    chapters = [("Chapter 1", "The Night Forest", "chapter.1.name"), ("Chapter 2", "The Crystal Caverns", "chapter.2.name")]
    pages = []
    for c, (title, name, key) in enumerate(chapters):
        page_id = PAGE1 if c == 0 else PAGE2
        kids = [obj("Panel", [rect((0, 0), (1400, 780)), image("panel", type="Sliced")]),
                obj("Art", [rect((-450, 90), (420, 236)), image("chapter%d_title" % (c + 1))]),
                obj("Chapter", [rect((-450, -80), (480, 60)),
                                text(title, 52, "levelSelect.chapter%d" % (c + 1), CREAM)]),
                obj("Name", [rect((-450, -136), (480, 50)), text(name, 34, key, MUTED, 2)]),
                obj("Levels", [rect((210, 0), (880, 460))], oid=100 + c)]
        if c == 1:
            price = obj("Price", [rect((0, -120), (240, 80)), image("price_plate", type="Sliced")], [
                obj("Gem", [rect((-80, 0), (72, 72)), image("hud_gem")]),
                obj("Amount", [rect((24, 2), (140, 64)), text("150", 46, colour=GOLD, align="MiddleLeft")], oid=12)])
            owned = obj("Owned", [rect((0, -120), (300, 70)), text("Bought", 40, "shop.bought", GREEN)], oid=13)
            buy = button(ids, "Buy", (0, -240), (420, 110), "button_green",
                         [call(BUY, "Buy", "ProductItem"), call(COVER, "RemoveWindow", "BuyChapter")],
                         "Unlock", "levelSelect.buyChapter", font=38, oid=BUY)
            buy["components"].append({"type": "ProductItem", "fields": {
                "abilityName": "chapter2", "priceText": {"ref": 12}, "purchasedText": {"ref": 13}}})
            kids.append(obj("Cover", [rect((210, 0), (880, 640)), image("chapter_cover", True, type="Sliced"),
                                      {"type": "BuyChapter"}], [
                obj("Lock", [rect((0, 140), (160, 160)), image("icon_lock")]),
                obj("Offer", [rect((0, 20), (760, 60)), text("Unlock the caverns for gems", 36,
                                                              "levelSelect.offer", CREAM, 2)]),
                price, owned, buy], COVER))
        pages.append(obj("Page %d" % (c + 1), [rect((c * PAGE_WIDTH, -30), (1400, 780))], kids, page_id))
    level_canvas = obj("Pages", [rect((0, 0), (PAGE_WIDTH, 1080))], pages, PAGES)
    nxt = button(ids, "Next", (840, -20), (112, 144), "page_arrow_right",
                 [call(SELECT, "SwitchChapter", "ChapterSelector", 1)], oid=NEXT)
    prv = button(ids, "Previous", (-840, -20), (112, 144), "page_arrow_left",
                 [call(SELECT, "SwitchChapter", "ChapterSelector", -1)], oid=PREV)
    for arrow in (nxt, prv):  # arrows are plain pictures, not 9-slices
        arrow["components"][1]["fields"].pop("type", None)
    # The build that is running, small in the bottom right corner.
    version = obj("Version", [rect((-24, 16), (520, 44), anchor=(1, 0), pivot=(1, 0)),
                              text("", 26, colour=CREAM, outline=2, align="LowerRight"), {"type": "VersionText"}])
    stars = [star(ids, p, s) for p, s in (((-700, 420), 48), ((700, 440), 40), ((0, 470), 36))]
    canvas = obj("Level Select", [
        {"type": "Canvas", "fields": {}},
        {"type": "LeverSelector", "fields": {"fader": {"ref": FADER}, "buttonTemplate": "LevelButton",
                                             "pages": [{"ref": 100}, {"ref": 101}], "levelsPerPage": 10,
                                             "columns": 5, "cellSize": [172, 230]}},
        {"type": "ChapterSelector", "fields": {"levelCanvas": {"ref": PAGES}, "chaptersCount": 2,
                                               "nextBtn": {"ref": NEXT}, "prevBtn": {"ref": PREV},
                                               "pageWidth": PAGE_WIDTH, "pages": [{"ref": PAGE1}, {"ref": PAGE2}],
                                               "backdrops": [{"ref": BACK1}, {"ref": BACK2}]}}],
        backdrop(0.55, [("title_backdrop", BACK1), ("caves_backdrop", BACK2)]) + [level_canvas] + stars + [nxt, prv, back_button(ids, FADER), gem_plate(ids)], SELECT)
    write("scenes/levelselect.json", {"objects": common() + [canvas, fader(FADER, FIMG)]})


# --- the gem shop -------------------------------------------------------------------------------------------
def shop():
    ids = Ids()
    ids.n = 200
    FADER, FIMG, CANVAS = 2, 3, 4
    items = [("bow", "ability_bow", "Bow", "shop.bow", "Buy"), ("doubleJump", "ability_double_jump", "Double jump",
                                                                  "shop.doubleJump", "Buy"),
             ("heavyAttack", "ability_heavy_attack", "Heavy attack", "shop.heavyAttack", "Buy"),
             ("maxHealth", "ability_extra_heart", "Extra heart", "shop.maxHealth", "BuyExtraHeart"),
             ("chapter2", "ability_chapter2", "Chapter 2", "shop.chapter2", "Buy")]
    cards = []
    first = None
    for i, (ability, icon, name, key, op) in enumerate(items):
        card_id, price_id, owned_id = ids(), ids(), ids()
        first = first or card_id
        price = obj("Price", [rect((0, -140), (220, 72)), image("price_plate", type="Sliced")], [
            obj("Gem", [rect((-74, 0), (64, 64)), image("hud_gem")]),
            obj("Amount", [rect((26, 2), (130, 60)), text("0", 42, colour=GOLD, align="MiddleLeft")], oid=price_id)])
        owned = obj("Owned", [FILL, image("shop_item_owned", type="Sliced")], [
            obj("Check", [rect((-70, -140), (72, 72)), image("icon_check")]),
            obj("Label", [rect((30, -140), (160, 60)), text("Bought", 38, "shop.bought", GREEN, 2)])], owned_id)
        card = obj(name, [rect(((i - 2) * 330, -20), (300, 440)), image("shop_item_frame", True, type="Sliced"),
                          {"type": "UIButton", "fields": {"onClick": [call(card_id, op, "ProductItem")],
                                                          "highlightedColor": [1, 0.93, 0.7, 1]}},
                          {"type": "ProductItem", "fields": {"abilityName": ability, "priceText": {"ref": price_id},
                                                             "purchasedText": {"ref": owned_id}}}], [
            obj("Icon", [rect((0, 90), (160, 160)), image(icon)]),
            obj("Name", [rect((0, -20), (280, 50)), text(name, 34, key, CREAM, 2)]),
            owned, price], card_id)
        cards.append(card)
    panel = obj("Panel", [rect((0, -20), (1760, 860)), image("panel", type="Sliced")], [
        obj("Ribbon", [rect((0, 400), (640, 144)), image("hud_alert", type="Sliced")], [
            obj("Title", [rect((0, 4), (600, 90)), text("Gem shop", 54, "shop.title", CREAM)])])])
    wheel = button(ids, "Wheel", (0, -360), (360, 112), "button_green",
                   [call(FADER, "FadeTo", "SceneFader", "wheel")], "Fortune wheel", "menu.wheel", font=38)
    canvas = obj("Shop", [{"type": "Canvas", "fields": {"firstSelected": {"ref": first}}}],
                 backdrop(0.6) + [panel] + cards + [wheel, back_button(ids, FADER), gem_plate(ids)], CANVAS)
    write("scenes/shop.json", {"objects": common() + [canvas, fader(FADER, FIMG)]})


# --- the fortune wheel --------------------------------------------------------------------------------------
def wheel_scene():
    ids = Ids()
    ids.n = 300
    FADER, FIMG, CANVAS, WHEEL_ID, BURST, SPIN, GEMS = 2, 3, 4, 5, 6, 8, 9
    labels = []
    for i, (gems, _) in enumerate(WHEEL):
        a = math.radians(90 - i * 45)  # sector i sits i*45 degrees clockwise from the top
        r = 190
        labels.append(obj("Prize %d" % gems, [
            rect((r * math.cos(a), r * math.sin(a)), (200, 70)),
            text(str(gems), 52 if gems < 1000 else 44, colour="#ffffff", outline=4)]))
        labels[-1]["rotation"] = [0, 0, -i * 45]
    wheel = obj("Wheel", [rect((0, 30), (720, 720)), image("wheel"),
                          {"type": "Animator", "fields": {"controller": "fortune_wheel"}},
                          {"type": "FortuneWheel", "fields": {
                              "prize": [{"gems": g, "spawnRate": r} for g, r in WHEEL],
                              "ps": {"ref": BURST}, "gemText": {"ref": GEMS}}}], labels, WHEEL_ID)
    cap = obj("Cap", [rect((0, 30), (160, 160)), image("wheel_cap")])
    pointer = obj("Pointer", [rect((0, 30 + 360 - 30), (120, 150), pivot=(0.5, 0.05)), image("wheel_pointer")])
    burst = obj("Gem Burst", [rect((0, 30), (10, 10)),
                              {"type": "UIParticleBurst", "fields": {"sprite": sprite("hud_gem"), "size": 56,
                                                                     "endSize": 28, "speedMin": 500,
                                                                     "speedMax": 1300, "lifetime": 1.6}}], oid=BURST)
    spin = button(ids, "Spin", (0, -440), (380, 116), "button_green",
                  [call(CANVAS, "UserChoseToWatchAd", "AdmobRewarded")], oid=SPIN,
                  children=[obj("Advert", [rect((-120, 2), (88, 88)), image("icon_advert")]),
                            obj("Label", [rect((40, 4), (220, 90)), text("Spin!", 52, "wheel.spinButton")])])
    hint = obj("Hint", [rect((640, -300), (520, 120)),
                        text("Watch an advert to spin", 34, "wheel.spin", MUTED, 2, wrap=True)])
    pile = obj("Pile", [rect((680, -80), (320, 220)), image("gem_pile")])
    canvas = obj("Wheel Screen", [{"type": "Canvas", "fields": {"firstSelected": {"ref": SPIN}}},
                                  {"type": "AdmobRewarded", "fields": {"fortuneWheel": {"ref": WHEEL_ID}}}],
                 backdrop(0.6) + [wheel, cap, pointer, pile, hint, spin, burst, back_button(ids, FADER),
                                  gem_plate(ids, GEMS, always=False)], CANVAS)
    write("scenes/wheel.json", {"objects": common() + [
        obj("Admob", [{"type": "AdmobInitialize"}]), canvas, fader(FADER, FIMG), {"template": "AdOverlay"}]})


# --- animations ---------------------------------------------------------------------------------------------
def animations():
    logo = {
        "parameters": {"Shine": "trigger"},
        "clips": {
            "rest": {"length": 0.1, "loop": True},
            "shine": {"tracks": [
                {"property": "scale", "target": "Glow",
                 "keys": [[0, [0, 0]], [0.35, [0.25, 0.25], "smooth"], [1.1, [0, 0]]]},
                {"property": "color", "target": "Glow",
                 "keys": [[0, [1, 1, 1, 0.35]], [0.3, [1, 1, 1, 1], "smooth"], [1.1, [1, 1, 1, 0.35]]]},
                {"property": "scale", "target": "Emblem",
                 "keys": [[0, [0, 0]], [0.25, [0.06, 0.06], "smooth"], [0.7, [0, 0]]]}]}},
        "states": {"rest": "rest", "shine": "shine"},
        "default": "rest",
        "transitions": [{"from": "rest", "to": "shine", "when": [["Shine"]]},
                        {"from": "shine", "to": "rest", "exitTime": 1}]}
    star = {
        "parameters": {"Star": "trigger"},
        "clips": {
            "hidden": {"length": 0.1, "loop": True},
            "twinkle": {"tracks": [
                {"property": "color", "keys": [[0, [1, 0.95, 0.75, 0]], [0.3, [1, 0.95, 0.75, 1], "smooth"],
                                               [1.2, [1, 0.95, 0.75, 0]]]},
                {"property": "scale", "keys": [[0, [-0.6, -0.6]], [0.3, [0.2, 0.2], "smooth"], [1.2, [-0.6, -0.6]]]},
                {"property": "rotation", "keys": [[0, 0], [1.2, 90]]}]}},
        "states": {"hidden": "hidden", "twinkle": "twinkle"},
        "default": "hidden",
        "transitions": [{"from": "hidden", "to": "twinkle", "when": [["Star"]]},
                        {"from": "twinkle", "to": "hidden", "exitTime": 1},
                        {"from": "twinkle", "to": "twinkle", "when": [["Star"]]}]}
    # One spin a prize: the wheel turns clockwise (negative degrees) several times and stops with the prize's
    # sector under the pointer, pays out, shows it, then eases on to a full turn so that the rest pose matches.
    clips = {"idle": {"length": 0.1, "loop": True}}
    states = {"idle": "idle"}
    transitions = []
    params = {}
    for i, (gems, _) in enumerate(WHEEL):
        stop = -(TURNS * 360 - i * 45)
        end = SPIN_SECONDS + SHOW_SECONDS
        # a fast start and a long slow-down (a cubic ease-out), sampled every 0.15 s
        steps = 30
        keys = [[round(SPIN_SECONDS * k / steps, 4), round(stop * (1 - (1 - k / steps) ** 3), 2)]
                for k in range(steps + 1)]
        keys.append([end, stop, "smooth"])
        keys.append([end + RETURN_SECONDS, -TURNS * 360])
        clips["spin%d" % gems] = {"tracks": [{"property": "rotation", "keys": keys}],
                                  "events": [{"time": SPIN_SECONDS, "call": "GiveAward"}]}
        states["spin%d" % gems] = "spin%d" % gems
        params[str(gems)] = "trigger"
        transitions.append({"from": "idle", "to": "spin%d" % gems, "when": [[str(gems)]]})
        transitions.append({"from": "spin%d" % gems, "to": "idle", "exitTime": 1})
    wheel = {"parameters": params, "clips": clips, "states": states, "default": "idle", "transitions": transitions}
    write("anim/menu_logo.json", logo)
    write("anim/menu_star.json", star)
    write("anim/fortune_wheel.json", wheel)


if __name__ == "__main__":
    main_menu()
    level_button_template()
    level_select()
    shop()
    wheel_scene()
    animations()
