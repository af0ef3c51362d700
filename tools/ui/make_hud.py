#!/usr/bin/env python3
"""Writes the HUD's templates: assets/templates/HUD.json (hearts, counters, clock, gems, pause, the last-orb
alert, the on-screen touch controls, the lose menu, the results panel and the rate request) and
assets/templates/AdOverlay.json (the local advert's full-screen overlay).

The layouts are in reference-canvas units (1920 x 1080, y up, as the UI canvas lays them out) and follow the
interface art's mock screens (assets/sprites/ui/src/ui_screens.py). Run it after changing a layout here:

    python3 tools/ui/make_hud.py
"""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ATLAS = "sprites/ui/ui.json"

CREAM, WHITE, SAND, INK, GOLD = "#fff3d6", "#ffffff", "#d9c6a0", "#1c1426", "#ffcc3a"
VEIL = [0.02, 0.03, 0.06]


# --- building blocks ---------------------------------------------------------------------------------------------

def art(name, frame=None):
    sprite = {"atlas": ATLAS, "name": name}
    if frame is not None:
        sprite["frame"] = frame
    return sprite


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5), anchor_max=None):
    fields = {"anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
              "anchoredPosition": list(pos), "sizeDelta": list(size)}
    return {"type": "RectTransform", "fields": fields}


def stretch(inset=(0, 0)):
    """Fills the parent, less `inset` units on each side."""
    return rect((0, 0), (0, 0), (-2 * inset[0], -2 * inset[1]), anchor_max=(1, 1))


def image(sprite=None, sliced=False, color=None, raycast=False, enabled=True, slice_scale=None):
    fields = {}
    if sprite is not None:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = "Sliced"
    if slice_scale is not None:
        fields["sliceScale"] = slice_scale
    if color is not None:
        fields["color"] = color
    if not raycast:
        fields["raycastTarget"] = False
    component = {"type": "UIImage", "fields": fields}
    if not enabled:
        component["enabled"] = False
    return component


def text(value="", key=None, size=40, color=WHITE, align="MiddleCenter", bold=True, outline=3, wrap=True):
    fields = {"text": value}
    if key:
        fields["key"] = key
    fields.update({"fontSize": size, "color": color, "alignment": align, "bold": bold, "raycastTarget": False})
    if outline:
        fields.update({"outline": outline, "outlineColor": INK})
    if not wrap:
        fields["wrap"] = False
    return {"type": "UIText", "fields": fields}


def button(calls):
    return {"type": "UIButton", "fields": {"onClick": calls}}


def scene_call(component, operation, argument=None):
    """An operation of the scene's one component of this type (the level manager lives in another file)."""
    call = {"component": component, "operation": operation}
    if argument is not None:
        call["argument"] = argument
    return call


def obj(id_, name, components, children=None, **extra):
    o = {"id": id_, "name": name}
    o.update(extra)
    o["components"] = components
    if children:
        o["children"] = children
    return o


def ribbon(id_, label_key, label, width):
    """A title ribbon over the top edge of a panel."""
    return obj(id_, "Title", [rect((0.5, 1), (0, -10), (width, 144)), image(art("hud_alert"), sliced=True)], [
        obj(id_ + 1, "Title Text", [rect((0, 0), (0, 5), (-248, -72), anchor_max=(1, 1)),
                                    text(label, label_key, 46, CREAM, wrap=False)])])


def round_button(id_, name, icon, pos, size, calls, style="button_round"):
    k = size / 128
    return obj(id_, name, [rect((0.5, 1), pos, (size, size)), image(art(style), raycast=True), button(calls)], [
        obj(id_ + 1, name + " Icon", [rect((0.5, 0.5), (0, 6 * k), (96 * k, 96 * k)), image(art(icon))])])


def caption(id_, name, key, label, pos, width=300, size=30):
    return obj(id_, name, [rect((0.5, 1), pos, (width, 44)), text(label, key, size, CREAM, outline=2)])


def counter(id_, name, icon, pos, width, value, anchor=(0, 1), pivot=(0, 1), align="MiddleLeft", extra=None):
    """A translucent plate with an icon at its left and a number beside it."""
    label = [rect((0, 0), (-6, 0), (-86, 0), pivot=(1, 0.5), anchor_max=(1, 1)), text(value, size=40, align=align)]
    if extra:
        label.append(extra)
    return obj(id_, name, [rect(anchor, pos, (width, 72), pivot), image(art("hud_plate"), sliced=True)], [
        obj(id_ + 1, name + " Icon", [rect((0, 0.5), (2, 0), (72, 72), (0, 0.5)), image(art(icon))]),
        obj(id_ + 2, name + " Text", label)])


