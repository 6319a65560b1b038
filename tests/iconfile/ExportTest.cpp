// Export through Save as: every picture type written from a 32 x 32 32-bit
// icon and a 16 x 16 4-bit icon, read back by outside readers.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "FileTestKit.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/PictureControl.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using namespace gly::test;

struct ExportCase {
  const char* ext;       // the file's extension
  int filter;            // the Save dialog's filter entry
  const char* reader;    // outside reader of readimage.py ("" : see the test)
};

const ExportCase kCases[] = {
    {"bmp", 8, "pillow"},  {"png", 6, "pillow"}, {"gif", 4, "pillow"},  {"jpg", 5, "pillow"},
    {"tif", 9, "pillow"},  {"tga", 10, "pillow"}, {"wbmp", 7, "magick"}, {"wmf", 11, "magick"},
    {"emf", 12, "pillow"},
};

// Mean absolute error per channel of a JPEG file against the original, and of
// Pillow's own JPEG of the original at the same quality.
const char* const kJpegLoss = R"(import io, sys
from PIL import Image
orig = Image.open(sys.argv[1]).convert('RGB')
ours = Image.open(sys.argv[2]).convert('RGB')
buf = io.BytesIO()
orig.save(buf, 'JPEG', quality=int(sys.argv[3]))
ref = Image.open(io.BytesIO(buf.getvalue())).convert('RGB')
def err(im):
    a, b = orig.tobytes(), im.tobytes()
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)
print('%.3f %.3f' % (err(ours), err(ref)))
)";

// The bitmap record of an EMF file as a BMP file, so that an outside reader
// can show what the record holds.
QByteArray BmpFromEmf(const QByteArray& emf) {
  const auto* p = reinterpret_cast<const uint8_t*>(emf.constData());
  qsizetype at = 0;
  // Walks the EMF records. Each one opens with two little-endian 32-bit words, its type and its
  // byte size, so at least 8 bytes must remain to read them.
  while (at + 8 <= emf.size()) {
    const uint32_t type = GetLE32(p + at), size = GetLE32(p + at + 4);
    // A size below 8 would move the walk back or leave it stuck at the same record, and a size
    // past the end would read outside the file, so either case ends the search with an empty
    // result.
    if (size < 8 || at + size > static_cast<uint32_t>(emf.size())) break;
    // A record of 80 bytes or more holds the four offset and count words read at bytes 48 to 63.
    // The offsets count from the start of the record.
    if (type == 81 && size >= 80) {  // EMR_STRETCHDIBITS
      const uint32_t offBmi = GetLE32(p + at + 48), cbBmi = GetLE32(p + at + 52);
      const uint32_t offBits = GetLE32(p + at + 56), cbBits = GetLE32(p + at + 60);
      // The bitmap header and the pixel bits must both lie inside the record; otherwise no BMP is
      // built.
      if (offBmi + cbBmi > size || offBits + cbBits > size) break;
      // A 14-byte BMP file header goes in front: "BM", the total file size at byte 2, and the
      // offset of the bits at byte 10, with the reserved words left zero. For example, a 40-byte
      // header with 4096 bytes of bits gives a size of 4150 and an offset of 54.
      QByteArray bmp(14, '\0');
      bmp[0] = 'B';
      bmp[1] = 'M';
      PutLE32(bmp, 2, 14 + cbBmi + cbBits);
      PutLE32(bmp, 10, 14 + cbBmi);
      return bmp + emf.mid(at + offBmi, cbBmi) + emf.mid(at + offBits, cbBits);
    }
    at += size;
  }
  // With no such record the result is empty. The BMP written from it is then empty, and the
  // outside read fails the test.
  return QByteArray();
}

// Parameter 0 exports a 32 x 32 icon at 32 bits; parameter 1 exports a 16 x 16 icon at 4 bits.
class ExportTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { StartFileRun(); }

  // Saves the current slot through Save as under the given name and filter.
  QString SaveAs(const QString& name, int filter) {
    // The scripted dialogs hold for this call only. The queued result answers the Save dialog with
    // the full path and the filter entry, and that entry picks the writer.
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    const QString path = Home() + "/out/" + name;
    QDir().mkpath(Home() + "/out");
    dialogs.files.push_back(FileDialogResult{path, filter});
    int16_t mode = 3;
    SaveIconAsType(mode);
    return path;
  }
};

