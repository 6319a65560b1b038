// The undo options dialog: its texts, what it shows, OK and the other ways out.
#include <gtest/gtest.h>

#include <QFile>

#include "TestSupport.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "app/forms/Dialog4.h"
#include "platform/AppFolder.h"

namespace gly {
namespace {

using namespace gly::test;

// Tests the undo options dialog on a fresh run and undo store, reading the options file back from
// the app folder. The bytes written and expected show two two-byte flags in that file:
// delete-at-100-levels first, then save-on-exit, each FF FF for true and 00 00 for false. While
// the dialog is open, a modal form is marked open. OK stores the choices in AutoDeleteUndo,
// AutoSaveUndo and the file. Any other way out leaves all three as they were.
class UndoOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    StartRun();
    ResetUndoStore();
  }
  // Gives empty bytes when the file cannot be opened, so a run that never wrote the file reads as
  // empty.
  static QByteArray OptionsBytes() {
    QFile f(AppFolder() + "/Options.cfg");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
};

TEST_F(UndoOptions, TextsAndTheChoiceShownFromOptionsFile) {
  {
    QFile f(AppFolder() + "/Options.cfg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The delete flag is true and the save flag false, so option 0 of the first frame and option 1
    // of the second should show checked.
    f.write(QByteArray("\xFF\xFF\x00\x00", 4));
  }
  SetOptions(true);
  Dialog4 d;
  EXPECT_EQ(d.windowTitle(), "Options");
  EXPECT_EQ(d.Frame1->title(), "When the Undo levels >=100");
  EXPECT_EQ(d.Option1[0]->text(), "Delete 80% Undo data directly");
  EXPECT_EQ(d.Option1[1]->text(), "Open a dialog box");
  EXPECT_EQ(d.Frame2->title(), "When the programme exits");
  EXPECT_EQ(d.Option2[0]->text(), "Save all the Undo data directly");
  EXPECT_EQ(d.Option2[1]->text(), "Open a dialog box");
  EXPECT_EQ(d.OKButton->text(), "OK");
  EXPECT_TRUE(d.Option1[0]->isChecked());
  EXPECT_FALSE(d.Option1[1]->isChecked());
  EXPECT_FALSE(d.Option2[0]->isChecked());
  EXPECT_TRUE(d.Option2[1]->isChecked());
  EXPECT_TRUE(W().ModalFormOpen);
}

TEST_F(UndoOptions, OkWritesTheChoiceAtOnce) {
  Dialog4 d;
  ASSERT_TRUE(d.Option1[0]->isChecked()) << "a new options file means both True";
  d.Option1[1]->setChecked(true);
  d.Option2[0]->setChecked(true);
  d.OKButton->click();
  EXPECT_FALSE(AutoDeleteUndo);
  EXPECT_TRUE(AutoSaveUndo);
  EXPECT_EQ(OptionsBytes(), QByteArray("\x00\x00\xFF\xFF", 4));
  EXPECT_FALSE(W().ModalFormOpen);
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(UndoOptions, ClosingAnyOtherWayChangesNothing) {
  {
    Dialog4 d;
    d.Option1[1]->setChecked(true);
    d.Option2[1]->setChecked(true);
    d.reject();
    EXPECT_FALSE(W().ModalFormOpen);
  }
  EXPECT_TRUE(AutoDeleteUndo);
  EXPECT_TRUE(AutoSaveUndo);
  EXPECT_TRUE(OptionsBytes().isEmpty());
}

TEST_F(UndoOptions, PlacedLeftOfTheScreenCentre) {
  ScreenMetrics screen;
  // 15360 twips over 1024 pixels is 15 per pixel, so 5030 / 15 = 335.3 gives x 335 and 4260 / 15
  // gives y 284.
  screen.widthPx = 1024;
  screen.heightPx = 768;
  // Left = (15360 - 4500) / 2 - 400 = 5030 twips, Top = (11520 - 3000) / 2 = 4260.
  EXPECT_EQ(Dialog4Position(screen, QSize(300, 200)), QPoint(335, 284));
  // 3944 / 12 = 328.7 rounds to 329, and 3408 / 12 gives 284 again.
  screen.twipsPerPixelX = screen.twipsPerPixelY = 12;
  // Left = (12288 - 3600) / 2 - 400 = 3944 twips, Top = (9216 - 2400) / 2 = 3408.
  EXPECT_EQ(Dialog4Position(screen, QSize(300, 200)), QPoint(329, 284));
}

}  // namespace
}  // namespace gly
