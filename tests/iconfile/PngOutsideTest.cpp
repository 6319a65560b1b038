// PNG streams against outside readers: what we write passes pngcheck and
// decodes in Pillow and gdk-pixbuf to our pixels; what Pillow and
// ImageMagick write decodes here to Pillow's pixels.
#include <gtest/gtest.h>

#include <QDir>

#include "CodecTestUtil.h"
#include "Outside.h"
#include "TestSupport.h"
#include "iconfile/Png.h"

namespace gly {
namespace {

using test::Outside;

// Our decoded outputs as RGBA bytes, the way a viewer shows them.
ByteArray ToRGBA(const PNG& png, const ByteArray& palette, const ByteArray& pixels, const ByteArray& alpha) {
  // Produces four bytes per pixel in row order, one byte per sample; grey is copied into red,
  // green and blue, and alpha stays 255 where the colour type carries none.
  ByteArray out;
  const size_t n = static_cast<size_t>(png.Width()) * png.Height();
  for (size_t i = 0; i < n; ++i) {
    int r = 0, g = 0, b = 0, a = 255;
    switch (png.ColorType()) {
      case 0: r = g = b = pixels[i]; break;
      case 2: r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2]; break;
      case 3: {
        const size_t k = pixels[i];
        // An index past the palette leaves the pixel black: index 20 would need bytes 60 to 62 of
        // a 48-byte palette.
        if (3 * k + 2 < palette.size()) r = palette[3 * k], g = palette[3 * k + 1], b = palette[3 * k + 2];
        // Only indices below the tRNS length take an alpha; with five tRNS entries, indices 5 to
        // 15 stay at 255.
        if (static_cast<int64_t>(k) < png.TRNSLength()) a = alpha[k];
        break;
      }
      // Alpha arrives in its own array, one byte per pixel, for grey-alpha and for the default
      // case (type 6) alike.
      case 4: r = g = b = pixels[i], a = alpha[i]; break;
      default: r = pixels[3 * i], g = pixels[3 * i + 1], b = pixels[3 * i + 2], a = alpha[i];
    }
    out.insert(out.end(), {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b),
                           static_cast<uint8_t>(a)});
  }
  return out;
}

TEST(PngOutside, OurStreamsPassPngcheckAndDecodeElsewhere) {
  REQUIRE_OUTSIDE(Outside::Pngcheck, Outside::Pillow, Outside::GdkPixbuf);
  const QString dir = test::Home() + "/ours";
  QDir().mkpath(dir);
  QStringList files;
  std::map<QString, ByteArray> expected;
  // Each array takes the next seed, so every file gets its own bytes, and starting from 500 makes
  // every run produce the same data.
  uint32_t seed = 500;
  for (int type : {0, 2, 3, 4, 6})
    for (bool adam7 : {false, true}) {
      const int w = 13, h = 7;
      const size_t n = static_cast<size_t>(w) * h;
      // Alpha is kept apart from colour, so only types 2 and 6 carry three colour samples per
      // pixel.
      const int cc = type == 2 || type == 6 ? 3 : 1;
      ByteArray colour = test::RandomBytes(n * cc, ++seed);
      // The first half of the samples becomes the ramp 0, 1, 2, … (up to 135 for the 273 RGB
      // samples); the rest stays random.
      for (size_t i = 0; i < colour.size() / 2; ++i) colour[i] = static_cast<uint8_t>(i);
      ByteArray alpha = test::RandomBytes(type == 4 || type == 6 ? n : 0, ++seed);
      // Pixels 0 and 1 are fully transparent and fully opaque, so both extremes appear.
      if (!alpha.empty()) alpha[0] = 0, alpha[1] = 255;
      ByteArray palette;
      if (type == 3) {
        palette = test::RandomBytes(16 * 3, ++seed);
        // Samples become indices 0 to 15 into sixteen random colours, while the five alphas cover
        // indices 0 to 4 only.
        for (auto& v : colour) v %= 16;
        alpha = {0, 128, 255, 7, 64};
      }
      PNG png;
      png.SetWidth(w);
      png.SetHeight(h);
      const QString path = dir + QString("/t%1%2.png").arg(type).arg(adam7 ? "i" : "");
      ASSERT_TRUE(png.CreatePNGFile(type, 255, palette, colour, alpha, path, adam7));
      files << path;
      PNG back;
      ByteArray p, px, a;
      // Our own decode supplies the RGBA the outside readers must match, and the colour samples
      // must come back unchanged.
      ASSERT_TRUE(back.LoadPNGFile(path, p, px, a));
      expected[path] = ToRGBA(back, p, px, a);
      ASSERT_EQ(px, colour);
    }

  QString out;
  // pngcheck -v takes all ten files at once and must exit 0.
  EXPECT_EQ(test::RunProgram("pngcheck", QStringList{"-v"} + files, &out), 0) << out.toStdString();
  // Pillow and gdk-pixbuf must each report no error, the 13 x 7 size and our RGBA, byte for byte.
  for (const QString reader : {"pil", "pixbuf"}) {
    const auto decoded = test::DecodeOutside(reader, files);
    for (const QString& f : files) {
      ASSERT_TRUE(decoded.count(f)) << reader.toStdString() << " " << f.toStdString();
      const auto& im = decoded.at(f);
      EXPECT_EQ(im.error, "") << reader.toStdString();
      EXPECT_EQ(im.width, 13);
      EXPECT_EQ(im.height, 7);
      EXPECT_EQ(im.rgba, expected[f]) << reader.toStdString() << " " << f.toStdString();
    }
  }
}

