// Commands whose working files go into a program folder that stays full or
// read-only for good, under the real main window (see BrokenFolderKit.h):
// the import, which writes the icons it finds into IconTempPriv, and the
// hot-spot window, which writes its test cursor.  Each says once what was
// not done and why, naming the folder; the user's file is not blamed.  The
// import says it when the user opens the file, not while a name is typed.
#include "BrokenFolderKit.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>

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

  // The import's refusal of the icons it found.
  QString ImportRefusal(Broken how) const {
    return "The icons found in this file were not listed: their files cannot be written in " + folder_ +
           "/IconTempPriv: " + Reason(how) + ".";
  }

  // The import window did not open with nothing in its list, nothing is
  // left to import, and the slot is as it was.
  static void ExpectNothingImported(bool windowShown) {
    EXPECT_FALSE(windowShown) << "the import window opened with no icon listed";
    EXPECT_TRUE(ImportPath.isEmpty());
    EXPECT_EQ(W().File().FileName, "Untitled");
    EXPECT_FALSE(W().File().Changed);
  }

  void ImportSaysTheFolder(Broken how);
  void TypedNameIsRefusedAtOpen(Broken how);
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
  const QString refusal = ImportRefusal(how);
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
    ExpectNothingImported(windowShown);
  }
}

// File > Import from Files in the window's own Open dialog, a name typed
// into its name box key by key, as a person does: a picture's name shows
// the picture in the pane; the name of an icon file whose icons the folder
// cannot take empties the pane (it has no preview to show) and says
// nothing while the user types; Open says the refusal, once, and no import
// window opens.
TEST_F(BrokenFolderRefusal, ANameTypedInTheImportsOpenDialogOnAReadOnlyFolderIsRefusedOnceAtOpen) {
  if (RanInChild()) return;
  TypedNameIsRefusedAtOpen(Broken::ReadOnly);
}

TEST_F(BrokenFolderRefusal, ANameTypedInTheImportsOpenDialogOnAFullFolderIsRefusedOnceAtOpen) {
  if (RanInChild()) return;
  TypedNameIsRefusedAtOpen(Broken::Full);
}

void BrokenFolderRefusal::TypedNameIsRefusedAtOpen(Broken how) {
  Start();
  RealBoxes boxes;
  PrompterScope real(boxes);
  QtDialogs qt;
  DialogsScope realDialogs(qt);
  const QString pick = user_.filePath("pick");
  ASSERT_TRUE(QDir().mkpath(pick));
  ASSERT_TRUE(QFile::copy(a_, pick + "/a.ico"));
  QImage picture(12, 8, QImage::Format_RGB32);
  picture.fill(qRgb(10, 200, 30));
  ASSERT_TRUE(picture.save(pick + "/p.png"));
  Break(how);
  const QString refusal = ImportRefusal(how);
  bool windowShown = false;
  DialogImpRunner() = [&] { windowShown = true; };
  bool dialogUp = false, pictureShown = false, paneEmptied = false;
  QStringList whileTyping;
  QString paneText;
  const auto work = [&](QFileDialog* d) {
    dialogUp = true;
    auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* pane = d->findChild<QScrollArea*>(QStringLiteral("OpenPreview"));
    auto* list = d->findChild<QListView*>(QStringLiteral("listView"));
    auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(box && pane && list && buttons);
    auto* shown = qobject_cast<QLabel*>(pane->widget());
    ASSERT_TRUE(shown);
    // The dialog goes to the user's folder and reads it in the background.
    d->setDirectory(pick);
    ASSERT_TRUE(TurnUntil([&] { return list->model()->rowCount(list->rootIndex()) == 2; }));
    QTest::keyClicks(box, "p.png");
    pictureShown = TurnUntil([&] { return !shown->pixmap().isNull(); });
    box->selectAll();
    QTest::keyClicks(box, "a.ico");
    paneEmptied = TurnUntil([&] { return shown->pixmap().isNull(); });
    paneText = shown->text();
    whileTyping = boxes.shown;
    boxes.shown.clear();
    buttons->button(QDialogButtonBox::Open)->click();
  };
  // Once the dialog is up; a step that failed leaves it with Cancel.
  QTimer poll;
  poll.setSingleShot(true);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!d) return poll.start(20);
    work(d);
    if (d->isVisible()) d->reject();
  });
  poll.start(0);
  File(7);
  ASSERT_TRUE(dialogUp);
  EXPECT_TRUE(pictureShown) << "the picture's name showed no picture";
  EXPECT_TRUE(paneEmptied) << "the pane kept the picture for the icon file";
  EXPECT_EQ(paneText.toStdString(), "");
  EXPECT_EQ(Said(whileTyping), "") << "said while the name was typed";
  EXPECT_EQ(Said(boxes.shown), refusal.toStdString()) << "at Open";
  ExpectNothingImported(windowShown);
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
