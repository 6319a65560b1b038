// The GIF codec: Pillow's GIFs (interlaced, local table only, transparency,
// a deferred clear code) decode here to Pillow's pixels; GIFs we write open
// in Pillow, ImageMagick and gdk-pixbuf with our pixels and transparent
// index; malformed files fail and leave the picture alone.
#include <gtest/gtest.h>

#include <QDir>

#include "CodecTestUtil.h"
#include "Outside.h"
#include "TestSupport.h"
#include "iconfile/Gif.h"

namespace gly {
namespace {

using test::Outside;

// kWhite and kBlack are the two mask colours: ReadFileAlpha and LoadGIFOnlyAlpha turn the
// transparent index white and every other index black, as the tests below expect.
const Rgb kWhite = RGB(255, 255, 255), kBlack = 0;

// What Pillow reads from a GIF: size, indexes, palette and transparent index.
struct PillowGif {
  // transparency stays -1 unless Pillow's info holds an integer transparent index, because the
  // script prints -1 for a missing or non-integer value.
  int w = 0, h = 0, transparency = -1;
  // indexes holds one byte per pixel, row by row, as im.tobytes() gives them; palette holds three
  // bytes per entry and stays empty when the script printed "-".
  ByteArray indexes, palette;
};

// Prints one line per file with six space-separated fields (path, width, height, transparency, hex
// indexes, hex palette or "-"), the layout ReadWithPillow splits apart.
const char* kReadScript = R"PY(
import sys
from PIL import Image
for path in sys.argv[1:]:
    im = Image.open(path)
    im.load()
    t = im.info.get("transparency", -1)
    pal = bytes(im.getpalette() or [])
    print(path, im.size[0], im.size[1], t if isinstance(t, int) else -1, im.tobytes().hex(), pal.hex() or "-")
)PY";

// Returns an empty map when Pillow is not available, so a caller's count(path) check fails instead
// of reading garbage; the keys are the paths as the script echoes them from argv, which match the
// strings passed in.
std::map<QString, PillowGif> ReadWithPillow(const QStringList& files) {
  std::map<QString, PillowGif> m;
  if (!test::HaveOutside({Outside::Pillow})) return m;
  QString out;
  // EXPECT rather than ASSERT, so that whatever lines did arrive are still parsed, and the
  // script's output is shown on failure.
  EXPECT_EQ(test::RunPython(kReadScript, files, &out), 0) << out.toStdString();
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(' ');
    // Any line without exactly six fields, such as a warning the interpreter prints, is ignored.
    if (f.size() != 6) continue;
    PillowGif& g = m[f[0]];
    g.w = f[1].toInt();
    g.h = f[2].toInt();
    g.transparency = f[3].toInt();
    QByteArray b = QByteArray::fromHex(f[4].toLatin1());
    g.indexes.assign(b.begin(), b.end());
    if (f[5] != "-") {
      b = QByteArray::fromHex(f[5].toLatin1());
      g.palette.assign(b.begin(), b.end());
    }
  }
  return m;
}

