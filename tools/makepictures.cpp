// Writes the pictures of the buttons, frames and pointers as PNG files into
// the shipped data folder, from the pixel maps of art/*.txt, so that every
// picture stays readable (and reviewable) in the repository.
//
//   makepictures ARTDIR ICONTHEMEDIR OUTDIR
//
// A map file holds:
//   colour C RRGGBB    the legend: character C is that colour (C "." is
//   colour C none      transparent unless given otherwise)
//   picture NAME [hotspot X Y]
//   ...rows...         one character per pixel, ended by an empty line
//   copy NAME FILE     a picture of the icon theme (ICONTHEMEDIR/FILE)
//   grey NAME FROM     the greyed form of picture FROM
//   scale NAME FROM N  picture FROM N times as wide and high, each pixel
//                      an N x N block
// A picture lands in OUTDIR/Pictures/NAME.png; a pointer keeps its hot spot
// in the PNG's "HotSpot" text ("x,y").
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QTextStream>
#include <cstdio>

namespace {

QString g_out;
QMap<QString, QImage> g_made;

bool Save(const QString& name, const QImage& image) {
  const QString path = g_out + "/Pictures/" + name + ".png";
  QDir().mkpath(QFileInfo(path).absolutePath());
  if (!image.save(path, "PNG")) {
    std::fprintf(stderr, "makepictures: cannot write %s\n", qPrintable(path));
    return false;
  }
  g_made[name] = image;
  return true;
}

// The greyed form: each opaque pixel as a light grey of its brightness.
QImage Greyed(const QImage& from) {
  QImage g = from.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < g.height(); ++y)
    for (int x = 0; x < g.width(); ++x) {
      const QRgb p = g.pixel(x, y);
      const int v = 128 + qGray(p) / 2;
      g.setPixel(x, y, qRgba(v, v, v, qAlpha(p)));
    }
  return g;
}

bool Fail(const QString& file, int line, const QString& why) {
  std::fprintf(stderr, "%s:%d: %s\n", qPrintable(file), line, qPrintable(why));
  return false;
}

bool ReadMaps(const QString& file, const QString& theme) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return Fail(file, 0, "cannot read");
  QTextStream in(&f);
  QMap<QChar, QRgb> legend;
  legend[QLatin1Char('.')] = qRgba(0, 0, 0, 0);
  int n = 0;
  while (!in.atEnd()) {
    QString line = in.readLine();
    ++n;
    if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
    const QStringList w = line.split(' ', Qt::SkipEmptyParts);
    if (w[0] == "colour" && w.size() == 3 && w[1].size() == 1) {
      legend[w[1][0]] = w[2] == "none" ? qRgba(0, 0, 0, 0) : (QColor("#" + w[2]).rgb() | 0xFF000000u);
    } else if (w[0] == "copy" && w.size() == 3) {
      QImage image(theme + "/" + w[2]);
      if (image.isNull()) return Fail(file, n, "no picture " + theme + "/" + w[2] + " (tango-icon-theme)");
      if (!Save(w[1], image.convertToFormat(QImage::Format_ARGB32))) return false;
    } else if (w[0] == "grey" && w.size() == 3) {
      if (!g_made.contains(w[2])) return Fail(file, n, "grey of a picture not made yet: " + w[2]);
      if (!Save(w[1], Greyed(g_made[w[2]]))) return false;
    } else if (w[0] == "scale" && w.size() == 4) {
      const int factor = w[3].toInt();
      if (!g_made.contains(w[2])) return Fail(file, n, "scale of a picture not made yet: " + w[2]);
      if (factor < 1 || factor > 16) return Fail(file, n, "scale factor out of 1 to 16: " + w[3]);
      const QImage& from = g_made[w[2]];
      if (!Save(w[1], from.scaled(from.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation))) return false;
    } else if (w[0] == "picture" && (w.size() == 2 || (w.size() == 5 && w[2] == "hotspot"))) {
      QStringList rows;
      while (!in.atEnd()) {
        const QString row = in.readLine();
        ++n;
        if (row.trimmed().isEmpty()) break;
        rows << row;
      }
      if (rows.isEmpty()) return Fail(file, n, "picture without rows: " + w[1]);
      const int width = static_cast<int>(rows[0].size());
      QImage image(width, static_cast<int>(rows.size()), QImage::Format_ARGB32);
      for (int y = 0; y < rows.size(); ++y) {
        if (rows[y].size() != width) return Fail(file, n - static_cast<int>(rows.size()) + y, "row of another width");
        for (int x = 0; x < width; ++x) {
          const QChar c = rows[y][x];
          if (!legend.contains(c)) return Fail(file, n, QString("no colour for '") + c + "'");
          image.setPixel(x, y, legend[c]);
        }
      }
      if (w.size() == 5) image.setText("HotSpot", w[3] + "," + w[4]);
      if (!Save(w[1], image)) return false;
    } else {
      return Fail(file, n, "not understood: " + line);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: makepictures ARTDIR ICONTHEMEDIR OUTDIR\n");
    return 2;
  }
  const QString art = QString::fromLocal8Bit(argv[1]);
  const QString theme = QString::fromLocal8Bit(argv[2]);
  g_out = QString::fromLocal8Bit(argv[3]);
  QStringList files = QDir(art).entryList({"*.txt"}, QDir::Files, QDir::Name);
  for (const QString& file : files)
    if (!ReadMaps(art + "/" + file, theme)) return 1;
  QFile stamp(g_out + "/Pictures/made");
  if (!stamp.open(QIODevice::WriteOnly)) return 1;
  return 0;
}