# --- the HUD -----------------------------------------------------------------------------------------------------

HEARTS = 6  # maximum health reaches 5 through pickups; the shop's own heart path can give a sixth


def hud():
    hearts = [obj(10 + i, "Heart %d" % (i + 1),
                  [rect((0, 1), (40 + 76 * i, -32), (72, 64), (0, 1)),
                   image(art("hud_heart_full"), enabled=i < 3)]) for i in range(HEARTS)]
    gui = obj(3, "GUI", [stretch()], hearts + [
        counter(20, "Orbs", "hud_orb", (40, -112), 190, "0/0"),
        counter(25, "Keys", "hud_key", (246, -112), 130, "0"),
        counter(30, "Clock", "hud_clock", (0, -32), 270, "00:00", anchor=(0.5, 1), pivot=(0.5, 1), align="MiddleCenter"),
        counter(35, "Gems", "hud_gem", (-170, -32), 200, "0", anchor=(1, 1), pivot=(1, 1),
                extra={"type": "GemText", "fields": {"alwaysUpdate": True}}),
        # The pause menu binds this button to its toggle.
        obj(40, "Pause Button", [rect((1, 1), (-30, -8), (120, 120), (1, 1)), image(art("touch_pause"), raycast=True),
                                 button([])]),
        obj(45, "Alert", [rect((0.5, 1), (0, -150), (960, 144), (0.5, 1)), image(art("hud_alert"), sliced=True)], [
            obj(46, "Alert Text", [rect((0, 0), (0, 5), (-248, -82), anchor_max=(1, 1)),
                                   text("All orbs found: the exit is open!", "hud.exitOpen", 36, wrap=False)])]),
    ])
    hud_canvas = obj(2, "HUD Canvas", [{"type": "Canvas", "fields": {"sortOrder": 10, "navigation": False}}], [gui])

    # The touch buttons are placed every frame from the touch controls' layout; these are its defaults.
    touch_buttons = []
    for id_, name, sprite, anchor, pos in ((51, "Left", "touch_left", (0, 0), (150, 160)),
                                           (52, "Right", "touch_right", (0, 0), (400, 160)),
                                           (53, "Attack", "touch_attack", (1, 0), (-450, 160)),
                                           (54, "Jump", "touch_jump", (1, 0), (-200, 160)),
                                           (55, "Bow", "touch_bow", (0, 0), (150, 420)),
                                           (56, "Heavy Attack", "touch_heavy", (1, 0), (-200, 420))):
        touch_buttons.append(obj(id_, name, [rect(anchor, pos, (220, 220)), image(art(sprite), color=[1, 1, 1, 0.9])]))
    touch = obj(50, "Touch Controls", [
        {"type": "Canvas", "fields": {"sortOrder": 5, "navigation": False}},
        {"type": "TouchControlsView", "fields": {
            "left": {"ref": 51}, "right": {"ref": 52}, "attack": {"ref": 53}, "jump": {"ref": 54},
            "shot": {"ref": 55}, "launchAttack": {"ref": 56}, "pressedSprite": art("touch_pressed")}}], touch_buttons)

    lose_panel = obj(72, "Lose Panel", [rect(size=(800, 640)), image(art("panel"), sliced=True, raycast=True)], [
        ribbon(73, "lose.title", "You fell", 640),
        obj(75, "Subtitle", [rect((0.5, 1), (0, -112), (720, 56)),
                             text("Revive at the last checkpoint", "lose.reviveAtCheckpoint", 32, CREAM, outline=2)]),
        obj(76, "Revive Button", [rect((0.5, 1), (-170, -246), (300, 112)),
                                  image(art("button_green"), sliced=True, raycast=True),
                                  button([scene_call("CheckpointController", "ReviveFromCheckpoint")])], [
            obj(77, "Gem", [rect((0, 1), (52, -12), (72, 72), (0, 1)), image(art("hud_gem"))]),
            obj(78, "Price", [rect((0, 1), (186, -47), (140, 72)), text("1", size=52)])]),
        caption(79, "Revive Caption", "lose.revive", "Revive", (-170, -338)),
        obj(80, "Advert Button", [rect((0.5, 1), (170, -246), (300, 112)),
                                  image(art("button"), sliced=True, raycast=True),
                                  button([scene_call("AdmobManager", "UserChoseToWatchAd")])], [
            obj(81, "Advert Icon", [rect((0, 1), (36, -4), (92, 92), (0, 1)), image(art("icon_advert"))]),
            obj(82, "Free", [rect((0, 1), (212, -47), (160, 72)), text("Free", "lose.free", 38)])]),
        caption(83, "Advert Caption", "lose.watchAdvert", "Watch an advert to revive", (170, -352), 340, 26),
        round_button(84, "Restart", "icon_restart", (-140, -480), 124, [scene_call("GameManager", "RestartScene")]),
        caption(86, "Restart Caption", "lose.restart", "Restart", (-140, -568), 270, 28),
        round_button(87, "Level Select", "icon_home", (140, -480), 124,
                     [scene_call("GameManager", "LoadScene", "levelselect")]),
        caption(89, "Level Select Caption", "lose.levelSelect", "Level select", (140, -568), 270, 28),
    ])
    lose = obj(70, "Lose Canvas", [
        {"type": "Canvas", "enabled": False, "fields": {"sortOrder": 20, "navigation": True, "firstSelected": {"ref": 76}}}], [
        obj(71, "Veil", [stretch(), image(color=VEIL + [0.65], raycast=True)]),
        lose_panel])

    results_panel = obj(93, "Results Panel", [rect(size=(1000, 760)), image(art("panel"), sliced=True, raycast=True)], [
        ribbon(94, "results.title", "Level complete", 720),
        obj(96, "Rank Badge", [rect((0.5, 1), (-300, -262), (240, 280)), image(art("rank_b")),
                               {"type": "RankShow", "fields": {"atlas": ATLAS, "S_rank": "rank_s", "A_rank": "rank_a",
                                                               "B_rank": "rank_b", "C_rank": "rank_c"}}]),
        obj(97, "Time Heading", [rect((0.5, 1), (-110, -170), (480, 48), (0, 0.5)),
                                 text("Your time", "results.yourTime", 36, SAND, "MiddleLeft", outline=2)]),
        obj(98, "Player Time", [rect((0.5, 1), (-110, -224), (480, 72), (0, 0.5)),
                                text("00:00:000", size=60, align="MiddleLeft", wrap=False)]),
        # The level's target time is scene data: a level that wants one writes it here.
        obj(99, "Target Time", [rect((0.5, 1), (-110, -280), (480, 44), (0, 0.5)),
                                text("", size=30, color=SAND, align="MiddleLeft", outline=2)]),
        obj(100, "Spirit Icon", [rect((0.5, 1), (-62, -378), (96, 96)), image(art("spirit_lit"))]),
        obj(101, "Spirit Heading", [rect((0.5, 1), (0, -356), (420, 44), (0, 0.5)),
                                    text("Spirit found", "results.spiritFound", 32, SAND, "MiddleLeft", outline=2)]),
        obj(102, "Spirit Found", [rect((0.5, 1), (0, -400), (420, 52), (0, 0.5)),
                                  text("No", "results.no", 42, CREAM, "MiddleLeft")]),
        round_button(103, "Restart", "icon_restart", (-230, -560), 140, [scene_call("GameManager", "RestartScene")]),
        caption(105, "Restart Caption", "results.restart", "Restart", (-230, -658), 260),
        round_button(106, "Level Select", "icon_home", (0, -560), 140,
                     [scene_call("GameManager", "LoadScene", "levelselect")]),
        caption(108, "Level Select Caption", "results.levelSelect", "Level select", (0, -658), 260),
        round_button(109, "Next", "icon_next", (230, -560), 140, [scene_call("GameManager", "LoadNextScene")]),
        caption(111, "Next Caption", "results.next", "Next", (230, -658), 260),
    ])
    complete = obj(91, "Complete Panel", [stretch()], [
        obj(92, "Veil", [stretch(), image(color=VEIL + [0.5], raycast=True)]),
        results_panel], scale=[0, 0, 0])

    rate = obj(120, "Rate Panel", [rect(size=(820, 480)), image(art("panel"), sliced=True, raycast=True)], [
        ribbon(121, "rate.title", "Enjoying the game?", 700),
        obj(123, "Rate Message", [rect((0.5, 1), (0, -170), (680, 110)),
                                  text("A rating in the store helps a lot.", "rate.message", 36, CREAM, outline=2)]),
        obj(124, "Rate Button", [rect((0.5, 1), (-170, -340), (300, 112)),
                                 image(art("button_green"), sliced=True, raycast=True),
                                 button([{"target": {"ref": 1}, "operation": "OpenGooglePlay"}])], [
            obj(125, "Rate Label", [rect((0, 0), (0, 8), (0, -16), anchor_max=(1, 1)), text("Rate", "rate.rate", 42)])]),
        obj(126, "Later Button", [rect((0.5, 1), (170, -340), (300, 112)),
                                  image(art("button"), sliced=True, raycast=True),
                                  button([{"target": {"ref": 1}, "operation": "HideRateGameWindow"}])], [
            obj(127, "Later Label", [rect((0, 0), (0, 8), (0, -16), anchor_max=(1, 1)), text("Later", "rate.later", 42)])]),
    ], scale=[0, 0, 0])

    results = obj(90, "Results Canvas", [
        {"type": "Canvas", "fields": {"sortOrder": 20, "navigation": True, "firstSelected": {"ref": 109}}}],
        [complete, rate])

    manager = {"type": "UIManager", "fields": {
        "completePanel": {"ref": 91}, "loseCanvas": {"ref": 70}, "rateGamePanel": {"ref": 120},
        "attackButton": {"ref": 53}, "launchAttackButton": {"ref": 56}, "bowButton": {"ref": 55},
        "heartImage": [{"ref": 10 + i} for i in range(HEARTS)],
        "fullHeart": art("hud_heart_full"), "emptyHeart": art("hud_heart_empty"),
        "orbText": {"ref": 22}, "keysText": {"ref": 27}, "timeText": {"ref": 32},
        "playerTime": {"ref": 98}, "targetTime": {"ref": 99}, "spiritFound": {"ref": 102},
        "rankImage": {"ref": 96}, "alert": {"ref": 45}, "gemCountToRevive": {"ref": 78}}}
    return {"object": obj(1, "HUD", [manager], [hud_canvas, touch, lose, results])}


