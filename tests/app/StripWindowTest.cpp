// The strip and the preview window in the main window: the cells' clicks and
// drops reach the strip's procedures, the toggles' boxes and the state agree,
// the cells on the screen follow every change of their icons, and the
// preview window shows the current icon beside the main window, on the
// screen and clear of the strip.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "HandOverKit.h"
#include "animation/AniFormat.h"
#include "animation/LoadAnimation.h"
#include "iconfile/IconFormat.h"
#include "platform/AppFolder.h"
#include "canvas/forms/CanvasWidgets.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "document/AniFrameIds.h"
#include "document/EditorControls.h"
#include "WindowKit.h"
#include "app/ScreenScaling.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/MainWindow.h"
#include <QImage>
#include "app/Strip.h"
#include "document/SettingsFile.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "canvas/forms/Dialog1.h"
#include "document/MenuState.h"
#include "commands/forms/HelpViewer.h"
#include "document/SettingsRecords.h"
#include "effects/forms/Dialog2.h"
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
    deep_ = test::Home() + "/deep.ico";
    test::WriteTestIcon(deep_, 4, 16, 32);
    large_ = test::Home() + "/large.ico";
    test::WriteTestIcon(large_, 5, 256);
    ResetPreviewWindow();
    ResetStrip();
    ResetStripHooks();
    // The help window lives for the run: one that an earlier test opened
    // would lie over the strip.
    if (HelpViewer* help = TheHelpViewer()) help->hide();
    editor_ = test::ShowFreshMainWindow();
  }
  void TearDown() override {
    editor_.reset();
    ResetStripHooks();
    ResetPreviewHooks();
    CloseIconFileList();
  }
  // File > Open of a file through the scripted Open dialog.
  void OpenFile(const QString& path) {
    dialogs_.files.push_back(FileDialogResult{path, 1});
    editor_->Action(QStringLiteral("Menu_FileSelection"), 1)->trigger();
    QApplication::processEvents();
  }
  ScriptedPrompter prompter_;
  ScriptedDialogs dialogs_;
  void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  }
  std::unique_ptr<Editor> editor_;
  QString icon_, deep_, large_;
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