// Writes six GIFs and one index file into argv[1]; a fixed seed makes each run produce the same
// files. move_table moves the global colour table behind the image descriptor as a local table;
// local_only also clears the global flag, and local_over_global keeps the flag with a zero-filled
// decoy table, so only a decoder that prefers the local table matches Pillow. deferred emits codes
// until the table reaches 4096 entries and then keeps going with 12-bit codes and no clear code,
// which the assert confirms happens for the 96 x 96 picture.
const char* kFixtureScript = R"PY(
import sys, random
from PIL import Image
out = sys.argv[1]
random.seed(3)
W, H = 37, 29
im = Image.new("P", (W, H))
im.putpalette([random.randrange(256) for _ in range(3 * 32)])
im.putdata([(x // 3 + (y // 2) * 5 + (random.randrange(3) if y > 20 else 0)) % 32 for y in range(H) for x in range(W)])
im.save(f"{out}/interlaced.gif", interlace=True, optimize=False)
im.save(f"{out}/plain.gif", interlace=False, optimize=False)
im.save(f"{out}/transparent.gif", interlace=True, optimize=False, transparency=5)

def skip_extensions(d, i):
    while d[i] == 0x21:
        i += 2
        while d[i]:
            i += d[i] + 1
        i += 1
    return i
def move_table(src, dst, keep_decoy):
    d = open(src, "rb").read()
    packed = d[10]
    size = 3 * 2 ** ((packed & 7) + 1)
    table = d[13:13 + size]
    i = skip_extensions(d, 13 + size)
    assert d[i] == 0x2C
    head = d[:10] + bytes([packed if keep_decoy else packed & 0x7F]) + d[11:13]
    decoy = bytes(size) if keep_decoy else b""
    local = d[i:i + 9] + bytes([d[i + 9] | 0x80 | (packed & 7)]) + table
    open(dst, "wb").write(head + decoy + d[13 + size:i] + local + d[i + 10:])
move_table(f"{out}/plain.gif", f"{out}/local_only.gif", False)
move_table(f"{out}/transparent.gif", f"{out}/local_over_global.gif", True)

# An encoder that never sends a clear code once its table is full.
def deferred(indexes, mcs):
    clear, end = 1 << mcs, (1 << mcs) + 1
    codes, width, nxt, table = [], mcs + 1, clear + 2, {}
    def put(c):
        nonlocal width
        codes.append((c, width))
        if nxt > (1 << width) - 1 and width < 12:
            width += 1
    put(clear)
    w = indexes[0]
    for k in indexes[1:]:
        if (w, k) in table:
            w = table[(w, k)]
            continue
        put(w)
        if nxt < 4096:
            table[(w, k)] = nxt
            nxt += 1
        w = k
    put(w)
    put(end)
    assert nxt == 4096
    acc = bits = 0
    data = bytearray()
    for c, n in codes:
        acc |= c << bits
        bits += n
        while bits >= 8:
            data.append(acc & 255); acc >>= 8; bits -= 8
    if bits:
        data.append(acc)
    blocks = b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return bytes([mcs]) + blocks + b"\0"
DW, DH = 96, 96
idx = bytes(random.randrange(256) if (x * y) % 5 else 7 for y in range(DH) for x in range(DW))
pal = bytes(random.randrange(256) for _ in range(768))
gif = b"GIF89a" + DW.to_bytes(2, "little") + DH.to_bytes(2, "little") + bytes([0xF7, 0, 0]) + pal
gif += b"\x2c" + bytes(4) + DW.to_bytes(2, "little") + DH.to_bytes(2, "little") + b"\0" + deferred(idx, 8) + b"\x3b"
open(f"{out}/deferred_clear.gif", "wb").write(gif)
open(f"{out}/deferred_clear.idx", "wb").write(idx)
)PY";

TEST(Gif, PillowsGifsDecodeToPillowsPixels) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString dir = test::Home() + "/gif";
  QDir().mkpath(dir);
  QString out;
  ASSERT_EQ(test::RunPython(kFixtureScript, {dir}, &out), 0) << out.toStdString();
  QStringList files;
  for (const QString& name : QDir(dir).entryList({"*.gif"}, QDir::Files, QDir::Name)) files << dir + "/" + name;
  // Six GIFs, sorted by name; the .idx file is left out by the *.gif filter.
  ASSERT_EQ(files.size(), 6);
  const auto pillow = ReadWithPillow(files);

  for (const QString& f : files) {
    SCOPED_TRACE(f.toStdString());
    ASSERT_TRUE(pillow.count(f));
    const PillowGif& ref = pillow.at(f);
    const ByteArray bytes = test::ReadAll(f);
    GIF gif;
    GifDib dib;
    // ReadFile gives raw indexes in row order, so for the interlaced files this only matches
    // Pillow if the decoder puts the interlaced rows back in place.
    ASSERT_TRUE(gif.ReadFile(bytes.data(), bytes.size(), dib));
    ASSERT_EQ(dib.width, ref.w);
    ASSERT_EQ(dib.height, ref.h);
    EXPECT_EQ(dib.pixels, ref.indexes);

    // The picture in its own colours.
    Picture pic;
    // Samples every seventh pixel through Pillow's palette; for the 37-wide fixtures i = 42 is the
    // pixel (5, 1).
    ASSERT_TRUE(gif.LoadGIF(f, pic));
    ASSERT_EQ(pic.Width(), ref.w);
    for (int i = 0; i < ref.w * ref.h; i += 7) {
      const int k = ref.indexes[i];
      EXPECT_EQ(pic.Point(i % ref.w, i / ref.w), RGB(ref.palette[3 * k], ref.palette[3 * k + 1], ref.palette[3 * k + 2]));
    }

    // The mask: white exactly where Pillow's index is the transparent one.
    Picture mask;
    bool transparent = false;
    // transparent must report whether the file names a transparent index; the plain and local-only
    // files have none.
    ASSERT_TRUE(gif.LoadGIFOnlyAlpha(f, mask, transparent));
    EXPECT_EQ(transparent, ref.transparency >= 0);
    if (transparent) {
      int white = 0;
      for (int i = 0; i < ref.w * ref.h; ++i) {
        const bool clear = ref.indexes[i] == ref.transparency;
        white += clear;
        EXPECT_EQ(mask.Point(i % ref.w, i / ref.w), clear ? kWhite : kBlack);
      }
      // The test requires at least one transparent pixel, so the mask check covers both white and
      // black.
      EXPECT_GT(white, 0);
    } else {
      // Without a transparent index, the expected mask is the picture LoadGIF gave.
      EXPECT_EQ(mask, pic);
    }
  }
  // The deferred-clear stream also matches the indexes it was made from.
  const ByteArray bytes = test::ReadAll(dir + "/deferred_clear.gif");
  GIF gif;
  GifDib dib;
  ASSERT_TRUE(gif.ReadFile(bytes.data(), bytes.size(), dib));
  EXPECT_EQ(dib.pixels, test::ReadAll(dir + "/deferred_clear.idx"));
}

// A picture with the given number of colours, in blocks and noise.
Picture Sample(int w, int h, int colours, uint32_t seed) {
  // A fixed seed gives the same picture on every run; the table holds `colours` random 24-bit
  // colours, which may repeat by chance.
  std::mt19937 rng(seed);
  std::vector<Rgb> table;
  for (int k = 0; k < colours; ++k) table.push_back(static_cast<Rgb>(rng() & 0xFFFFFF));
  Picture pic(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pic.PSet(x, y, table[(y > h / 2 ? rng() : static_cast<unsigned>(x / 4 + y)) % colours]);
  return pic;
}

TEST(Gif, OurGifsOpenElsewhere) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::GdkPixbuf, Outside::Magick);
  const QString dir = test::Home() + "/ours";
  QDir().mkpath(dir);
  struct Case {
    QString name;
    Picture pic;
    bool gif89a;
    Rgb transparent;
    int bits;
  };
  // 120 x 90 = 10800 pixels drawn from up to 256 colours; the same picture is saved both as GIF87a
  // and with a transparent colour.
  const Picture noise = Sample(120, 90, 256, 4);  // enough codes to fill the table several times
  // transparent is unused by SaveGIF. bits is the table size each case expects: two colours take 1
  // bit, three and sixteen colours take 4, and 200 or 256 colours take 8.
  std::vector<Case> cases = {
      {"two.gif", Sample(17, 9, 2, 1), false, -1, 1},
      {"sixteen.gif", Sample(33, 20, 16, 2), false, -1, 4},
      {"many.gif", Sample(64, 48, 200, 3), false, -1, 8},
      {"noise.gif", noise, false, -1, 8},
      {"trans2.gif", Sample(20, 20, 2, 5), true, -1, 4},
      {"trans_noise.gif", noise, true, -1, 8},
  };
  // The transparent colour: one of the picture's own, and for the two-colour
  // picture a third, which needs a larger table.
  cases[4].transparent = RGB(1, 2, 3);
  // (5, 5) lies in the block half, so this colour appears in the picture.
  cases[5].transparent = noise.Point(5, 5);

  QStringList files;
  for (const auto& c : cases) {
    GIF gif;
    const QString path = dir + "/" + c.name;
    // SaveGIF writes GIF87a with no transparency; SaveGIF89a also marks the given colour
    // transparent.
    ASSERT_TRUE(c.gif89a ? gif.SaveGIF89a(c.pic, path, c.transparent) : gif.SaveGIF(c.pic, path));
    const ByteArray bytes = test::ReadAll(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), c.gif89a ? "GIF89a" : "GIF87a");
    // Byte 10 is the packed field of the logical screen descriptor: 0x80 says a global table
    // follows, and multiplying bits - 1 by 17 puts it in both the colour resolution and the table
    // size nibbles, e.g. bits 4 gives 0xB3 and bits 8 gives 0xF7.
    EXPECT_EQ(bytes[10], 0x80 | ((c.bits - 1) * 17)) << c.name.toStdString();
    files << path;
  }

  const auto pillow = ReadWithPillow(files);
  // gdk-pixbuf's decodings, each 4 bytes of RGBA per pixel, keyed by path.
  const auto pixbuf = test::DecodeOutside("pixbuf", files);
  for (const auto& c : cases) {
    const QString path = dir + "/" + c.name;
    SCOPED_TRACE(c.name.toStdString());
    const int w = c.pic.Width(), h = c.pic.Height();

    // Our own reader gives the picture back.
    GIF gif;
    Picture back;
    ASSERT_TRUE(gif.LoadGIF(path, back));
    // An exact round trip: each case has at most 256 colours, so no pixel should be approximated.
    EXPECT_EQ(back, c.pic);
    bool transparent = false;
    Picture mask;
    ASSERT_TRUE(gif.LoadGIFOnlyAlpha(path, mask, transparent));
    EXPECT_EQ(transparent, c.gif89a);

    // Pillow: the same colours, and the transparent index on our colour.
    ASSERT_TRUE(pillow.count(path));
    const PillowGif& p = pillow.at(path);
    ASSERT_EQ(p.w, w);
    ASSERT_EQ(p.h, h);
    for (int i = 0; i < w * h; ++i) {
      const int k = p.indexes[i];
      // For the 89a files the transparent index must match exactly the pixels of the transparent
      // colour, so no other colour may share its entry.
      ASSERT_EQ(RGB(p.palette[3 * k], p.palette[3 * k + 1], p.palette[3 * k + 2]), c.pic.Point(i % w, i / w)) << i;
      if (c.gif89a) ASSERT_EQ(k == p.transparency, c.pic.Point(i % w, i / w) == c.transparent) << i;
    }
    if (c.gif89a) {
      ASSERT_GE(p.transparency, 0);
      // For trans2.gif the colour RGB(1, 2, 3) is in no pixel, yet the table must still hold it at
      // the transparent index; this third entry is why that case expects a 4-bit table.
      EXPECT_EQ(RGB(p.palette[3 * p.transparency], p.palette[3 * p.transparency + 1],
                    p.palette[3 * p.transparency + 2]),
                c.transparent);
    } else {
      EXPECT_EQ(p.transparency, -1);
    }

    // gdk-pixbuf and ImageMagick: RGBA, transparent where our colour was.
    const QString raw = path + ".rgba";
    QString out;
    // ImageMagick's convert writes the file as raw 8-bit RGBA next to it.
    ASSERT_EQ(test::RunProgram("/usr/bin/convert", {path, "-depth", "8", "rgba:" + raw}, &out), 0) << out.toStdString();
    const ByteArray magick = test::ReadAll(raw);
    ASSERT_TRUE(pixbuf.count(path));
    const ByteArray& gdk = pixbuf.at(path).rgba;
    ASSERT_EQ(magick.size(), static_cast<size_t>(w * h * 4));
    ASSERT_EQ(gdk.size(), static_cast<size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
      const Rgb c0 = c.pic.Point(i % w, i / w);
      const bool clear = c.gif89a && c0 == c.transparent;
      for (const ByteArray* rgba : {&magick, &gdk}) {
        const uint8_t* q = rgba->data() + 4 * i;
        // Alpha must be 0 exactly on the transparent colour and 255 elsewhere; colours are
        // compared only where the pixel is opaque.
        ASSERT_EQ(q[3], clear ? 0 : 255) << i;
        if (!clear) ASSERT_EQ(RGB(q[0], q[1], q[2]), c0) << i;
      }
    }
  }
}

