/*
 * Shared helpers for the codec tests: whole-file reads and writes, seeded random bytes, and a PNG
 * chunk splitter and builder that check and compute CRC-32 over type and data. An encoder writes
 * 8-bit PNGs with a chosen filter per row, optional Adam7 interlacing, extra chunks after IHDR and
 * IDAT split into pieces. For comparison with outside decoders, RunPython writes a script under
 * Home() and runs python3 on it. DecodeOutside uses it with Pillow or GdkPixbuf to return RGBA
 * pixels per file, and WithPngPythonHelpers prefixes a script with Python copies of the chunk and
 * filter code.
 */
#include "CodecTestUtil.h"

#include <QFile>
#include <QTemporaryFile>
#include <zlib.h>

#include "Outside.h"
#include "TestSupport.h"
#include "iconfile/Crc.h"

namespace gly::test {

// A file that cannot be opened reads as empty, the same as an empty file.
ByteArray ReadAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  return ByteArray(b.begin(), b.end());
}

// Returns quietly when the file cannot be opened; the write's result is not checked.
void WriteAll(const QString& path, const ByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// A fixed seed gives the same bytes on every run; each byte is the low 8 bits of one generator
// draw.
ByteArray RandomBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  ByteArray b(n);
  for (auto& v : b) v = static_cast<uint8_t>(rng());
  return b;
}

static uint32_t BE32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
static void PutBE32(ByteArray& o, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) o.push_back(static_cast<uint8_t>(v >> s));
}

// Starts after the 8-byte signature without checking it. Each chunk is a 4-byte length, a 4-byte
// type, the data and a 4-byte CRC. The length is compared with the bytes left after those 12, a
// subtraction that cannot go below zero inside the loop. A bad length or leftover bytes return an
// empty list, while a wrong CRC is only marked in crcOk.
std::vector<PngChunk> PngChunks(const ByteArray& png) {
  std::vector<PngChunk> out;
  size_t pos = 8;
  while (pos + 12 <= png.size()) {
    const uint32_t len = BE32(png.data() + pos);
    if (len > png.size() - pos - 12) return {};
    PngChunk c;
    c.type.assign(reinterpret_cast<const char*>(png.data() + pos + 4), 4);
    c.data.assign(png.begin() + pos + 8, png.begin() + pos + 8 + len);
    c.crc = BE32(png.data() + pos + 8 + len);
    c.crcOk = c.crc == CRC::Crc32(png.data() + pos + 4, len + 4);
    out.push_back(std::move(c));
    pos += 12 + len;
  }
  if (pos != png.size()) return {};
  return out;
}

// The CRC covers the type and data, starting after the 4 length bytes. The size passed to Crc32
// assumes type is exactly 4 characters.
ByteArray PngChunkBytes(const std::string& type, const ByteArray& data) {
  ByteArray o;
  PutBE32(o, static_cast<uint32_t>(data.size()));
  o.insert(o.end(), type.begin(), type.end());
  o.insert(o.end(), data.begin(), data.end());
  PutBE32(o, CRC::Crc32(o.data() + 4, data.size() + 4));
  return o;
}

// Returns whichever of left a, above b and upper-left c is nearest to a + b - c, with ties going
// to a, then b. For a 10, b 20, c 15: p is 15, pa 5, pb 5, pc 0, so c is chosen.
static int Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
}

// Filters one row (raw bytes) against the previous raw row (or none).
static void FilterRow(int type, const uint8_t* row, const uint8_t* prev, int n, int bpp, ByteArray& out) {
  out.push_back(static_cast<uint8_t>(type));
  for (int i = 0; i < n; ++i) {
    // a is the byte bpp back in this row, b the byte above and c the one above-left; each is 0
    // past the left edge or on the first row.
    const int a = i >= bpp ? row[i - bpp] : 0, b = prev ? prev[i] : 0, c = (prev && i >= bpp) ? prev[i - bpp] : 0;
    int pred = 0;
    switch (type) {
      case 1: pred = a; break;
      case 2: pred = b; break;
      case 3: pred = (a + b) / 2; break;
      case 4: pred = Paeth(a, b, c); break;
      default: pred = 0;
    }
    // The difference wraps modulo 256: a byte of 10 after a left byte of 12 under type 1 stores
    // 254.
    out.push_back(static_cast<uint8_t>(row[i] - pred));
  }
}

