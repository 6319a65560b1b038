// iconextract FILE OUTDIR: finds the icons and cursors in FILE as the import
// does (an .ico or .cur file split, a program file or library read through
// its resources, any other file scanned byte by byte) and writes each image
// into OUTDIR as n.ico or n.cur (n = 1, 2, ... in list order).  For each file
// it prints: the file's name, "icon" or "cursor", the group's resource name
// or number (0 for none), W x H and the bit depth.  Exit 0 when at least one
// file was written; 2 with a one-line message otherwise.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "iconfile/IconExtract.h"
#include "platform/SafeFile.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: iconextract FILE OUTDIR\n");
    return 2;
  }
  const QString path = QString::fromLocal8Bit(argv[1]);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QByteArray data;
  if (!gly::ReadWholeFile(path, data, qint64(512) << 20)) {
    std::fprintf(stderr, "iconextract: cannot read %s\n", argv[1]);
    return 2;
  }
  const std::vector<gly::FoundImage> found =
      gly::FindIconsInFile(path, data, gly::ShippedIconFilePattern(), gly::ShippedIconScanPattern());
  if (found.empty()) {
    std::fprintf(stderr, "No icon found in this file.\n");
    return 2;
  }
  if (!QDir().mkpath(out)) {
    std::fprintf(stderr, "iconextract: cannot create %s\n", argv[2]);
    return 2;
  }
  int written = 0;
  for (size_t k = 0; k < found.size(); ++k) {
    const gly::FoundImage& f = found[k];
    const QString name = QString::number(k + 1) + (f.cursor ? QStringLiteral(".cur") : QStringLiteral(".ico"));
    QFile file(out + QLatin1Char('/') + name);
    const QByteArray bytes = f.FileBytes();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) continue;
    ++written;
    std::printf("%s %s %s %d x %d %d\n", name.toLocal8Bit().constData(), f.cursor ? "cursor" : "icon",
                f.group.toLocal8Bit().constData(), f.width, f.height, f.bitCount);
  }
  if (written == 0) {
    std::fprintf(stderr, "iconextract: no file could be written into %s\n", argv[2]);
    return 2;
  }
  return 0;
}
