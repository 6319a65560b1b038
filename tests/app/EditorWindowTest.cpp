// The main window itself: its menus, panels and canvas follow the controls
// the procedures keep, the zoom commands work from the window, and Undo and
// Redo keep their items, buttons and counters true to what they can do.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QApplication>
#include <QMenuBar>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTest>

#include "TestSupport.h"
#include "WindowRun.h"
#include "document/EditorControls.h"
#include "WindowKit.h"
#include "app/ScreenScaling.h"
#include "document/SettingsFile.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasView.h"
#include "canvas/forms/CanvasWidgets.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

class EditorWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    editor_ = test::ShowFreshMainWindow();
  }
  void TearDown() override { editor_.reset(); }
  std::unique_ptr<Editor> editor_;
};

TEST_F(EditorWindowTest, MenuBarCarriesTheMainMenus) {
  const QList<QAction*> menus = editor_->menuBar()->actions();
  QStringList captions;
  for (QAction* a : menus) captions << a->text();
  EXPECT_EQ(captions, QStringList({"&File", "&Edit", "&View", "&Tools", "Effe&cts", "F&ilters", "Co&lors",
                                   "&Options", "&Send", "&Help"}));
  EXPECT_EQ(menus.at(3)->menu(), editor_->Menus.at(QStringLiteral("Menu_Tools")));  // the fourth submenu
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_FileSelection"), 12)->text(), QStringLiteral("&1 - Untitled"));
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_FileSelection"), 21)->text(), QStringLiteral("&0 - Untitled"));
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_FileSelection"), 10)->isEnabled());
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_ViewSelection"), 10)->text(), QStringLiteral("Zoom &In"));
  EXPECT_EQ(editor_->Action(QStringLiteral("Menu_ViewSelection"), 10)->shortcut(), QKeySequence("Ctrl+I"));
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 6)->isChecked());
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 7)->isChecked());
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 8)->isChecked());
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 0)->isVisible());
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_HelpSelection"), 12)->isVisible());
  EXPECT_EQ(editor_->Action(QStringLiteral("mStylize"), 19)->text(), QStringLiteral("Africa"));
  EXPECT_EQ(editor_->Action(QStringLiteral("mOutline"), 1)->text(), QStringLiteral("Soften "));
}

TEST_F(EditorWindowTest, PanelsStandWhereTheLayoutPutThem) {
  const EditorControls& c = Ctl();
  auto rectOf = [](const ControlBox& b) {
    return QRect(static_cast<int>(b.Left), static_cast<int>(b.Top), static_cast<int>(b.Width),
                 static_cast<int>(b.Height));
  };
  EXPECT_EQ(editor_->Pic_StatusArea->geometry(), rectOf(c.Pic_StatusArea));
  EXPECT_EQ(editor_->PictureEdit00->geometry(), rectOf(c.PictureEdit00));
  EXPECT_EQ(editor_->Pic_ColorPalette->geometry(), rectOf(c.Pic_ColorPalette));
  EXPECT_EQ(c.Pic_ColorPalette.Top + c.Pic_ColorPalette.Height, c.ScaleHeight);
  EXPECT_EQ(c.Pic_StatusArea.Left + c.Pic_StatusArea.Width - 1, c.ScaleWidth);
  EXPECT_EQ(c.PictureEdit00.Left, c.Pic_ToolPalette.Width);
  // The canvas shows its picture one to one, over the viewport's background.
  EXPECT_EQ(editor_->Pic_Edit->size(), QSize(static_cast<int>(c.Pic_Edit.Width), static_cast<int>(c.Pic_Edit.Height)));
  EXPECT_EQ(W().Pic_Edit.Width(), static_cast<int>(c.Pic_Edit.Width));
  const QImage shown = editor_->Pic_Edit->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, W().Pic_Edit.Image());
  EXPECT_EQ(editor_->Slider_Zoom->value(), c.Slider_Zoom.Value);
  EXPECT_EQ(editor_->Slider_Zoom->maximum(), c.Slider_Zoom.Max);
}

