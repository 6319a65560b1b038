#!/usr/bin/python3
"""Reads an image with an outside reader and prints its size and RGBA pixels.

    readimage.py READER PATH [INDEX]

READER is pillow, gdk, icotool or magick (icotool extracts the image to PNG,
and ImageMagick's convert renders it to PNG at 96 DPI, which Pillow then
reads).  Output: "W H" on the first line, then one line of
hexadecimal RRGGBBAA words per pixel row.  Exit 3 when the reader refuses.
"""
import os
import subprocess
import sys
import tempfile


def rows_from_rgba(w, h, data):
    out = [f"{w} {h}"]
    for y in range(h):
        row = data[y * w * 4:(y + 1) * w * 4]
        out.append(" ".join(row[i:i + 4].hex() for i in range(0, len(row), 4)))
    return "\n".join(out)


def read_pillow(path, index):
    from PIL import Image
    im = Image.open(path)
    if index is not None and hasattr(im, "ico"):
        im.size = sorted(im.ico.sizes())[index]
    im = im.convert("RGBA")
    return rows_from_rgba(im.width, im.height, im.tobytes())


def read_gdk(path, index):
    import gi
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf
    pb = GdkPixbuf.Pixbuf.new_from_file(path)
    if not pb.get_has_alpha():
        pb = pb.add_alpha(False, 0, 0, 0)
    w, h, stride = pb.get_width(), pb.get_height(), pb.get_rowstride()
    raw = pb.get_pixels()
    data = b"".join(raw[y * stride:y * stride + w * 4] for y in range(h))
    return rows_from_rgba(w, h, data)


def read_icotool(path, index):
    with tempfile.TemporaryDirectory() as d:
        subprocess.run(["icotool", "-x", "-o", d, path], check=True, capture_output=True)
        files = sorted(os.listdir(d))
        if not files:
            raise RuntimeError("icotool extracted nothing")
        return read_pillow(os.path.join(d, files[index or 0]), None)


def read_magick(path, index):
    with tempfile.TemporaryDirectory() as d:
        out = os.path.join(d, "out.png")
        subprocess.run(["/usr/bin/convert", "-density", "96", path + ("[%d]" % index if index else ""), out],
                       check=True, capture_output=True)
        return read_pillow(out, None)


def main():
    reader, path = sys.argv[1], sys.argv[2]
    index = int(sys.argv[3]) if len(sys.argv) > 3 else None
    try:
        text = {"pillow": read_pillow, "gdk": read_gdk, "icotool": read_icotool,
                "magick": read_magick}[reader](path, index)
    except Exception as e:  # the reader refused the file
        print(f"{reader}: {e}", file=sys.stderr)
        sys.exit(3)
    print(text)


if __name__ == "__main__":
    main()
