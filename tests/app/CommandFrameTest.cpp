// The first steps every command runs and the states that follow the icon,
// through the real main window: the Save commands, the size and depth
// lists, a floating text block committed once, the Capture button's own
// key, the repaint after long operations, the clipboard's Paste, and the
// controls' start values.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMouseEvent>

#include "TestSupport.h"
#include "WindowRun.h"
#include "app/InitControls.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/StopGrasp.h"
#include "canvas/Capture.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "commands/ClikTool.h"
#include "document/ComboSizeColor.h"
#include "commands/ControlRefresh.h"
#include "document/MenuState.h"
#include "document/Workspace.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// Each test loads a fresh main window in SetUp and ends it in TearDown. The prompter and its scope
// are members declared before `editor`, so the scripted answers are in place before the window
// exists and are removed only after it is gone.
class CommandFrameTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
  }
  // The extra windows are deleted before the main window ends. The clipboard is emptied so that no
  // picture carries over, because a picture decides whether Paste is enabled and whether the next
  // paste is opaque.
  void TearDown() override {
    for (QWidget* w : extra) delete w;
    EndMainWindow(editor);
    QGuiApplication::clipboard()->clear();
    ResetCapture();
  }
  // ApplyControls runs first so that the QAction shows the state the menu procedures recorded, not
  // what it held before.
  bool FileItem(int index) const {
    editor->ApplyControls();
    return editor->Action(QStringLiteral("Menu_FileSelection"), index)->isEnabled();
  }
  // The press carries LeftButton in both the button and the held buttons; the release holds none.
  // Events are processed once, after both.
  void ClickWidget(QWidget* w, QPointF at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    }
    QApplication::processEvents();
  }

  ScriptedPrompter prompter;
  PrompterScope scope{prompter};
  std::unique_ptr<Editor> editor;
  std::vector<QWidget*> extra;
};

TEST_F(CommandFrameTest, SaveCommandsFollowTheSlotAndSaveAllAnyChangedSlot) {
  struct Case {
    bool otherChanged;
    bool saveAll;
  };
  // The current slot is marked changed and then unchanged, so Save and its toolbar button end
  // greyed while Save As stays enabled. Save All follows only slot 3's flag: true gives an enabled
  // item, false a greyed one.
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    SetIconChanged(true);
    W().OpenFiles[3].Changed = VbBool(c.otherChanged);
    SetIconChanged(false);
    EXPECT_FALSE(editor->ImageTool[3]->isEnabled());
    EXPECT_FALSE(FileItem(2));
    EXPECT_TRUE(FileItem(3));
    EXPECT_EQ(FileItem(4), c.saveAll) << c.otherChanged;
    EXPECT_TRUE(FileItem(5));
  }
}

TEST_F(CommandFrameTest, SizeAndDepthListsFollowTheIcon) {
  struct Case {
    int width, height, bits;
    const char* size;
    const char* depth;
  };
  // Order matters. 16x32 has no entry and shows "Custom...", and 256x256 shows "Vista". The last
  // case's depth of 3 bits matches no entry, so the list keeps "Monochrome" from the 48x48 case
  // before it.
  const Case cases[] = {{16, 32, 24, "Custom...", "True Colors"},
                        {256, 256, 32, "Vista", "32-bit Colors(XP)"},
                        {48, 48, 1, "48x48", "Monochrome"},
                        {80, 80, 3, "80x80", "Monochrome"}};  // an unknown depth leaves the depth list
  for (const Case& c : cases) {
    IconRecord& ic = W().Icon();
    ic.Width = static_cast<int16_t>(c.width);
    ic.Height = static_cast<int16_t>(c.height);
    ic.BitCount = static_cast<int16_t>(c.bits);
    SetComboSizeColor();
    EXPECT_EQ(editor->ComboSize->currentText(), QString::fromLatin1(c.size)) << c.width << "x" << c.height;
    EXPECT_EQ(editor->ComboColor->currentText(), QString::fromLatin1(c.depth)) << c.bits;
  }
}

