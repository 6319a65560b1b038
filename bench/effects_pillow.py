#!/usr/bin/python3
"""Pillow's peer of the Arbitrary Rotation by 90 on the pictures that
bench_effects writes: Image.transpose(ROTATE_90) of the colour picture, the
mask and the alpha picture of a 256 x 256 icon.  Prints the median time in
microseconds.

    /usr/bin/python3 bench/effects_pillow.py IMAGE.png MASK.png ALPHA.png
"""
import sys

from PIL import Image

from sizedepth_pillow import median_us


def main():
    pictures = [Image.open(p).convert("RGB") for p in sys.argv[1:4]]
    print("Rotate90", median_us(lambda: [p.transpose(Image.ROTATE_90) for p in pictures]))


if __name__ == "__main__":
    main()
