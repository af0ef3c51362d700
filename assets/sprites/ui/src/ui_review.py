"""Writes the review layouts for ui_compose: a contact sheet per group of images, the 9-slice images
stretched to several sizes, and mock screens (the HUD over a level, menus, shop, wheel, advert) laid
out on the 1920x1080 reference canvas, or a 20:9 phone canvas 2400 units wide.

usage: ui_review.py OUT_DIR  (writes OUT_DIR/*.layout.json; review.sh renders them)"""

import json
import os
import sys

UI = os.path.normpath(os.path.join(os.path.dirname(__file__), ".."))
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
INDEX = json.load(open(os.path.join(UI, "ui.json")))["images"]


def img(name, x, y, w=None, h=None, alpha=None, frame=None, centre=False):
    e = INDEX[name]
    nw, nh = e["size"]
    w = nw if w is None else w
    h = nh if h is None else h
    if centre:
        x, y = x - w / 2, y - h / 2
    item = {"image": os.path.join(UI, e["file"]), "x": x, "y": y, "w": w, "h": h}
    if "slice" in e:
        s = e["slice"]
        item["slice"] = [s["left"], s["top"], s["right"], s["bottom"]]
    if frame is not None:
        f = e["frames"]
        item["frame"] = [frame, f["columns"], f["frameWidth"], f["frameHeight"]]
        item["w"], item["h"] = (w if w is not None and w != nw else f["frameWidth"]), \
            (h if h is not None and h != nh else f["frameHeight"])
    if alpha is not None:
        item["alpha"] = alpha
    return item


def text(t, x, y, size=40, colour="ffffff", outline=3, align="left"):
    return {"text": t, "x": x, "y": y, "size": size, "colour": colour, "outline": outline, "align": align}


def box(x, y, w, h, colour, alpha=1.0):
    return {"rect": [x, y, w, h], "colour": colour, "alpha": alpha}


def layout(out, name, w, h, items, scale=1.0, backdrop=None, base=None):
    data = {"width": w, "height": h, "scale": scale, "font": FONT, "items": items}
    if backdrop:
        data["backdrop"] = backdrop
    if base:
        data["base"] = base
    with open(os.path.join(out, name + ".layout.json"), "w") as fh:
        json.dump(data, fh, indent=1)


def contact(out, group, cell=240, columns=8, backdrop="1d2f5c", scale=1.0, suffix=""):
    names = [k for k, v in INDEX.items() if v["group"] == group]
    if not names:
        return
    items = []
    rows = (len(names) + columns - 1) // columns
    for i, name in enumerate(names):
        cx, cy = (i % columns) * cell, (i // columns) * (cell + 30)
        items.append(box(cx + 4, cy + 4, cell - 8, cell - 8, "16213f"))
        w, h = INDEX[name]["size"]
        if "frames" in INDEX[name]:
            w, h = INDEX[name]["frames"]["frameWidth"], INDEX[name]["frames"]["frameHeight"]
        k = min(1.0, (cell - 24) / w, (cell - 24) / h)
        it = img(name, cx + (cell - w * k) / 2, cy + (cell - h * k) / 2, w * k, h * k,
                 frame=0 if "frames" in INDEX[name] else None)
        it["zoom"] = k
        items.append(it)
        items.append(text(name, cx + cell / 2, cy + cell + 12, 15, "d8d3e6", 0, "centre"))
    layout(out, "contact_" + group + suffix, columns * cell, rows * (cell + 30), items, backdrop=backdrop,
           scale=scale)


def stretched(out):
    """Every 9-slice image at natural size, then wider, then taller and wider (or much wider, for the
    images that stretch in width only)."""
    names = [k for k, v in INDEX.items() if "slice" in v]
    items, y, right = [], 20, 0
    for name in names:
        w, h = INDEX[name]["size"]
        k = min(1.0, 700 / w, 260 / h)
        width_only = INDEX[name]["slice"]["top"] == 0 and INDEX[name]["slice"]["bottom"] == 0
        sizes = [(w, h), (w * 1.8, h), (w * 2.6, h) if width_only else (w * 1.3, h * 1.6)]
        sizes = [(a * k, b * k) for a, b in sizes]
        x = 20
        row_h = max(b for a, b in sizes)
        for a, b in sizes:
            it = img(name, x, y, a, b)
            it["zoom"] = k  # a big piece is previewed smaller, corners and all
            items.append(it)
            x += a + 30
        right = max(right, x)
        items.append(text(name, 20, y + row_h + 14, 16, "d8d3e6", 0))
        y += row_h + 44
    layout(out, "stretched", right, y, items, backdrop="1d2f5c")


def main(out):
    os.makedirs(out, exist_ok=True)
    for group in sorted({v["group"] for v in INDEX.values()}):
        contact(out, group)
        contact(out, group, columns=5, scale=1.25, suffix="_zoom")  # a closer look at the details
    stretched(out)
    import ui_screens
    ui_screens.write_all(out, img, text, box, layout, INDEX)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: ui_review.py OUT_DIR")
    main(sys.argv[1])