TEST(Gif, ManyColoursUseTheSystemTable) {
  // More than 256 colours: 8 bits over the fixed table, each pixel the
  // nearest table colour; the transparent colour keeps an entry of its own.
  Picture pic(40, 30);
  // Red x * 6 and green y * 8 differ for each of the 1200 pixels, so the picture has far more than
  // 256 colours.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) pic.PSet(x, y, RGB(x * 6, y * 8, (x * y) % 256));
  // The corner becomes the transparent colour, which must get an entry of its own.
  pic.PSet(0, 0, RGB(7, 7, 7));
  const GifImage img = GIF::IndexPicture(pic, RGB(7, 7, 7));
  ASSERT_LE(img.palette.size(), 256u);
  ASSERT_GE(img.transparentIndex, 0);
  EXPECT_EQ(img.palette[img.transparentIndex], RGB(7, 7, 7));
  EXPECT_EQ(img.indexes[0], img.transparentIndex);
  for (int i = 1; i < 40 * 30; ++i) {
    const Rgb want = pic.Point(i % 40, i / 40), got = img.palette[img.indexes[i]];
    // No other pixel may be mapped onto the transparent entry, even when that colour would be
    // nearest.
    EXPECT_NE(img.indexes[i], img.transparentIndex);
    // No farther than the nearest colour of the 6x6x6 cube in the table.
    auto d2 = [](Rgb a, Rgb b) {
      const int r = RedOf(a) - RedOf(b), g = GreenOf(a) - GreenOf(b), bl = BlueOf(a) - BlueOf(b);
      return r * r + g * g + bl * bl;
    };
    // cube rounds a channel to the nearest of 0, 51, ..., 255, e.g. 130 becomes 155 / 51 * 51 =
    // 153; each pixel must be no farther from its table colour than from this cube colour.
    auto cube = [](int v) { return (v + 25) / 51 * 51; };
    EXPECT_LE(d2(want, got), d2(want, RGB(cube(RedOf(want)), cube(GreenOf(want)), cube(BlueOf(want))))) << i;
  }
  GIF gif;
  ByteArray bytes;
  // The indexed image survives encoding as GIF89a and decoding unchanged.
  ASSERT_TRUE(gif.EncodeGIF(img, true, bytes));
  GifDib dib;
  ASSERT_TRUE(gif.ReadFile(bytes.data(), bytes.size(), dib));
  EXPECT_EQ(dib.pixels, img.indexes);
}

