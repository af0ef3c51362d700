#!/usr/bin/env python3
"""Writes a replay from a list of timed steps, and plays a replay headless to show how it ends.

A steps file is text, one step a line, '#' starting a comment; time moves on only with the steps that say so:

    scene level3          the scene and seed lines of the replay
    seed 0
    right                 hold Horizontal at 1 (left: -1, stop: 0) from now on
    wait 40               let 40 frames pass (a frame is 1/60 s)
    jump 24               hold Jump for 24 frames, then let go (a full jump needs about 24; 1 is a tap)
    press Attack 2        hold any input for that many frames, then let go
    set Vertical -1       set an input to a value from now on

    python3 tools/levels/replay_steps.py build assets/replays/src/level3.steps assets/replays/level3.replay
    python3 tools/levels/replay_steps.py play assets/replays/level3.replay [--every 30] [--tag TAG] [--binary PATH]

`play` runs the game with a fresh data folder (as a new player), prints the player's position every N frames
with the frame numbers (and the objects of each --tag), so a step can be moved to the right frame, and the end-of-run summary.
"""
import json
import os
import subprocess
import sys
import tempfile


class StepsError(Exception):
    pass


def build(path):
    lines = ["platformer-replay 1"]
    frame = 0
    held = {}

    def put(name, value):
        if held.get(name) != value:
            lines.append(f"{frame} {name} {value}")
            held[name] = value

    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            words = raw.split("#", 1)[0].split()
            if not words:
                continue
            where = f"{path}: line {number}"
            verb, args = words[0], words[1:]
            try:
                if verb in ("scene", "seed") and len(args) == 1:
                    lines.append(f"{verb} {args[0]}")
                elif verb in ("right", "left", "stop") and not args:
                    put("Horizontal", {"right": 1, "left": -1, "stop": 0}[verb])
                elif verb == "wait" and len(args) == 1:
                    frame += int(args[0])
                elif verb == "jump" and len(args) == 1:
                    put("Jump", 1)
                    frame += int(args[0])
                    put("Jump", 0)
                elif verb == "press" and len(args) == 2:
                    put(args[0], 1)
                    frame += int(args[1])
                    put(args[0], 0)
                elif verb == "set" and len(args) == 2:
                    put(args[0], float(args[1]) if "." in args[1] else int(args[1]))
                else:
                    raise StepsError(f"{where}: cannot read '{raw.strip()}'")
            except ValueError:
                raise StepsError(f"{where}: a frame count or value is not a number: '{raw.strip()}'")
            if frame < 0:
                raise StepsError(f"{where}: frames cannot go backwards")
    # The run ends one frame after the last line: keep it going two more frames for the exit to register.
    lines.append(f"{frame + 2} Horizontal {held.get('Horizontal', 0)}")
    return "\n".join(lines) + "\n"


def play(replay, every, binary, tags):
    with tempfile.TemporaryDirectory(prefix="replay-steps-") as data:
        trace = os.path.join(data, "trace.jsonl")
        env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy", ALSOFT_DRIVERS="null")
        run = subprocess.run([binary, "--headless", "--data-dir", data, "--replay", replay, "--trace", trace] + [a for t in tags for a in ("--trace-tag", t)],
                             capture_output=True, text=True, env=env)
        if not os.path.exists(trace):
            sys.stderr.write(run.stderr[-3000:])
            return run.returncode or 2
        with open(trace, encoding="utf-8") as f:
            for line in f:
                frame = json.loads(line)
                player = next((o for o in frame["objects"] if o.get("tag") == "Player"), None)
                if player and frame["frame"] % every == 0:
                    print(f"{frame['frame']:6d}  x {player['x']:7.2f}  y {player['y']:6.2f}  "
                          f"vx {player.get('vx', 0):6.2f}  vy {player.get('vy', 0):6.2f}  "
                          f"below {int(player.get('below', False))}  health {player.get('health')}" +
                          "".join(f"  | {o['name']} {o['x']:.2f},{o['y']:.2f}" for o in frame["objects"]
                                  if o.get("tag") in tags and o.get("tag") != "Player" and o.get("x", 0) != 0))
        sys.stderr.write(run.stderr[-3000:])
        print(run.stdout.strip())
        return run.returncode


def main(argv):
    if len(argv) >= 4 and argv[1] == "build":
        try:
            text = build(argv[2])
        except (StepsError, OSError) as e:
            print(f"replay_steps: {e}", file=sys.stderr)
            return 2
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write(text)
        return 0
    if len(argv) >= 3 and argv[1] == "play":
        every, tags, binary = 30, [], os.path.join(os.path.dirname(__file__), "..", "..", "build", "release", "platformer")
        rest = argv[3:]
        while rest:
            if rest[0] == "--every" and len(rest) > 1:
                every, rest = int(rest[1]), rest[2:]
            elif rest[0] == "--tag" and len(rest) > 1:
                tags, rest = tags + [rest[1]], rest[2:]
            elif rest[0] == "--binary" and len(rest) > 1:
                binary, rest = rest[1], rest[2:]
            else:
                print(__doc__)
                return 2
        return play(argv[2], every, binary, tags)
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
