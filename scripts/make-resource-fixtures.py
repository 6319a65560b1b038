#!/usr/bin/env python3
"""Makes the icon and cursor fixtures of tests/data/resources: icon and cursor
files of several images (depths 1, 4, 8, 24 and 32, a 256 x 256 PNG frame),
DLLs holding them built with the MinGW-w64 binutils (PE32+ and PE32), and an
NE file with an alignment shift.  Run it again after changing it:
  scripts/make-resource-fixtures.py tests/data/resources
Needs binutils-mingw-w64-x86-64, binutils-mingw-w64-i686, cpp and Pillow."""
import io
import os
import struct
import subprocess
import sys
import zlib

from PIL import Image


def pixel(x, y, seed):
    return ((x * 7 + y * 3 + seed * 11) % 256, (x * 5 + y * 13 + seed) % 256, (x * y + seed * 29) % 256)


def dib(w, h, bits, seed):
    """A BMP icon image: header, colour table, colours bottom-up, mask."""
    colours = 1 << bits if bits <= 8 else 0
    table = b""
    for i in range(colours):
        table += bytes(((i * 37 + seed) % 256, (i * 91) % 256, (i * 53 + 7) % 256, 0))
    stride = ((w * bits + 31) // 32) * 4
    mstride = ((w + 31) // 32) * 4
    rows = b""
    mask = b""
    for y in range(h - 1, -1, -1):  # bottom-up
        row = bytearray(stride)
        mrow = bytearray(mstride)
        for x in range(w):
            hole = (x + y + seed) % 9 == 0
            if hole:
                mrow[x // 8] |= 0x80 >> (x % 8)
            if bits <= 8:
                idx = (x * 3 + y * 5 + seed) % colours
                if bits == 8:
                    row[x] = idx
                elif bits == 4:
                    row[x // 2] |= idx << (4 if x % 2 == 0 else 0)
                else:
                    if idx:
                        row[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = pixel(x, y, seed)
                if bits == 24:
                    row[3 * x:3 * x + 3] = bytes((b, g, r))
                else:
                    a = 0 if hole else (x * 17 + y * 9 + seed) % 256 | 1
                    row[4 * x:4 * x + 4] = bytes((b, g, r, a))
        rows += bytes(row)
        mask += bytes(mrow)
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0, len(rows) + len(mask), 0, 0, 0, 0)
    return header + table + rows + mask


def png256(seed):
    im = Image.new("RGBA", (256, 256))
    im.putdata([pixel(x, y, seed) + ((x + y) % 256,) for y in range(256) for x in range(256)])
    out = io.BytesIO()
    im.save(out, "PNG")
    return out.getvalue()


def icon_file(images, cursor=False, hotspots=None):
    """images: list of (w, h, bits, data)."""
    out = struct.pack("<HHH", 0, 2 if cursor else 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for k, (w, h, bits, data) in enumerate(images):
        if cursor:
            hx, hy = hotspots[k]
            out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hx, hy, len(data), offset + len(body))
        else:
            cc = 2 if bits == 1 else 16 if bits == 4 else 0
            out += struct.pack("<BBBBHHII", w % 256, h % 256, cc, 0, 1, bits, len(data), offset + len(body))
        body += data
    return out + body


def ne_file(groups, icons, shift=4):
    """An NE file: MZ stub, NE header, resource table, aligned resources.
    groups: list of (id, bytes); icons: list of (id, bytes)."""
    align = 1 << shift
    mz = bytearray(64)
    mz[0:2] = b"MZ"
    struct.pack_into("<I", mz, 0x3C, 64)
    ne = bytearray(64)
    ne[0:2] = b"NE"
    # resource table right after the NE header (offset relative to it)
    struct.pack_into("<H", ne, 0x24, 64)
    resources = [(0x8003, icons), (0x800E, groups)]
    table_len = 2 + sum(8 + 12 * len(items) for _, items in resources) + 2
    table_len += 2  # resident name table placeholder (empty) after the types
    struct.pack_into("<H", ne, 0x26, 64 + table_len)  # resident names
    struct.pack_into("<H", ne, 0x28, 64 + table_len)  # module references
    struct.pack_into("<H", ne, 0x2A, 64 + table_len)  # imported names
    start = 128 + table_len
    pos = (start + align - 1) // align * align
    table = struct.pack("<H", shift)
    blobs = b""
    for type_id, items in resources:
        table += struct.pack("<HHI", type_id, len(items), 0)
        for rid, data in items:
            length = (len(data) + align - 1) // align
            table += struct.pack("<HHHHHH", (pos + len(blobs)) // align, length, 0x30, 0x8000 | rid, 0, 0)
            blobs += data + bytes(length * align - len(data))
    table += struct.pack("<H", 0) + b"\0\0"
    head = bytes(mz) + bytes(ne) + table
    return head + bytes(pos - len(head)) + blobs


def main(out):
    os.makedirs(out, exist_ok=True)
    depths = [(16, 16, 1), (32, 32, 4), (32, 32, 8), (48, 48, 24), (48, 48, 32), (24, 40, 8)]
    multi = [(w, h, b, dib(w, h, b, k)) for k, (w, h, b) in enumerate(depths)]
    multi.append((256, 256, 32, png256(3)))
    open(os.path.join(out, "multi.ico"), "wb").write(icon_file(multi))
    small = [(32, 32, 4, dib(32, 32, 4, 9)), (16, 16, 32, dib(16, 16, 32, 10))]
    open(os.path.join(out, "small.ico"), "wb").write(icon_file(small))
    big256 = [(256, 256, 32, dib(256, 256, 32, 4))]
    open(os.path.join(out, "bmp256.ico"), "wb").write(icon_file(big256))
    arrows = [(32, 32, 1, dib(32, 32, 1, 5)), (48, 48, 32, dib(48, 48, 32, 6))]
    open(os.path.join(out, "arrows.cur"), "wb").write(icon_file(arrows, True, [(3, 5), (40, 2)]))
    open(os.path.join(out, "loose.dib"), "wb").write(dib(24, 24, 8, 12))
    rc = ('1 ICON "multi.ico"\nAPPICON ICON "small.ico"\n7 ICON "bmp256.ico"\n'
          '5 CURSOR "arrows.cur"\n500 3 "loose.dib"\n'
          'LANGUAGE 7, 1\n9 ICON "small.ico"\nLANGUAGE 9, 1\n9 ICON "multi.ico"\n')
    open(os.path.join(out, "icons.rc"), "w").write(rc)
    for arch, name in (("x86_64", "icons64.dll"), ("i686", "icons32.dll")):
        obj = os.path.join(out, name + ".o")
        subprocess.run([arch + "-w64-mingw32-windres", "--preprocessor=cpp", "icons.rc", "-O", "coff", "-o",
                        os.path.basename(obj)], cwd=out, check=True)
        subprocess.run([arch + "-w64-mingw32-ld", "--dll", "-e", "0", "-o", name, os.path.basename(obj)],
                       cwd=out, check=True)
        os.remove(obj)
    group = struct.pack("<HHH", 0, 1, len(small))
    for k, (w, h, b, data) in enumerate(small):
        group += struct.pack("<BBBBHHIH", w, h, 16 if b == 4 else 0, 0, 1, b, len(data), k + 1)
    ne = ne_file([(1, group)], [(k + 1, data) for k, (_, _, _, data) in enumerate(small)] + [(9, dib(16, 16, 8, 13))])
    open(os.path.join(out, "icons16.exe"), "wb").write(ne)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "tests/data/resources")