// A small GIF built by hand around our encoder's output.
ByteArray Small(bool gif89a) {
  // 4 x 3 pixels using three colours, with index 1 transparent; gif89a selects the header and
  // whether the transparency is written.
  GifImage img;
  img.width = 4;
  img.height = 3;
  img.palette = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  img.indexes = {0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2};
  img.transparentIndex = 1;
  GIF gif;
  ByteArray out;
  EXPECT_TRUE(gif.EncodeGIF(img, gif89a, out));
  return out;
}

TEST(Gif, HeaderAndExtensions) {
  // With the transparency written, ReadFileAlpha replaces the table with a mask table: entry 1
  // white and the others black.
  const ByteArray good = Small(true);
  GIF gif;
  GifDib dib;
  bool transparent = false;
  ASSERT_TRUE(gif.ReadFileAlpha(good.data(), good.size(), dib, transparent));
  EXPECT_TRUE(transparent);
  EXPECT_EQ(dib.colours[1], kWhite);
  EXPECT_EQ(dib.colours[0], kBlack);

  ByteArray lower = good;
  // Lowercases the signature and version; the reader still accepts the file.
  for (int i = 0; i < 6; ++i) lower[i] = static_cast<uint8_t>(std::tolower(lower[i]));
  EXPECT_TRUE(gif.ReadFile(lower.data(), lower.size(), dib));
  EXPECT_EQ(dib.colours[2], RGB(0, 0, 255));

  ByteArray other = good;
  // Byte 4 holds the version digit, so this makes a version the reader refuses.
  other[4] = '8';  // "GIF88a"
  EXPECT_FALSE(gif.ReadFile(other.data(), other.size(), dib));

  // A second graphic control extension replaces the first; other
  // extensions are skipped.
  const size_t gce = 6 + 7 + 16 * 3;  // three colours make a 4-bit table
  // With the 89a header and its 16-entry table, the encoder's graphic control extension starts
  // right after the global table.
  ASSERT_EQ(good[gce], 0x21);
  ByteArray two(good.begin(), good.begin() + gce);
  // A comment extension with two sub-blocks of 3 and 2 bytes and a zero terminator; the reader
  // must skip it.
  const ByteArray comment = {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0};
  // This extension makes index 2 transparent; the encoder's own one naming index 1 follows it, and
  // the checks below expect index 1 to win.
  const ByteArray first = {0x21, 0xF9, 4, 1, 0, 0, 2, 0};
  two.insert(two.end(), comment.begin(), comment.end());
  two.insert(two.end(), first.begin(), first.end());
  two.insert(two.end(), good.begin() + gce, good.end());
  ASSERT_TRUE(gif.ReadFileAlpha(two.data(), two.size(), dib, transparent));
  EXPECT_EQ(dib.colours[1], kWhite);
  EXPECT_EQ(dib.colours[2], kBlack);
  // ReadFile ignores the transparency.
  ASSERT_TRUE(gif.ReadFile(two.data(), two.size(), dib));
  // ReadFile keeps the real palette colour even though the file marks index 1 transparent.
  EXPECT_EQ(dib.colours[1], RGB(0, 255, 0));

  // A transparent index beyond the colour table makes no pixel white.
  ByteArray beyond = good;
  // Byte 6 of the extension is the transparent index, as in `first` above, where it holds 2.
  beyond[gce + 6] = 200;  // the table has 16 entries
  ASSERT_TRUE(gif.ReadFileAlpha(beyond.data(), beyond.size(), dib, transparent));
  EXPECT_TRUE(transparent);
  // All 16 mask entries stay black, and the transparent flag is still set.
  for (Rgb c : dib.colours) EXPECT_EQ(c, kBlack);
}