TEST_P(ExportTest, EveryTypeOpensElsewhereWithTheIconsPixels) {
  // The test is skipped unless every outside tool it may call is present.
  REQUIRE_OUTSIDE(Outside::File, Outside::Pillow, Outside::Magick, Outside::MagickWmf);
  const int size = GetParam() == 0 ? 32 : 16;
  const int bits = GetParam() == 0 ? 32 : 4;
  for (const ExportCase& c : kCases) {
    SCOPED_TRACE(std::string(c.ext) + " from " + std::to_string(size) + "x" + std::to_string(bits));
    // Each type starts from a fresh run and a freshly made icon, so one export cannot change what
    // the next one writes or sees.
    StartFileRun();
    MakeTestIcon(size, bits);
    // The slot is marked changed here so the check below can show that an export leaves the mark
    // alone.
    W().File().Changed = kTrue;
    // The export preview is taken before saving. The flat types are compared against it pixel by
    // pixel.
    const Picture preview = ExportPreviewPicture();
    const QString path = SaveAs(QStringLiteral("pic.") + c.ext, c.filter);
    ASSERT_TRUE(QFileInfo::exists(path));
    // No temp.bmp may be left in the program folder after an export.
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/temp.bmp"));
    EXPECT_EQ(W().File().FileName, "Untitled") << "an export is not the slot's file";
    EXPECT_TRUE(W().File().Changed) << "an export leaves the slot changed";

    QString readPath = path;
    // An EMF is first identified by the file command. The BMP built from its bitmap record is then
    // read in its place.
    if (QLatin1String(c.ext) == QLatin1String("emf")) {
      QString out;
      ASSERT_EQ(RunProgram(QStringLiteral("file"), {QStringLiteral("-b"), path}, &out), 0);
      EXPECT_TRUE(out.contains(QLatin1String("Enhanced Metafile"))) << out.toStdString();
      readPath = Home() + "/out/emf-record.bmp";
      QFile f(readPath);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(BmpFromEmf(FileBytes(path)));
    }
    QString log;
    const OutsideImage img = ReadOutside(QLatin1String(c.reader), readPath, &log);
    ASSERT_TRUE(img.ok) << log.toStdString();
    ASSERT_EQ(img.width, size);
    ASSERT_EQ(img.height, size);

    Workspace& w = W();

    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // A pixel counts as transparent where the icon's mask is white.
        const bool transparent = IsWhite(w.Pic_Mask.Point(x, y));
        const Rgb shown = preview.Point(x, y);
        const Rgb colour = w.Pic_Image.Point(x, y);
        const std::string& got = img.px[y][x];
        const std::string ext = c.ext;
        if (ext == "png") {
          // At 32 bits the PNG alpha is 255 minus the red of Pic_TempXP: red 0 gives alpha 255 and
          // red 255 gives 0. At 4 bits the mask gives alpha 0 or 255.
          const int a = bits == 32 ? 255 - RedOf(w.Pic_TempXP.Point(x, y)) : (transparent ? 0 : 255);
          // For a fully transparent pixel only the alpha is checked, since its colour is free.
          if (a == 0) EXPECT_EQ(img.A(x, y), 0) << x << "," << y;
          else EXPECT_EQ(got, Rgba(colour, a)) << x << "," << y;
        } else if (ext == "gif") {
          // GIF keeps a single transparent index. Masked pixels must read with alpha 0, and all
          // others with the exact colour at full alpha.
          if (transparent) EXPECT_EQ(img.A(x, y), 0) << x << "," << y;
          else EXPECT_EQ(got, Rgba(colour, 255)) << x << "," << y;
        } else if (ext == "jpg") {
          // Compared as a whole below.
        } else if (ext == "wbmp") {
          // WBMP holds one bit per pixel, taken from Qt's grey of the preview with a threshold of
          // 128. For example, RGB(100, 150, 200) gives (1100 + 2400 + 1000) / 32 = 140, which is
          // white.
          const bool white = qGray(ToQRgb(shown)) >= 128;
          EXPECT_EQ(got, white ? "ffffffff" : "000000ff") << x << "," << y;
        } else {
          // The remaining types (bmp, tif, tga, wmf and the EMF's bitmap) must reproduce the
          // preview exactly and opaque.
          EXPECT_EQ(got, Rgba(shown, 255)) << x << "," << y;
        }
      }
    if (QLatin1String(c.ext) == QLatin1String("jpg")) {
      // Within the format's loss: no further from the icon than libjpeg's
      // own encoding of the icon at the same quality (through Pillow).
      const QString original = Home() + "/out/original.bmp";
      // The preview is written as a 24-bit BMP, so the Python script has the original to measure
      // both JPEGs against.
      ASSERT_TRUE(WriteBmp24(original, preview));
      QString out;
      ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/python3"),
                           {QStringLiteral("-c"), QString::fromLatin1(kJpegLoss), original, path,
                            QString::number(JpgQuality)},
                           &out),
                0)
          << out.toStdString();
      const QStringList e = out.trimmed().split(' ');
      ASSERT_EQ(e.size(), 2) << out.toStdString();
      // Our error may reach 1.25 times libjpeg's error plus 1. For example, a reference error of
      // 2.0 allows up to 3.5.
      EXPECT_LE(e[0].toDouble(), 1.25 * e[1].toDouble() + 1.0) << "ours and libjpeg's mean error: " << out.toStdString();
    }
  }
}

