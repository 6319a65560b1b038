// Finding the icons inside other files: the byte scan, the splitting of icon
// and cursor files of several images, the resources of PE and NE files
// (checked against icoutils' wrestool and Pillow), the listing for the
// import dialog and tools/iconextract.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <map>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileTestKit.h"
#include "ProgramRun.h"
#include "iconfile/IcoSplit.h"
#include "iconfile/IconExtract.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconScan.h"
#include "iconfile/Resources.h"
#include "platform/AppFolder.h"
#include "platform/PictureLimits.h"

namespace gly {
namespace {

using namespace gly::test;

const QByteArray kScan("\x28\0\0\0", 4);
const QByteArray kIco("\0\0\1\0", 4);

QString Fixture(const char* name) { return QStringLiteral(GLYPHORA_TEST_DATA "/resources/") + name; }

// A BMP icon image: 40-byte header, colour table, colours, mask (all zero
// pixels but the first colour byte, so that images differ by `tag`).
QByteArray Dib(int w, int h, int bits, uint8_t tag = 1) {
  int32_t bytes = 0, cs = 0, csize = 0, ms = 0, msize = 0, table = 0;
  GetIconImageSizes(w, 2 * h, bits, bytes, cs, csize, ms, msize, table);
  QByteArray d(bytes, '\0');
  auto* p = reinterpret_cast<uchar*>(d.data());
  qToLittleEndian<uint32_t>(40, p);
  qToLittleEndian<int32_t>(w, p + 4);
  qToLittleEndian<int32_t>(2 * h, p + 8);
  qToLittleEndian<uint16_t>(1, p + 12);
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(bits), p + 14);
  p[40 + table] = tag;
  return d;
}

// An icon (type 1) or cursor (type 2) file; each entry's directory bytes as
// given, the data laid out after the directory.
struct Entry {
  uint8_t w, h, bits;
  QByteArray data;
  int64_t offset = -1;  // else after the directory
  int64_t size = -1;    // else the data's size
};
QByteArray IconFile(const std::vector<Entry>& entries, uint16_t type = 1) {
  QByteArray out(6 + 16 * entries.size(), '\0');
  auto* p = reinterpret_cast<uchar*>(out.data());
  qToLittleEndian<uint16_t>(type, p + 2);
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(entries.size()), p + 4);
  QByteArray body;
  for (size_t k = 0; k < entries.size(); ++k) {
    const Entry& e = entries[k];
    uchar* d = p + 6 + 16 * k;
    d[0] = e.w;
    d[1] = e.h;
    qToLittleEndian<uint16_t>(type == 2 ? 7 : 1, d + 4);
    qToLittleEndian<uint16_t>(type == 2 ? 9 : e.bits, d + 6);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(e.size >= 0 ? e.size : e.data.size()), d + 8);
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(e.offset >= 0 ? e.offset : out.size() + body.size()), d + 12);
    body += e.data;
  }
  return out + body;
}

// ---- the byte scan -----------------------------------------------------------

struct ScanCase {
  const char* name;
  QByteArray file;
  std::vector<qint64> positions;  // 1-based
};