TEST(Gif, MalformedFilesFailAndLeaveThePicture) {
  // GIF87a has no graphic control extension, so the image descriptor follows the global table
  // directly.
  const ByteArray good = Small(false);
  const size_t desc = 6 + 7 + 16 * 3;  // the image descriptor
  ASSERT_EQ(good[desc], 0x2C);
  // The descriptor is 10 bytes (separator, left, top, width and height of two bytes each, packed
  // byte), so the LZW minimum code size byte comes next; width starts at desc + 5 and height at
  // desc + 7.
  const size_t codeSize = desc + 10;
  auto with = [&](size_t at, uint8_t v) {
    ByteArray b = good;
    b[at] = v;
    return b;
  };
  // A code that is not yet in the table: clear, root 0, then code 7 with
  // the next free code at 6 (3 bits each).
  ByteArray undefinedCode(good.begin(), good.begin() + codeSize);
  // One 2-byte sub-block, a terminator and the trailer; with minimum code size 2, clear is 4 and
  // the next free code 6, and the bits of 0xC4 0x01 read low first give 100 = 4, 000 = 0, then 111
  // = 7, a code not yet in the table.
  undefinedCode.insert(undefinedCode.end(), {2, 2, 0xC4, 0x01, 0, 0x3B});
  ByteArray firstNotRoot(good.begin(), good.begin() + codeSize);
  // The first code after clear (4) is 6, not one of the roots 0 to 3.
  firstNotRoot.insert(firstNotRoot.end(), {2, 1, 0x04 | (6 << 3), 0, 0x3B});

  struct Case {
    const char* what;
    ByteArray bytes;
  };
  // Each case must be refused: cuts at each part of the file, a zero width, code sizes outside the
  // reader's range, 65535 x 65535 pixels, bad codes, height 4 so the 12 encoded pixels leave the
  // last row short, and an extension cut off in its sub-blocks.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"header only", ByteArray(good.begin(), good.begin() + 6)},
      {"cut in the colour table", ByteArray(good.begin(), good.begin() + 20)},
      {"no image", [&] { ByteArray b(good.begin(), good.begin() + desc); b.push_back(0x3B); return b; }()},
      {"cut in the descriptor", ByteArray(good.begin(), good.begin() + desc + 5)},
      {"cut in the data", ByteArray(good.begin(), good.begin() + codeSize + 3)},
      {"no block terminator", ByteArray(good.begin(), good.end() - 2)},
      {"width 0", with(desc + 5, 0)},
      {"code size 1", with(codeSize, 1)},
      {"code size 9", with(codeSize, 9)},
      {"too many pixels", [&] { ByteArray b = with(desc + 5, 0xFF); b[desc + 6] = 0xFF; b[desc + 7] = 0xFF; b[desc + 8] = 0xFF; return b; }()},
      {"undefined code", undefinedCode},
      {"first code not a root", firstNotRoot},
      {"data ends before the last pixel", with(desc + 7, 4)},
      {"cut in an extension", [&] { ByteArray b(good.begin(), good.begin() + desc); b.insert(b.end(), {0x21, 0xFE, 5, 'a'}); return b; }()},
  };
  const QString path = test::Home() + "/bad.gif";
  for (const auto& c : cases) {
    GIF gif;
    GifDib dib;
    EXPECT_FALSE(gif.ReadFile(c.bytes.data(), c.bytes.size(), dib)) << c.what;
    test::WriteAll(path, c.bytes);
    // The picture starts as 3 x 3 of RGB(9, 9, 9) and the flag starts true, so the test can show
    // that a failed load clears the flag and leaves the picture as it was.
    Picture pic(3, 3, RGB(9, 9, 9));
    bool transparent = true;
    EXPECT_FALSE(gif.LoadGIFOnlyAlpha(path, pic, transparent)) << c.what;
    EXPECT_FALSE(transparent);
    EXPECT_FALSE(gif.LoadGIF(path, pic)) << c.what;
    EXPECT_EQ(pic, Picture(3, 3, RGB(9, 9, 9))) << c.what;
  }
  GIF gif;
  Picture pic;
  // A path with no file fails too.
  EXPECT_FALSE(gif.LoadGIF(test::Home() + "/missing.gif", pic));

  // Data that fills the image needs no end code; data that stops before the
  // last pixel is a truncated image.
  auto oneCodeImage = [&](int width, int height) {
    ByteArray b(good.begin(), good.begin() + codeSize);
    b[desc + 5] = static_cast<uint8_t>(width);
    b[desc + 7] = static_cast<uint8_t>(height);
    // Clear (4), then code 1 in the next 3 bits, and no end code.
    b.insert(b.end(), {2, 1, 0x04 | (1 << 3), 0, 0x3B});  // clear, then colour 1
    return b;
  };
  GifDib dib;
  const ByteArray full = oneCodeImage(1, 1);
  // A 1 x 1 image is full after one code, so the missing end code is accepted.
  ASSERT_TRUE(gif.ReadFile(full.data(), full.size(), dib));
  EXPECT_EQ(dib.pixels, ByteArray{1});
  const ByteArray cut = oneCodeImage(2, 1);
  // A 2 x 1 image needs a second pixel the data never gives.
  EXPECT_FALSE(gif.ReadFile(cut.data(), cut.size(), dib));
}

