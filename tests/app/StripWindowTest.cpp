// The strip and the preview window in the main window: the cells' clicks and
// drops reach the strip's procedures, the toggles' boxes and the state agree,
// and the preview window shows the current icon beside the main window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "app/EditorControls.h"
#include "app/ScreenScaling.h"
#include "app/Strip.h"
#include "app/ViewBackground.h"
#include "app/Workspace.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "canvas/forms/Dialog1.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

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

TEST_F(StripWindow, ADoubleClickOnACellOpensAFileOrSaysTheBuilderIsNotBuilt) {
  ScriptedPrompter prompter;
  PrompterScope prompterScope(prompter);
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope(dialogs);
  auto doubleClick = [](QWidget* w) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  };
  doubleClick(editor_->ImageIcon[2]);
  ASSERT_EQ(dialogs.fileRequests.size(), 1u) << "File > Open with its dialog (cancelled)";
  EXPECT_EQ(dialogs.fileRequests[0].title, QStringLiteral("Open File"));
  EXPECT_TRUE(prompter.shown.empty());

  // A slot that holds an animated cursor opens the builder, which is not built.
  W().IconInfo[6 + 1].Kind = 2;
  doubleClick(editor_->ImageIcon[6]);
  EXPECT_EQ(dialogs.fileRequests.size(), 1u);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("This command is not available yet."));
  W().IconInfo[6 + 1].Kind = 0;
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