TEST_F(EditorWindowTest, ZoomButtonsMenuItemsAndSlider) {
  const int zoom = W().ZoomFactor;
  editor_->ImageTool[12]->click();
  EXPECT_EQ(W().ZoomFactor, zoom - 1);
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 10)->trigger();
  EXPECT_EQ(W().ZoomFactor, zoom);
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 11)->trigger();
  EXPECT_EQ(W().ZoomFactor, zoom - 1);
  editor_->Slider_Zoom->setValue(100);  // 32 x 32: snapped to 96
  EXPECT_EQ(W().ZoomFactor, 3);
  EXPECT_EQ(editor_->Slider_Zoom->value(), 96);
  EXPECT_EQ(editor_->Pic_Edit->width(), 96);
  EXPECT_EQ(W().Pic_Edit.Width(), 96);
  EXPECT_TRUE(editor_->ImageTool[11]->isEnabled());
  editor_->Slider_Zoom->setValue(5);  // never below the icon's side
  EXPECT_EQ(W().ZoomFactor, 1);
  EXPECT_FALSE(editor_->ImageTool[12]->isEnabled());
  EXPECT_EQ(editor_->PictureNumber(editor_->ImageTool[12]), 32);  // the greyed picture
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 11)->isEnabled());
}

TEST_F(EditorWindowTest, GridMenuItemsRedrawTheCanvas) {
  const int z = W().ZoomFactor;
  ASSERT_GE(z, 2);
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 6)->trigger();
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 6)->isChecked());
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 7)->isEnabled());
  EXPECT_EQ(W().Pic_Edit.Point(z - 1, 1), RGB(226, 226, 226));
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 6)->trigger();
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 8)->trigger();
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 8)->isChecked());
  EXPECT_FALSE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 7)->isChecked());
  EXPECT_EQ(W().Pic_Edit.Point(0, z - 1), RGB(190, 190, 190));
  editor_->Action(QStringLiteral("Menu_ViewSelection"), 8)->trigger();  // already checked
  EXPECT_TRUE(editor_->Action(QStringLiteral("Menu_ViewSelection"), 8)->isChecked());
}

TEST_F(EditorWindowTest, ExistingMembersStillWork) {
  ASSERT_EQ(editor_->ImageTool.size(), 15u);
  // The balloon is the only tip of the toolbar and the palette.
  EXPECT_TRUE(editor_->ImageTool[3]->toolTip().isEmpty());
  EXPECT_EQ(editor_->PictureNumber(editor_->ImageTool[3]), 3);
  ASSERT_TRUE(editor_->ImageDrawtool.count(16));
  EXPECT_EQ(editor_->PictureNumber(editor_->ImageDrawtool.at(16)), 37);  // square icon: Rotate 90 Right
  EXPECT_TRUE(editor_->ImageDrawtool.at(21)->toolTip().isEmpty());
  EXPECT_EQ(editor_->ImageList2.size(), 51u);
  EXPECT_TRUE(editor_->windowTitle().startsWith(QStringLiteral("Glyphora Editor v6.10 : 1")));
  ASSERT_NE(editor_->ImageHelp, nullptr);
}

TEST_F(EditorWindowTest, StatusAreaToggleResetOnMouseUp) {
  editor_->CheckPreview->setChecked(true);
  editor_->CheckColorPicker->setChecked(true);
  editor_->Pic_StatusArea_MouseUp();
  EXPECT_FALSE(editor_->CheckPreview->isChecked());
  EXPECT_FALSE(editor_->CheckColorPicker->isChecked());
  EXPECT_FALSE(editor_->MouseDragDialog1());  // no preview window yet
}

TEST_F(EditorWindowTest, EnterInTheSizeBoxes) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  editor_->VScrollSize[0]->setValue(254);  // width 1
  EXPECT_EQ(editor_->TextSize[0]->text(), QStringLiteral("1"));
  editor_->TextSize_KeyUp(0, 13);  // the width box: no size applied
  EXPECT_TRUE(prompter.shown.empty());
  editor_->TextSize_KeyUp(1, 65);  // not Enter
  EXPECT_TRUE(prompter.shown.empty());
  editor_->TextSize_KeyUp(1, 13);  // the height box applies: too small
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The Icon Size is too small."));
  EXPECT_FALSE(Ctl().Pic_EditP.Visible);  // the canvas is released again
}

