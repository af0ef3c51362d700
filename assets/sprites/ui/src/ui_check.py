"""Checks the interface images against ui.json and nanosvg's limits: every file listed exists and
keeps to what nanosvg draws (the sprite checker's rules), its viewBox is its natural size, slice
insets leave a middle to stretch, sheets are whole grids, pivots lie inside the image, and no SVG in
the folder is missing from the index. Prints each problem with its file; exit status 1 if any."""

import glob
import json
import os
import sys

HERE = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "src")))

from check import check_svg  # noqa: E402


def check_entry(name, e):
    problems = []
    for key in ("file", "size", "group", "notes"):
        if key not in e:
            problems.append("%s: missing \"%s\"" % (name, key))
    if problems:
        return problems
    svg = os.path.join(HERE, e["file"])
    if not os.path.exists(svg):
        return ["%s: file %s is missing" % (name, e["file"])]
    found, box = check_svg(svg)
    problems += ["%s: %s" % (e["file"], p) for p in found]
    w, h = e["size"]
    if box is None:
        problems.append("%s: no viewBox" % e["file"])
    elif box != (w, h):
        problems.append("%s: viewBox %gx%g differs from size %dx%d in ui.json" % (e["file"], box[0], box[1], w, h))
    if "slice" in e:
        s = e["slice"]
        if any(s.get(k, -1) < 0 for k in ("left", "top", "right", "bottom")):
            problems.append("%s: slice needs left, top, right and bottom, none negative" % name)
        elif s["left"] + s["right"] >= w or s["top"] + s["bottom"] >= h:
            problems.append("%s: slice insets %s leave nothing to stretch in %dx%d" % (name, s, w, h))
    if "frames" in e:
        f = e["frames"]
        cols, fw, fh, count = f.get("columns", 0), f.get("frameWidth", 0), f.get("frameHeight", 0), f.get("count", 0)
        rows = -(-count // cols) if cols else 0
        if min(cols, fw, fh, count) <= 0 or cols * fw != w or rows * fh != h:
            problems.append("%s: frames %s do not tile its %dx%d image" % (name, f, w, h))
    if "pivot" in e and not all(0 <= v <= 1 for v in e["pivot"]):
        problems.append("%s: pivot %s lies outside the image" % (name, e["pivot"]))
    return problems


def main():
    index_path = os.path.join(HERE, "ui.json")
    try:
        images = json.load(open(index_path))["images"]
    except (OSError, ValueError, KeyError) as err:
        print("ui.json: cannot read the index: %s" % err)
        return 1
    problems = []
    for name, e in images.items():
        problems += check_entry(name, e)
    listed = {e.get("file") for e in images.values()}
    for svg in sorted(glob.glob(os.path.join(HERE, "*.svg"))):
        if os.path.basename(svg) not in listed:
            problems.append("%s: not listed in ui.json" % os.path.basename(svg))
    for p in problems:
        print(p)
    print("checked %d interface images: %s" % (len(images), "all good" if not problems else
                                                "%d problems" % len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
