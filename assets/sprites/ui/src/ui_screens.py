"""Mock screens for the review (filled in below)."""


def write_all(out, img, text, box, layout, index):
    pass
