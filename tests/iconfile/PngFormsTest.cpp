// Every legal PNG form opens pixel-exact: grey of 1, 2, 4, 8 and 16 bits,
// palettes of 1, 2, 4 and 8 bits with partial alphas in tRNS, RGB, grey and
// grey-alpha, RGBA of 16 bits, the grey and RGB colour keys, interlaced or
// not.  The expected pixels are Pillow's (16-bit grey: Pillow's values
// shifted right by 8; the alpha of a colour key: the pixels that match the
// key at the image's own depth, which Pillow drops for some depths).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "CodecTestUtil.h"
#include "Outside.h"
#include "TestSupport.h"
#include "iconfile/IconFormat.h"
#include "iconfile/PngGlue.h"

namespace gly {
namespace {

using test::Outside;

// Writes each form with a small encoder of its own (Sub and Paeth filters,
// Adam7 when asked) and, beside it, NAME.rgba: Pillow's RGBA of the file.
const char* kFormsScript = R"PY(
import sys, struct, zlib
from PIL import Image
out = sys.argv[1]
W, H = 13, 11
def pack(samples, depth):
    if depth == 8: return bytes(samples)
    if depth == 16: return b"".join(struct.pack(">H", s) for s in samples)
    o = bytearray(); acc = 0; n = 0
    for s in samples:
        acc = (acc << depth) | s; n += depth
        if n == 8: o.append(acc); acc = 0; n = 0
    if n: o.append(acc << (8 - n))
    return bytes(o)
def write(name, ctype, depth, channels, sample, interlace, extra=b"", key=None):
    bpp = max(1, channels * depth // 8); raw = b""
    passes = [(0,8,0,8),(0,8,4,8),(4,8,0,4),(0,4,2,4),(2,4,0,2),(0,2,1,2),(1,2,0,1)] if interlace else [(0,1,0,1)]
    for n, (rs, ri, cs, ci) in enumerate(passes):
        prev = None
        for y in range(rs, H, ri):
            xs = list(range(cs, W, ci))
            if not xs: continue
            row = pack([sample(x, y, k) for x in xs for k in range(channels)], depth)
            raw += filt((y + n) % 2 * 3 + 1, row, prev, bpp); prev = row
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, depth, ctype, 0, 0, interlace))
    png += extra + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    path = f"{out}/{name}.png"
    open(path, "wb").write(png)
    im = Image.open(path)
    if ctype == 0 and depth == 16:
        rgba = b"".join(bytes((v >> 8, v >> 8, v >> 8, 255)) for v in im.getdata())
    else:
        rgba = im.convert("RGBA").tobytes()
    if key is not None:
        # Pillow drops the key of 2-bit grey and of 16-bit RGB: the alpha
        # follows the key at the image's own depth.
        rgba = bytearray(rgba)
        for y in range(H):
            for x in range(W):
                rgba[4 * (y * W + x) + 3] = 0 if all(sample(x, y, k) == key[k] for k in range(channels)) else 255
        rgba = bytes(rgba)
    open(f"{out}/{name}.rgba", "wb").write(rgba)
def grey(depth):
    m = (1 << depth) - 1
    return lambda x, y, k: (x * 5 + y * 3) % (m + 1) if depth < 16 else (x * 4099 + y * 257 * 13) % 65536
for i in (0, 1):
    for d in (1, 2, 4, 8, 16):
        write(f"grey{d}_{i}", 0, d, 1, grey(d), i)
    for d in (1, 2, 4, 8):
        n = 1 << d
        plte = chunk(b"PLTE", b"".join(bytes((k * 37 % 256, k * 91 % 256, k * 53 % 256)) for k in range(n)))
        trns = chunk(b"tRNS", bytes([0, 128, 255, 40][:n] + [200] * max(0, min(n, 6) - 4)))
        write(f"pal{d}_{i}", 3, d, 1, lambda x, y, k, n=n: (x + 2 * y) % n, i, plte + trns)
    write(f"rgb16_{i}", 2, 16, 3, lambda x, y, k: (x * 5000 + y * 3000 + k * 20000) % 65536, i)
    write(f"rgba16_{i}", 6, 16, 4, lambda x, y, k: (x * 4000 + y * 2500 + k * 17000) % 65536, i)
    write(f"la16_{i}", 4, 16, 2, lambda x, y, k: (x * 4000 + y * 2500 + k * 17000) % 65536, i)
    write(f"greykey8_{i}", 0, 8, 1, lambda x, y, k: (x + y) % 4 * 60, i, chunk(b"tRNS", struct.pack(">H", 120)),
          (120,))
    write(f"greykey2_{i}", 0, 2, 1, lambda x, y, k: (x + y) % 4, i, chunk(b"tRNS", struct.pack(">H", 1)), (1,))
    write(f"rgbkey8_{i}", 2, 8, 3, lambda x, y, k: (x + y) % 3 * 100 + k, i,
          chunk(b"tRNS", struct.pack(">HHH", 100, 101, 102)), (100, 101, 102))
    write(f"rgbkey16_{i}", 2, 16, 3, lambda x, y, k: (x + y) % 3 * 9000 + k, i,
          chunk(b"tRNS", struct.pack(">HHH", 9000, 9001, 9002)), (9000, 9001, 9002))
print("ok")
)PY";

