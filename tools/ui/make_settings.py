#!/usr/bin/env python3
"""Writes the templates of the pause menu and the settings:

- assets/templates/PauseMenu.json: the level's pause panel (resume, restart, level select, quit, settings);
- assets/templates/Settings.json: the settings panel with the key and pad button screen and the layout editor
  of the on-screen controls; any scene can place it and open it with SettingsUI.Open;
- assets/templates/ColorFilter.json: the full-screen colour filter that lives for the whole run;
- assets/templates/RateWindow.json: the menus' one-time request to rate the game.

Layouts are in reference-canvas units (1920 x 1080, y up) and follow the interface art's mock screens
(assets/sprites/ui/src/ui_screens.py); the building blocks are those of the HUD's writer. Run it after changing a
layout here:

    python3 tools/ui/make_settings.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from make_hud import (ATLAS, CREAM, INK, SAND, VEIL, WHITE, art, button, caption, image, obj, rect, ribbon,  # noqa: E402
                      round_button, scene_call, stretch, text, write)

GOLD = "#ffcc3a"


def canvas(sort, first=None, enabled=True):
    fields = {"sortOrder": sort, "navigation": True}
    if first is not None:
        fields["firstSelected"] = {"ref": first}
    c = {"type": "Canvas", "fields": fields}
    if not enabled:
        c["enabled"] = False
    return c


def label_button(id_, name, key, label, pos, size, calls, style="button", anchor=(0.5, 1), font=34):
    return obj(id_, name, [rect(anchor, pos, size), image(art(style), sliced=True, raycast=True), button(calls)], [
        obj(id_ + 1, name + " Label", [rect((0, 0), (0, 6), (-24, -16), anchor_max=(1, 1)),
                                       text(label, key, font, wrap=False)])])


def slider(id_, name, pos, width, lo, hi, calls, anchor=(0.5, 1)):
    """A slider of the interface art: track, fill and knob; `calls` get the new value."""
    return obj(id_, name, [rect(anchor, pos, (width, 72)),
                           {"type": "UISlider", "fields": {"minValue": lo, "maxValue": hi, "value": hi,
                                                           "fillRect": {"ref": id_ + 3}, "handleRect": {"ref": id_ + 5},
                                                           "onValueChanged": calls}}], [
        obj(id_ + 1, "Track", [rect((0, 0.5), (0, 0), (0, 40), anchor_max=(1, 0.5)),
                               image(art("slider_track"), sliced=True, raycast=True)]),
        obj(id_ + 2, "Fill Area", [rect((0, 0.5), (0, 0), (0, 40), anchor_max=(1, 0.5))], [
            obj(id_ + 3, "Fill", [rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1)), image(art("slider_fill"), sliced=True)])]),
        obj(id_ + 4, "Handle Slide Area", [rect((0, 0), (0, 0), (-40, 0), anchor_max=(1, 1))], [
            obj(id_ + 5, "Knob", [rect((1, 0.5), (0, 0), (72, 72)), image(art("slider_knob"))])]),
    ])


def setting_row(id_, name, icon, key, label, pos, width, widget, label_width=460, font=32):
    """An inset row: icon, label, and a widget at its right."""
    return obj(id_, name, [rect((0.5, 1), pos, (width, 104)), image(art("panel_inset"), sliced=True)], [
        obj(id_ + 1, name + " Icon", [rect((0, 0.5), (14, 0), (84, 84), (0, 0.5)), image(art(icon))]),
        obj(id_ + 2, name + " Label", [rect((0, 0.5), (112, 0), (label_width, 80), (0, 0.5)),
                                       text(label, key, font, CREAM, "MiddleLeft", outline=2, wrap=False)]),
        widget])


def switch(id_, name, operation, target):
    sw = {"type": "switchUI", "fields": {"onSprite": art("toggle_on"), "offSprite": art("toggle_off")}}
    return obj(id_, name, [rect((1, 0.5), (-24, 0), (144, 72), (1, 0.5)), image(art("toggle_off"), raycast=True),
                           sw, button([{"target": {"ref": target}, "component": "SettingsUI", "operation": operation}])])


# --- the pause menu ----------------------------------------------------------------------------------------------

def pause_menu():
    buttons = []
    for i, (icon, label, key, op, style) in enumerate((
            ("icon_next", "Resume", "pause.resume", "Resume", "button_round"),
            ("icon_restart", "Restart", "pause.restart", "Restart", "button_round"),
            ("icon_home", "Levels", "pause.levelSelect", "LoadMenu", "button_round"),
            ("icon_quit", "Quit", "pause.quit", "QuitGame", "button_round_red"))):
        x = -260 + i * 173
        buttons.append(round_button(10 + 3 * i, "Pause " + label, icon, (x, -220), 136,
                                    [{"target": {"ref": 1}, "component": "PauseMenu", "operation": op}], style))
        buttons.append(caption(30 + i, "Pause " + label + " Caption", key, label, (x, -328), 170, 30))
    inset = obj(40, "Settings Row", [rect((0.5, 0), (0, 50), (640, 200), (0.5, 0)), image(art("panel_inset"), sliced=True)], [
        obj(41, "Settings Button", [rect((0.5, 0.5), (-180, 0), (112, 112)), image(art("button_round"), raycast=True),
                                    button([scene_call("SettingsUI", "Open")])], [
            obj(42, "Settings Icon", [rect((0.5, 0.5), (0, 4), (84, 84)), image(art("icon_settings"))])]),
        obj(43, "Settings Label", [rect((0.5, 0.5), (60, 0), (320, 80)),
                                   text("Settings", "pause.settings", 38, CREAM, "MiddleLeft", outline=2, wrap=False)]),
    ])
    panel = obj(4, "Pause Panel", [rect(size=(800, 700)), image(art("panel"), sliced=True, raycast=True)],
                [ribbon(5, "pause.title", "Paused", 640)] + buttons + [inset])
    # Names the keys or the pad buttons in use; a player on touch taps the buttons and does not see it.
    prompts = obj(90, "Pause Prompts", [rect((0.5, 0), (0, 70), (1400, 60)),
                                        text("{Confirm} choose     {Escape} resume", "pause.prompts", 32, CREAM,
                                             outline=2, wrap=False),
                                        {"type": "KeyPromptLine"}])
    ui = obj(2, "Pause Canvas", [canvas(25, 10)],
             [obj(3, "Veil", [stretch(), image(color=VEIL + [0.6], raycast=True)]), prompts, panel], active=False)
    menu = {"type": "PauseMenu", "fields": {"pausemenuUI": {"ref": 2}}}
    return {"object": obj(1, "Pause Menu", [menu], [ui])}


# --- the settings --------------------------------------------------------------------------------------------------

SPEEDS = (0.5, 0.7, 0.85, 1.0)
LANGUAGES = (("en", "English"), ("fr", "Français"))


def settings_panel():
    left_x, right_x, width = -400, 400, 760
    rows = []
    for i, (name, icon, key, label, op) in enumerate((
            ("Music", "icon_music_on", "settings.music", "Music", "ToggleMusic"),
            ("Touch Controls", "icon_touch_on", "settings.touchControls", "Touch controls", "ToggleTouchContols"),
            ("Milliseconds", "hud_clock", "settings.accurateTime", "Milliseconds", "ToggleAccurateTime"),
            ("Colour Filter", "spirit_lit", "settings.colourFilter", "Colour filter", "ToggleColorFilter"),
            ("Screen Shake", "icon_star", "settings.screenShake", "Screen shake", "ToggleScreenShake"))):
        base = 100 + 10 * i
        rows.append(setting_row(base, name, icon, key, label, (left_x, -150 - 118 * i), width,
                                switch(base + 5, name + " Switch", op, 1),
                                label_width=330 if base == 110 else 460, font=28 if base == 110 else 32))
    # The touch switch has three states: the word beside it tells Auto (follow the device), Always and Never.
    rows[1]["children"].append(obj(116, "Touch Controls Mode", [
        rect((1, 0.5), (-180, 0), (138, 60), (1, 0.5)),
        text("Auto", "settings.touch.auto", 26, "#ffd27a", "MiddleRight", outline=2, wrap=False)]))
    rows.append(setting_row(150, "Rumble", "ability_heavy_attack", "settings.rumble", "Rumble", (left_x, -740), width,
                            switch(155, "Rumble Switch", "ToggleRumble", 1)))
    rows.append(setting_row(160, "Ghost", "spirit_dim", "settings.ghost", "Ghost of the best run", (right_x, -740), width,
                            switch(165, "Ghost Switch", "ToggleGhost", 1)))

    def slider_row(base, name, icon, key, label, y, lo, hi, op):
        return setting_row(base, name, icon, key, label, (right_x, y), width,
                           slider(base + 5, name + " Slider", (-24 - 150, 0), 300, lo, hi,
                                  [{"target": {"ref": 1}, "component": "SettingsUI", "operation": op}], anchor=(1, 0.5)),
                           label_width=318, font=30)

    rows.append(slider_row(200, "Volume", "icon_sound", "settings.volume", "Volume", -150, 0.01, 1.7782794, "ChangeVolume"))
    rows.append(slider_row(220, "Music Volume", "icon_music_on", "settings.musicVolume", "Music volume", -268, 0.01, 1.0,
                           "ChangeMusicVolume"))
    rows.append(slider_row(240, "Button Size", "icon_touch_on", "settings.buttonSize", "Button size", -386, 0.6, 1.6,
                           "ChangeButtonSize"))

    speed_buttons, speed_marks = [], []
    for i, speed in enumerate(SPEEDS):
        id_ = 270 + 4 * i
        x = 330 + 115 * i
        label = "%d%%" % round(speed * 100)
        speed_buttons.append(obj(id_, "Speed %s" % label, [
            rect((0, 0.5), (x, 0), (110, 80)), image(art("button"), sliced=True, raycast=True, slice_scale=0.6),
            button([{"target": {"ref": 1}, "component": "SettingsUI", "operation": "SetGameSpeed", "argument": speed}])], [
            obj(id_ + 1, "Speed Mark", [stretch(), image(art("button_green"), sliced=True, slice_scale=0.6)]),
            obj(id_ + 2, "Speed Label", [rect((0, 0), (0, 4), (0, -8), anchor_max=(1, 1)), text(label, size=30, wrap=False)])]))
        speed_marks.append({"ref": id_ + 1})
    speed = obj(260, "Game Speed", [rect((0.5, 1), (right_x, -504), (width, 104)), image(art("panel_inset"), sliced=True)], [
        obj(261, "Game Speed Label", [rect((0, 0.5), (24, 0), (246, 80), (0, 0.5)),
                                      text("Speed", "settings.gameSpeed", 30, CREAM, "MiddleLeft", outline=2, wrap=False)])]
        + speed_buttons)

    lang_buttons, lang_marks = [], []
    for i, (code, name) in enumerate(LANGUAGES):
        id_ = 300 + 4 * i
        lang_buttons.append(obj(id_, "Language %s" % code, [
            rect((0, 0.5), (430 + 200 * i, 0), (184, 80)), image(art("button"), sliced=True, raycast=True, slice_scale=0.6),
            {"type": "LanguageSelect"},
            button([{"target": {"ref": id_}, "component": "LanguageSelect", "operation": "SetCurrentLanguage",
                     "argument": code}])], [
            obj(id_ + 1, "Language Mark", [stretch(), image(art("button_green"), sliced=True, slice_scale=0.6)]),
            obj(id_ + 2, "Language Label", [rect((0, 0), (0, 4), (-12, -8), anchor_max=(1, 1)), text(name, size=30, wrap=False)])]))
        lang_marks.append({"ref": id_ + 1})
    language = obj(290, "Language", [rect((0.5, 1), (right_x, -622), (width, 104)), image(art("panel_inset"), sliced=True)], [
        obj(291, "Language Icon", [rect((0, 0.5), (14, 0), (84, 84), (0, 0.5)), image(art("icon_language"))]),
        obj(292, "Language Label", [rect((0, 0.5), (112, 0), (212, 80), (0, 0.5)),
                                    text("Language", "settings.language", 30, CREAM, "MiddleLeft", outline=2, wrap=False)])]
        + lang_buttons)

    bottom = [
        label_button(320, "Controls Button", "settings.controls", "Keys and pad", (-500, -862), (460, 110),
                     [{"target": {"ref": 1}, "component": "SettingsUI", "operation": "OpenControls"}]),
        label_button(322, "Layout Button", "settings.editControls", "Touch layout", (0, -862), (460, 110),
                     [{"target": {"ref": 1}, "component": "SettingsUI", "operation": "OpenLayout"}]),
        label_button(324, "Social Button", "settings.followUs", "Follow us", (500, -862), (460, 110),
                     [{"target": {"ref": 1}, "component": "SettingsUI", "operation": "OpenTwitter"}], style="button_green"),
        obj(326, "Settings Close Button", [rect((1, 1), (-20, 30), (112, 112), (1, 1)), image(art("button_round_red"), raycast=True),
                                  button([{"target": {"ref": 1}, "component": "SettingsUI", "operation": "Close"}])], [
            obj(327, "Close Icon", [rect((0.5, 0.5), (0, 4), (84, 84)), image(art("icon_close"))])]),
    ]
    panel = obj(4, "Settings Panel", [rect(size=(1680, 940)), image(art("panel"), sliced=True, raycast=True)],
                [ribbon(5, "settings.title", "Settings", 640)] + rows + [speed, language] + bottom, scale=[0, 0, 0])
    ui = obj(2, "Settings Canvas", [canvas(30, 105), {"type": "EscapeClose"}],
             [obj(3, "Veil", [stretch(), image(color=VEIL + [0.6], raycast=True)]), panel], active=False)
    fields = {
        "settingsCanvas": {"ref": 2}, "panel": {"ref": 4},
        "musicSwitch": {"ref": 105}, "touchSwitch": {"ref": 115}, "accurateTimeSwitch": {"ref": 125},
        "colorFilterSwitch": {"ref": 135}, "shakeSwitch": {"ref": 145},
        "touchModeText": {"ref": 116}, "rumbleSwitch": {"ref": 155}, "ghostSwitch": {"ref": 165},
        "volumeSlider": {"ref": 205}, "musicSlider": {"ref": 225}, "buttonSizeSlider": {"ref": 245},
        "speedMarks": speed_marks, "languages": [code for code, _ in LANGUAGES], "languageMarks": lang_marks,
        "controlsPanel": {"ref": 400}, "layoutPanel": {"ref": 600},
    }
    return ui, fields


ROWS = (("controls.left", "Left"), ("controls.right", "Right"), ("controls.up", "Up"), ("controls.down", "Down"),
        ("controls.jump", "Jump"), ("controls.attack", "Sword"), ("controls.heavy", "Heavy attack"),
        ("controls.bow", "Bow"), ("controls.pause", "Pause"))


def controls_panel():
    rows, keys, pads = [], [], []
    for i, (key, label) in enumerate(ROWS):
        id_ = 420 + 10 * i
        y = -190 - 70 * i
        axis = i < 4
        pad_cell = [rect((0.5, 0.5), (360, 0), (340, 62)),
                    image(art("button_disabled" if axis else "button"), sliced=True, raycast=not axis, slice_scale=0.5)]
        if not axis:
            pad_cell.append(button([{"target": {"ref": 400}, "component": "ControlsMenu", "operation": "ListenPad",
                                     "argument": i}]))
        rows.append(obj(id_, "Row " + label, [rect((0.5, 1), (0, y), (1160, 66))], [
            obj(id_ + 1, label + " Name", [rect((0.5, 0.5), (-400, 0), (320, 62)),
                                  text(label, key, 32, CREAM, "MiddleLeft", outline=2, wrap=False)]),
            obj(id_ + 2, label + " Key", [rect((0.5, 0.5), (-10, 0), (340, 62)),
                                 image(art("button"), sliced=True, raycast=True, slice_scale=0.5),
                                 button([{"target": {"ref": 400}, "component": "ControlsMenu", "operation": "ListenKey",
                                          "argument": i}])], [
                obj(id_ + 3, label + " Key Text", [rect((0, 0), (0, 3), (-16, -6), anchor_max=(1, 1)), text("", size=28, wrap=False)])]),
            obj(id_ + 4, label + " Pad", pad_cell, [
                obj(id_ + 5, label + " Pad Text", [rect((0, 0), (0, 3), (-16, -6), anchor_max=(1, 1)), text("", size=28, wrap=False)])]),
        ]))
        keys.append({"ref": id_ + 3})
        pads.append({"ref": id_ + 5})
    heads = [
        obj(410, "Keyboard Heading", [rect((0.5, 1), (-10, -130), (340, 50)),
                                      text("Keyboard", "controls.keyboard", 30, SAND, outline=2, wrap=False)]),
        obj(411, "Pad Heading", [rect((0.5, 1), (360, -130), (340, 50)),
                                 text("Game pad", "controls.gamepad", 30, SAND, outline=2, wrap=False)]),
        obj(412, "Conflicts", [rect((0.5, 0), (0, 150), (1160, 56), (0.5, 0)),
                               text("", size=28, color="#ff6b5c", outline=2)]),
        label_button(414, "Reset Button", "controls.reset", "Reset to defaults", (-230, 40), (420, 100),
                     [{"target": {"ref": 400}, "component": "ControlsMenu", "operation": "ResetDefaults"}],
                     anchor=(0.5, 0), font=34),
        label_button(416, "Back Button", "controls.back", "Back", (230, 40), (420, 100),
                     [{"target": {"ref": 400}, "component": "ControlsMenu", "operation": "Close"}], style="button_green",
                     anchor=(0.5, 0), font=34),
    ]
    for b in heads[3:]:
        b["components"][0]["fields"]["pivot"] = [0.5, 0]
    panel = obj(402, "Controls Panel", [rect(size=(1280, 1000)), image(art("panel"), sliced=True, raycast=True)],
                [ribbon(403, "controls.title", "Keys and pad", 820)] + heads + rows)
    menu = {"type": "ControlsMenu", "fields": {"keyTexts": keys, "padTexts": pads, "conflictText": {"ref": 412}}}
    return obj(400, "Controls Canvas", [canvas(31, 422), menu, {"type": "EscapeClose"}],
               [obj(401, "Veil", [stretch(), image(color=VEIL + [0.7], raycast=True)]), panel], active=False)


def layout_editor():
    buttons = []
    for id_, name, sprite, anchor, pos in ((610, "Left", "touch_left", (0, 0), (150, 160)),
                                           (611, "Right", "touch_right", (0, 0), (400, 160)),
                                           (612, "Attack", "touch_attack", (1, 0), (-450, 160)),
                                           (613, "Jump", "touch_jump", (1, 0), (-200, 160)),
                                           (614, "Bow", "touch_bow", (0, 0), (150, 420)),
                                           (615, "Heavy Attack", "touch_heavy", (1, 0), (-200, 420))):
        buttons.append(obj(id_, "Layout " + name, [rect(anchor, pos, (220, 220)), image(art(sprite), color=[1, 1, 1, 0.9], raycast=True),
                                       {"type": "DragObject"}]))
    target = {"target": {"ref": 600}, "component": "AdjustControls"}

    def op(name):
        return dict(target, operation=name)

    panel = obj(620, "Layout Panel", [rect((0.5, 1), (0, -90), (1040, 440), (0.5, 1)),
                                       image(art("panel"), sliced=True, raycast=True)], [
        ribbon(621, "layout.title", "Controls", 820),
        obj(623, "Opacity Label", [rect((0.5, 1), (-330, -130), (260, 60)),
                                   text("Opacity", "layout.opacity", 36, CREAM, "MiddleLeft", outline=2, wrap=False)]),
        slider(625, "Opacity Slider", (90, -130), 560, 1 / 3, 1.0, [op("ChangeOpacity")]),
        obj(631, "Size Label", [rect((0.5, 1), (-330, -230), (260, 60)),
                                text("Size", "layout.scale", 36, CREAM, "MiddleLeft", outline=2, wrap=False)]),
        slider(633, "Size Slider", (90, -230), 560, 0.6, 1.6, [op("ChangeSize")]),
        label_button(640, "Save Button", "layout.save", "Save", (-330, -350), (280, 100), [op("Save"), op("Close")],
                     style="button_green"),
        label_button(642, "Reset Button", "layout.reset", "Reset", (0, -350), (280, 100), [op("ResetButtons")]),
        label_button(644, "Back Button", "layout.back", "Back", (330, -350), (280, 100), [op("Close")]),
        obj(646, "Hint", [rect((0.5, 0), (0, -70), (1040, 56), (0.5, 0)),
                          text("Drag the buttons where your thumbs rest", "layout.hint", 30, CREAM, outline=2)]),
    ])
    editor = {"type": "AdjustControls", "fields": {
        "left_btn": {"ref": 610}, "right_btn": {"ref": 611}, "attack_btn": {"ref": 612}, "jump_btn": {"ref": 613},
        "bow_btn": {"ref": 614}, "hattack_btn": {"ref": 615}, "opacitySlider": {"ref": 625}, "scaleSlider": {"ref": 633},
        "settings": {"ref": 1}}}
    return obj(600, "Layout Canvas", [canvas(32, 640), editor, {"type": "EscapeClose"}],
               [obj(601, "Veil", [stretch(), image(color=VEIL + [0.45], raycast=True)])] + buttons + [panel], active=False)


def settings():
    ui, fields = settings_panel()
    return {"object": obj(1, "Settings", [{"type": "SettingsUI", "fields": fields}], [ui, controls_panel(), layout_editor()])}


def color_filter():
    # A warm wash that takes the edge off the blues: it multiplies nothing, it lays amber over the picture.
    wash = obj(3, "Filter", [stretch(), image(color=[1.0, 0.62, 0.26, 0.17])])
    root = obj(1, "Colour Filter", [{"type": "Canvas", "fields": {"sortOrder": 900, "navigation": False}},
                                   {"type": "ColorFilter", "fields": {"filter": {"ref": 3}}}, {"type": "FPSLimiter"}],
               [wash], persistent=True)
    return {"object": root}


def rate_window():
    """The one-time request to rate the game, for the menus (the level results carry their own)."""
    target = {"target": {"ref": 1}, "component": "RateWindow"}
    panel = obj(3, "Rate Panel", [rect(size=(820, 480)), image(art("panel"), sliced=True, raycast=True)], [
        ribbon(4, "rate.title", "Enjoying the game?", 700),
        obj(6, "Rate Message", [rect((0.5, 1), (0, -170), (680, 110)),
                                text("A rating in the store helps a lot.", "rate.message", 36, CREAM, outline=2)]),
        label_button(7, "Rate Button", "rate.rate", "Rate", (-170, -340), (300, 112),
                     [dict(target, operation="OpenGooglePlay"), dict(target, operation="HideRateGameWindow")],
                     style="button_green", font=42),
        label_button(9, "Later Button", "rate.later", "Later", (170, -340), (300, 112),
                     [dict(target, operation="HideRateGameWindow")], font=42),
    ])
    group = obj(2, "Rate Request", [stretch()], [obj(11, "Veil", [stretch(), image(color=VEIL + [0.55], raycast=True)]), panel],
                scale=[0, 0, 0])
    window = {"type": "RateWindow", "fields": {"rateGamePanel": {"ref": 2}}}
    return {"object": obj(1, "Rate Window", [canvas(40, 7), window], [group])}


if __name__ == "__main__":
    write("PauseMenu.json", pause_menu())
    write("Settings.json", settings())
    write("ColorFilter.json", color_filter())
    write("RateWindow.json", rate_window())