TEST(IconScanTest, FindsWhatIsThereAndNothingElse) {
  const QByteArray a = Dib(16, 16, 4, 1), b = Dib(32, 32, 8, 2);
  QByteArray unknownDepth = Dib(16, 16, 4, 3);
  unknownDepth[14] = 7;  // 7 bits per pixel: no size to take
  QByteArray oddHeight = Dib(16, 16, 4), compressed = Dib(16, 16, 4), tall = Dib(16, 16, 4);
  oddHeight[8] = 33;
  compressed[16] = 1;
  tall[8] = 0;
  tall[9] = 2;  // 512
  const QByteArray pad(300, 'x');
  const std::vector<ScanCase> cases = {
      {"back to back", pad + a + b + pad, {301, 301 + a.size()}},
      // The pattern starts in the last three bytes of what used to be a 740-byte window.
      {"header at a window edge", QByteArray(737, 'x') + a + pad, {738}},
      {"header at a second window edge", QByteArray(740 + 738, 'y') + a + pad, {740 + 739}},
      {"unknown depth, then an image", pad + unknownDepth + a + pad, {301 + unknownDepth.size()}},
      {"image running past the end", pad + pad + b.left(b.size() - 1), {}},
      {"odd height, compressed, 512 high", pad + oddHeight + compressed + tall + pad, {}},
      {"151 bytes are not searched", a.left(40) + QByteArray(111, 'q'), {}},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<FoundImage> found = ScanBytesForIcons(c.file, kScan);
    std::vector<qint64> at;
    for (const FoundImage& f : found) {
      at.push_back(f.position);
      EXPECT_EQ(f.image, c.file.mid(f.position - 1, f.image.size()));
    }
    EXPECT_EQ(at, c.positions);
  }
  const std::vector<FoundImage> two = ScanBytesForIcons(pad + a + b + pad, kScan);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1].width, 32);
  EXPECT_EQ(two[1].height, 32);
  EXPECT_EQ(two[1].bitCount, 8);
  EXPECT_EQ(two[1].image, b);
}

// ---- splitting an icon or cursor file -------------------------------------------

TEST(IcoSplitTest, TrustsNoDirectoryValue) {
  const QByteArray good = Dib(24, 40, 8, 200);
  std::vector<Entry> entries;
  // 70 entries: the directory reaches past the first 1000 bytes.
  for (int k = 0; k < 66; ++k) entries.push_back({24, 40, 8, Dib(24, 40, 8, static_cast<uint8_t>(k))});
  entries.push_back({0, 0, 0, QByteArray(), 0x7FFFFFF0, 40});        // offset past the end
  entries.push_back({16, 16, 4, QByteArray(), 6, 0xFFFFFFF0});       // 4 GiB
  entries.push_back({16, 16, 4, QByteArray("garbage", 7)});          // no image header
  entries.push_back({99, 1, 32, good});                               // directory bytes that lie
  const QByteArray file = IconFile(entries);
  std::vector<FoundImage> found;
  ASSERT_TRUE(SplitIconBytes(file, kIco, found));
  ASSERT_EQ(found.size(), 67u);
  EXPECT_EQ(found[65].image, entries[65].data);  // an entry beyond the first 1000 bytes
  EXPECT_EQ(found[66].width, 24);                 // from the image's own header
  EXPECT_EQ(found[66].height, 40);
  EXPECT_EQ(found[66].bitCount, 8);
  const QByteArray single = found[66].FileBytes();
  EXPECT_EQ(static_cast<uint8_t>(single[6]), 24);
  EXPECT_EQ(static_cast<uint8_t>(single[7]), 40);
  EXPECT_EQ(qFromLittleEndian<uint16_t>(single.constData() + 12), 8);
  EXPECT_EQ(qFromLittleEndian<uint32_t>(single.constData() + 18), 22u);
  EXPECT_EQ(found[66].position, file.indexOf(good) + 1);

  // A truncated file keeps what lies wholly inside it.
  ASSERT_TRUE(SplitIconBytes(file.left(file.size() - 10), kIco, found));
  EXPECT_EQ(found.size(), 66u);
  EXPECT_FALSE(SplitIconBytes(QByteArray("\0\0\3\0\1\0", 6), kIco, found));
}

