// The main window's own start and the hooks through which the procedures
// reach it: the title, the slot entries of the File menu, the undo
// counters, the size and depth lists, the channel tabs, the recent files,
// the work area's background picture and the close box through the exit.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTabBar>

#include "ProgramRun.h"
#include "WindowRun.h"
#include "TestSupport.h"
#include "app/Background.h"
#include "document/EditorControls.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/Startup.h"
#include "document/Undo.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ChannelTabs.h"
#include "document/EditMenuState.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "commands/forms/RecentCombo.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

using namespace gly::test;

class EditorStart : public testing::Test {
 protected:
  void SetUp() override {
    Prompter::Install(&prompter_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
  }
  void TearDown() override {
    EndMainWindow(editor_);
    Prompter::Install(nullptr);
  }

  // Writes an icon of the given size and depth made by the editing helper,
  // then empties the slot again.
  QString WriteIcon(const QString& name, int size, int bits) {
    EditCurrentSlot(7, size, size, bits);
    const QString path = Home() + "/" + name;
    EXPECT_TRUE(SaveIconFile(path));
    SetIconChanged(false);
    return path;
  }

  ScriptedPrompter prompter_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(EditorStart, TheLoadShowsTheWindowAndEndsTheSplash) {
  EXPECT_TRUE(editor_->isVisible());
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - Untitled");
  EXPECT_FALSE(W().IsLoading);
  EXPECT_FALSE(W().ModalFormOpen);
  for (QWidget* w : QApplication::topLevelWidgets())
    EXPECT_FALSE(w->objectName() == "GlyphoraSplash" && w->isVisible());
  EXPECT_TRUE(prompter_.shown.empty());
  EXPECT_FALSE(editor_->TabStripXP->isVisible()) << "a 24-bit slot has no channel tabs";
  EXPECT_NE(qobject_cast<ComboFileListBox*>(editor_->ComboFileList), nullptr);
}

// The start changes zoom, size and slot several times while the window is
// hidden and composes the canvas once, as the window shows: what it shows
// then is what a whole redraw of the icon gives, grid and pattern included.
TEST_F(EditorStart, TheCanvasShownAtTheStartIsTheWholeRedrawOfTheIcon) {
  QApplication::processEvents();
  EXPECT_FALSE(CanvasFlags().ComposeAtShow);
  EXPECT_FALSE(Ctl().CanvasStale);
  const QImage shown = W().Pic_Edit.Image().copy();
  ASSERT_EQ(shown.size(), QSize(Ctl().Pic_Edit.Width, Ctl().Pic_Edit.Height));
  ASSERT_FALSE(shown.isNull());
  const QImage onScreen = editor_->Pic_Edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  RedrawWholeIcon();
  EXPECT_EQ(W().Pic_Edit.Image(), shown);
  EXPECT_EQ(onScreen, shown);
}

// The window shows at the size the platform gives it maximised, so that it
// is laid out and painted once, not first at the whole screen's size and
// then again.
TEST(EditorStartSize, TheWindowShowsAtItsMaximisedSize) {
  ScriptedPrompter prompter;
  Prompter::Install(&prompter);
  std::unique_ptr<Editor> editor = LoadMainWindow(ScreenMetrics{1280, 1024, 15, 15}, false);
  ASSERT_TRUE(editor);
  const QSize shown = editor->size();
  struct Resizes : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) ++count;
      return false;
    }
  } resizes;
  editor->installEventFilter(&resizes);
  QApplication::processEvents();
  EXPECT_TRUE(editor->isMaximized());
  EXPECT_EQ(editor->size(), shown);
  EXPECT_EQ(resizes.count, 0);
  editor->removeEventFilter(&resizes);
  EndMainWindow(editor);
  Prompter::Install(nullptr);
}

TEST_F(EditorStart, AnOpenedIconReachesTheTitleMenuListsCountersAndTabs) {
  const QString path = WriteIcon("deep.ico", 48, 32);
  uint8_t kind = 0;
  ASSERT_TRUE(NowOpenIconFile(Home() + "/", "deep.ico", kind));
  QApplication::processEvents();
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 1 - " + path);
  QAction* entry = editor_->Action("Menu_FileSelection", kFileMenuSlotBase);
  EXPECT_EQ(entry->text(), EntryCaptionFor(1, path));
  EXPECT_TRUE(entry->isChecked());
  EXPECT_EQ(editor_->LabelUndo[0]->text(), EditUndoView().LabelUndo[0]);
  EXPECT_EQ(editor_->LabelUndo[1]->text(), "Redo: 00");
  EXPECT_EQ(editor_->Action("Menu_EditSelection", 0)->isEnabled(), EditUndoView().UndoItem);
  EXPECT_EQ(editor_->ComboSize->currentIndex(), 3);   // 48x48
  EXPECT_EQ(editor_->ComboColor->currentIndex(), 4);  // 32-bit
  EXPECT_TRUE(editor_->TabStripXP->isVisible());
  EXPECT_EQ(editor_->TabStripXP->count(), 3);
  EXPECT_EQ(editor_->ComboFileList->itemText(0), path);

  // A slot switch to a 24-bit slot: the tabs go, the lists follow.
  Pic_Icons_MouseDown(1, 1, 0, 0, 0);
  QApplication::processEvents();
  EXPECT_FALSE(editor_->TabStripXP->isVisible());
  EXPECT_EQ(editor_->ComboSize->currentIndex(), 1);
  EXPECT_EQ(editor_->ComboColor->currentIndex(), 3);
  EXPECT_EQ(editor_->windowTitle(), "Glyphora Editor v6.10 : 2 - Untitled");
}

TEST_F(EditorStart, TheWorkAreaShowsTheBackgroundPicture) {
  QImage tile(8, 8, QImage::Format_RGB32);
  tile.fill(QColor(250, 10, 20));
  const QString file = Home() + "/tile.png";
  ASSERT_TRUE(tile.save(file));
  PutBackPict(file);
  const QImage shown = editor_->Viewport->grab().toImage();
  EXPECT_EQ(shown.pixelColor(2, 2), QColor(250, 10, 20));
  SetBackColor(RGB(0, 128, 0));
  EXPECT_EQ(editor_->Viewport->grab().toImage().pixelColor(2, 2), QColor(0, 128, 0));
}

TEST_F(EditorStart, TheCloseBoxGoesThroughTheExit) {
  SetIconChanged(true);
  prompter_.answers = {MsgResult::No};
  EXPECT_FALSE(editor_->close());
  EXPECT_TRUE(editor_->isVisible());
  ASSERT_EQ(prompter_.shown.size(), 1u);
  EXPECT_EQ(prompter_.shown[0].title, kQuitTitle);
  EXPECT_FALSE(Exiting);

  prompter_.answers = {MsgResult::Yes};
  EXPECT_TRUE(editor_->close());
  EXPECT_TRUE(ViewRecord().ClosedProperly);
  Exiting = false;
}

}  // namespace
}  // namespace gly