TEST_F(CommandFrameTest, AFloatingTextBlockIsCommittedOnceByTheNextCommand) {
  editor->ImageDrawtool.at(kToolText)->click();
  const QImage blank = W().Pic_Mask.Image();
  const int z = W().ZoomFactor;
  // This is the centre of icon pixel (2, 2) in canvas coordinates; at ZoomFactor 8 that is (20,
  // 20).
  const QPointF at(2 * z + z / 2.0, 2 * z + z / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, editor->Pic_Edit->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(editor->Pic_Edit, &press);
  ASSERT_EQ(TextBlockState, 1);
  // The flag is cleared so that the assertion after Zoom In can show that the commit itself marked
  // the slot edited.
  W().EditedSinceUndo[W().CurIndex] = kFalse;
  editor->ImageTool[11]->click();  // Zoom In
  EXPECT_EQ(TextBlockState, 0);
  EXPECT_TRUE(W().EditedSinceUndo[W().CurIndex]);
  const QImage stamped = W().Pic_Mask.Image();
  EXPECT_NE(stamped, blank) << "the text stays in the icon";
  // Once committed, the next command finds nothing floating.
  W().EditedSinceUndo[W().CurIndex] = kFalse;
  // A second command must find nothing to commit: the mask stays as stamped and the edited flag
  // stays cleared.
  editor->ImageTool[12]->click();
  EXPECT_EQ(W().Pic_Mask.Image(), stamped);
  EXPECT_FALSE(W().EditedSinceUndo[W().CurIndex]);
}

TEST_F(CommandFrameTest, OnlyTheCaptureButtonsKeyKeepsACaptureRunning) {
  SetTimerGrasp(true);
  // With the timer on, the Capture button's own key leaves it running, while an empty key stops
  // it.
  ClikTool(QStringLiteral("TOOL4"));
  EXPECT_TRUE(TimerGraspEnabled);
  ClikTool(QString());
  EXPECT_FALSE(TimerGraspEnabled);
}

// After a long operation: idle unless a dialog, long operation or import
// is in progress, and idle while the effects dialog shows; a modal window
// still open keeps ModalFormOpen for its caller.
TEST_F(CommandFrameTest, RefreshAfterLongOperations) {
  struct Case {
    const char* what;
    bool modal;
    const char* openWindow;
    bool redrawn;
    bool modalAfter;
  };
  const Case cases[] = {{"nothing in progress", false, nullptr, false, false},
                        {"effects dialog showing", true, "Dialog2", false, true},
                        {"long operation ended", true, nullptr, true, false},
                        {"a modal window still open", true, "FormNewIcon", true, true}};
  Workspace& w = W();
  // With a 32-bit icon shown in channel 1, the refresh has an alpha view to redraw.
  w.Icon().BitCount = 32;
  w.Icon().Channel = 1;  // the alpha view
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* window = nullptr;
    if (c.openWindow) {
      window = new QWidget;
      // The window is found by its object name, so the name alone marks which window counts as
      // open.
      window->setObjectName(QLatin1String(c.openWindow));
      window->show();
      extra.push_back(window);
    }
    w.ModalFormOpen = c.modal;
    const Rgb mark = RGB(1, 2, 3);
    // A redraw paints over this marked pixel, so the mark being gone is how a case shows it was
    // redrawn.
    w.Pic_Edit.SetPixel(1, 1, mark);
    RefreshAllControls(false);
    EXPECT_EQ(w.Pic_Edit.Point(1, 1) != mark, c.redrawn);
    EXPECT_EQ(w.ModalFormOpen, c.modalAfter);
    // The window is hidden so that the next case does not see it as still open.
    if (window) window->hide();
  }
}

TEST_F(CommandFrameTest, PasteFollowsTheClipboardAsItChanges) {
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  QApplication::processEvents();
  EXPECT_TRUE(editor->ImageTool[9]->isEnabled());
  EXPECT_TRUE(editor->Action(QStringLiteral("Menu_EditSelection"), 5)->isEnabled());
  // Text on the clipboard greys Paste again, so both the button and the menu item follow each
  // clipboard change.
  QGuiApplication::clipboard()->setText(QStringLiteral("words"));
  QApplication::processEvents();
  EXPECT_FALSE(editor->ImageTool[9]->isEnabled());
  EXPECT_FALSE(editor->Action(QStringLiteral("Menu_EditSelection"), 5)->isEnabled());
  EXPECT_FALSE(W().PasteOpaque) << "only the start-up makes the next paste opaque";
}

TEST_F(CommandFrameTest, ControlsStartAt32x32In256ColoursWithTenUntitled24BitSlots) {
  // The slot records, both lists and slot 2's file name are moved off their start values first, so
  // each expectation below shows something InitEditorControls set.
  for (int s = 1; s <= kSlots; ++s) W().IconInfo[s] = IconRecord{8, 16, 16};
  editor->ComboSize->setCurrentIndex(0);
  editor->ComboColor->setCurrentIndex(4);
  W().OpenFiles[2].FileName = QStringLiteral("a.ico");
  InitEditorControls();
  EXPECT_EQ(editor->ComboSize->currentText(), QStringLiteral("32x32"));
  EXPECT_EQ(editor->ComboColor->currentText(), QStringLiteral("256 Colors"));
  for (int s = 1; s <= kSlots; ++s) {
    EXPECT_EQ(W().IconInfo[s].Width, 32) << s;
    EXPECT_EQ(W().IconInfo[s].Height, 32) << s;
    EXPECT_EQ(W().IconInfo[s].BitCount, 24) << s;
  }
  EXPECT_EQ(W().OpenFiles[2].FileName, QStringLiteral("Untitled"));
  EXPECT_EQ(W().EffectID, -1);
}

// A picture on the clipboard when the program starts makes the next paste
// opaque; without one it stays as it was.
TEST(CommandFrameStart, PasteOpaqueAtStartUpWithAPictureOnTheClipboard) {
  // This test uses no fixture, so each pass installs its own prompter. The clipboard is set before
  // the window loads because only start-up turns a picture on it into PasteOpaque.
  for (bool picture : {true, false}) {
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    if (picture) {
      QImage image(4, 4, QImage::Format_RGB32);
      image.fill(Qt::blue);
      QGuiApplication::clipboard()->setImage(image);
    } else {
      QGuiApplication::clipboard()->clear();
    }
    auto editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    EXPECT_EQ(W().PasteOpaque != 0, picture);
    EndMainWindow(editor);
  }
  // The clipboard is emptied so the picture from the first pass does not reach later tests.
  QGuiApplication::clipboard()->clear();
}

}  // namespace
}  // namespace gly