TEST_F(StripWindow, ADoubleClickOnACellOpensAFileOrReopensTheAnimation) {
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

  // The current slot holds an animated cursor: the builder takes the picture
  // painted in the main window into the current frame.
  const QString frames = test::Home() + "/frames";
  ASSERT_TRUE(QDir().mkpath(frames));
  ASSERT_TRUE(test::WriteTestIcon(frames + "/one.ico", 3, 32));
  QFile one(frames + "/one.ico");
  ASSERT_TRUE(one.open(QIODevice::ReadOnly));
  {
    QFile ani(test::Home() + "/walk.ani");
    ASSERT_TRUE(ani.open(QIODevice::WriteOnly));
    ani.write(BuildAniFile({one.readAll()}, {10}, 0, 0));
  }
  bool loaded = false;
  LoadAnimation(test::Home() + "/", QStringLiteral("walk.ani"), loaded, true);
  ASSERT_TRUE(loaded);
  const int slot = W().CurIndex;
  W().Pic_Image.SetPixel(5, 5, RGB(1, 2, 3));
  doubleClick(editor_->ImageIcon[slot]);
  EXPECT_EQ(dialogs.fileRequests.size(), 1u);
  EXPECT_TRUE(prompter.shown.empty());
  QFile frame(AniFrameFile(slot, 1));
  ASSERT_TRUE(frame.open(QIODevice::ReadOnly));
  const auto icon = ParseSingleImageIcon(frame.readAll());
  ASSERT_TRUE(icon);
  EXPECT_EQ(FromQRgb(icon->colour.pixel(5, 5)), RGB(1, 2, 3));
  EXPECT_EQ(W().Icon().Kind, 2);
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

TEST_F(StripWindow, CellsOnTheScreenFollowEveryChangeOfTheirIcons) {
  PrompterScope prompts(prompter_);
  DialogsScope dialogs(dialogs_);
  OpenIconFileList();
  QWidget* cell = editor_->ImageIcon[0];
  const Picture& thumb = W().ImageIcon[0];
  EXPECT_TRUE(test::UpToDateOnScreen(cell));

  // A stroke on the untitled icon.
  test::PencilStroke(*editor_, 5);
  ASSERT_NE(W().Pic_Image.Point(5, 5), thumb.Point(20, 20));
  EXPECT_EQ(thumb.Point(5, 5), W().Pic_Image.Point(5, 5));
  EXPECT_TRUE(test::UpToDateOnScreen(cell)) << "the cell on the screen shows the stroke";

  // Saved, then drawn on again.
  dialogs_.files.push_back(FileDialogResult{test::Home() + "/drawn.ico", 1});
  editor_->Action(QStringLiteral("Menu_FileSelection"), 3)->trigger();
  ASSERT_EQ(W().File().FileName, QStringLiteral("drawn.ico"));
  test::PencilStroke(*editor_, 9);
  EXPECT_EQ(thumb.Point(5, 9), W().Pic_Image.Point(5, 9));
  EXPECT_TRUE(test::UpToDateOnScreen(cell));

  // Another file opened into the same slot (its changes discarded).
  prompter_.answers = {MsgResult::Yes};
  OpenFile(icon_);
  ASSERT_EQ(W().File().FileName, QStringLiteral("cell.ico"));
  EXPECT_EQ(thumb.Point(4, 4), test::TestIconColour(9, 4, 4));
  EXPECT_TRUE(test::UpToDateOnScreen(cell)) << "the cell shows the opened icon";
}

TEST_F(StripWindow, UndoRightAfterAnOpenShowsTheSlotsEarlierIconEverywhere) {
  PrompterScope prompts(prompter_);
  DialogsScope dialogs(dialogs_);
  OpenIconFileList();
  QWidget* cell = editor_->ImageIcon[0];

  OpenFile(deep_);
  ASSERT_EQ(W().Icon().BitCount, 32);
  EXPECT_EQ(editor_->ComboSize->currentText(), QStringLiteral("16x16"));
  EXPECT_EQ(editor_->ComboColor->currentText(), QStringLiteral("32-bit Colors(XP)"));
  EXPECT_EQ(W().ImageIcon[0].Point(8, 8), test::TestIconColour(4, 8, 8));
  EXPECT_TRUE(test::UpToDateOnScreen(cell));

  // Undo goes back to what the slot held before the open: the canvas, the
  // lists, the preview and the cell all show that icon.
  editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  EXPECT_EQ(W().Icon().Width, 32);
  EXPECT_EQ(W().Icon().BitCount, 24);
  EXPECT_EQ(editor_->Pic_Edit->width(), 32 * W().ZoomFactor);
  EXPECT_EQ(editor_->ComboSize->currentText(), QStringLiteral("32x32"));
  EXPECT_EQ(editor_->ComboColor->currentText(), QStringLiteral("True Colors"));
  EXPECT_EQ(editor_->PreviewDialog->windowTitle(), QStringLiteral(" 32 x 32"));
  EXPECT_EQ(W().ImageIcon[0].Point(8, 8), Ctl().BackColor) << "the untitled icon: all transparent";
  EXPECT_TRUE(test::UpToDateOnScreen(cell)) << "the cell no longer shows the opened icon";

  // Redo brings the opened icon back everywhere.
  editor_->Action(QStringLiteral("Menu_EditSelection"), 1)->trigger();
  EXPECT_EQ(editor_->ComboSize->currentText(), QStringLiteral("16x16"));
  EXPECT_EQ(editor_->ComboColor->currentText(), QStringLiteral("32-bit Colors(XP)"));
  EXPECT_EQ(W().ImageIcon[0].Point(8, 8), test::TestIconColour(4, 8, 8));
  EXPECT_TRUE(test::UpToDateOnScreen(cell));
}

TEST_F(StripWindow, PreviewOfALargeIconStaysOnTheScreenClearOfTheStrip) {
  PrompterScope prompts(prompter_);
  DialogsScope dialogs(dialogs_);
  Dialog1* d = editor_->PreviewDialog;
  const QRect screen = d->screen()->geometry();
  auto stripLeft = [&] { return editor_->Pic_StatusArea->mapToGlobal(QPoint(0, 0)).x(); };
  ASSERT_GT(stripLeft(), 341) << "the screen leaves room beside the strip";

  OpenFile(large_);
  ASSERT_EQ(d->windowTitle(), QStringLiteral(" 256 x 256"));
  EXPECT_EQ(d->width(), 341) << "the client area, whatever the frame around it";
  EXPECT_TRUE(screen.contains(d->frameGeometry())) << "on the screen";
  EXPECT_LT(d->frameGeometry().right(), stripLeft()) << "clear of the strip and the size and depth lists";

  // Where the user puts the window it stays, through edits and other sizes.
  d->move(20, 200);
  QApplication::processEvents();
  test::PencilStroke(*editor_, 5);
  EXPECT_EQ(d->pos(), QPoint(20, 200));
  prompter_.answers = {MsgResult::Yes};  // the stroke's changes are discarded
  OpenFile(icon_);
  ASSERT_EQ(d->windowTitle(), QStringLiteral(" 16 x 16"));
  EXPECT_EQ(d->pos(), QPoint(20, 200));
}

// A 256 x 256 picture imported into a 32 x 32 icon: the preview window,
// laid out anew for the large icon, stays on the screen and clear of the
// strip and the size and depth lists.
TEST_F(StripWindow, PreviewClearOfTheStripAfterImportingALargePicture) {
  PrompterScope prompts(prompter_);
  DialogsScope dialogs(dialogs_);
  Dialog1* d = editor_->PreviewDialog;
  const QRect screen = d->screen()->geometry();
  const QString picture = test::Home() + "/large.png";
  QImage image(256, 256, QImage::Format_RGB32);
  image.fill(qRgb(20, 90, 160));
  ASSERT_TRUE(image.save(picture));
  ASSERT_EQ(W().Icon().Width, 32);
  ASSERT_TRUE(d->isVisible());
  const QRect before = d->frameGeometry();
  auto globalRect = [](QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  const QRect strip = globalRect(editor_->Pic_StatusArea);
  ASSERT_FALSE(before.intersects(strip));

  dialogs_.previewScripts.push_back({{picture}, picture, {}});
  bool imported = false;
  DialogImpRunner() = [&] {
    DialogImp i(MainWindow());
    i.show();
    QApplication::processEvents();
    i.OptionSize[8]->click();  // 256 x 256
    i.OKButton[0]->click();
    imported = true;
  };
  editor_->Action(QStringLiteral("Menu_FileSelection"), 7)->trigger();
  QApplication::processEvents();
  DialogImpRunner() = nullptr;
  ASSERT_TRUE(imported);
  ASSERT_EQ(W().Icon().Width, 256);
  ASSERT_EQ(d->windowTitle(), QStringLiteral(" 256 x 256"));
  const QRect after = d->frameGeometry();
  EXPECT_TRUE(screen.contains(after)) << "on the screen";
  EXPECT_FALSE(after.intersects(strip)) << "the preview lies over the strip";
  EXPECT_FALSE(after.intersects(globalRect(editor_->ComboSize))) << "over the size list";
  EXPECT_FALSE(after.intersects(globalRect(editor_->ComboColor))) << "over the depth list";
  EXPECT_EQ(after.top(), before.top());
}

// The effects dialog's before-and-after preview keeps clear of the strip,
// whose cells go on taking clicks, and OK puts the window back where and as
// it was; after Load All the window shows again, also when the load found it
// hidden, and a window that a stroke shows again stays shown.
TEST_F(StripWindow, PreviewClearOfTheStripThroughAnEffectAndBackAfterLoadAll) {
  PrompterScope prompts(prompter_);
  DialogsScope dialogs(dialogs_);
  Dialog1* d = editor_->PreviewDialog;
  OpenFile(icon_);
  const QRect strip(editor_->ImageIcon[0]->mapToGlobal(QPoint(0, 0)),
                    editor_->ImageIcon[9]->mapToGlobal(QPoint(editor_->ImageIcon[9]->width(), editor_->ImageIcon[9]->height())));
  const QRect before = d->frameGeometry();
  ASSERT_TRUE(d->isVisible());
  ASSERT_FALSE(before.intersects(strip));

  editor_->Action(QStringLiteral("Menu_EffectsSelection"), 20)->trigger();  // Add Noise
  QApplication::processEvents();
  Dialog2Window* effect = EffectsWindow();
  ASSERT_TRUE(effect && effect->isVisible());
  EXPECT_TRUE(d->Label1_0->isVisible()) << "the before-and-after view";
  EXPECT_TRUE(d->isVisible());
  EXPECT_FALSE(d->frameGeometry().intersects(strip)) << "the preview lies over the strip";
  const QPoint onCell = editor_->ImageIcon[2]->mapToGlobal(QPoint(17, 17));
  EXPECT_EQ(QApplication::topLevelAt(onCell), editor_.get()) << "a click on slot 3 reaches the strip";
  effect->OKButton[0]->click();
  QApplication::processEvents();
  EXPECT_EQ(d->frameGeometry(), before) << "back where and as it was";
  EXPECT_FALSE(d->Label1_0->isVisible());

  // Load All with the window hidden, then with it shown: shown at the end,
  // and still after the next edit lays it out again.
  ASSERT_FALSE(SlotListPath[W().CurIndex].isEmpty());
  for (bool hiddenFirst : {true, false}) {
    SCOPED_TRACE(hiddenFirst);
    if (hiddenFirst) {
      PreviewWindowState().Visible = false;
      PreviewHooks().WindowChanged();
      ASSERT_FALSE(d->isVisible());
    }
    editor_->Action(QStringLiteral("Menu_FileSelection"), 23)->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(d->isVisible());
    test::PencilStroke(*editor_, 5);
    QApplication::processEvents();
    EXPECT_TRUE(d->isVisible()) << "the next layout keeps it shown";
    EXPECT_FALSE(d->frameGeometry().intersects(strip));
    SetIconChanged(false);
  }

  // Hidden, then a stroke: its mouse-up shows the window, and the slot
  // switch that lays it out next keeps it shown.
  PreviewWindowState().Visible = false;
  PreviewHooks().WindowChanged();
  ASSERT_FALSE(d->isVisible());
  test::PencilStroke(*editor_, 6);
  QApplication::processEvents();
  EXPECT_TRUE(d->isVisible());
  Click(editor_->ImageIcon[1]);
  QApplication::processEvents();
  EXPECT_TRUE(d->isVisible());
}

}  // namespace
}  // namespace gly
