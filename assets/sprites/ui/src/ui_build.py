"""Writes every interface image into assets/sprites/ui/ and the index ui.json
(run: python3 assets/sprites/ui/src/ui_build.py, or through assets/sprites/src/build.py)."""

import glob
import os

import ui_kit
import ui_hud
import ui_icons
import ui_results
import ui_shop
import ui_menu
import ui_widgets


def build():
    for old in glob.glob(os.path.join(ui_kit.UI_DIR, "*.svg")):
        os.remove(old)  # a renamed or dropped image must not linger beside the index
    ui_kit.INDEX.images.clear()
    ui_hud.build()
    ui_widgets.build()
    ui_icons.build()
    ui_results.build()
    ui_shop.build()
    ui_menu.build()
    ui_kit.INDEX.write()


if __name__ == "__main__":
    build()