TEST_F(EditorWindowTest, RedoGoesOutWithTheFirstEditAfterAnUndo) {
  OpenIconFileList();
  QAction* undo = editor_->Action(QStringLiteral("Menu_EditSelection"), 0);
  QAction* redo = editor_->Action(QStringLiteral("Menu_EditSelection"), 1);
  const Rgb colour = RGB(200, 0, 0);
  W().CurrentColors[0] = colour;
  for (int row : {3, 5, 7}) test::PencilStroke(*editor_, row);
  undo->trigger();
  undo->trigger();  // the strokes of rows 5 and 7 are gone
  redo->trigger();  // row 5 is back; row 7 could come back too
  ASSERT_EQ(W().Pic_Image.Point(5, 5), colour);
  ASSERT_NE(W().Pic_Image.Point(5, 7), colour);
  ASSERT_TRUE(redo->isEnabled());
  EXPECT_EQ(editor_->LabelUndo[1]->text(), QStringLiteral("Redo: 01"));

  // A new stroke starts a new line of changes: Redo has nothing to bring back.
  test::PencilStroke(*editor_, 9);
  EXPECT_FALSE(redo->isEnabled());
  EXPECT_FALSE(editor_->ImageTool[6]->isEnabled());
  EXPECT_EQ(editor_->PictureNumber(editor_->ImageTool[6]), 26);  // the greyed picture
  EXPECT_EQ(editor_->LabelUndo[1]->text(), QStringLiteral("Redo: 00"));
  EXPECT_TRUE(undo->isEnabled());

  // Undo takes the new stroke away, and Redo gives it back (never row 7).
  undo->trigger();
  EXPECT_NE(W().Pic_Image.Point(5, 9), colour);
  EXPECT_EQ(W().Pic_Image.Point(5, 5), colour);
  redo->trigger();
  EXPECT_EQ(W().Pic_Image.Point(5, 9), colour);
  EXPECT_NE(W().Pic_Image.Point(5, 7), colour);
  EXPECT_FALSE(redo->isEnabled());
  CloseIconFileList();
}

// The vertical scroll bar of the canvas area taken to its end as a person
// does it: clicks on its down arrow, each where the window shows the bar (a
// bar never shown takes none).
bool ScrollCanvasToItsEnd(Editor& e) {
  QScrollBar* bar = e.PictureEdit00->verticalScrollBar();
  for (int click = 0; click < 200 && bar->value() < bar->maximum(); ++click) {
    const QPoint at = bar->mapTo(&e, QPoint(bar->width() / 2, bar->height() - bar->width() / 2 - 1));
    QWidget* hit = e.childAt(at);
    if (hit != bar) {
      ADD_FAILURE() << "no scroll bar where the window shows one: the click reaches "
                    << (hit ? hit->objectName().toStdString() : std::string("nothing"));
      return false;
    }
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(&e, at));
  }
  QApplication::processEvents();
  return bar->value() == bar->maximum();
}

// A 32-bit icon's canvas in a window too small for it (restored to its
// smallest size, the zoom of the maximised window kept): scrolled down to
// its end on the scroll bar the window shows, its last row stands above the
// channel tabs, which stand over the viewport's bottom; so also maximised.
TEST_F(EditorWindowTest, ACanvasUnderTheChannelTabsScrollsAboveThem) {
  Editor& e = *editor_;
  test::FileNewIcon(e, 4);
  ASSERT_EQ(W().Icon().BitCount, 32);
  const auto canvasEndsAboveTheTabs = [&] {
    if (!ScrollCanvasToItsEnd(e)) return false;
    const int canvasBottom = e.Pic_Edit->mapTo(&e, QPoint(0, e.Pic_Edit->height())).y();
    const int tabsTop = e.TabStripXP->mapTo(&e, QPoint(0, 0)).y();
    EXPECT_TRUE(e.TabStripXP->isVisible());
    return canvasBottom <= tabsTop;
  };
  EXPECT_TRUE(canvasEndsAboveTheTabs()) << "maximised";
  e.showNormal();
  e.resize(e.minimumSize());
  ASSERT_TRUE(test::TurnUntil([&] { return !e.isMaximized() && e.size() == e.minimumSize(); }));
  QApplication::processEvents();
  ASSERT_GT(e.Pic_Edit->height(), e.PictureEdit00->viewport()->height()) << "the canvas fits: nothing to scroll";
  EXPECT_TRUE(canvasEndsAboveTheTabs()) << "the canvas's last rows stay under the tabs";
}

}  // namespace
}  // namespace gly
