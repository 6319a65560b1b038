// Undo and Redo take back a cursor's hot spot as they take back its
// picture, through the real main window and its hot-spot window, on every
// road that brings a cursor into a slot (File > Open, the file list, the
// command line, a later start's hand-over, the import window, File > New
// over a cursor): the hot spot applied, Undo, Save, Redo, Save, each saved
// cursor read by icotool and the hot spot read back in the hot-spot window;
// then the hot spot moved by a flip and a size change, and each undone.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <functional>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/forms/FormHotspot.h"
#include "app/SingleInstance.h"
#include "colour/NewIcon.h"
#include "colour/forms/FormNewIcon.h"
#include "commands/RecentFiles.h"
#include "document/Workspace.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/forms/MainWindow.h"

namespace gly {
namespace {

using namespace gly::test;

class HotSpotUndo : public MainWindowRuns {
 protected:
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::Icotool);
    // A 32 x 32 true-colour cursor whose hot spot is (12, 20).
    QByteArray cursor = WholeFile(WriteOneColourIcon("arrow.ico", RGB(200, 40, 40)));
    ASSERT_GE(cursor.size(), 22);
    cursor[2] = 2;
    cursor[10] = 12;
    cursor[12] = 20;
    cur_ = Home() + "/arrow.cur";
    WriteFileBytes(cur_, cursor);
    ASSERT_EQ(IcotoolHotSpot(cur_), "12 20");
    curBytes_ = cursor;
  }
  void TearDown() override {
    FormHotspotRunner() = nullptr;
    DialogImpRunner() = nullptr;
    FormNewIconRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  void Edit(int item) {
    editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
    QApplication::processEvents();
  }
  // Options > Hot Spot: x and y typed into the window's boxes and applied
  // (what the window then says is kept), then Quit.
  void ApplyHotSpot(int x, int y) {
    int shown = 0;
    FormHotspotRunner() = [&](FormHotspot& d) {
      ++shown;
      d.TextSize[0]->setText(QString::number(x));
      d.TextSize[1]->setText(QString::number(y));
      d.CommandHS->click();
      applied_ = d.Label4->text();
      d.CommandOK[0]->click();
    };
    editor_->Action(QStringLiteral("mOptions"), 0)->trigger();
    QApplication::processEvents();
    FormHotspotRunner() = nullptr;
    ASSERT_EQ(shown, 1) << "the hot-spot window did not open";
  }
  // What the hot-spot window shows of the hot spot when opened: its label
  // and its two boxes ("Current Hot Spot: (x , y)" and "x y").
  std::string WindowHotSpot() {
    QString seen = "the window did not open";
    FormHotspotRunner() = [&seen](FormHotspot& d) {
      seen = d.Label4->text() + " " + d.TextSize[0]->text() + " " + d.TextSize[1]->text();
      d.CommandOK[0]->click();
    };
    editor_->Action(QStringLiteral("mOptions"), 0)->trigger();
    QApplication::processEvents();
    FormHotspotRunner() = nullptr;
    return seen.toStdString();
  }
  static std::string Shown(int x, int y) {
    return QStringLiteral("Current Hot Spot: (%1 , %2) %1 %2").arg(x).arg(y).toStdString();
  }
  static std::string SlotHotSpot() {
    return QStringLiteral("%1 %2").arg(W().Icon().HotSpotX).arg(W().Icon().HotSpotY).toStdString();
  }
  // File > Save (an untitled slot is given `saveAs` in the Save dialog,
  // as a cursor); the file icotool then reads.
  std::string SavedHotSpot(const QString& file) {
    if (W().File().FileName == "Untitled") dialogs_.files.push_back(FileDialogResult{file, 2});
    File(2);
    EXPECT_FALSE(W().File().Changed) << "the save did not happen";
    return IcotoolHotSpot(file).toStdString();
  }
  // A later start hands `path` over to the running window, which opens it.
  void HandOver(const QString& path) {
    ASSERT_TRUE(StartListening([this] { editor_->BringForward(); }));
    ASSERT_TRUE(HandOverFromALaterStart(path)) << "the handed-over file was not opened";
  }
  // The import window takes its first image.
  void ImportFirstImage() {
    DialogImpRunner() = [] {
      DialogImp d(MainWindow());
      d.show();
      QApplication::processEvents();
      if (d.LEADImgListImp->count() > 0) {
        d.LEADImgListImp->item(0)->setSelected(true);
        d.LEADImgListImp->setCurrentRow(0);
        d.OKButton[0]->click();
      }
      if (d.isVisible()) d.OKButton[1]->click();
    };
  }

  QString cur_, applied_;
  QByteArray curBytes_;
};

TEST_F(HotSpotUndo, UndoAndRedoGiveBackTheHotSpotOnEveryRoadACursorComesIn) {
  struct Road {
    const char* name;
    std::function<void()> bring;  // arrow.cur into slot 1 of a fresh run
    bool untitled;                // it comes in untitled: the first save asks for a name
  };
  const Road roads[] = {
      {"File > Open", [&] { Start(); Open(cur_); }, false},
      {"the file list",
       [&] {
         Start();
         SetFileList(false, cur_, false);
         editor_->activateWindow();
         ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
         const int entry = editor_->ComboFileList->findText(cur_);
         ASSERT_GE(entry, 0);
         ChooseFromFileList(*editor_, entry);
       },
       false},
      {"the command line", [&] { Start({cur_}); }, false},
      {"a later start's hand-over", [&] { Start(); HandOver(cur_); }, false},
      {"the import window",
       [&] {
         Start();
         ImportFirstImage();
         dialogs_.previewScripts.push_back({{cur_}, cur_, {}});
         File(7);
         DialogImpRunner() = nullptr;
       },
       true},
      {"File > New over it, then a stroke",
       [&] {
         Start();
         Open(cur_);
         FormNewIconRunner() = [this] {
           FormNewIcon d(editor_.get());
           d.OptionSize[1]->click();  // 32 x 32
           d.Command1[0]->click();    // OK
         };
         File(0);
         FormNewIconRunner() = nullptr;
         PencilStroke(*editor_, 4);
       },
       true},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    WriteFileBytes(cur_, curBytes_);
    ASSERT_NO_FATAL_FAILURE(road.bring());
    ASSERT_EQ(W().CurIndex, 0);
    ASSERT_EQ(W().Icon().Kind, 1);
    ASSERT_EQ(W().File().FileName.toStdString(), road.untitled ? "Untitled" : "arrow.cur");
    ASSERT_EQ(SlotHotSpot(), "12 20");
    const QString saved = road.untitled ? Home() + "/imported.cur" : cur_;

    ASSERT_NO_FATAL_FAILURE(ApplyHotSpot(1, 2));
    EXPECT_EQ(applied_.toStdString(), "Current Hot Spot: (1 , 2)");
    Edit(0);  // Undo
    EXPECT_EQ(SlotHotSpot(), "12 20");
    EXPECT_EQ(WindowHotSpot(), Shown(12, 20));
    EXPECT_EQ(SavedHotSpot(saved), "12 20") << "the undone hot spot was saved";
    Edit(1);  // Redo
    EXPECT_EQ(SlotHotSpot(), "1 2");
    EXPECT_EQ(WindowHotSpot(), Shown(1, 2));
    EXPECT_EQ(SavedHotSpot(saved), "1 2");

    // A flip of the whole picture mirrors the applied hot spot; Undo gives
    // it back.  So does a smaller size, which scales it.
    editor_->Action(QStringLiteral("Menu_EffectsSelection"), 9)->trigger();  // Flip Horizontal
    EXPECT_EQ(SlotHotSpot(), "30 2");
    Edit(0);
    EXPECT_EQ(SlotHotSpot(), "1 2");
    editor_->ComboSize->setCurrentIndex(0);  // 16 x 16
    Q_EMIT editor_->ComboSize->activated(0);
    ASSERT_EQ(W().Icon().Width, 16);
    EXPECT_EQ(SlotHotSpot(), "0 1");
    Edit(0);
    ASSERT_EQ(W().Icon().Width, 32);
    EXPECT_EQ(SlotHotSpot(), "1 2");
    EXPECT_EQ(SavedHotSpot(saved), "1 2");
    // And back past the applied one to the cursor as it came in.
    Edit(0);
    EXPECT_EQ(SlotHotSpot(), "12 20");
    EXPECT_EQ(SavedHotSpot(saved), "12 20");
    // The next road starts as a first run: nothing to restore.
    EndMainWindow(editor_);
    for (const char* folder : {"LastShown", "UndoTemp"}) QDir(Home() + "/" + folder).removeRecursively();
    QFile::remove(Home() + "/IconFileList.src");
  }
}

// A hot spot applied twice: each Undo takes back one, each Redo gives one
// back, and the saved cursor holds the one shown.
TEST_F(HotSpotUndo, EachApplyIsAStepOfItsOwn) {
  Start();
  Open(cur_);
  ASSERT_NO_FATAL_FAILURE(ApplyHotSpot(1, 2));
  ASSERT_NO_FATAL_FAILURE(ApplyHotSpot(7, 8));
  Edit(0);
  EXPECT_EQ(SlotHotSpot(), "1 2");
  Edit(0);
  EXPECT_EQ(SlotHotSpot(), "12 20");
  EXPECT_EQ(SavedHotSpot(cur_), "12 20");
  Edit(1);
  EXPECT_EQ(SlotHotSpot(), "1 2");
  Edit(1);
  EXPECT_EQ(SlotHotSpot(), "7 8");
  EXPECT_EQ(WindowHotSpot(), Shown(7, 8));
  EXPECT_EQ(SavedHotSpot(cur_), "7 8");
}

}  // namespace
}  // namespace gly
