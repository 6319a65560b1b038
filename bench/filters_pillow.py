#!/usr/bin/python3
"""Pillow's peers of the picture control's filters, timed on the picture that
bench_filters writes (256 x 256 or 1024 x 1024), one run at a time, in turns
with ours.  Prints the names of its peers on one line first; then for each
name read from its standard input it brings itself to the state between two
user actions (as bench/BenchTiming.h does for ours), runs that peer once
and prints the time in microseconds on a line of its own.

    /usr/bin/python3 bench/filters_pillow.py PICTURE.png
"""
import random
import sys
import time

from PIL import Image, ImageFilter, ImageOps

# Other data for the caches: more than the last-level cache of a desktop.
OTHER = bytearray(32 << 20)
STEP = bytes(range(1, 256)) * (len(OTHER) // 64 // 255 + 1)


def between_actions(gen=random.Random(7)):
    blocks = [bytearray(16 << gen.randrange(13)) for _ in range(64)]
    gen.shuffle(blocks)
    del blocks
    OTHER[::64] = STEP[: len(OTHER) // 64]
    time.sleep(0.001)


def main():
    src = Image.open(sys.argv[1]).convert("RGB")
    src.load()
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
    print(" ".join(peers), flush=True)
    for line in sys.stdin:
        work = peers[line.strip()]
        between_actions()
        t = time.perf_counter()
        work()
        print(f"{(time.perf_counter() - t) * 1e6:.1f}", flush=True)


if __name__ == "__main__":
    main()
