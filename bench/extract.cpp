// Finding the icons of a large library: a DLL of about 40 MB holding 150
// icons of 256 x 256 stored as bitmaps.  The resource reader beside
// icoutils' `wrestool -l` of the same file (run once per iteration, so its
// time includes starting the program), and the byte scan beside a plain read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include "iconfile/IconScan.h"
#include "iconfile/Resources.h"
#include "platform/SafeFile.h"

namespace {

constexpr int kIcons = 150;

void Put16(QByteArray& b, qsizetype at, uint16_t v) { qToLittleEndian<uint16_t>(v, b.data() + at); }
void Put32(QByteArray& b, qsizetype at, uint32_t v) { qToLittleEndian<uint32_t>(v, b.data() + at); }

QByteArray Bitmap256(int seed) {
  const int w = 256;
  QByteArray d(40 + w * w * 4 + w * 32, '\0');
  Put32(d, 0, 40);
  Put32(d, 4, w);
  Put32(d, 8, 2 * w);
  Put16(d, 12, 1);
  Put16(d, 14, 32);
  for (int k = 40; k < 40 + w * w * 4; ++k) d[k] = static_cast<char>((k * 7 + seed) & 0xFF);
  return d;
}

// A PE32+ DLL with one .rsrc section: the icons (type 3, ids 1..150) and
// one icon group (type 14, id 1) naming them all.
QByteArray MakeLibrary() {
  // The headers fill the first 0x400 bytes of the file, so the section's bytes start at file
  // offset 0x400 and are addressed from RVA 0x1000 once loaded.
  const uint32_t sectionRva = 0x1000, raw = 0x400;
  QByteArray tree;
  // Appends one resource directory with `entries` zeroed 8-byte entries after its 16-byte header,
  // stores the count at offset 14 and returns where it begins in the tree.
  const auto dir = [&](int entries) {
    const qsizetype at = tree.size();
    tree.append(16 + 8 * entries, '\0');
    Put16(tree, at + 14, static_cast<uint16_t>(entries));
    return at;
  };
  const qsizetype root = dir(2);
  const qsizetype icons = dir(kIcons);
  const qsizetype groups = dir(1);
  Put32(tree, root + 16, 3);
  // The high bit marks an entry that points to a further directory; the low bits are that
  // directory's offset within the section.
  Put32(tree, root + 20, 0x80000000u | static_cast<uint32_t>(icons));
  Put32(tree, root + 24, 14);
  Put32(tree, root + 28, 0x80000000u | static_cast<uint32_t>(groups));
  std::vector<qsizetype> leaves;
  // Adds a language level under one icon or the group entry, plus a 16-byte data entry whose RVA
  // and size are filled in later; `leaves` keeps the icons' data entries first and the group's
  // last.
  const auto language = [&](qsizetype parentEntry, uint32_t id) {
    const qsizetype lang = dir(1);
    Put32(tree, parentEntry, id);
    Put32(tree, parentEntry + 4, 0x80000000u | static_cast<uint32_t>(lang));
    Put32(tree, lang + 16, 1033);
    const qsizetype leaf = tree.size();
    tree.append(16, '\0');
    Put32(tree, lang + 20, static_cast<uint32_t>(leaf));
    leaves.push_back(leaf);
  };
  // Every directory and data entry must be in `tree` before any data is placed, because each data
  // RVA is computed from `tree.size()`.
  for (int k = 0; k < kIcons; ++k) language(icons + 16 + 8 * k, k + 1);
  language(groups + 16, 1);
  QByteArray data;
  QByteArray group(6 + 14 * kIcons, '\0');
  Put16(group, 2, 1);
  Put16(group, 4, kIcons);
  for (int k = 0; k < kIcons; ++k) {
    // Each bitmap is 40 + 256 * 256 * 4 + 256 * 32 = 270376 bytes, so 150 of them come to about
    // 40.6 MB.
    const QByteArray image = Bitmap256(k);
    while ((tree.size() + data.size()) % 8) data.append('\0');
    // A data RVA is the section's RVA plus the image's offset in the section (tree, then data
    // padded to a multiple of 8).
    Put32(tree, leaves[k], sectionRva + static_cast<uint32_t>(tree.size() + data.size()));
    Put32(tree, leaves[k] + 4, static_cast<uint32_t>(image.size()));
    data += image;
    const qsizetype e = 6 + 14 * k;
    Put16(group, e + 4, 1);
    Put16(group, e + 6, 32);
    Put32(group, e + 8, static_cast<uint32_t>(image.size()));
    Put16(group, e + 12, static_cast<uint16_t>(k + 1));
  }
  // `leaves.back()` is the group's data entry, because `language` ran for the group after the 150
  // icons.
  Put32(tree, leaves.back(), sectionRva + static_cast<uint32_t>(tree.size() + data.size()));
  Put32(tree, leaves.back() + 4, static_cast<uint32_t>(group.size()));
  data += group;
  QByteArray section = tree + data;
  while (section.size() % 0x200) section.append('\0');

  QByteArray file(raw, '\0');
  file[0] = 'M';
  file[1] = 'Z';
  Put32(file, 0x3C, 64);
  memcpy(file.data() + 64, "PE\0\0", 4);
  Put16(file, 68, 0x8664);
  Put16(file, 70, 1);
  Put16(file, 84, 240);
  Put16(file, 86, 0x2022);
  const qsizetype opt = 88;
  Put16(file, opt, 0x20B);
  Put32(file, opt + 32, 0x1000);   // section alignment
  Put32(file, opt + 36, 0x200);    // file alignment
  Put16(file, opt + 48, 4);        // subsystem version
  // The image size counts the section rounded up to the 0x1000 section alignment.
  Put32(file, opt + 56, sectionRva + ((static_cast<uint32_t>(section.size()) + 0xFFF) & ~0xFFFu));
  Put32(file, opt + 60, raw);
  Put16(file, opt + 68, 2);
  Put32(file, opt + 108, 16);
  // The resource entry of the data directory covers the tree and data, not the padding added to
  // reach the file alignment.
  Put32(file, opt + 112 + 16, sectionRva);
  Put32(file, opt + 112 + 20, static_cast<uint32_t>(tree.size() + data.size()));
  const qsizetype sec = opt + 240;
  memcpy(file.data() + sec, ".rsrc", 5);
  Put32(file, sec + 8, static_cast<uint32_t>(tree.size() + data.size()));
  Put32(file, sec + 12, sectionRva);
  Put32(file, sec + 16, static_cast<uint32_t>(section.size()));
  Put32(file, sec + 20, raw);
  Put32(file, sec + 36, 0x40000040);
  return file + section;
}

const QString& LibraryPath() {
  // The file is written on the first call only. If it cannot be opened, the path is still returned
  // and later reads find no icons.
  static const QString path = [] {
    const QString p = QDir::tempPath() + QStringLiteral("/glyphora-bench-library.dll");
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(MakeLibrary());
    return p;
  }();
  return path;
}

void BM_ResourceReader(benchmark::State& state) {
  // The timing covers reading the file as well as walking its resources.
  for (auto _ : state) {
    QByteArray data;
    gly::ReadWholeFile(LibraryPath(), data);
    std::vector<gly::FoundImage> found;
    gly::ReadResourceIcons(data, found);
    if (found.size() != kIcons) state.SkipWithError("not every icon found");
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_ResourceReader)->Unit(benchmark::kMillisecond);

void BM_WrestoolList(benchmark::State& state) {
  const QString wrestool = QStandardPaths::findExecutable(QStringLiteral("wrestool"));
  if (wrestool.isEmpty()) {
    state.SkipWithError("wrestool not found: install icoutils");
    return;
  }
  for (auto _ : state) {
    QProcess p;
    p.start(wrestool, {QStringLiteral("-l"), LibraryPath()});
    p.waitForFinished(-1);
    // Expects one line for each of the 150 icons plus one for the group.
    if (p.readAllStandardOutput().count('\n') != kIcons + 1) state.SkipWithError("wrestool listed something else");
  }
}
BENCHMARK(BM_WrestoolList)->Unit(benchmark::kMillisecond);

void BM_ByteScan(benchmark::State& state) {
  QByteArray data;
  gly::ReadWholeFile(LibraryPath(), data);
  // 0x28 is 40 in little-endian order, the header size written at the start of every bitmap.
  const QByteArray pattern("\x28\0\0\0", 4);
  for (auto _ : state) {
    const auto found = gly::ScanBytesForIcons(data, pattern);
    benchmark::DoNotOptimize(found);
  }
  // Counts the whole file on each iteration so the report shows a scan rate.
  state.SetBytesProcessed(state.iterations() * data.size());
}
BENCHMARK(BM_ByteScan)->Unit(benchmark::kMillisecond);

void BM_PlainRead(benchmark::State& state) {
  for (auto _ : state) {
    QByteArray data;
    gly::ReadWholeFile(LibraryPath(), data);
    benchmark::DoNotOptimize(data);
  }
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The temporary library is deleted once every benchmark has finished with it.
  QFile::remove(LibraryPath());
  return 0;
}