// Some writers give an image's length without its AND mask, or a length
// of a few bytes: the image is read whole when the file holds the rest.  A
// 32-bit image the file holds without its mask (at the end of the file, or
// with the next image right after its colours) is read without it; an
// image the file does not hold is still no image.
TEST(IcoSplitTest, ALengthShortOfTheImageIsReadWholeWhereTheFileHoldsIt) {
  const QByteArray a = Dib(32, 32, 32, 1), b = Dib(16, 16, 4, 2);
  const int64_t noMask = 40 + 32 * 32 * 4;  // 4136 of 4264
  struct Case {
    const char* name;
    std::vector<Entry> entries;
    std::vector<QByteArray> images;  // found, in order
  };
  const std::vector<Case> cases = {
      {"without the mask", {{32, 32, 32, a, -1, noMask}, {16, 16, 4, b}}, {a, b}},
      {"one byte short", {{32, 32, 32, a, -1, a.size() - 1}, {16, 16, 4, b}}, {a, b}},
      {"the last image, its mask in the file", {{16, 16, 4, b}, {32, 32, 32, a, -1, noMask}}, {b, a}},
      {"the last image, its mask not in the file", {{16, 16, 4, b}, {32, 32, 32, a.left(noMask), -1, noMask}},
       {b, a.left(noMask)}},
      {"the last image, its colours not in the file", {{16, 16, 4, b}, {32, 32, 32, a.left(noMask - 1), -1, noMask}},
       {b}},
      {"shorter than the image's header", {{32, 32, 32, a, -1, 39}, {16, 16, 4, b}}, {a, b}},
      {"no length", {{32, 32, 32, a, -1, 0}, {16, 16, 4, b}}, {a, b}},
      {"mask-less, the next image right after", {{32, 32, 32, a.left(noMask), -1, noMask}, {16, 16, 4, b}},
       {a.left(noMask), b}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<FoundImage> found;
    ASSERT_TRUE(SplitIconBytes(IconFile(c.entries), kIco, found));
    ASSERT_EQ(found.size(), c.images.size());
    for (size_t k = 0; k < found.size(); ++k) {
      EXPECT_EQ(found[k].image, c.images[k]) << k;
      ASSERT_TRUE(ParseSingleImageIcon(found[k].FileBytes()).has_value()) << k;
    }
  }
}

// Files of other writers (tests/data/outside/make.py), listed as the import
// lists them: 32-bit images without AND masks as Python's imaging library
// writes them, and a cursor whose directory gives 8 bytes for each image.
// Every image is found whole, reads with the program's own reader, and is
// the image Pillow reads in the file.
QString AgainstPillowsFrames(const QString& icon, const QStringList& ours);

TEST(IcoSplitTest, ImagesOtherWritersLayOutAreListedWhole) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  struct Image {
    int w, h, bits;
    qint64 length;
    int hotX, hotY;
  };
  struct Case {
    const char* file;
    std::vector<Image> images;
  };
  const std::vector<Case> cases = {
      {"maskless32.ico", {{16, 16, 32, 40 + 16 * 16 * 4, 0, 0}, {32, 32, 32, 40 + 32 * 32 * 4, 0, 0}}},
      {"size8.cur", {{32, 32, 4, 40 + 64 + 16 * 32 + 4 * 32, 5, 9}, {16, 16, 32, 40 + 16 * 16 * 4 + 4 * 16, 2, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = QStringLiteral(GLYPHORA_TEST_DATA "/outside/") + c.file;
    const std::vector<FoundImage> found = FindIconsInFile(path, FileBytes(path), kIco, kScan);
    ASSERT_EQ(found.size(), c.images.size());
    const QString folder = Home() + "/" + c.file + ".found";
    ASSERT_TRUE(WriteFoundIcons(found, folder));
    QStringList written;
    for (size_t k = 0; k < found.size(); ++k) {
      const Image& want = c.images[k];
      EXPECT_EQ(found[k].width, want.w) << k;
      EXPECT_EQ(found[k].height, want.h) << k;
      EXPECT_EQ(found[k].bitCount, want.bits) << k;
      EXPECT_EQ(found[k].image.size(), want.length) << k;
      EXPECT_EQ(found[k].hotX, want.hotX) << k;
      EXPECT_EQ(found[k].hotY, want.hotY) << k;
      const auto parsed = ParseSingleImageIcon(found[k].FileBytes());
      ASSERT_TRUE(parsed.has_value()) << k;
      // Each image's left-hand corner is transparent (its alpha 0, or its mask).
      EXPECT_TRUE(parsed->transparent[0]) << k;
      EXPECT_FALSE(parsed->transparent[static_cast<size_t>(want.w) * want.h - 1]) << k;
      written << FoundIconPath(folder, static_cast<int>(k + 1));
    }
    if (QString(c.file).endsWith(".ico")) {
      EXPECT_EQ(AgainstPillowsFrames(path, written), "checked 2 bad 0");
    } else {
      // Pillow reads a cursor's largest image, the first here, without its mask.
      const OutsideImage theirs = ReadOutside("pillow", path), ours = ReadOutside("pillow", written[0]);
      ASSERT_TRUE(theirs.ok && ours.ok);
      EXPECT_EQ(ours.px, theirs.px);
    }
  }
}

TEST(IcoSplitTest, CursorsKeepTheirHotSpots) {
  std::vector<FoundImage> found;
  ASSERT_TRUE(SplitIconBytes(FileBytes(Fixture("arrows.cur")), kIco, found));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_TRUE(found[0].cursor);
  EXPECT_EQ(found[0].hotX, 3);
  EXPECT_EQ(found[0].hotY, 5);
  EXPECT_EQ(found[1].hotX, 40);
  EXPECT_EQ(found[1].hotY, 2);
  // n.cur is a Single-Image Cursor that the program's own reader takes.
  const QByteArray cur = found[1].FileBytes();
  EXPECT_EQ(qFromLittleEndian<uint16_t>(cur.constData() + 2), 2);
  const auto parsed = ParseSingleImageIcon(cur);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(parsed->width, 48);
  EXPECT_EQ(parsed->bitCount, 32);
}

// ---- resources of program files --------------------------------------------------

// The images wrestool writes for one type, per group file: (group name, image bytes in directory order).
std::vector<std::pair<QString, std::vector<QByteArray>>> WrestoolGroups(const QString& file, int type) {
  std::vector<std::pair<QString, std::vector<QByteArray>>> groups;
  QDir out(Home() + "/wres/" + QFileInfo(file).fileName() + QString::number(type));
  QDir().mkpath(out.path());
  QString log;
  EXPECT_EQ(RunProgram("wrestool", {"-x", "-t" + QString::number(type), "-o", out.path(), file}, &log), 0) << qPrintable(log);
  QStringList names = out.entryList(QDir::Files, QDir::Name);
  for (const QString& name : names) {
    const QStringList parts = name.section('.', 0, -2).split('_');
    // FILE_TYPE_NAME[_LANG]
    const int at = parts.indexOf(QString::number(type));
    const QByteArray bytes = FileBytes(out.filePath(name));
    std::vector<QByteArray> images;
    const int count = qFromLittleEndian<uint16_t>(bytes.constData() + 4);
    for (int k = 0; k < count; ++k) {
      const char* e = bytes.constData() + 6 + 16 * k;
      images.push_back(bytes.mid(qFromLittleEndian<uint32_t>(e + 12), qFromLittleEndian<uint32_t>(e + 8)));
    }
    groups.push_back({parts.value(at + 1), images});
  }
  return groups;
}

void MatchWrestool(const char* fixture) {
  SCOPED_TRACE(fixture);
  const QString path = Fixture(fixture);
  std::vector<FoundImage> found;
  ASSERT_TRUE(ReadResourceIcons(FileBytes(path), found));
  for (const bool cursor : {false, true}) {
    auto theirs = WrestoolGroups(path, cursor ? 12 : 14);
    // Ours, cut into groups: consecutive images of one group name form one group
    // when their count matches the next group of that name in wrestool's list.
    std::multiset<std::pair<QString, QByteArray>> want;
    std::multiset<std::string> wantDigest, gotDigest;
    const auto digest = [](const QString& name, const QByteArray& image) {
      return (name + " " + QCryptographicHash::hash(image, QCryptographicHash::Md5).toHex()).toStdString();
    };
    for (auto& [name, images] : theirs)
      for (const QByteArray& image : images) {
        want.insert({name, image});
        wantDigest.insert(digest(name, image));
      }
    for (const FoundImage& f : found) {
      if (f.cursor != cursor || f.group == "0") continue;
      // An NE resource is padded to its alignment; the group names the image's own length.
      QByteArray image = f.image;
      for (const auto& w : want)
        if (w.first == f.group && w.second.startsWith(image)) {
          image = w.second;
          break;
        }
      gotDigest.insert(digest(f.group, image));
    }
    EXPECT_EQ(gotDigest, wantDigest) << (cursor ? "cursors" : "icons");
  }
}

TEST(ResourceIconsTest, FindsTheGroupsWrestoolFinds) {
  REQUIRE_OUTSIDE(Outside::Wrestool);
  MatchWrestool("icons64.dll");
  MatchWrestool("icons32.dll");
  MatchWrestool("icons16.exe");
}

TEST(ResourceIconsTest, ListsGroupsInOrderThenLooseImages) {
  std::vector<FoundImage> found;
  ASSERT_TRUE(ReadResourceIcons(FileBytes(Fixture("icons64.dll")), found));
  // Groups as the resource directory orders them (names before numbers, each
  // language version its own group), then the icon no group names.
  std::vector<QString> order;
  for (const FoundImage& f : found)
    if (order.empty() || order.back() != f.group) order.push_back(f.group);
  EXPECT_EQ(order, (std::vector<QString>{"5", "APPICON", "1", "7", "9", "0"}));
  EXPECT_EQ(found.size(), 2u + 2 + 7 + 1 + 2 + 7 + 1);
  // The cursor group comes first (type 12 before 14) with its hot spots.
  EXPECT_TRUE(found[0].cursor);
  EXPECT_EQ(found[0].hotX, 3);
  EXPECT_EQ(found[1].hotX, 40);
  // Group 1: the depths in directory order, the PNG frame and the non-square one.
  const std::vector<std::tuple<int, int, int, bool>> want = {{16, 16, 1, false}, {32, 32, 4, false},
                                                             {32, 32, 8, false}, {48, 48, 24, false},
                                                             {48, 48, 32, false}, {24, 40, 8, false},
                                                             {256, 256, 32, true}};
  for (size_t k = 0; k < want.size(); ++k) {
    const FoundImage& f = found[4 + k];
    EXPECT_EQ(std::make_tuple(f.width, f.height, f.bitCount, f.png), want[k]) << k;
  }
  EXPECT_EQ(found[11].width, 256);  // the 256 x 256 bitmap of group 7
  EXPECT_FALSE(found[11].png);
  EXPECT_EQ(found.back().width, 24);
  // The position of every image is where its bytes lie.
  const QByteArray file = FileBytes(Fixture("icons64.dll"));
  for (const FoundImage& f : found) EXPECT_EQ(file.mid(f.position - 1, f.image.size()), f.image);
}

TEST(ResourceIconsTest, RefusesDamagedFilesWithoutReadingOutside) {
  const QByteArray dll = FileBytes(Fixture("icons32.dll"));
  std::vector<FoundImage> found;
  // Every truncation: never a read past the end (the fuzz target runs this
  // under the sanitizers), and never an image that runs past it.
  for (qsizetype n : {qsizetype(0), qsizetype(2), qsizetype(64), qsizetype(0x80), qsizetype(0x200),
                      qsizetype(dll.size() / 2), dll.size() - 1}) {
    const QByteArray cut = dll.left(n);
    if (ReadResourceIcons(cut, found))
      for (const FoundImage& f : found) EXPECT_LE(f.position - 1 + f.image.size(), cut.size());
  }
  // A resource directory that points at itself does not loop.
  QByteArray loop = dll;
  const qsizetype root = loop.indexOf(QByteArray("\x01\0\0\0\x18\0\0\x80", 8));  // type 1 -> subdirectory
  if (root > 0) {
    qToLittleEndian<uint32_t>(0x80000000u, loop.data() + root + 4);  // back to the root
    ReadResourceIcons(loop, found);
  }
  EXPECT_FALSE(ReadResourceIcons(QByteArray("MZ") + QByteArray(200, '\0'), found));
}

// ---- directories that name the same images over and over --------------------------------

// What a search of `path` lists, found in a child process: "count N bytes
// B first W,W,W" and how far the child's peak resident memory rose (kB).
std::string SearchInChild(const QString& path) {
  return RunInChild([&] {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const QByteArray data = FileBytes(path);
    const std::vector<FoundImage> found = FindIconsInFile(path, data, kIco, kScan);
    getrusage(RUSAGE_SELF, &after);
    qint64 bytes = 0;
    for (const FoundImage& f : found) bytes += f.image.size();
    std::string first;
    for (size_t k = 0; k < std::min<size_t>(found.size(), 4); ++k) first += std::to_string(found[k].width) + ",";
    return "count " + std::to_string(found.size()) + " bytes " + std::to_string(bytes) + " first " + first +
           " growth " + std::to_string(after.ru_maxrss - before.ru_maxrss);
  });
}

// A library whose groups name its three images 1.5 million times in 36 KB
// (fanout.icl, made by scripts/make-resource-fixtures.py), and an icon file
// whose directory names one 256 x 256 bitmap a thousand times: each lists
// its first images up to the search's limits, in the order named, with a
// few MB (the peak measured in a child process).
TEST(FoundListTest, DirectoriesNamingTheSameImagesOverAndOverListTheFirstOnes) {
  const QByteArray big = Dib(256, 256, 32, 9);
  std::vector<Entry> thousand(1000, Entry{0, 0, 32, QByteArray(), 6 + 16 * 1001, big.size()});
  thousand.push_back({0, 0, 32, big});  // the image itself, after the directory
  const QString ico = Home() + "/thousand.ico";
  WriteFileBytes(ico, IconFile(thousand));
  const qint64 listed = FoundBytesLimit(QFileInfo(ico).size()) / big.size();
  ASSERT_LT(listed, 1000);
  struct Case {
    QString path;
    qint64 count, bytes;
    const char* first;
  };
  const qint64 fanoutBytes = 296 + 744 + 1384;  // the three images once
  const std::vector<Case> cases = {
      {Fixture("fanout.icl"), kMaxFoundIcons, kMaxFoundIcons / 3 * fanoutBytes + 296, "16,32,16,16,"},
      {ico, listed, listed * big.size(), "256,256,256,256,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QString out = QString::fromStdString(SearchInChild(c.path));
    const QStringList words = out.split(' ');
    ASSERT_EQ(words.size(), 8) << qPrintable(out);
    EXPECT_EQ(words[1].toLongLong(), c.count);
    EXPECT_EQ(words[3].toLongLong(), c.bytes);
    EXPECT_EQ(words[5], c.first);
    EXPECT_LT(words[7].toLong(), 16 * 1024) << "kB";
  }
  // Each listing of the library is the image its group names.
  const QByteArray file = FileBytes(Fixture("fanout.icl"));
  const std::vector<FoundImage> found = FindIconsInFile(Fixture("fanout.icl"), file, kIco, kScan);
  ASSERT_EQ(found.size(), size_t(kMaxFoundIcons));
  for (size_t k : {size_t(0), size_t(1), size_t(2), size_t(3), found.size() - 1}) {
    EXPECT_EQ(found[k].group, QString::number(k / 1500 + 1)) << k;  // 1,500 names a group
    EXPECT_EQ(found[k].position, found[k % 3].position) << k;
    EXPECT_EQ(file.mid(found[k].position - 1, found[k].image.size()), found[k].image) << k;
  }
}

// Runs a program with its output in `log`: its exit code, and its peak
// resident memory (kB) in `peakKb`.
int RunMeasured(const QString& program, const QStringList& args, const QString& log, long& peakKb) {
  std::vector<QByteArray> words{QFile::encodeName(program)};
  for (const QString& a : args) words.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const QByteArray logName = QFile::encodeName(log);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(logName.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0 || dup2(fd, 1) < 0) _exit(127);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  peakKb = usage.ru_maxrss;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// tools/iconextract searches the same way: the library's first icons, each
// written, within 200 MB.
TEST(FoundListTest, IconExtractWritesTheFirstIconsOfTheLibrary) {
  const QString out = Home() + "/out";
  long peakKb = -1;
  ASSERT_EQ(RunMeasured(QStringLiteral(GLYPHORA_BIN_DIR "/iconextract"), {Fixture("fanout.icl"), out},
                        Home() + "/log", peakKb),
            0);
  EXPECT_LT(peakKb, 200 * 1024);
  const QList<QByteArray> lines = FileBytes(Home() + "/log").split('\n');
  ASSERT_EQ(lines.size(), kMaxFoundIcons + 1);  // the last one empty
  EXPECT_EQ(lines[0], "1.ico icon 1 16 x 16 4");
  EXPECT_EQ(lines[kMaxFoundIcons - 1], "32767.ico icon 22 16 x 16 4");  // 1,500 names a group
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), kMaxFoundIcons);
}

// ---- the listing for the import dialog ------------------------------------------------

TEST(LoadIconsOfFileTest, WritesTheFoundIconsTheirPlacesAndFlags) {
  StartFileRun();
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  const QString copy = Home() + "/multi.ico";
  QFile::copy(Fixture("multi.ico"), copy);
  ImportPath = copy;
  LoadIconsOfFile(0);
  ASSERT_EQ(ImportFoundCount, 7);
  EXPECT_TRUE(prompter.shown.empty());
  const QString folder = AppFolder() + "/IconTempPriv";
  EXPECT_EQ(ImportIs256, (std::vector<int16_t>{0, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(ImportIsBig, (std::vector<int16_t>{0, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(ImportIs32Bit, (std::vector<int16_t>{0, 0, 0, 0, -1, 0, 0}));
  ASSERT_EQ(ImportList().size(), 7u);
  EXPECT_EQ(ImportList()[5].sizeText, "24 x 40");
  EXPECT_EQ(ImportList()[0].depthWord, "Mono");
  EXPECT_EQ(ImportList()[6].sizeText, "256 x 256");
  EXPECT_EQ(ImportTotalText(), "Total: 7");
  // ExtAddLong.dat: where each image lies, so that it can be saved back.
  const QByteArray places = FileBytes(folder + "/ExtAddLong.dat");
  ASSERT_EQ(places.size(), 7 * 8);
  const QByteArray source = FileBytes(copy);
  for (int k = 0; k < 7; ++k) {
    const QByteArray ico = FileBytes(folder + "/" + QString::number(k + 1) + ".ico");
    const qint64 pos = qFromLittleEndian<uint32_t>(places.constData() + 8 * k);
    const qint64 len = qFromLittleEndian<uint32_t>(places.constData() + 8 * k + 4);
    EXPECT_EQ(source.mid(pos - 1, len), ico.mid(22)) << k;
  }

  // A file without icons: the message, and the last listing stays as it was.
  QFile junk(Home() + "/junk.ico");
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  junk.write(QByteArray("\0\0\1\0\x05\0", 6) + QByteArray(400, '\xff'));
  junk.close();
  ImportPath = junk.fileName();
  LoadIconsOfFile(0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, "No icon found in this file.");
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  EXPECT_TRUE(ImportPath.isEmpty());
  EXPECT_EQ(ImportFoundCount, 7);
  EXPECT_TRUE(QFile::exists(folder + "/7.ico"));
}

// ---- tools/iconextract ----------------------------------------------------------------

// Each one-image icon file of `ours` against the image at the same place of
// `icon` (in the order of the file, not Pillow's order of sizes), both read
// by Pillow: "checked N bad M", with the files that differ before it.
QString AgainstPillowsFrames(const QString& icon, const QStringList& ours) {
  const char* script = R"(
import sys
from PIL import Image
icon = Image.open(sys.argv[1])
entry = icon.ico.entry
order = sorted(range(len(entry)), key=lambda i: entry[i]["offset"])
bad = 0
for k, path in enumerate(sys.argv[2:]):
    ours = Image.open(path).convert("RGBA")
    theirs = icon.ico.frame(order[k]).convert("RGBA")
    if ours.size != theirs.size or list(ours.getdata()) != list(theirs.getdata()):
        print("differs", path); bad += 1
print("checked", len(sys.argv) - 2, "bad", bad)
)";
  QString log;
  RunProgram(Python3(), QStringList{"-c", script, icon} + ours, &log);
  return log.trimmed();
}

TEST(IconExtractToolTest, MatchesWrestoolThroughPillow) {
  REQUIRE_OUTSIDE(Outside::Wrestool, Outside::Pillow);
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR "/iconextract");
  const QString out = Home() + "/out";
  QString log;
  ASSERT_EQ(RunProgram(tool, {Fixture("icons64.dll"), out}, &log), 0) << qPrintable(log);
  const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 22);
  EXPECT_EQ(lines[0], "1.cur cursor 5 32 x 32 1");
  EXPECT_EQ(lines[2], "3.ico icon APPICON 32 x 32 4");
  EXPECT_EQ(lines[10], "11.ico icon 1 256 x 256 32");
  EXPECT_EQ(lines[21], "22.ico icon 0 24 x 24 8");
  // Each icon of group 1 against the entry at the same place of wrestool's
  // group file, both read by Pillow (which sorts a file's entries by size).
  const QString wres = Home() + "/wres";
  QDir().mkpath(wres);
  ASSERT_EQ(RunProgram("wrestool", {"-x", "-t14", "-n1", "-L1033", "-o", wres + "/g1.ico", Fixture("icons64.dll")}), 0);
  QStringList ours;
  for (int n = 5; n <= 11; ++n) ours << out + "/" + QString::number(n) + ".ico";
  EXPECT_EQ(AgainstPillowsFrames(wres + "/g1.ico", ours), "checked 7 bad 0");

  // Refused files: exit 2 with one line.
  for (const QString& bad : {Home() + "/missing.dll", Fixture("icons.rc")}) {
    EXPECT_EQ(RunProgram(tool, {bad, out + "2"}, &log), 2) << qPrintable(bad);
    EXPECT_EQ(log.trimmed().count('\n'), 0) << qPrintable(log);
  }
}

// Icons as favicon generators write them, their 32-bit images listed
// without the AND mask that follows each in the file: the split of the icon
// file, the resources of a program file and the byte scan of a file of
// another name take every image whole, each as Pillow reads it in the icon
// file.
TEST(IconExtractToolTest, ImagesListedShortOfTheirMaskComeWholeAsPillowReadsThem) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR "/iconextract");
  ASSERT_TRUE(QFile::copy(Fixture("favicon.ico"), Home() + "/favicon.bin"));
  struct Case {
    QString file;
    QStringList lines;
  };
  const QStringList bmps = {"1.ico icon %1 16 x 16 32", "2.ico icon %1 32 x 32 32", "3.ico icon %1 48 x 48 32"};
  const std::vector<Case> cases = {
      {Fixture("favicon.ico"), bmps + QStringList{"4.ico icon %1 64 x 64 32"}},
      {Fixture("favicon16.exe"), bmps + QStringList{"4.ico icon %1 64 x 64 32"}},
      {Home() + "/favicon.bin", bmps},  // the scan finds no PNG
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    const QString out = Home() + "/out-" + QFileInfo(c.file).fileName();
    QString log;
    ASSERT_EQ(RunProgram(tool, {c.file, out}, &log), 0) << qPrintable(log);
    const QString group = c.file.endsWith(".exe") ? "1" : "0";
    QStringList want;
    for (const QString& line : c.lines) want << line.arg(group);
    EXPECT_EQ(log.split('\n', Qt::SkipEmptyParts), want);
    QStringList ours;
    for (int n = 1; n <= c.lines.size(); ++n) ours << out + "/" + QString::number(n) + ".ico";
    EXPECT_EQ(AgainstPillowsFrames(Fixture("favicon.ico"), ours), QString("checked %1 bad 0").arg(c.lines.size()));
  }
}

}  // namespace
}  // namespace gly
