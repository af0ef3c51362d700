"""Checks every sheet in assets/sprites/ against the rules the engine and nanosvg need:
only elements nanosvg draws, no CSS, gradients defined before use, a viewBox that matches the sidecar's
grid, and clips that name existing frames. Prints each problem with its file; exit status 1 if any."""

import glob
import json
import os
import re
import sys

HERE = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
ALLOWED = {"svg", "defs", "g", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
           "linearGradient", "radialGradient", "stop"}


def check_svg(path):
    problems = []
    text = open(path).read()
    defined = set()
    for m in re.finditer(r"<(/?)([A-Za-z]+)([^>]*)>", text):
        closing, tag, rest = m.groups()
        if closing:
            continue
        if tag not in ALLOWED:
            problems.append("element <%s> is not drawn by nanosvg" % tag)
        if re.search(r'\s(style|class)=', rest):
            problems.append("<%s> uses style or class; colours must be plain attributes" % tag)
        if re.search(r'href=', rest):
            problems.append("<%s> links to another resource" % tag)
        ident = re.search(r'\sid="([^"]+)"', rest)
        if ident:
            defined.add(ident.group(1))
        for ref in re.findall(r'url\(#([^)]+)\)', rest):
            if ref not in defined:
                problems.append("url(#%s) is used before it is defined" % ref)
        if tag in ("linearGradient", "radialGradient") and "userSpaceOnUse" not in rest:
            for attr in re.findall(r'\s(?:x1|y1|x2|y2|cx|cy|r)="([^"]+)"', rest):
                if not attr.endswith("%"):
                    problems.append("bounding-box gradient needs percentages, got %s" % attr)
    vb = re.search(r'viewBox="0 0 ([0-9.]+) ([0-9.]+)"', text)
    return problems, (float(vb.group(1)), float(vb.group(2))) if vb else None


def main():
    failures = 0
    for sidecar in sorted(glob.glob(os.path.join(HERE, "*.json"))):
        name = os.path.basename(sidecar)
        meta = json.load(open(sidecar))
        svg = os.path.join(HERE, meta.get("image", ""))
        if not os.path.exists(svg):
            print("%s: image %s is missing" % (name, meta.get("image")))
            failures += 1
            continue
        problems, box = check_svg(svg)
        if box is None:
            problems.append("no viewBox")
        elif "frameWidth" in meta:
            clips = meta.get("clips", {})
            frames = [f for c in clips.values() for f in c["frames"]]
            used = max(frames + [len(meta.get("tiles", {})) - 1, 0]) + 1
            rows = box[1] / meta["frameHeight"]
            if box[0] != meta["columns"] * meta["frameWidth"] or rows != int(rows):
                problems.append("viewBox %gx%g is not a grid of %d columns of %gx%g cells"
                                % (box[0], box[1], meta["columns"], meta["frameWidth"], meta["frameHeight"]))
            elif used > meta["columns"] * rows:
                problems.append("clips use frame %d but the sheet has %d cells" % (used - 1, meta["columns"] * rows))
            for clip, c in clips.items():
                if not c["frames"] or c["fps"] <= 0:
                    problems.append("clip %s has no frames or no speed" % clip)
            px, py = meta["pivot"]
            if not (0 <= px <= 1 and 0 <= py <= 1):
                problems.append("pivot %s lies outside the frame" % meta["pivot"])
        else:
            if (box[0], box[1]) != (meta["width"], meta["height"]):
                problems.append("viewBox %gx%g differs from width/height in the sidecar" % box)
        for p in problems:
            print("%s: %s" % (os.path.basename(svg), p))
        failures += len(problems)
    print("checked %d sidecars: %s" % (len(glob.glob(os.path.join(HERE, "*.json"))),
                                        "all good" if not failures else "%d problems" % failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
