#pragma once
// Pictures made and read back by outside programs for the import tests.
#include <QImage>
#include <QString>
#include <QStringList>

#include "Outside.h"
#include "platform/RecordFile.h"
#include "TestSupport.h"

namespace gly::test {

// Runs a Python snippet with Pillow imported as Image (cwd: Home()).
inline bool Pillow(const QString& code) {
  if (!HaveOutside({Outside::Pillow})) return false;
  QString log;
  const int rc = RunProgram(Python3(), {QStringLiteral("-c"), QStringLiteral("from PIL import Image\nimport os\nos.chdir(%1)\n")
                                                                  .arg("'" + Home() + "'") + code},
                            &log);
  if (rc != 0) qWarning("%s", qPrintable(log));
  return rc == 0;
}

// The pixels an outside reader sees (readimage.py), as Format_ARGB32; null
// when it refuses.
inline QImage OutsideRead(const QString& reader, const QString& path) {
  QString out;
  if (RunReadImage(reader, path, &out) != 0) return QImage();
  const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  if (lines.isEmpty()) return QImage();
  const QStringList size = lines[0].split(QLatin1Char(' '));
  QImage image(size.value(0).toInt(), size.value(1).toInt(), QImage::Format_ARGB32);
  for (int y = 0; y < image.height() && y + 1 < lines.size(); ++y) {
    const QStringList words = lines[y + 1].split(QLatin1Char(' '));
    for (int x = 0; x < image.width() && x < words.size(); ++x) {
      const uint32_t v = words[x].toUInt(nullptr, 16);
      image.setPixel(x, y, qRgba(v >> 24, (v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF));
    }
  }
  return image;
}

// The largest difference of a colour channel between two pictures of one
// size (alpha not compared); 256 when the sizes differ.
inline int ColourDistance(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  return worst;
}

// The headers of an uncompressed bottom-up BMP file of w x h pixels at
// `bits` bits a pixel whose rows follow them; a 1-bit file gets its colour
// table, black and white.
inline QByteArray BmpHeaders(int w, int h, int bits) {
  const int64_t rows = (int64_t{w} * bits + 31) / 32 * 4 * h;
  const int table = bits == 1 ? 8 : 0;
  QByteArray b(54 + table, '\0');
  b[0] = 'B';
  b[1] = 'M';
  PutLE32(b, 2, 54 + table + rows);
  PutLE32(b, 10, 54 + table);
  PutLE32(b, 14, 40);
  PutLE32(b, 18, w);
  PutLE32(b, 22, h);
  PutLE16(b, 26, 1);
  PutLE16(b, 28, bits);
  if (bits == 1) b[58] = b[59] = b[60] = static_cast<char>(0xFF);
  return b;
}

}  // namespace gly::test
