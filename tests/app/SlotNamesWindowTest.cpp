// The slots are numbered one way, through the real main window: the File
// menu's check mark is on the current slot's entry, and the tenth slot is 0
// in the menu and in the print window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "app/OpenIcon.h"
#include "app/SlotSwitch.h"
#include "app/forms/Panels.h"
#include "document/SettingsRecords.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/QtAdapters.h"
#include "system/PrintWindow.h"
#include "system/forms/FormTemp.h"

namespace gly {
namespace {

using namespace gly::test;

class SlotNames : public testing::Test {
 protected:
  void SetUp() override {
    a_ = WriteIcon("a.ico", RGB(200, 30, 30));
    Start();
  }
  void TearDown() override {
    if (editor_) EndMainWindow(editor_);
  }
  static QString WriteIcon(const QString& name, Rgb colour) {
    StartRun();
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 24;
    w.Pic_Image = Picture(32, 32, colour);
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    const QString path = Home() + "/" + name;
    EXPECT_TRUE(SaveIconFile(path));
    return path;
  }
  void Start() {
    prompter_.shown.clear();
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
  }
  void File(int item) {
    editor_->Action(QStringLiteral("Menu_FileSelection"), item)->trigger();
    QApplication::processEvents();
  }
  void Open(const QString& path) {
    dialogs_.files.push_back(FileDialogResult{path, 1});
    File(1);
  }
  void ClickSlot(int slot) {
    QWidget* cell = editor_->ImageIcon[static_cast<size_t>(slot)];
    const QPointF at(cell->width() / 2.0, cell->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, cell->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(cell, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, cell->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(cell, &release);
    QApplication::processEvents();
  }
  QAction* Entry(int slot) const {
    return editor_->Action(QStringLiteral("Menu_FileSelection"), kFileMenuSlotBase + slot);
  }

  ScriptedPrompter prompter_;
  PrompterScope prompterScope_{prompter_};
  ScriptedDialogs dialogs_;
  DialogsScope dialogsScope_{dialogs_};
  std::unique_ptr<Editor> editor_;
  QString a_;
};

// The check mark is on the entry of the slot being edited, whichever way
// it became current.
TEST_F(SlotNames, TheCheckMarkFollowsTheCurrentSlot) {
  auto checked = [&] {
    std::vector<int> on;
    for (int s = 0; s < kSlots; ++s)
      if (Entry(s)->isChecked()) on.push_back(s);
    return on;
  };
  EXPECT_EQ(checked(), std::vector<int>{0});
  ClickSlot(4);
  EXPECT_EQ(checked(), std::vector<int>{4});
  Open(a_);
  ClickSlot(9);
  EXPECT_EQ(checked(), std::vector<int>{9});
  Entry(4)->trigger();  // the listed entry switches to its slot
  QApplication::processEvents();
  EXPECT_EQ(W().CurIndex, 4);
  EXPECT_EQ(checked(), std::vector<int>{4});
}

// The tenth slot is 0 in the File menu after an open, after a new icon and
// after an import's naming, and the print window numbers the slots as the
// menu does.
TEST_F(SlotNames, TheSlotsAreNumberedAsTheFileMenuNumbersThem) {
  ClickSlot(9);
  Open(a_);
  EXPECT_EQ(Entry(9)->text(), "&0 - " + a_);
  Prepare_For_New_Icon();
  QApplication::processEvents();
  EXPECT_EQ(Entry(9)->text(), "&0 - Untitled");
  EXPECT_TRUE(editor_->windowTitle().endsWith(" : 10 - Untitled"));

  QStringList boxes, labels;
  InstallPrintWindow();
  FormTempShowModal() = [&](FormTemp& f) {
    for (QCheckBox* c : f.CheckIcon) boxes << c->text();
    for (QLabel* l : f.LabelIconN) labels << l->text();
    f.CommandSetup[2]->click();
  };
  File(26);
  FormTempShowModal() = nullptr;
  PrintWindowHooksRef() = {};
  const QStringList numbers = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  EXPECT_EQ(boxes, numbers);
  EXPECT_EQ(labels, numbers);
}

}  // namespace
}  // namespace gly
