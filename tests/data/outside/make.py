#!/usr/bin/env python3
"""Writes the small outside pictures in this folder: BMP forms other
programs write, PNG files with a colour key, and icon and cursor files laid
out as other writers lay them out.  Standard library only; run it from
anywhere: python3 tests/data/outside/make.py"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def save(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# ---- BMP ---------------------------------------------------------------------

def file_header(total, off_bits):
    return b"BM" + struct.pack("<IHHI", total, 0, 0, off_bits)


def info_header(size, w, h, bits, compression=0, image_size=0, colours=0, masks=None):
    """A Windows header of `size` bytes (40, 108 or 124); the masks lie in it
    for the larger sizes."""
    head = struct.pack("<IiiHHIIiiII", size, w, h, 1, bits, compression, image_size, 2835, 2835, colours, 0)
    if size > 40:
        m = masks or (0, 0, 0)
        head += struct.pack("<IIII", m[0], m[1], m[2], 0)  # red, green, blue, alpha
        head += b"BGRs" if size >= 108 else b""
        head += b"\0" * (size - len(head))
    return head


def rows_of(values, w, h, bits):
    """Bottom-up rows of `values` (row-major, top row first), padded to 4 bytes."""
    stride = (w * bits + 31) // 32 * 4
    out = b""
    for y in reversed(range(h)):
        row = b""
        if bits == 16:
            row = b"".join(struct.pack("<H", v) for v in values[y * w:(y + 1) * w])
        elif bits == 8:
            row = bytes(values[y * w:(y + 1) * w])
        elif bits == 24:
            row = b"".join(bytes((b, g, r)) for (r, g, b) in values[y * w:(y + 1) * w])
        out += row + b"\0" * (stride - len(row))
    return out


def sixteen_bit(masks):
    """White, then a ramp of each channel from 0 to its largest value."""
    w, h = 32, 4
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    maxima = [m >> s for m, s in zip(masks, shifts)]
    px = [masks[0] | masks[1] | masks[2]] * w
    for c in range(3):
        px += [(round(x * maxima[c] / (w - 1)) << shifts[c]) for x in range(w)]
    return w, h, px


def write_sixteen(name, header_size, masks, in_header):
    w, h, px = sixteen_bit(masks)
    data = rows_of(px, w, h, 16)
    compression = 0 if masks == (0x7C00, 0x03E0, 0x001F) and not in_header and header_size == 40 else 3
    head = info_header(header_size, w, h, 16, compression, len(data), masks=masks)
    if compression == 3 and header_size == 40:
        head += struct.pack("<III", *masks)
    off = 14 + len(head)
    save(name, file_header(off + len(data), off) + head + data)


# 5-5-5 without masks (the default), 5-6-5 with masks after a 40-byte
# header, 4-4-4 with masks inside a V5 header.
write_sixteen("rgb555.bmp", 40, (0x7C00, 0x03E0, 0x001F), False)
write_sixteen("rgb565.bmp", 40, (0xF800, 0x07E0, 0x001F), False)
write_sixteen("rgb444-v5.bmp", 124, (0x0F00, 0x00F0, 0x000F), True)

# A palette of 256 distinct colours and 16 x 8 pixels of 8 bits.
PALETTE = [((i * 37) % 256, (i * 91 + 7) % 256, (255 - i) % 256) for i in range(256)]
PIXELS8 = [(x * 13 + y * 29) % 256 for y in range(8) for x in range(16)]

# Cut short: 16 x 16 at 32 bits needs 1,024 bytes of rows; the file ends 219
# bytes into them (273 bytes in all).
head = info_header(40, 16, 16, 32, 0, 1024)
save("truncated.bmp", (file_header(54 + 1024, 54) + head + bytes(range(256)) * 4)[:273])

# OS/2 1.x: a 12-byte core header, 3-byte palette entries, and 12 bytes
# between the palette and the pixels (the data offset says where they start).
core = struct.pack("<IHHHH", 12, 16, 8, 1, 8)
pal3 = b"".join(bytes((b, g, r)) for (r, g, b) in PALETTE)
gap = b"\xAA" * 12
data = rows_of(PIXELS8, 16, 8, 8)
off = 14 + 12 + len(pal3) + len(gap)
save("os2-gap.bmp", file_header(off + len(data), off) + core + pal3 + gap + data)

# OS/2 1.x with a short colour table: 252 of the 256 entries, the data
# offset right after them, and 16 x 16 pixels that use every entry.
PIXELS_SHORT = [(x * 17 + y * 23) % 252 for y in range(16) for x in range(16)]
data = rows_of(PIXELS_SHORT, 16, 16, 8)
off = 14 + 12 + 3 * 252
save("os2-short-table.bmp",
     file_header(off + len(data), off) + struct.pack("<IHHHH", 12, 16, 16, 1, 8) + pal3[:3 * 252] + data)

# OS/2 2.x: a 64-byte header, 24 bits.
RGB24 = [((x * 16) % 256, (y * 32) % 256, (x * y * 5) % 256) for y in range(8) for x in range(16)]
data = rows_of(RGB24, 16, 8, 24)
head = info_header(40, 16, 8, 24, 0, len(data)) + b"\0" * 24
save("os2-v2.bmp", file_header(14 + 64 + len(data), 14 + 64) + head + data)

# The data offset points at the start of the palette (the header's end):
# the pixels follow the palette.
pal4 = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
data = rows_of(PIXELS8, 16, 8, 8)
head = info_header(40, 16, 8, 8, 0, len(data))
save("offset-in-palette.bmp", file_header(54 + 1024 + len(data), 54) + head + pal4 + data)

# Top-down rows (negative height), 8 bits.
data = b"".join(bytes(PIXELS8[y * 16:(y + 1) * 16]) for y in range(8))
head = info_header(40, 16, -8, 8, 0, len(data))
save("top-down.bmp", file_header(54 + 1024 + len(data), 54 + 1024) + head + pal4 + data)

# Run-length 8: runs, a literal run of odd length, a move, and the end of
# the picture before its last rows.
rle8 = bytes([
    16, 3, 0, 0,                      # row 0: sixteen of colour 3
    4, 9, 0, 5, 20, 21, 22, 23, 24, 0, 7, 10, 0, 0,  # row 1: 4 x 9, five given (padded), 7 x 10
    0, 2, 3, 1,                       # move 3 right and 1 up: row 2 is skipped
    13, 200, 0, 0,                    # row 3 from x = 3: 13 x 200
    0, 1,                             # the end: rows 4 to 7 keep index 0
])
head = info_header(40, 16, 8, 8, 1, len(rle8))
save("rle8.bmp", file_header(54 + 1024 + len(rle8), 54 + 1024) + head + pal4 + rle8)

# Run-length 4: alternating runs, a literal run of three, a move, the end.
pal16 = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE[:16])
rle4 = bytes([
    16, 0x12, 0, 0,                   # row 0: 1 2 1 2 ...
    0, 3, 0x45, 0x60, 13, 0x77, 0, 0,  # row 1: 4 5 6, then 13 x 7
    0, 2, 5, 2,                       # move 5 right and 2 up
    11, 0xF0, 0, 1,                   # row 3 from x = 5: F 0 F 0 ..., the end
])
head = info_header(40, 16, 8, 4, 2, len(rle4), 16)
save("rle4.bmp", file_header(54 + 64 + len(rle4), 54 + 64) + head + pal16 + rle4)

# 32 bits with masks in a V4 header: blue in the high byte.
masks = (0x0000FF00, 0x00FF0000, 0xFF000000)
data = b""
for y in reversed(range(8)):
    for x in range(16):
        r, g, b = RGB24[y * 16 + x]
        data += struct.pack("<I", (r << 8) | (g << 16) | (b << 24))
head = info_header(108, 16, 8, 32, 3, len(data), masks=masks)
save("masks32-v4.bmp", file_header(14 + 108 + len(data), 14 + 108) + head + data)


# ---- PNG ---------------------------------------------------------------------

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(w, h, colour_type, depth, rows, trns):
    """rows: the packed bytes of each row (no filter byte)."""
    raw = b"".join(b"\0" + r for r in rows)
    ihdr = struct.pack(">IIBBBBB", w, h, depth, colour_type, 0, 0, 0)
    body = chunk(b"IHDR", ihdr)
    if trns is not None:
        body += chunk(b"tRNS", trns)
    return b"\x89PNG\r\n\x1a\n" + body + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


# Grey, 8 bits, the key 0x40: diagonal bands of transparent pixels.
rows = [bytes(0x40 if (x + y) % 4 == 0 else (x * 16 + y) % 256 for x in range(16)) for y in range(16)]
save("grey-key.png", png(16, 16, 0, 8, rows, struct.pack(">H", 0x40)))
# Grey, 4 bits, the key 5 (pixels of value 5 are transparent, one a row).
rows = [bytes(((((x * 2 + y) % 16) << 4) | ((x * 2 + 1 + y) % 16)) for x in range(8)) for y in range(16)]
save("grey4-key.png", png(16, 16, 0, 4, rows, struct.pack(">H", 5)))
# RGB, 8 bits, the key (10, 200, 30) in a checker of 2 x 2 blocks.
rows = []
for y in range(16):
    row = b""
    for x in range(16):
        row += bytes((10, 200, 30)) if ((x // 2) + (y // 2)) % 2 == 0 else bytes(((x * 20) % 256, y * 13, 30))
    rows.append(row)
save("rgb-key.png", png(16, 16, 2, 8, rows, struct.pack(">HHH", 10, 200, 30)))
# RGB, 8 bits, a key out of range for the depth (red 0x10A): no pixel is keyed.
save("rgb-key-out-of-range.png", png(16, 16, 2, 8, rows, struct.pack(">HHH", 0x10A, 200, 30)))


# ---- icons and cursors -------------------------------------------------------

def dib32(w, h, seed, with_mask):
    """A 32-bit BMP icon image: header (height doubled), bottom-up BGRA rows
    with a transparent corner and faint pixels, and the AND mask if asked."""
    head = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    px = b""
    for y in reversed(range(h)):
        for x in range(w):
            a = 0 if x + y < w // 2 else (60 if (x * y) % 7 == 0 else 255)
            px += bytes(((x * 8 + seed) % 256, (y * 8) % 256, (seed * 3) % 256, a))
    mask = b""
    if with_mask:
        stride = (w + 31) // 32 * 4
        for y in reversed(range(h)):
            bits = 0
            for x in range(w):
                if x + y < w // 2:
                    bits |= 1 << (stride * 8 - 1 - x)
            mask += bits.to_bytes(stride, "big")
    return head + px + mask


def dib4(w, h):
    """A 4-bit BMP icon image with its mask (the left column transparent)."""
    head = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 4, 0, 0, 0, 0, 0, 0)
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE[:16])
    stride = (w * 4 + 31) // 32 * 4
    px = b""
    for y in reversed(range(h)):
        row = bytes((((x * 2 + y) % 16) << 4) | ((x * 2 + 1 + y) % 16) for x in range(w // 2))
        px += row + b"\0" * (stride - len(row))
    mstride = (w + 31) // 32 * 4
    mask = ((1 << (mstride * 8 - 1)).to_bytes(mstride, "big")) * h
    return head + table + px + mask


def icon_file(kind, images, sizes=None, hot=None):
    """kind 1 icon, 2 cursor; each image laid out back to back after the
    directory; `sizes` replaces the directory's size fields."""
    out = struct.pack("<HHH", 0, kind, len(images))
    at = 6 + 16 * len(images)
    for k, (w, h, bits, data) in enumerate(images):
        size = sizes[k] if sizes else len(data)
        planes, count = (hot[k] if hot else (1, bits))
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes, count, size, at)
        at += len(data)
    return out + b"".join(d for (_, _, _, d) in images)


# 32-bit images without AND masks, back to back, as Python's imaging library
# writes them.
save("maskless32.ico", icon_file(1, [(16, 16, 32, dib32(16, 16, 40, False)), (32, 32, 32, dib32(32, 32, 90, False))]))
# A cursor whose directory gives 8 bytes for each image the file holds whole.
save("size8.cur", icon_file(2, [(32, 32, 4, dib4(32, 32)), (16, 16, 32, dib32(16, 16, 7, True))],
                            sizes=[8, 8], hot=[(5, 9), (2, 3)]))
