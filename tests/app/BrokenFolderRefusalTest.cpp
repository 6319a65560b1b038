// Commands whose working files go into a program folder that stays full or
// read-only for good, under the real main window (see BrokenFolderKit.h):
// the import, which writes the icons it finds into IconTempPriv, and the
// hot-spot window, which writes its test cursor.  Each says once what was
// not done and why, naming the folder; the user's file is not blamed.
#include "BrokenFolderKit.h"

#include "animation/forms/FormHotspot.h"
#include "import/ImportState.h"

namespace gly {
namespace test {

namespace {

std::string Said(const QStringList& boxes) { return boxes.join("\n---\n").toStdString(); }

}  // namespace

class BrokenFolderRefusal : public BrokenProgramFolder {
 protected:
  void TearDown() override {
    DialogImpRunner() = nullptr;
    FormHotspotRunner() = nullptr;
    BrokenProgramFolder::TearDown();
  }
  // a.ico with its image twice: File > Open hands such a file to the import.
  QString TwoImageIcon() const {
    const QByteArray one = WholeFile(a_);
    const QByteArray image = one.mid(22);
    QByteArray two = one.left(4);
    two.append(char(2)).append(char(0));
    for (int k = 0; k < 2; ++k) {
      QByteArray entry = one.mid(6, 16);
      PutLE32(entry, 12, 6 + 2 * 16 + k * image.size());
      two += entry;
    }
    two += image + image;
    const QString path = user_.filePath("two.ico");
    WriteFileBytes(path, two);
    return path;
  }

  void ImportSaysTheFolder(Broken how);
  void HotSpotSaysTheFolder(Broken how);
};

// File > Import from Files, a.ico selected and opened in the Open dialog;
// and File > Open of an icon file of two images, which goes to the import.
// The icons found cannot be written into IconTempPriv: one message says
// so, naming the folder and why; the import window does not open with
// nothing in its list, and the slot is left as it was.
TEST_F(BrokenFolderRefusal, AnImportOnAReadOnlyFolderSaysTheFolderNotTheFile) {
  if (RanInChild()) return;
  ImportSaysTheFolder(Broken::ReadOnly);
}

TEST_F(BrokenFolderRefusal, AnImportOnAFullFolderSaysTheFolderNotTheFile) {
  if (RanInChild()) return;
  ImportSaysTheFolder(Broken::Full);
}

void BrokenFolderRefusal::ImportSaysTheFolder(Broken how) {
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  const QString two = TwoImageIcon();
  Break(how);
  const QString refusal = "The icons found in this file were not listed: their files cannot be written in " + folder_ +
                          "/IconTempPriv: " + Reason(how) + ".";
  bool windowShown = false;
  DialogImpRunner() = [&] { windowShown = true; };
  struct Road {
    const char* name;
    std::function<void()> run;
  };
  const Road roads[] = {{"File > Import from Files",
                         [&] {
                           dialogs_.previewScripts.push_back({{a_}, a_, {}});
                           File(7);
                         }},
                        {"File > Open of two.ico", [&] { Open(two); }}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    boxes.shown.clear();
    road.run();
    EXPECT_EQ(Said(boxes.shown), refusal.toStdString());
    EXPECT_FALSE(windowShown) << "the import window opened with no icon listed";
    EXPECT_TRUE(ImportPath.isEmpty());
    EXPECT_EQ(W().File().FileName, "Untitled");
    EXPECT_FALSE(W().File().Changed);
  }
}

// Tools > Test or Set Hot Spot for Cursors over a.ico: the window opens
// and says once that the test cursor cannot be written, naming the program
// folder and why; Apply still sets the hot spot and says it once more.
// Nothing else is said but that the Undo levels cannot be kept.
TEST_F(BrokenFolderRefusal, TheHotSpotWindowOnAReadOnlyFolderSaysTheTestCursorCannotBeWritten) {
  if (RanInChild()) return;
  HotSpotSaysTheFolder(Broken::ReadOnly);
}

TEST_F(BrokenFolderRefusal, TheHotSpotWindowOnAFullFolderSaysTheTestCursorCannotBeWritten) {
  if (RanInChild()) return;
  HotSpotSaysTheFolder(Broken::Full);
}

void BrokenFolderRefusal::HotSpotSaysTheFolder(Broken how) {
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  Open(a_);
  Break(how);
  const QString refusal =
      "The hot spot could not be tried: the test cursor cannot be written in " + folder_ + ": " + Reason(how) + ".";
  const auto besideLevels = [&] {
    QStringList said;
    for (const QString& s : boxes.shown)
      if (!s.startsWith(kCannotKeep)) said << s;
    boxes.shown.clear();
    return said;
  };
  boxes.shown.clear();
  bool opened = false;
  QStringList atOpening, atApply;
  FormHotspotRunner() = [&](FormHotspot& h) {
    opened = true;
    atOpening = besideLevels();
    EXPECT_TRUE(h.TestCursorName.isEmpty());
    h.TextSize[0]->setText("5");
    h.TextSize[1]->setText("7");
    h.CommandHS->click();
    atApply = besideLevels();
    EXPECT_EQ(h.Label4->text(), "Current Hot Spot: (5 , 7)");
    h.CommandOK[0]->click();
  };
  editor_->Action(QStringLiteral("Menu_ToolsSelection"), 19)->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(opened);
  EXPECT_EQ(Said(atOpening), refusal.toStdString());
  EXPECT_EQ(Said(atApply), refusal.toStdString());
  EXPECT_EQ(Said(besideLevels()), "") << "after the window closed";
  EXPECT_EQ(W().Icon().HotSpotX, 5);
  EXPECT_EQ(W().Icon().HotSpotY, 7);
}

}  // namespace test
}  // namespace gly
