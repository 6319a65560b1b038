#!/usr/bin/python3
"""Pillow's peers of the picture control's filters, timed on the picture that
bench_filters writes (256 x 256 or 1024 x 1024).  Prints one line per
peer: the filter's name and Pillow's median time in microseconds over RUNS
runs (50 when not given).

    /usr/bin/python3 bench/filters_pillow.py PICTURE.png [RUNS]
"""
import sys

from PIL import Image, ImageFilter, ImageOps

from sizedepth_pillow import median_us


def main():
    src = Image.open(sys.argv[1]).convert("RGB")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    w, h = src.size
    gamma = [round(255 * (i / 255) ** (1 / 1.5)) for i in range(256)] * 3
    emboss3 = ImageFilter.Kernel((3, 3), (-1, -1, 0, -1, 0, 1, 0, 1, 1), 1, 128)

    def swap(order):
        bands = dict(zip("rgb", src.split()))
        return Image.merge("RGB", [bands[c] for c in order])

    peers = {
        "Invert": lambda: ImageOps.invert(src),
        "Posterize": lambda: ImageOps.posterize(src, 3),
        "Solarize": lambda: ImageOps.solarize(src, 100),
        "TweakGamma": lambda: src.point(gamma),
        "SwapGreenBlue": lambda: swap("rbg"),
        "SwapRedBlue": lambda: swap("bgr"),
        "SwapRedGreen": lambda: swap("grb"),
        "ReflectLeftRight": lambda: src.transpose(Image.FLIP_LEFT_RIGHT),
        "ReflectUpDown": lambda: src.transpose(Image.FLIP_TOP_BOTTOM),
        "Blur": lambda: src.filter(ImageFilter.BLUR),
        "Soften": lambda: src.filter(ImageFilter.SMOOTH),
        "AntiAlias": lambda: src.filter(ImageFilter.SMOOTH_MORE),
        "Emboss2": lambda: src.filter(ImageFilter.EMBOSS),
        "Emboss3": lambda: src.filter(emboss3),
        "FindEdges": lambda: src.filter(ImageFilter.FIND_EDGES),
        "EnhanceEdge": lambda: src.filter(ImageFilter.EDGE_ENHANCE),
        "Mosaic": lambda: src.reduce((4, 4)).resize((w, h), Image.NEAREST),
    }
    for name, work in peers.items():
        print(f"{name} {median_us(work, runs):.1f}")


if __name__ == "__main__":
    main()