QByteArray Bytes(const QString& path) {
  const ByteArray b = test::ReadAll(path);
  return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Writes the forms into a folder of the test's home and returns it.
QString WriteForms() {
  const QString dir = test::Home() + "/forms";
  QDir().mkpath(dir);
  QString out;
  EXPECT_EQ(test::RunPython(test::WithPngPythonHelpers(kFormsScript), {dir}, &out), 0) << out.toStdString();
  return dir;
}

TEST(PngForms, EveryLegalFormDecodesToPillowsPixels) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString dir = WriteForms();
  const QStringList names = QDir(dir).entryList({"*.png"}, QDir::Files, QDir::Name);
  ASSERT_EQ(names.size(), 32);  // 16 forms, plain and interlaced
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    const QString base = dir + "/" + name.chopped(4);
    const auto png = DecodePngStream(Bytes(base + ".png"));
    ASSERT_TRUE(png.has_value());
    const QByteArray want = Bytes(base + ".rgba");
    QByteArray got;
    for (int y = 0; y < png->pixels.height(); ++y)
      for (int x = 0; x < png->pixels.width(); ++x) {
        const QRgb p = png->pixels.pixel(x, y);
        got += static_cast<char>(qRed(p));
        got += static_cast<char>(qGreen(p));
        got += static_cast<char>(qBlue(p));
        got += static_cast<char>(qAlpha(p));
      }
    EXPECT_EQ(got.toHex().toStdString(), want.toHex().toStdString());
  }
}

TEST(PngForms, PartialPaletteAlphaOpensAsThirtyTwoBits) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString dir = WriteForms();
  struct Case {
    const char* name;
    int bits;
  };
  // A palette with alphas of 128 and 40 opens with 32 bits; a colour key
  // only makes pixels transparent.
  for (const Case c : {Case{"pal4_0", 32}, Case{"pal1_1", 32}, Case{"greykey8_0", 24}, Case{"rgbkey16_1", 24}}) {
    SCOPED_TRACE(c.name);
    const QByteArray png = Bytes(dir + "/" + c.name + ".png");
    IconFileHeader h;
    h.Width = 13;
    h.Height = 11;
    h.BitCount = 32;
    h.BytesInRes = static_cast<uint32_t>(png.size());
    const auto icon = ParseSingleImageIcon(h.Bytes() + png);
    ASSERT_TRUE(icon.has_value());
    EXPECT_EQ(icon->bitCount, c.bits);
    EXPECT_NE(std::count(icon->transparent.begin(), icon->transparent.end(), 1), 0);
  }
}

}  // namespace
}  // namespace gly
