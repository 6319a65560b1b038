// tools/iconpack joins one-image icons of every depth and a 256 x 256 one
// through the program's own writers; Pillow, icotool and wrestool read every
// image back, pixel for pixel equal to the icon it came from.
#include <gtest/gtest.h>

#include <QDir>

#include "FileTestKit.h"
#include "iconfile/IconWriter.h"

namespace gly {
namespace {

using namespace gly::test;

// Compares every image of OUT with its IN through Pillow.  The Multi-Format
// Icon: Pillow's entries matched to the files by their offsets, and
// icotool's extraction; the library: wrestool's list and its extracted
// icon groups, matched by their identifiers.
const char* const kCheck = R"PY(
import io, os, re, subprocess, sys, tempfile
from PIL import Image
out, ins = sys.argv[1], sys.argv[2:]
def offset(e):
    return e["offset"] if isinstance(e, dict) else e.offset
def rgba(im):
    im = im.convert("RGBA")
    return im.size, im.tobytes()
want = [rgba(Image.open(p)) for p in ins]
bad = []
with tempfile.TemporaryDirectory() as d:
    if out.endswith(".ico"):
        ico = Image.open(out).ico
        offsets = sorted(offset(e) for e in ico.entry)
        if len(ico.entry) != len(ins): bad.append("pillow count %d" % len(ico.entry))
        for i, e in enumerate(ico.entry):
            j = offsets.index(offset(e))
            if rgba(ico.frame(i)) != want[j]: bad.append("pillow image %d" % j)
        listed = subprocess.run(["icotool", "-l", out], capture_output=True, text=True, check=True).stdout
        if len(listed.splitlines()) != len(ins): bad.append("icotool -l: " + listed)
        subprocess.run(["icotool", "-x", "-o", d, out], check=True, capture_output=True)
        for name in os.listdir(d):
            j = int(re.search(r"_(\d+)_", name).group(1)) - 1
            if rgba(Image.open(os.path.join(d, name))) != want[j]: bad.append("icotool image %d" % j)
        if len(os.listdir(d)) != len(ins): bad.append("icotool extracted %d" % len(os.listdir(d)))
    else:
        listed = subprocess.run(["wrestool", "-l", out], capture_output=True, text=True, check=True).stdout
        groups = [l for l in listed.splitlines() if "--type=14" in l]
        images = [l for l in listed.splitlines() if "--type=3" in l]
        if len(groups) != len(ins) or len(images) != len(ins): bad.append("wrestool -l: " + listed)
        subprocess.run(["wrestool", "-x", "-t14", "-o", d, out], check=True, capture_output=True)
        files = os.listdir(d)
        if len(files) != len(ins): bad.append("wrestool extracted %s" % files)
        for name in files:
            j = int(re.search(r"_(\d+)\.ico$", name).group(1)) - 1
            if rgba(Image.open(os.path.join(d, name))) != want[j]: bad.append("wrestool image %d (%s)" % (j, name))
print("\n".join(bad) or "ok")
)PY";

TEST(IconPackOutside, EveryImageReadsBackEqualToItsIcon) {
  REQUIRE_OUTSIDE(Outside::Pillow, Outside::Icotool, Outside::Wrestool);
  StartFileRun();
  const QString dir = Home() + "/in/";
  QDir().mkpath(dir);
  QStringList ins;
  const std::pair<int, int> icons[] = {{16, 1}, {32, 4}, {24, 8}, {48, 24}, {32, 32}, {256, 32}};
  for (const auto& [size, bits] : icons) {
    MakeTestIcon(size, bits);
    ins << dir + QStringLiteral("i%1x%2.ico").arg(size).arg(bits);
    ASSERT_TRUE(SaveIconFile(ins.back()));
  }
  for (const char* out : {"multi.ico", "library.icl"}) {
    SCOPED_TRACE(out);
    const QString path = Home() + "/" + out;
    QString said;
    ASSERT_EQ(RunProgram(QStringLiteral(GLYPHORA_BIN_DIR "/iconpack"), QStringList{path} + ins, &said), 0)
        << said.toStdString();
    ASSERT_EQ(RunProgram(QStringLiteral("/usr/bin/python3"), QStringList{"-c", kCheck, path} + ins, &said), 0)
        << said.toStdString();
    EXPECT_EQ(said.trimmed(), QStringLiteral("ok"));
  }
}

TEST(IconPackOutside, RefusalsExitTwoWithOneLine) {
  StartFileRun();
  const QString bad = Home() + "/bad.ico";
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("not an icon");
  f.close();
  MakeTestIcon(16, 24);
  const QString good = Home() + "/good.ico";
  ASSERT_TRUE(SaveIconFile(good));
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR "/iconpack");
  struct Case {
    QStringList args;
    const char* says;
  };
  const Case cases[] = {
      {{Home() + "/x.ico"}, "usage"},
      {{Home() + "/x.png", good}, ".ico or .icl"},
      {{Home() + "/x.ico", bad}, "bad.ico"},
      // One icon is not a Multi-Format Icon: the program's own message.
      {{Home() + "/x.ico", good}, "A Mutlti-Format icon needs two standard icons at least."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    QString said;
    EXPECT_EQ(RunProgram(tool, c.args, &said), 2);
    EXPECT_TRUE(said.contains(QLatin1String(c.says))) << said.toStdString();
    EXPECT_FALSE(QFile::exists(Home() + "/x.ico"));
  }
}

}  // namespace
}  // namespace gly
