#!/usr/bin/python3
"""The peers of the program's filters, for the cross-checks.

filterpeers.py DIR reads DIR/in.png and, for every peer below, DIR/<name>.png
(the program's result), makes the peer's result of in.png and prints one line
per peer: NAME, the largest channel difference over the inner part of the
picture (BORDER pixels in from each edge, where only the edge rules differ).
"""
import subprocess
import sys

from PIL import Image, ImageChops, ImageFilter, ImageOps

folder = sys.argv[1]
src = Image.open(f"{folder}/in.png").convert("RGB")
w, h = src.size


def magick(*args):
    out = f"{folder}/peer.png"
    subprocess.run(["convert", f"{folder}/in.png", *args, out], check=True)
    return Image.open(out).convert("RGB")


def swap(order):
    r, g, b = src.split()
    bands = {"r": r, "g": g, "b": b}
    return Image.merge("RGB", [bands[c] for c in order])


peers = {
    # name: (peer result, border)
    "invert": (lambda: magick("-negate"), 0),
    "gamma": (lambda: magick("-gamma", "1.5"), 0),
    "posterize": (lambda: ImageOps.posterize(src, 3), 0),
    "solarize": (lambda: ImageOps.solarize(src, 100), 0),
    "swapgb": (lambda: swap("rbg"), 0),
    "swaprb": (lambda: swap("bgr"), 0),
    "swaprg": (lambda: swap("grb"), 0),
    "reflectlr": (lambda: ImageOps.mirror(src), 0),
    "reflectud": (lambda: ImageOps.flip(src), 0),
    "blur": (lambda: src.filter(ImageFilter.BLUR), 2),
    "soften": (lambda: src.filter(ImageFilter.SMOOTH), 1),
    "emboss2": (lambda: src.filter(ImageFilter.EMBOSS), 1),
    "findedges": (lambda: src.filter(ImageFilter.FIND_EDGES), 1),
    "enhanceedge": (lambda: src.filter(ImageFilter.EDGE_ENHANCE), 1),
    "antialias": (lambda: src.filter(ImageFilter.SMOOTH_MORE), 2),
    "mosaic": (lambda: src.reduce((5, 3)).resize((w, h), Image.NEAREST), 0),
}

for name, (make, border) in peers.items():
    ours = Image.open(f"{folder}/{name}.png").convert("RGB")
    box = (border, border, w - border, h - border)
    diff = ImageChops.difference(ours.crop(box), make().crop(box))
    print(name, max(hi for lo, hi in diff.getextrema()))