TEST(Gif, EncoderRefusesBadImages) {
  GIF gif;
  // out starts as {42}, so the test can see that a refused encode does not touch it.
  ByteArray out = {42};
  GifImage img;
  img.width = 2;
  img.height = 1;
  img.palette = {0, kWhite};
  img.indexes = {0, 1};
  struct Case {
    const char* what;
    std::function<void(GifImage&)> change;
  } cases[] = {
      {"index outside the table", [](GifImage& i) { i.indexes[1] = 2; }},
      {"too few indexes", [](GifImage& i) { i.indexes.pop_back(); }},
      {"empty table", [](GifImage& i) { i.palette.clear(); }},
      {"table too long", [](GifImage& i) { i.palette.resize(257); }},
      {"no width", [](GifImage& i) { i.width = 0; }},
      {"too wide", [](GifImage& i) { i.width = 65536; }},
      {"transparent index outside", [](GifImage& i) { i.transparentIndex = 2; }},
  };
  // Each case breaks one rule of the valid two-pixel image: an index or transparent index outside
  // the table, too few indexes, a table of 0 or 257 entries, or a width of 0 or beyond the 16-bit
  // field.
  for (const auto& c : cases) {
    GifImage bad = img;
    c.change(bad);
    EXPECT_FALSE(gif.EncodeGIF(bad, true, out)) << c.what;
    EXPECT_EQ(out, ByteArray{42}) << c.what;
  }
  EXPECT_TRUE(gif.EncodeGIF(img, true, out));
  // Saving fails when the folder does not exist.
  EXPECT_FALSE(gif.SaveGIF(Picture(2, 2), "/nonexistent-folder/x.gif"));
}

}  // namespace
}  // namespace gly
