// The shared procedures: busy pointer, toolbar and rotate-button pictures,
// tool selection from code, help pictures, special folders and twips.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QToolButton>

#include "TestSupport.h"
#include "platform/forms/MainWindow.h"
#include "commands/ToolPalette.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

// Each test starts a run and gets a new Editor, which the shared procedures reach through Ed().
// TearDown drops it and clears the busy pointer, so a test that fails midway does not leave the
// wait cursor for the next one.
class SharedProcs : public testing::Test {
 protected:
  void SetUp() override {
    test::StartRun();
    editor_ = std::make_unique<Editor>();
  }
  void TearDown() override {
    editor_.reset();
    SetBusyPointer(false);
  }
  // Compares by pixels, through QImage, so a button's icon and an ImageList2 entry count as equal
  // when they draw the same picture.
  static bool SameImage(const QPixmap& a, const QPixmap& b) { return a.toImage() == b.toImage(); }
  std::unique_ptr<Editor> editor_;
};

// QGuiApplication stacks override cursors, so each set needs its own restore. SetBusyPointer keeps
// no count: two calls with true are undone by one with false, and a further false changes nothing.
TEST_F(SharedProcs, BusyPointerHasNoNesting) {
  SetBusyPointer(true);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  SetBusyPointer(true);
  SetBusyPointer(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the first False ends the hourglass";
  EXPECT_FALSE(IsBusyPointer());
  SetBusyPointer(false);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The greyed picture of toolbar button n is n + 20 in ImageList2: button 5 shows 25 when disabled
// and 5 when enabled, and button 12 shows 32. Members start at 1, and 15 is past the end.
TEST_F(SharedProcs, ToolbarButtonPictureAndState) {
  Editor& e = *Ed();
  ASSERT_EQ(&e, editor_.get());
  SetToolbarButton(5, false);
  EXPECT_FALSE(e.ImageTool[5]->isEnabled());
  EXPECT_EQ(e.PictureNumber(e.ImageTool[5]), 25);
  EXPECT_TRUE(SameImage(e.ImageTool[5]->icon().pixmap(16, 16), e.ImageList2[25]));
  SetToolbarButton(5, true);
  EXPECT_TRUE(e.ImageTool[5]->isEnabled());
  EXPECT_EQ(e.PictureNumber(e.ImageTool[5]), 5);
  EXPECT_TRUE(SameImage(e.ImageTool[5]->icon().pixmap(16, 16), e.ImageList2[5]));
  SetToolbarButton(12, false);
  EXPECT_EQ(e.PictureNumber(e.ImageTool[12]), 32);
  EXPECT_THROW(SetToolbarButton(15, true), std::out_of_range);
  EXPECT_THROW(SetToolbarButton(0, true), std::out_of_range) << "there is no member 0";
}

// A square icon gets pictures 37 and 35 on buttons 16 and 17. A non-square one (16 x 32) gets the
// greyed pictures one above them, 38 and 36.
TEST_F(SharedProcs, RotateButtonsFollowTheIconsShape) {
  Editor& e = *Ed();
  W().Icon().Width = 16;
  W().Icon().Height = 32;
  RefreshRotateButtons();
  EXPECT_EQ(e.PictureNumber(e.ImageDrawtool.at(16)), 38);
  EXPECT_EQ(e.PictureNumber(e.ImageDrawtool.at(17)), 36);
  // Greyed pictures, but the buttons stay clickable.
  EXPECT_TRUE(e.ImageDrawtool.at(16)->isEnabled());
  EXPECT_TRUE(e.ImageDrawtool.at(17)->isEnabled());
  W().Icon().Width = 256;
  W().Icon().Height = 256;
  RefreshRotateButtons();
  EXPECT_EQ(e.PictureNumber(e.ImageDrawtool.at(16)), 37);
  EXPECT_EQ(e.PictureNumber(e.ImageDrawtool.at(17)), 35);
  EXPECT_TRUE(SameImage(e.ImageDrawtool.at(17)->icon().pixmap(16, 16), e.ImageList2[35]));

  // Only the picture changes: a disabled button stays disabled.
  e.ImageDrawtool.at(16)->setEnabled(false);
  SetRotateToolButton(16, true);
  EXPECT_FALSE(e.ImageDrawtool.at(16)->isEnabled());
  SetRotateToolButton(15, false);  // no rotate button: nothing
  EXPECT_EQ(e.PictureNumber(e.ImageDrawtool.at(16)), 37);
}

// Selecting from code sets both the outlined tool and the current tool, so the palette's outline
// and the active tool always agree.
TEST_F(SharedProcs, SelectDrawToolOutlinesAndSelects) {
  SelectDrawTool(20);
  EXPECT_EQ(W().OutlinedTool, 20);
  EXPECT_EQ(W().CurrentTool, 20);
  SelectDrawTool(11);
  EXPECT_EQ(W().OutlinedTool, 11);
  EXPECT_EQ(W().CurrentTool, 11);
}

// SetHelpImage finds the child named "ImageHelp" by object name. It gives that child the editor's
// help picture and a cursor made from ExchMouseIcon with its hot spot at (5, 0).
TEST_F(SharedProcs, HelpImageOfADialog) {
  QDialog dialog;
  auto* help = new QLabel(&dialog);
  help->setObjectName(QStringLiteral("ImageHelp"));
  SetHelpImage(&dialog);
  EXPECT_TRUE(SameImage(help->pixmap(), Ed()->ImageHelp->pixmap()));
  EXPECT_FALSE(help->pixmap().isNull());
  // The hand pointer: the drawn picture with its hot spot at the fingertip.
  EXPECT_EQ(help->cursor().shape(), Qt::BitmapCursor);
  EXPECT_TRUE(SameImage(help->cursor().pixmap(), Ed()->ExchMouseIcon.pixmap()));
  EXPECT_EQ(help->cursor().hotSpot(), QPoint(5, 0));
  QDialog bare;
  SetHelpImage(&bare);  // a dialog without a help picture: nothing to do
}

// GetTpp returns the X twips per pixel as a float, and the scale is that value over 15: 12 / 15 =
// 0.8 and 9 / 15 = 0.6. The Y value is set to 20 to show it has no effect.
TEST_F(SharedProcs, TwipsPerPixelAndTheirScale) {
  const std::tuple<int, float, float> cases[] = {{15, 15.0f, 1.0f}, {12, 12.0f, 0.8f}, {9, 9.0f, 0.6f}};
  for (auto [tpp, want, scale] : cases) {
    ScreenMetrics m;
    m.twipsPerPixelX = tpp;
    m.twipsPerPixelY = 20;  // never used
    ScreenMetrics::Inject(m);
    EXPECT_EQ(GetTpp(), want) << tpp;
    EXPECT_EQ(GetTppScale(), scale) << tpp;
  }
  // Clears the injected metrics, so later tests do not read the last case's 9 twips per pixel.
  ScreenMetrics::Inject(std::nullopt);
}

// GetSpecialFolder(0) must return a usable absolute path, with no trailing spaces or NUL
// characters left over from a fixed-size buffer.
TEST_F(SharedProcs, SpecialFolderAndProfile) {
  const QString desktop = GetSpecialFolder(0);
  EXPECT_FALSE(desktop.isEmpty());
  EXPECT_TRUE(QDir::isAbsolutePath(desktop));
  EXPECT_FALSE(desktop.endsWith(' '));
  EXPECT_FALSE(desktop.contains(QChar(0)));
  EXPECT_FALSE(IsXpProfile());
}

}  // namespace
}  // namespace gly
