#!/usr/bin/env python3
"""Makes the icon and cursor fixtures of tests/data/resources: icon and cursor
files of several images (depths 1, 4, 8, 24 and 32, a 256 x 256 PNG frame),
DLLs holding them built with the MinGW-w64 binutils (PE32+ and PE32), an NE
file with an alignment shift, and an icon file and an NE file written the
way favicon generators write them: 32-bit images whose directory lengths
leave out the AND mask that follows in the file, and a library whose
groups name its three images 1.5 million times (fanout.icl).  Run it again after
changing it:
  scripts/make-resource-fixtures.py tests/data/resources
(--no-dlls leaves the two DLLs as they are.)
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


def png256(seed, side=256):
    im = Image.new("RGBA", (side, side))
    im.putdata([pixel(x, y, seed) + ((x + y) % 256,) for y in range(side) for x in range(side)])
    out = io.BytesIO()
    im.save(out, "PNG")
    return out.getvalue()


def icon_file(images, cursor=False, hotspots=None, lengths=None):
    """images: list of (w, h, bits, data); lengths: the directory's length of
    each image, when not the data's own."""
    out = struct.pack("<HHH", 0, 2 if cursor else 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for k, (w, h, bits, data) in enumerate(images):
        length = lengths[k] if lengths else len(data)
        if cursor:
            hx, hy = hotspots[k]
            out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hx, hy, length, offset + len(body))
        else:
            cc = 2 if bits == 1 else 16 if bits == 4 else 0
            out += struct.pack("<BBBBHHII", w % 256, h % 256, cc, 0, 1, bits, length, offset + len(body))
        body += data
    return out + body


def without_mask(w, h, bits):
    """The length of a BMP icon image less its AND mask."""
    return 40 + (4 << bits if bits <= 8 else 0) + ((w * bits + 31) // 32) * 4 * h


def ne_file(groups, icons, shift=4, share=False):
    """An NE file: MZ stub, NE header, resource table, aligned resources.
    groups: list of (id, bytes); icons: list of (id, bytes) or (id, bytes,
    the length the table gives).  share: entries of equal bytes name one
    copy of them."""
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
    placed = {}
    for type_id, items in resources:
        table += struct.pack("<HHI", type_id, len(items), 0)
        for rid, data, *listed in items:
            length = (len(data) + align - 1) // align
            told = (listed[0] + align - 1) // align if listed else length
            at = placed.get(data) if share else None
            if at is None:
                at = pos + len(blobs)
                placed[data] = at
                blobs += data + bytes(length * align - len(data))
            table += struct.pack("<HHHHHH", at // align, told, 0x30, 0x8000 | rid, 0, 0)
    table += struct.pack("<H", 0) + b"\0\0"
    head = bytes(mz) + bytes(ne) + table
    return head + bytes(pos - len(head)) + blobs


def favicons(out):
    """Icons as favicon generators write them: 32-bit images whose lengths
    (in the icon file's directory, and in an NE file's resource table and
    group) leave out the AND mask, which is there in the file; then a PNG."""
    sizes = [16, 32, 48]
    images = [(s, s, 32, dib(s, s, 32, 20 + k)) for k, s in enumerate(sizes)] + [(64, 64, 32, png256(23, 64))]
    lengths = [without_mask(s, s, 32) for s in sizes] + [len(images[-1][3])]
    open(os.path.join(out, "favicon.ico"), "wb").write(icon_file(images, lengths=lengths))
    group = struct.pack("<HHH", 0, 1, len(images))
    for k, (w, h, b, data) in enumerate(images):
        group += struct.pack("<BBBBHHIH", w % 256, h % 256, 0, 0, 1, b, lengths[k], k + 1)
    ne = ne_file([(1, group)], [(k + 1, data, lengths[k]) for k, (_, _, _, data) in enumerate(images)])
    open(os.path.join(out, "favicon16.exe"), "wb").write(ne)


def fanout(out, groups=1000, repeats=500):
    """A library of three images whose icon groups name them over and over,
    as one a fuzzer made did: 1,000 groups in the resource table, all one
    directory that lists the three images 500 times: 1.5 million icons named
    in 36 KB."""
    images = [(16, 16, 4, dib(16, 16, 4, 30)), (32, 32, 4, dib(32, 32, 4, 31)), (16, 16, 8, dib(16, 16, 8, 32))]
    group = struct.pack("<HHH", 0, 1, len(images) * repeats)
    for _ in range(repeats):
        for k, (w, h, b, data) in enumerate(images):
            group += struct.pack("<BBBBHHIH", w, h, 16 if b == 4 else 0, 0, 1, b, len(data), k + 1)
    ne = ne_file([(g + 1, group) for g in range(groups)],
                 [(k + 1, data) for k, (_, _, _, data) in enumerate(images)], share=True)
    open(os.path.join(out, "fanout.icl"), "wb").write(ne)


def main(out, dlls=True):
    os.makedirs(out, exist_ok=True)
    favicons(out)
    fanout(out)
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
    for arch, name in (("x86_64", "icons64.dll"), ("i686", "icons32.dll")) if dlls else ():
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
    args = [a for a in sys.argv[1:] if a != "--no-dlls"]
    main(args[0] if args else "tests/data/resources", "--no-dlls" not in sys.argv[1:])