// These names label the two parameter values in the test output.
INSTANTIATE_TEST_SUITE_P(Icons, ExportTest, testing::Values(0, 1), [](const auto& info) {
  return info.param == 0 ? std::string("Size32Bits32") : std::string("Size16Bits4");
});

TEST(ExportOutside, GifKeepsOneTransparentIndex) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  StartFileRun();
  MakeTestIcon(16, 4);
  const QString path = Home() + "/t.gif";
  int16_t mode = 3;
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  dialogs.files.push_back(FileDialogResult{path, 4});
  SaveIconAsType(mode);
  QString out;
  // Pillow prints the format, the mode, the transparency index and that palette entry as six hex
  // digits.
  ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/python3"),
                       {QStringLiteral("-c"),
                        QStringLiteral("import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
                                       "t = im.info['transparency']\npal = im.getpalette()\n"
                                       "print(im.format, im.mode, t, '%02x%02x%02x' % tuple(pal[3*t:3*t+3]))"),
                        path},
                       &out),
            0)
      << out.toStdString();
  const QStringList words = out.trimmed().split(' ');
  // Four words are expected; anything else means the script failed or the file has no transparency
  // entry.
  ASSERT_EQ(words.size(), 4) << out.toStdString();
  EXPECT_EQ(words[0], "GIF");
  EXPECT_EQ(words[1], "P");
  // The transparent entry holds the mark colour, which no opaque pixel uses.
  char mark[8];
  // The mark colour is formatted the same way, six lower-case hex digits, so the two strings
  // compare directly.
  std::snprintf(mark, sizeof mark, "%02x%02x%02x", RedOf(FillMarkColor), GreenOf(FillMarkColor), BlueOf(FillMarkColor));
  EXPECT_EQ(words[3].toStdString(), mark);
  // Only the GIF89a header can carry the transparency extension.
  EXPECT_TRUE(FileBytes(path).startsWith("GIF89a"));
}

