// The strip and the preview window in the main window: the cells' clicks and
// drops reach the strip's procedures, the toggles' boxes and the state agree,
// and the preview window shows the current icon beside the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "HandOverKit.h"
#include "canvas/forms/CanvasWidgets.h"
#include "TestSupport.h"
#include "document/EditorControls.h"
#include "app/ScreenScaling.h"
#include "app/Strip.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "canvas/forms/Dialog1.h"

namespace gly {
namespace {

class StripWindow : public testing::Test {
 protected:
  void SetUp() override {
    test::StartRun();
    icon_ = test::Home() + "/cell.ico";
    test::WriteTestIcon(icon_, 9, 16);
    ResetEditorControls();
    ResetCanvasState();
    ResetViewSettings();
    ResetScaledControls();
    ResetPreviewWindow();
    ResetStrip();
    ResetStripHooks();
    test::StartRun();
    editor_ = std::make_unique<Editor>();
    editor_->resize(1100, 860);
    editor_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    editor_.reset();
    ResetStripHooks();
    ResetPreviewHooks();
  }
  void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  std::unique_ptr<Editor> editor_;
  QString icon_;
};

TEST_F(StripWindow, PreviewWindowShowsTheCurrentIconBesideTheMainWindow) {
  Dialog1* d = editor_->PreviewDialog;
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle(), QStringLiteral(" 32 x 32"));
  EXPECT_EQ(d->Picture1->geometry(), QRect(42, 8, 34, 34));
  EXPECT_TRUE(d->Label1_1->isVisible());
  EXPECT_FALSE(d->Label1_0->isVisible());
  EXPECT_EQ(d->objectName(), QStringLiteral("Dialog1"));
  EXPECT_EQ(d->parentWidget(), editor_.get()) << "owned by the main window";
}

TEST_F(StripWindow, CellsTakeClicksAndDrops) {
  Click(editor_->ImageIcon[3]);
  EXPECT_EQ(W().CurIndex, 3);

  auto data = test::FileDrop({icon_});
  QWidget* cell = editor_->ImageIcon[5];
  const QPointF at(5, 5);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(cell, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(cell, &drop);
  EXPECT_EQ(W().CurIndex, 5);
  EXPECT_EQ(W().OpenFiles[5].FileName, QStringLiteral("cell.ico"));
  EXPECT_EQ(W().ImageImageTemp[5].Point(2, 2), test::TestIconColour(9, 2, 2));
}

TEST_F(StripWindow, TheCanvasOpensTheFirstDroppedIconIntoTheCurrentSlot) {
  Click(editor_->ImageIcon[2]);
  ASSERT_EQ(W().CurIndex, 2);
  QFile::copy(icon_, test::Home() + "/other.png");
  auto data = test::FileDrop({test::Home() + "/other.png", icon_, test::Home() + "/missing.ico"});
  QWidget* canvas = editor_->Pic_Edit;
  const QPointF at(5, 5);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &drop);
  EXPECT_EQ(W().CurIndex, 2);
  EXPECT_EQ(W().OpenFiles[2].FileName, QStringLiteral("cell.ico"));
  EXPECT_EQ(W().Pic_Image.Point(2, 2), test::TestIconColour(9, 2, 2));
  EXPECT_EQ(W().OpenFiles[3].FileName, QStringLiteral("Untitled")) << "only the first icon is opened";
}

TEST_F(StripWindow, ToggleBoxesAndTheirStateAgree) {
  Click(editor_->ImagePriview);
  EXPECT_TRUE(editor_->CheckPreview->isChecked());
  EXPECT_EQ(StripFlags().CheckPreview, 1);
  ImageColorPicker_Click();
  EXPECT_TRUE(editor_->CheckColorPicker->isChecked());
  EXPECT_EQ(editor_->ImageIcon[0]->cursor().shape(), Qt::CrossCursor);
  // A mouse-up on the status area's background switches both off.
  editor_->Pic_StatusArea_MouseUp();
  EXPECT_EQ(StripFlags().CheckPreview, 0);
  EXPECT_EQ(StripFlags().CheckColorPicker, 0);
  EXPECT_NE(editor_->ImageIcon[0]->cursor().shape(), Qt::CrossCursor);
  // Hovering a cell gives it its tooltip.
  const QPointF at(3, 3);
  QMouseEvent move(QEvent::MouseMove, at, editor_->ImageIcon[2]->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(editor_->ImageIcon[2], &move);
  EXPECT_EQ(editor_->ImageIcon[2]->toolTip(),
            QStringLiteral("Click to create a new icon, Double-Click to open a new file."));
}

}  // namespace
}  // namespace gly