def ad_overlay():
    screen = obj(2, "Screen", [stretch()], [
        obj(3, "Frame", [stretch(), image(art("ad_overlay"), sliced=True, raycast=True)]),
        obj(4, "Advert Icon", [rect(pos=(0, 60), size=(384, 384)), image(art("icon_advert"))]),
        obj(5, "Title", [rect(pos=(0, -220), size=(1200, 90)), text("Advertisement", "advert.title", 64, CREAM)]),
        obj(6, "Caption", [rect(pos=(0, -296), size=(1200, 56)), text("", size=36, color=SAND, outline=2)]),
        obj(7, "Ring", [rect((1, 1), (-250, -230), (200, 200)), image(art("ad_countdown_ring"))], [
            obj(8, "Ring Fill", [stretch(), image(art("ad_countdown_fill", 0))]),
            obj(9, "Seconds", [stretch(), text("", size=72, wrap=False)]),
            obj(10, "Reward Earned", [rect(size=(110, 110)), image(art("icon_check"))], active=False)]),
        obj(11, "Close Button", [rect((0, 1), (250, -230), (128, 128)), image(art("button_round_red"), raycast=True),
                                 button([{"target": {"ref": 1}, "operation": "Close"}])], [
            obj(12, "Close Icon", [rect(pos=(0, 6), size=(96, 96)), image(art("icon_close"))])]),
    ])
    overlay = {"type": "AdOverlay", "fields": {
        "screen": {"ref": 2}, "countdownFill": {"ref": 8}, "atlas": ATLAS, "countdownSheet": "ad_countdown_fill",
        "secondsText": {"ref": 9}, "caption": {"ref": 6}, "earnedMark": {"ref": 10}, "closeButton": {"ref": 11}}}
    canvas = {"type": "Canvas", "fields": {"sortOrder": 1000, "navigation": True, "firstSelected": {"ref": 11}}}
    return {"object": obj(1, "Advert Overlay", [canvas, overlay], [screen])}


# --- writing -----------------------------------------------------------------------------------------------------

def dump(value, indent=0):
    """One object a line block: an object's own keys and components on their lines, children indented below."""
    pad = " " * indent
    if isinstance(value, dict) and "components" in value:
        head = ", ".join('"%s": %s' % (k, json.dumps(v)) for k, v in value.items() if k not in ("components", "children"))
        lines = [pad + "{" + head + ", \"components\": ["]
        lines.append(",\n".join(pad + "   " + json.dumps(c, ensure_ascii=False) for c in value["components"]) + "]"
                     + ("," if "children" in value else "}"))
        if "children" in value:
            lines.append(pad + " \"children\": [")
            lines.append(",\n".join(dump(c, indent + 2) for c in value["children"]))
            lines.append(pad + " ]}")
        return "\n".join(lines)
    return pad + json.dumps(value, ensure_ascii=False)


def write(name, template):
    path = os.path.join(ROOT, "assets", "templates", name)
    with open(path, "w", encoding="utf-8") as f:
        f.write("{\"object\":\n" + dump(template["object"], 1) + "\n}\n")
    json.load(open(path, encoding="utf-8"))  # it must read back
    print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    write("HUD.json", hud())
    write("AdOverlay.json", ad_overlay())