// Fixtures: Pillow's own files (adaptive row filters, palette with tRNS,
// grey with alpha), rows with one chosen filter each written by a small
// Python encoder, and ImageMagick's interlaced files.
const char* kFixtureScript = R"PY(
import sys, os, struct, zlib, random
from PIL import Image
out = sys.argv[1]
random.seed(4)
W, H = 23, 19
def pixel(x, y):
    if (x * y) % 7 < 3:
        return ((x * 11) % 256, (y * 13) % 256, (x + y) * 5 % 256, (x * y * 3) % 256)
    return tuple(random.randrange(256) for _ in range(4))
rgba = Image.new("RGBA", (W, H)); rgba.putdata([pixel(x, y) for y in range(H) for x in range(W)])
rgba.save(f"{out}/pil_rgba.png")
rgba.convert("RGB").save(f"{out}/pil_rgb.png")
rgba.convert("L").save(f"{out}/pil_l.png")
rgba.convert("LA").save(f"{out}/pil_la.png")
p = rgba.convert("RGB").quantize(40)
p.save(f"{out}/pil_p_trns.png", transparency=bytes([0, 255, 90] + [200] * 36 + [0]))
p.save(f"{out}/pil_p_trns1.png", transparency=bytes([0]))
p.save(f"{out}/pil_p.png")
os.system(f"/usr/bin/convert {out}/pil_rgba.png -interlace PNG PNG32:{out}/im_rgba_i.png")
os.system(f"/usr/bin/convert {out}/pil_l.png -interlace PNG -define png:color-type=0 {out}/im_l_i.png")

def write(name, im, ctype, bpp, ftype, interlace):
    data = im.tobytes(); raw = b""
    if not interlace:
        prev = None
        for y in range(H):
            row = data[y * W * bpp:(y + 1) * W * bpp]; raw += filt(ftype, row, prev, bpp); prev = row
    else:
        for rs, ri, cs, ci in [(0,8,0,8),(0,8,4,8),(4,8,0,4),(0,4,2,4),(2,4,0,2),(0,2,1,2),(1,2,0,1)]:
            prev = None
            for y in range(rs, H, ri):
                row = b"".join(data[(y * W + x) * bpp:(y * W + x + 1) * bpp] for x in range(cs, W, ci))
                if not row: continue
                raw += filt(ftype, row, prev, bpp); prev = row
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, ctype, 0, 0, interlace))
    png += chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
    open(f"{out}/{name}", "wb").write(png)
for f in range(5):
    write(f"f{f}_rgba.png", rgba, 6, 4, f, 0)
    write(f"f{f}_rgba_i.png", rgba, 6, 4, f, 1)
    write(f"f{f}_rgb_i.png", rgba.convert("RGB"), 2, 3, f, 1)
)PY";

TEST(PngOutside, FixturesDecodeToPillowsPixels) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Magick);
  const QString dir = test::Home() + "/fixtures";
  QDir().mkpath(dir);
  QString out;
  ASSERT_EQ(test::RunPython(test::WithPngPythonHelpers(kFixtureScript), {dir}, &out), 0) << out.toStdString();
  QStringList files;
  for (const QString& name : QDir(dir).entryList({"*.png"}, QDir::Files, QDir::Name)) files << dir + "/" + name;
  // 24 = seven Pillow files, two ImageMagick files, and five filter types times three forms from
  // the Python encoder.
  ASSERT_EQ(files.size(), 24) << files.join(" ").toStdString();
  const auto pillow = test::DecodeOutside("pil", files);
  for (const QString& f : files) {
    PNG png;
    ByteArray palette, pixels, alpha;
    ASSERT_TRUE(png.LoadPNGFile(f, palette, pixels, alpha)) << f.toStdString();
    ASSERT_TRUE(pillow.count(f));
    EXPECT_EQ(pillow.at(f).error, "");
    // Our decode, turned into RGBA, must equal Pillow's for every fixture.
    EXPECT_EQ(ToRGBA(png, palette, pixels, alpha), pillow.at(f).rgba) << f.toStdString();
  }
  // The interlaced fixtures really are interlaced, and the palette ones carry tRNS.
  PNG png;
  ByteArray palette, pixels, alpha;
  ASSERT_TRUE(png.LoadPNGFile(dir + "/im_rgba_i.png", palette, pixels, alpha));
  // The flag 1 confirms the ImageMagick file is interlaced, so the Adam7 path was exercised.
  EXPECT_EQ(png.Interlaced(), 1);
  ASSERT_TRUE(png.LoadPNGFile(dir + "/pil_p_trns.png", palette, pixels, alpha));
  // Pillow was given 3 + 36 + 1 = 40 transparency bytes here, and a single one for pil_p_trns1.
  EXPECT_EQ(png.TRNSLength(), 40);
  ASSERT_TRUE(png.LoadPNGFile(dir + "/pil_p_trns1.png", palette, pixels, alpha));
  EXPECT_EQ(png.TRNSLength(), 1);
}

}  // namespace
}  // namespace gly
