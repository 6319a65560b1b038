#!/usr/bin/python3
"""Pillow on the pictures of bench_sizedepth: Image.resize(..., BILINEAR) of
the colour picture, the mask and the alpha from 256 x 256 to 48 x 48 and
back, and quantize(256) of the 256 x 256 colour picture.  Prints the median
time of each in microseconds.

    /usr/bin/python3 bench/sizedepth_pillow.py
"""
import math
import statistics
import time

from PIL import Image


def pictures(size):
    image = Image.new("RGB", (size, size))
    mask = Image.new("RGB", (size, size))
    alpha = Image.new("RGB", (size, size))
    c, r = (size - 1) / 2, size * 0.45
    ip, mp, ap = image.load(), mask.load(), alpha.load()
    for y in range(size):
        for x in range(size):
            d = math.hypot(x - c, y - c)
            inside = d <= r
            ip[x, y] = (x // 5 * 5, y // 5 * 5, 128) if inside else (0, 0, 0)
            mp[x, y] = (0, 0, 0) if inside else (255, 255, 255)
            g = int(255 * d / r) if inside else 255
            ap[x, y] = (g, g, g)
    return image, mask, alpha


def median_us(work, runs=200):
    times = []
    for _ in range(runs):
        t = time.perf_counter()
        work()
        times.append(time.perf_counter() - t)
    return statistics.median(times) * 1e6


def main():
    image, mask, alpha = pictures(256)

    def resample():
        for p in (image, mask, alpha):
            p.resize((48, 48), Image.BILINEAR).resize((256, 256), Image.BILINEAR)

    print(f"pillow_resize_256_48_back_us {median_us(resample):.0f}")
    print(f"pillow_quantize_256_us {median_us(lambda: image.quantize(256), 50):.0f}")
    colours = len(image.getcolors(1 << 20))
    print(f"colours {colours}")


if __name__ == "__main__":
    main()