ByteArray EncodeFilteredPng(int w, int h, int colorType, const ByteArray& samples, const std::vector<int>& filters,
                            bool adam7, const std::vector<std::pair<std::string, ByteArray>>& extra,
                            int idatPiece) {
  // Channels per pixel from the PNG colour type: grey and palette 1, grey-alpha 2, RGB 3, any
  // other 4. With 8-bit samples, this is also the bytes per pixel passed as bpp.
  const int c = colorType == 0 || colorType == 3 ? 1 : colorType == 4 ? 2 : colorType == 2 ? 3 : 4;
  ByteArray rows;
  size_t counter = 0;
  // counter runs across all rows and passes, so filters is cycled in output order; filters must
  // not be empty.
  auto emit = [&](const ByteArray& raw, const ByteArray* prev, int pw) {
    FilterRow(filters[counter++ % filters.size()], raw.data(), prev ? prev->data() : nullptr, pw * c, c, rows);
  };
  if (!adam7) {
    ByteArray prev;
    for (int y = 0; y < h; ++y) {
      ByteArray raw(samples.begin() + static_cast<long>(y) * w * c, samples.begin() + static_cast<long>(y + 1) * w * c);
      emit(raw, y ? &prev : nullptr, w);
      prev = raw;
    }
  } else {
    // Adam7 start and step for rows (rs, ri) and for columns (cs, ci) in each of the seven passes.
    const int rs[7] = {0, 0, 4, 0, 2, 0, 1}, ri[7] = {8, 8, 8, 4, 4, 2, 2}, cs[7] = {0, 4, 0, 2, 0, 1, 0},
              ci[7] = {8, 8, 4, 4, 2, 2, 1};
    for (int p = 0; p < 7; ++p) {
      // prev is reset for each pass, so the first row of a pass is filtered with no row above.
      ByteArray prev;
      bool first = true;
      for (int y = rs[p]; y < h; y += ri[p]) {
        ByteArray raw;
        int pw = 0;
        for (int x = cs[p]; x < w; x += ci[p], ++pw)
          for (int k = 0; k < c; ++k) raw.push_back(samples[(static_cast<size_t>(y) * w + x) * c + k]);
        // A row with no pixels in this pass is left out and does not become prev; for example,
        // with w 1, pass 2 starts at column 4.
        if (pw == 0) continue;
        emit(raw, first ? nullptr : &prev, pw);
        prev = raw;
        first = false;
      }
    }
  }
  // compressBound sizes the buffer, and compress lowers len to the bytes it wrote.
  uLongf len = compressBound(static_cast<uLong>(rows.size()));
  ByteArray z(len);
  compress(z.data(), &len, rows.data(), static_cast<uLong>(rows.size()));
  z.resize(len);

  ByteArray png = {137, 80, 78, 71, 13, 10, 26, 10};
  ByteArray ihdr;
  PutBE32(ihdr, static_cast<uint32_t>(w));
  PutBE32(ihdr, static_cast<uint32_t>(h));
  // After width and height come bit depth 8, the colour type, compression 0, filter 0, and
  // interlace 1 for Adam7.
  ihdr.insert(ihdr.end(), {8, static_cast<uint8_t>(colorType), 0, 0, static_cast<uint8_t>(adam7 ? 1 : 0)});
  auto add = [&](const ByteArray& b) { png.insert(png.end(), b.begin(), b.end()); };
  add(PngChunkBytes("IHDR", ihdr));
  for (const auto& [type, data] : extra) add(PngChunkBytes(type, data));
  // idatPiece is the step of the split and must be above zero.
  for (size_t at = 0; at < z.size(); at += static_cast<size_t>(idatPiece))
    add(PngChunkBytes("IDAT", ByteArray(z.begin() + at, z.begin() + std::min(z.size(), at + idatPiece))));
  add(PngChunkBytes("IEND", {}));
  return png;
}