TEST(ExportOutside, MetafilesAreRecognisedByFileAndImageMagick) {
  REQUIRE_OUTSIDE(Outside::File, Outside::Pillow, Outside::Magick, Outside::MagickWmf);
  StartFileRun();
  MakeTestIcon(32, 32);
  for (const char* ext : {"wmf", "emf"}) {
    SCOPED_TRACE(ext);
    const QString path = Home() + "/m." + ext;
    ScriptedDialogs dialogs;
    DialogsScope scope(dialogs);
    // Filter entry 11 writes WMF and entry 12 writes EMF, as in kCases.
    dialogs.files.push_back(FileDialogResult{path, QLatin1String(ext) == QLatin1String("wmf") ? 11 : 12});
    int16_t mode = 3;
    SaveIconAsType(mode);
    QString out;
    ASSERT_EQ(RunProgram(QStringLiteral("file"), {QStringLiteral("-b"), path}, &out), 0);
    EXPECT_TRUE(out.contains(QLatin1String(QLatin1String(ext) == QLatin1String("wmf") ? "Windows metafile"
                                                                                      : "Windows Enhanced Metafile")))
        << out.toStdString();
    // Pillow's metafile plugin knows both forms by their headers.
    ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral("-c"),
                          QStringLiteral("import sys\nfrom PIL import Image\nprint(Image.open(sys.argv[1]).format)"), path},
                         &out),
              0)
        << out.toStdString();
    // Pillow reports the format name WMF for both kinds.
    EXPECT_EQ(out.trimmed(), "WMF");
  }
  // ImageMagick reads the WMF (through libwmf); it has no EMF reader outside
  // Windows.
  QString out;
  // identify reads the WMF at a density of 96, and the check expects it to report WMF at 32x32.
  ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/identify"),
                       {QStringLiteral("-density"), QStringLiteral("96"), Home() + "/m.wmf"}, &out),
            0)
      << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("WMF 32x32"))) << out.toStdString();
}

TEST(ExportOutside, JpegOptionsReachTheFile) {
  REQUIRE_OUTSIDE(Outside::File, Outside::Pillow);
  StartFileRun();
  MakeTestIcon(32, 32);
  // The options dialog is stood in for by a runner that sets what OK would.
  SetDialogJpgRunner([] {
    JpgQuality = 90;
    JpgProgressive = kTrue;
    JpgGrayscale = kTrue;
  });
  const QString path = Home() + "/g.jpg";
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  dialogs.files.push_back(FileDialogResult{path, 5});
  int16_t mode = 3;
  SaveIconAsType(mode);
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral("file"), {QStringLiteral("-b"), path}, &out), 0);
  // The file command's description of the JPEG shows the progressive coding and the single colour
  // component.
  EXPECT_TRUE(out.contains(QLatin1String("progressive"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("components 1"))) << out.toStdString();
  const OutsideImage img = ReadOutside(QStringLiteral("pillow"), path);
  ASSERT_TRUE(img.ok);
  // A grey JPEG must read back with equal red, green and blue at every pixel.
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      ASSERT_EQ(img.R(x, y), img.G(x, y));
      ASSERT_EQ(img.G(x, y), img.B(x, y));
    }
}

TEST(ExportOutside, JpegOptionsKeptWhenTheDialogIsClosedOtherwise) {
  // With no runner set, the options keep their run defaults, and this test checks that they reach
  // the file.
  REQUIRE_OUTSIDE(Outside::File, Outside::Magick);
  StartFileRun();
  MakeTestIcon(32, 32);
  // No runner: the dialog closed by its window button changes nothing, so the
  // run's defaults (quality 50, baseline, colour) are used.
  const QString path = Home() + "/d.jpg";
  ScriptedDialogs dialogs;
  DialogsScope scope(dialogs);
  dialogs.files.push_back(FileDialogResult{path, 5});
  int16_t mode = 3;
  SaveIconAsType(mode);
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral("file"), {QStringLiteral("-b"), path}, &out), 0);
  EXPECT_TRUE(out.contains(QLatin1String("baseline"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QLatin1String("components 3"))) << out.toStdString();
  // Closing the dialog this way leaves the quality at the run's default of 50.
  EXPECT_EQ(JpgQuality, 50);
  // ImageMagick estimates the quality from the quantisation tables.
  ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), path}, &out),
            0);
  // identify's %Q estimate of the quality must come out as the 50 that was used.
  EXPECT_EQ(out.trimmed(), "50");
}

}  // namespace
}  // namespace gly
