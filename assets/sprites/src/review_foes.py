"""Composes phone-sized views (20:9, 9 units tall) of the foes, traps, bosses and level mechanisms
beside the hero over each background, to check they read at play size. Standard library only; it
drives tools/svg_preview (built here if it is missing).

    python3 assets/sprites/src/review_foes.py [OUT_DIR]      (default /tmp/foes_review)

Writes foes_<background>.png and bosses_<background>.png for the sky, mountains and trees."""

import json
import os
import subprocess
import sys

HERE = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def first(sheet, clip, offset=0):
    """Frame index of a clip's frame (by position in the clip)."""
    meta = json.load(open(os.path.join(HERE, sheet + ".json")))
    frames = meta["clips"][clip]["frames"]
    return frames[min(offset, len(frames) - 1)]


def sprite(sheet, clip, x, y, offset=0):
    return ["--sprite", os.path.join(HERE, sheet + ".json"), str(first(sheet, clip, offset)), str(x), str(y)]


def ground(x0=0, x1=19):
    tiles = os.path.join(HERE, "tiles.json")
    return ["--row", tiles, "groundFill", str(x0), str(x1), "0", "--row", tiles, "groundTop", str(x0), str(x1), "1"]


def foes_scene():
    out = ground()
    out += sprite("player", "idle", 1.2, 2) + sprite("crawler", "walk", 2.9, 2) + sprite("shadowEnemy", "walk", 4.4, 2)
    out += sprite("shadowEnemy", "prepare", 5.6, 2, 3) + sprite("ninja", "run", 7.0, 2, 2)
    out += sprite("player", "attack", 8.6, 2, 1) + sprite("brawler", "punch", 10.0, 2, 1)
    out += sprite("jumper", "idle", 12.4, 2) + sprite("thrower", "throw", 13.9, 2, 1)
    out += sprite("spawner", "summon", 15.5, 2, 5) + sprite("chest", "glow", 17.2, 2, 2)
    out += sprite("box", "idle", 18.6, 2.47)
    # things in the air
    out += sprite("projectiles", "arrow", 2.4, 4.1) + sprite("projectiles", "bomb", 4.0, 4.4)
    out += sprite("projectiles", "rock", 5.2, 4.6) + sprite("projectiles", "waterShot", 6.6, 4.7)
    out += sprite("projectiles", "shuriken", 8.0, 4.8) + sprite("projectiles", "waterDrop", 9.4, 5.6)
    out += sprite("projectiles", "bubble", 10.6, 5.2)
    out += sprite("orbs", "follower", 12.0, 4.6) + sprite("orbs", "followerPrepare", 13.2, 4.9)
    out += sprite("orbs", "blackOrb", 14.6, 4.7) + sprite("orbs", "chestLight", 16.0, 4.8)
    out += sprite("crusher", "prepare", 18.0, 6.2) + sprite("platforms", "moving", 5.0, 7.2)
    out += sprite("platforms", "breakingShake", 10.5, 7.0) + sprite("elevatorLever", "down", 16.4, 2)
    out += sprite("items", "orb", 12.5, 7.4) + sprite("player", "jump", 10.6, 7.25)
    return out


def bosses_scene():
    out = ground(0, 9)
    out += sprite("bossOne", "idle", 3.4, 2) + sprite("player", "idle", 5.9, 2)
    out += sprite("rollingStone", "roll", 8.4, 3.6) + sprite("swimmer", "swim", 11.2, 1.1)
    out += sprite("bossWater", "idle", 14.6, 1.1) + sprite("bossWater", "idle", 11.2, 1.1)
    out += sprite("bossWater", "idle", 18.2, 1.1)
    out += sprite("bossTwo", "shot", 15.2, 1.1, 2) + sprite("projectiles", "waterShot", 12.8, 4.6)
    out += sprite("projectiles", "waterDrop", 13.6, 6.2) + sprite("projectiles", "waterDrop", 17.4, 7.0)
    out += sprite("projectiles", "shuriken", 5.6, 4.2) + sprite("platforms", "elevator", 11.5, 6.3)
    out += sprite("bossUi", "track", 0.3, 8.4)
    out += sprite("bossUi", "fill", 0.3, 8.4) + sprite("bossUi", "frameBossOne", 0.3, 8.4)
    return out


BACKGROUNDS = {
    "sky": ["--bg", os.path.join(HERE, "bg_sky.svg")],
    "mountains": ["--backdrop", "0d1330", "--bg", os.path.join(HERE, "bg_mountains.svg")],
    "trees": ["--backdrop", "0d1330", "--bg", os.path.join(HERE, "bg_trees.svg")],
    "all": ["--bg", os.path.join(HERE, "bg_sky.svg"), "--bg", os.path.join(HERE, "bg_mountains.svg"),
            "--bg", os.path.join(HERE, "bg_trees.svg")],
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else "/tmp/foes_review"
    os.makedirs(out_dir, exist_ok=True)
    tool = os.path.join(out_dir, "svg_preview")
    if not os.path.exists(tool):
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "sdl2", "SDL2_image"], check=True,
                               capture_output=True, text=True).stdout.split()
        subprocess.run(["g++", "-std=c++20", "-O1", os.path.join(ROOT, "tools", "svg_preview", "svg_preview.cpp")] +
                       flags + ["-o", tool], check=True)
    for name, bg in BACKGROUNDS.items():
        for scene, layers in (("foes", foes_scene()), ("bosses", bosses_scene())):
            png = os.path.join(out_dir, "%s_%s.png" % (scene, name))
            subprocess.run([tool, "--scene", png, "1600", "720", "80"] + bg + layers, check=True)
    print("foe review images in", out_dir)


if __name__ == "__main__":
    main()