// Returns -1 when python3 is absent or the script cannot be written; otherwise returns
// RunProgram's result, with the output in out. Each call overwrites the same script file.
int RunPython(const QString& program, const QStringList& args, QString* out) {
  if (!HaveOutside({Outside::Python3})) return -1;
  const QString path = Home() + "/codec_helper.py";
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  f.write(program.toUtf8());
  f.close();
  return RunProgram("/usr/bin/python3", QStringList{path} + args, out);
}

// Prints one line per path: "OK path width height hex" with the RGBA bytes, or "ERR path message".
// Pixbuf images without alpha get 255.
static const char* kDecodeScript = R"PY(
import sys
reader = sys.argv[1]
for path in sys.argv[2:]:
    try:
        if reader == "pil":
            from PIL import Image
            im = Image.open(path)
            im.load()
            im = im.convert("RGBA")
            w, h = im.size
            data = im.tobytes()
        else:
            import gi
            gi.require_version("GdkPixbuf", "2.0")
            from gi.repository import GdkPixbuf
            pb = GdkPixbuf.Pixbuf.new_from_file(path)
            w, h, n, rs = pb.get_width(), pb.get_height(), pb.get_n_channels(), pb.get_rowstride()
            px = pb.get_pixels()
            out = bytearray()
            for y in range(h):
                for x in range(w):
                    o = y * rs + x * n
                    out += px[o:o + 3]
                    out.append(px[o + 3] if n == 4 else 255)
            data = bytes(out)
        print("OK", path, w, h, data.hex())
    except Exception as e:
        print("ERR", path, str(e).replace("\n", " "))
)PY";

// Any reader other than "pixbuf" uses Pillow, and a missing library gives an empty map. An ERR
// line stores the whole line as the error. Only OK lines with exactly five space-separated fields
// fill width, height and RGBA.
std::map<QString, DecodedImage> DecodeOutside(const QString& reader, const QStringList& files) {
  std::map<QString, DecodedImage> result;
  if (!HaveOutside({reader == QLatin1String("pixbuf") ? Outside::GdkPixbuf : Outside::Pillow})) return result;
  QString out;
  RunPython(kDecodeScript, QStringList{reader} + files, &out);
  for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(' ');
    if (f.size() >= 2 && f[0] == "ERR") result[f[1]].error = line.toStdString();
    if (f.size() != 5 || f[0] != "OK") continue;
    DecodedImage& im = result[f[1]];
    im.width = f[2].toInt();
    im.height = f[3].toInt();
    const QByteArray b = QByteArray::fromHex(f[4].toLatin1());
    im.rgba.assign(b.begin(), b.end());
  }
  return result;
}

// The helpers follow PngChunkBytes, Paeth and FilterRow so scripts can build PNGs the same way;
// filt indexes its predictor list by t, so t must be 0 to 4.
QString WithPngPythonHelpers(const char* program) {
  static const char* kHelpers = R"PY(
import struct, zlib
def chunk(t, d):
    return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
def paeth(a, b, c):
    p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)
def filt(t, row, prev, bpp):
    o = bytearray([t])
    for i in range(len(row)):
        a = row[i - bpp] if i >= bpp else 0; b = prev[i] if prev else 0
        c = prev[i - bpp] if prev and i >= bpp else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][t]
        o.append((row[i] - pred) & 255)
    return bytes(o)
)PY";
  return QString::fromUtf8(kHelpers) + QString::fromUtf8(program);
}

}  // namespace gly::test
