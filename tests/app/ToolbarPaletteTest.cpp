// The toolbar and the tool palette of the real main window, driven with
// mouse events as a person uses them: the order of a button's events, the
// palette's frames, arrow, popups and balloon, the toolbar's hover frame
// that takes the clicks, and capture mode switched by the Capture button.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QApplication>
#include <QDialog>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <set>

#include "TestSupport.h"
#include "commands/PopupMenu.h"
#include "gradient/GradientOptions.h"
#include "WindowRun.h"
#include "canvas/Capture.h"
#include "canvas/StopGrasp.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/Dialog1.h"
#include "document/MenuState.h"
#include "commands/ToolPalette.h"
#include "commands/Toolbar.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/ScreenGrabber.h"
#include "platform/ShippedPictures.h"
#include "commands/ClikTool.h"
#include "commands/EditMenuCommands.h"

namespace gly {
namespace {

using namespace gly::test;

void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF at = {-1, -1}) {
  if (at.x() < 0) at = QPointF(w->width() / 2.0, w->height() / 2.0);
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton : button;
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Hover(QWidget* w, QPointF at = {-1, -1}) { Mouse(w, QEvent::MouseMove, Qt::NoButton, at); }
// A person's click: the pointer comes over the widget first.
void Click(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  Mouse(w, QEvent::MouseMove, Qt::NoButton);
  Mouse(w, QEvent::MouseButtonPress, b);
  Mouse(w, QEvent::MouseButtonRelease, b);
  QApplication::processEvents();
}
void DoubleClick(QWidget* w) {
  Click(w);
  Mouse(w, QEvent::MouseButtonDblClick, Qt::LeftButton);
  Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton);
  QApplication::processEvents();
}

TEST(PictureButtonTest, GesturesArriveInTheWindowsOrder) {
  struct Case {
    const char* gesture;
    std::function<void(QWidget*)> make;
    QStringList order;
  };
  const Case cases[] = {
      {"left click", [](QWidget* w) { Click(w); }, {"down1", "up1", "click"}},
      {"double click", DoubleClick, {"down1", "up1", "click", "dbl", "up1"}},
      {"right click", [](QWidget* w) { Click(w, Qt::RightButton); }, {"down2", "up2"}},
  };
  for (const Case& c : cases) {
    PictureButton b(nullptr);
    b.resize(16, 16);
    QStringList seen;
    QObject::connect(&b, &PictureButton::MouseDown, [&](int k) { seen << QStringLiteral("down%1").arg(k); });
    QObject::connect(&b, &PictureButton::MouseUp, [&](int k) { seen << QStringLiteral("up%1").arg(k); });
    QObject::connect(&b, &QAbstractButton::clicked, [&] { seen << QStringLiteral("click"); });
    QObject::connect(&b, &PictureButton::DoubleClicked, [&] { seen << QStringLiteral("dbl"); });
    c.make(&b);
    EXPECT_EQ(seen, c.order) << c.gesture;
  }
}

class ToolbarPaletteTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    editor->ApplyControls();
    QApplication::processEvents();
  }
  void TearDown() override {
    for (QMenu* m : {editor->mPenSize, editor->mGradFill}) m->hide();
    EndMainWindow(editor);
    ScreenGrabber::Install(nullptr);
    ResetCapture();
  }
  PictureButton* Tool(int code) const { return editor->ImageDrawtool.at(code); }
  QString Balloon() const { return editor->LabelTooltip->isVisible() ? editor->LabelTooltip->text() : QString(); }
  bool Said(const QString& text) const {
    for (const MsgRequest& m : prompter.shown)
      if (m.text == text) return true;
    return false;
  }
  // The palette frame's place in its parent as the window shows it.
  QPoint FrameOver(int code) const { return Tool(code)->pos() - QPoint(3, 3); }

  ScriptedPrompter prompter;
  PrompterScope scope{prompter};
  std::unique_ptr<Editor> editor;
};

// The toolbar's balloon goes when the pointer leaves its button (onto the
// menu bar, past the toolbar's end) and when a window opens over the main
// window; so does a drawing tool's.
TEST_F(ToolbarPaletteTest, BalloonGoesWhenThePointerLeavesOrAWindowOpens) {
  auto leave = [](QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
    QApplication::processEvents();
  };
  Hover(editor->ImageTool[14]);
  ASSERT_EQ(Balloon(), QStringLiteral("Test or Set Hot Spot"));
  ASSERT_TRUE(editor->ImageOutline->isVisible());
  leave(editor->ImageOutline);  // the frame over the button is what the pointer leaves
  EXPECT_EQ(Balloon(), QString());
  EXPECT_FALSE(editor->ImageOutline->isVisible());

  Hover(editor->ImageTool[14]);
  ASSERT_EQ(Balloon(), QStringLiteral("Test or Set Hot Spot"));
  {
    QDialog other(editor.get());
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(Balloon(), QString());
  }

  Hover(Tool(kToolPencil));
  ASSERT_FALSE(Balloon().isEmpty());
  leave(Tool(kToolPencil));
  EXPECT_EQ(Balloon(), QString());
}

TEST_F(ToolbarPaletteTest, RotateWhileTheBucketIsCurrentTurnsTheIconAndKeepsTheBucket) {
  Workspace& w = W();
  w.Pic_Image.SetPixel(0, 0, RGB(255, 0, 0));
  w.Pic_Mask.SetPixel(0, 0, 0);
  Click(Tool(kToolPaintBucket));
  ASSERT_EQ(w.CurrentTool, kToolPaintBucket);
  EXPECT_TRUE(editor->ImageDrawtoolArrow->isVisible());
  Hover(Tool(kToolRotateRight));
  Click(Tool(kToolRotateRight));
  const int last = w.Icon().Width - 1;
  EXPECT_EQ(w.Pic_Image.Point(last, 0), RGB(255, 0, 0));
  EXPECT_EQ(w.CurrentTool, kToolPaintBucket);
  EXPECT_EQ(editor->Imagetoolbaroutline[1]->pos(), FrameOver(kToolPaintBucket));
  EXPECT_TRUE(editor->Imagetoolbaroutline[1]->isVisible());
  EXPECT_FALSE(editor->ImageDrawtoolArrow->isVisible()) << "the arrow waits for the next tool click";
}

TEST_F(ToolbarPaletteTest, PenSizeComesFromTheDoubleClickAndTheArrowNotFromARightClick) {
  Click(Tool(kToolPencil), Qt::RightButton);
  EXPECT_FALSE(editor->mPenSize->isVisible());
  EXPECT_FALSE(editor->mGradFill->isVisible());
  DoubleClick(Tool(kToolPencil));
  ASSERT_TRUE(editor->mPenSize->isVisible());
  editor->MenuActions[QStringLiteral("mPenSizeSelection")][3]->trigger();  // "7"
  editor->mPenSize->hide();
  EXPECT_EQ(W().PenSize, 7);
  // The arrow beside the current tool opens it too, at the window's left edge.
  ASSERT_TRUE(editor->ImageDrawtoolArrow->isVisible());
  EXPECT_EQ(editor->ImageDrawtoolArrow->pos(), FrameOver(kToolPencil) + QPoint(23, 14));
  Click(editor->ImageDrawtoolArrow);
  ASSERT_TRUE(editor->mPenSize->isVisible());
  EXPECT_EQ(editor->mPenSize->pos().x(), editor->centralWidget()->mapToGlobal(QPoint(10, 0)).x());
}

TEST_F(ToolbarPaletteTest, TextAndGradientButtonsOpenTheirOptions) {
  int gradient = 0, text = 0;
  bool forBucket = false;
  DialogGradientShow() = [&] {
    ++gradient;
    forBucket = PaintBucketMode;
  };
  DialogTextShow() = [&] { ++text; };
  for (int code : {kToolText, kToolGradient}) {
    int& shown = code == kToolText ? text : gradient;
    Click(Tool(code), Qt::RightButton);
    EXPECT_EQ(shown, 1) << code;
    DoubleClick(Tool(code));
    EXPECT_EQ(shown, 2) << code;
  }
  EXPECT_FALSE(forBucket);
  // The bucket's own gradient options are the same dialog, for the bucket;
  // the mode ends with it.
  editor->MenuActions[QStringLiteral("mGradFillSelection")][1]->trigger();
  EXPECT_EQ(gradient, 3);
  EXPECT_TRUE(forBucket);
  EXPECT_FALSE(PaintBucketMode);
  DialogGradientShow() = nullptr;
  DialogTextShow() = nullptr;
  // Off the buttons, the palette's frame opens the canvas popup, also over
  // its background picture.
  for (QWidget* w : std::initializer_list<QWidget*>{editor->FrameDrawTool, editor->ImageToolbar}) {
    int popups = 0;
    PopupMenuRunner() = [&popups](QMenu&) { ++popups; };
    const QPoint at = w == editor->FrameDrawTool ? QPoint(2, 2) : QPoint(1, 1);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    EXPECT_EQ(popups, 1) << w->objectName().toStdString();
  }
  PopupMenuRunner() = [](QMenu&) {};
}

TEST_F(ToolbarPaletteTest, TheBalloonNamesTheButtonAndShortensBesideANearCanvas) {
  const std::pair<int, const char*> names[] = {
      {kToolPencil, "Pencil"}, {kToolRotateLeft, "Rotate 90 Left"}, {kToolSpray, "Spray"}};
  // The tail beside the balloon is the shipped picture at that picture's
  // size: a drawing tool's and a right-hand toolbar button's differ.
  std::set<int> tails;
  auto tailShown = [&](int where) {
    const int tail = ToolPaletteView().Tip.Tail;
    const QImage shipped = ShippedPicture(QStringLiteral("Balloon/ImageAr%1").arg(tail));
    ASSERT_FALSE(shipped.isNull()) << where;
    EXPECT_TRUE(editor->Imagetooltip->isVisible()) << where;
    EXPECT_EQ(editor->Imagetooltip->pixmap().toImage(), QPixmap::fromImage(shipped).toImage()) << where;
    EXPECT_EQ(editor->Imagetooltip->size(), shipped.size()) << where;
    tails.insert(tail);
  };
  for (auto [code, name] : names) {
    Hover(Tool(code));
    EXPECT_EQ(Balloon(), QString::fromLatin1(name)) << code;
    EXPECT_EQ(editor->Imagetoolbaroutline[0]->isVisible(), code != W().CurrentTool) << code;
    tailShown(code);
  }
  // Off the buttons the balloon and the hover frame go.
  Hover(editor->ImageToolbar, QPointF(1, 1));
  EXPECT_EQ(Balloon(), QString());
  EXPECT_FALSE(editor->Imagetoolbaroutline[0]->isVisible());
  Hover(editor->ImageTool[14]);
  ASSERT_EQ(Balloon(), QStringLiteral("Test or Set Hot Spot"));
  tailShown(-14);
  EXPECT_EQ(tails, (std::set<int>{0, 1}));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(editor->ImageOutline, &leave);
  QApplication::processEvents();
  ASSERT_EQ(Balloon(), QString());

  // The room left of the canvas (its left edge in the work area less 20
  // pixels) decides how much of a name shows.
  struct Case {
    double canvasLeft;
    int tool;
    const char* shown;
    int width;  // -1: as wide as the text
  };
  const Case cases[] = {{400, kToolPaintBucket, "Paint Bucket / Options", -1},
                        {10, kToolPaintBucket, "Paint Bucket", -1},
                        {400, kToolEraserCurrent, "Eraser for Current Color", -1},
                        {60, kToolEraserCurrent, "Eraser for Current Color", 40}};
  for (const Case& c : cases) {
    Hover(editor->ImageToolbar, QPointF(1, 1));
    Ctl().Pic_Edit.Left = c.canvasLeft;
    Hover(Tool(c.tool));
    EXPECT_EQ(Balloon(), QString::fromLatin1(c.shown)) << c.canvasLeft;
    if (c.width >= 0) EXPECT_EQ(editor->LabelTooltip->width(), c.width) << c.canvasLeft;
  }
}

TEST_F(ToolbarPaletteTest, MovingWithinOneButtonDoesNotBuildTheBalloonAgain) {
  Hover(Tool(kToolLine), QPointF(3, 3));
  ASSERT_EQ(Balloon(), QStringLiteral("Line"));
  editor->LabelTooltip->setText(QStringLiteral("untouched"));
  Hover(Tool(kToolLine), QPointF(9, 9));
  EXPECT_EQ(editor->LabelTooltip->text(), QStringLiteral("untouched"));
  Hover(Tool(kToolRectangle));
  EXPECT_EQ(Balloon(), QStringLiteral("Rectangle"));
}

TEST_F(ToolbarPaletteTest, TheArrowsBalloonNamesTheOptionsOfTheTool) {
  const std::pair<int, const char*> cases[] = {{kToolPaintBucket, "Gradient Options"},
                                               {kToolGradient, "Gradient Options"},
                                               {kToolText, "Text Options"},
                                               {kToolLine, "Pen Size Options"},
                                               {kToolSpray, "Pen Size Options"}};
  for (auto [code, text] : cases) {
    Click(Tool(code));
    ASSERT_TRUE(editor->ImageDrawtoolArrow->isVisible()) << code;
    Hover(editor->ImageDrawtoolArrow);
    EXPECT_EQ(Balloon(), QString::fromLatin1(text)) << code;
  }
}

// The bucket's gradient switch writes its three bytes into the settings
// file and nothing else; a missing or short file is not made up.
TEST_F(ToolbarPaletteTest, GradientFillSwitchRewritesOnlyItsRecord) {
  const QString path = DataFolder() + QStringLiteral("/GradientColor.src");
  QByteArray bytes(120, '\0');
  for (int i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0x40 + i % 50);
  bytes[101] = 3;  // direction 3
  WriteFileBytes(path, bytes);
  BucketGradient() = BucketGradientRecord{0, 3};
  QAction* use = editor->MenuActions[QStringLiteral("mGradFillSelection")][0];
  DoubleClick(Tool(kToolPaintBucket));
  ASSERT_TRUE(editor->mGradFill->isVisible());
  EXPECT_FALSE(use->isChecked());
  use->trigger();
  editor->mGradFill->hide();
  QByteArray want = bytes;
  want[99] = static_cast<char>(0xFF);
  want[100] = static_cast<char>(0xFF);
  EXPECT_EQ(WholeFile(path), want);
  EXPECT_EQ(editor->PictureNumber(Tool(kToolPaintBucket)), 50);
  EXPECT_TRUE(use->isChecked());

  // The arrow's popup shows the mark as the flag is; off again.
  Click(Tool(kToolPaintBucket));
  Click(editor->ImageDrawtoolArrow);
  ASSERT_TRUE(editor->mGradFill->isVisible());
  EXPECT_TRUE(use->isChecked());
  use->trigger();
  editor->mGradFill->hide();
  want[99] = want[100] = 0;
  EXPECT_EQ(WholeFile(path), want);
  EXPECT_EQ(editor->PictureNumber(Tool(kToolPaintBucket)), 49);

  for (const QByteArray& small : {QByteArray(), QByteArray(101, 'x')}) {
    QFile::remove(path);
    if (!small.isNull()) WriteFileBytes(path, small);
    use->trigger();
    EXPECT_EQ(QFileInfo::exists(path), !small.isNull());
    if (!small.isNull()) EXPECT_EQ(WholeFile(path), small);
    // The choice lasts for the run: the flag, the mark and the picture agree.
    EXPECT_EQ(BucketGradient().FillOn != 0, use->isChecked());
    EXPECT_EQ(editor->PictureNumber(Tool(kToolPaintBucket)), use->isChecked() ? 50 : 49);
  }
}

// ---- the toolbar ----

TEST_F(ToolbarPaletteTest, TheHoverFrameLiesOverItsButtonAndTakesItsClick) {
  PictureButton* zoomIn = editor->ImageTool[11];
  Hover(zoomIn);
  ASSERT_TRUE(editor->ImageOutline->isVisible());
  EXPECT_EQ(editor->ImageOutline->geometry(), zoomIn->geometry().adjusted(-3, -3, 3, 3));
  EXPECT_EQ(ToolPaletteView().HoveredToolbarButton, 11);
  EXPECT_EQ(Balloon(), QStringLiteral("Zoom In"));
  EXPECT_EQ(editor->PictureToolBack->childAt(zoomIn->geometry().center()), editor->ImageOutline);
  // Pressed, the frame shows the pressed picture; the click zooms in.
  const int zoom = W().ZoomFactor;
  Mouse(editor->ImageOutline, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(ToolPaletteView().ToolbarHover.Picture, 15);
  Mouse(editor->ImageOutline, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_GT(W().ZoomFactor, zoom);
  EXPECT_EQ(ToolPaletteView().ToolbarHover.Picture, 17);
  EXPECT_FALSE(editor->ImageOutline->isVisible()) << "the command hides the frame";
  // Zoom Out through its frame.
  Hover(editor->ImageTool[12]);
  Click(editor->ImageOutline);
  EXPECT_EQ(W().ZoomFactor, zoom);
  // Between the buttons the strip hides frame and balloon.
  Hover(editor->ImageTool[3]);
  Hover(editor->PictureToolBack, QPointF(2, 2));
  EXPECT_FALSE(editor->ImageOutline->isVisible());
  EXPECT_EQ(Balloon(), QString());
}

TEST_F(ToolbarPaletteTest, AFrameOverAButtonGreyedMeanwhileRunsNothing) {
  // Save: enabled by an edit, hovered, then greyed by a save elsewhere.
  SetIconChanged(true);
  editor->ApplyControls();
  ASSERT_TRUE(editor->ImageTool[3]->isEnabled());
  Hover(editor->ImageTool[3]);
  SetIconChanged(false);
  editor->ApplyControls();
  ASSERT_FALSE(editor->ImageTool[3]->isEnabled());
  Click(editor->ImageOutline);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_FALSE(W().File().Changed);
  // Undo greyed the same way: the level stays.
  const int level = UndoState[W().CurIndex].CurLevel;
  Hover(editor->ImageTool[5]);
  Click(editor->ImageOutline);
  EXPECT_EQ(UndoState[W().CurIndex].CurLevel, level);
}

// Delete tells the Edit menu that a lifted selection was moving, which the
// command's first step stops; the other buttons pass their items.
TEST_F(ToolbarPaletteTest, ToolbarButtonsPassTheirEditItemsAndDeleteAMovingSelectionAsMinus7) {
  std::vector<int> items;
  SetEditSelectionHandler([&](int16_t index) { items.push_back(index); });
  // Each button as if its command could act (the Edit states after each
  // command follow the empty selection and clipboard again).
  for (int k : {5, 6, 7, 8, 9, 10}) {
    SetToolbarButtonState(static_cast<int16_t>(k), true);
    Click(editor->ImageTool[k]);
  }
  SetToolbarButtonState(10, true);
  W().SelMoving = kTrue;
  Hover(editor->ImageTool[10]);
  Click(editor->ImageOutline);
  SetEditSelectionHandler(nullptr);
  EXPECT_EQ(items, (std::vector<int>{0, 1, 3, 4, 5, 7, -7}));
}

TEST_F(ToolbarPaletteTest, CaptureNoticesTwiceAndTheWindowComesBack) {
  FakeScreen screen;
  screen.screen = QImage(64, 64, QImage::Format_RGB32);
  screen.screen.fill(Qt::gray);
  ScreenGrabber::Install(&screen);
  const QString notice = QStringLiteral("Press the Ctrl key to capture the picture selected.");
  const QString twoCr = QString(QChar(13)) + QChar(13);
  const std::pair<QString, MsgIcon> notices[3] = {
      {notice, MsgIcon::Exclamation},
      {notice + twoCr + QStringLiteral("(This notice will not be shown next time.)"), MsgIcon::Information},
      {QString(), MsgIcon::None}};
  editor->setWindowState(Qt::WindowMaximized);
  for (const auto& [text, icon] : notices) {
    prompter.shown.clear();
    Hover(editor->ImageTool[4]);
    Click(editor->ImageOutline);
    ASSERT_TRUE(TimerGraspEnabled);
    if (text.isEmpty()) {
      EXPECT_TRUE(prompter.shown.empty());
    } else {
      ASSERT_EQ(prompter.shown.size(), 1u);
      EXPECT_EQ(prompter.shown[0].text, text);
      EXPECT_EQ(prompter.shown[0].icon, icon);
    }
    EXPECT_TRUE(editor->windowState() & Qt::WindowMinimized);
    ASSERT_TRUE(editor->PreviewDialog);
    EXPECT_TRUE(editor->PreviewDialog->isWindow() && !editor->PreviewDialog->parentWidget())
        << "the preview stays on the screen while its owner is minimised";
    EXPECT_TRUE(editor->PreviewDialog->isVisible());
    // The button again ends capture mode and gives the window back.
    Click(editor->ImageTool[4]);
    EXPECT_FALSE(TimerGraspEnabled);
    EXPECT_FALSE(editor->windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(editor->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(editor->PreviewDialog->parentWidget(), editor.get());
  }
}

TEST_F(ToolbarPaletteTest, CaptureKeepsRunningThroughItsOwnButtonOnlyAndCtrlTakesItThroughKeyPreview) {
  FakeScreen screen;
  screen.screen = QImage(64, 64, QImage::Format_RGB32);
  screen.screen.fill(Qt::gray);
  ScreenGrabber::Install(&screen);
  Click(editor->ImageTool[4]);
  ASSERT_TRUE(TimerGraspEnabled);
  ClikTool(QStringLiteral("TOOL4"));
  EXPECT_TRUE(TimerGraspEnabled);
  // Ctrl on any control of the main window reaches the window first.
  prompter.shown.clear();
  prompter.answers = {MsgResult::No};
  QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QApplication::sendEvent(editor->ComboSize, &ctrl);
  ASSERT_EQ(prompter.shown.size(), 1u) << "the capture's question";
  EXPECT_TRUE(TimerGraspEnabled) << "No keeps capture mode on";
  // Any other command ends it, and key preview with it.
  Click(editor->ImageTool[11]);
  EXPECT_FALSE(TimerGraspEnabled);
  prompter.shown.clear();
  QApplication::sendEvent(editor->ComboSize, &ctrl);
  EXPECT_TRUE(prompter.shown.empty());
}

// Every picture the program numbers ships in the data folder at its size,
// as an outside reader sees it (Qt's PNG reader); the pointers carry their
// hot spots.
TEST(ShippedPicturesTest, EveryNumberedPictureLoadsAtItsSize) {
  std::vector<std::pair<QString, QSize>> pictures;
  for (int k = 1; k <= 50; ++k) {
    if (k >= 18 && k <= 20) continue;  // no procedure shows 18 to 20, 39 or 40
    if (k == 39 || k == 40) continue;
    pictures.push_back({QStringLiteral("ImageList2/%1").arg(k), k >= 15 && k <= 17 ? QSize(22, 22) : QSize(16, 16)});
  }
  for (int k = 0; k <= 4; ++k) pictures.push_back({QStringLiteral("ImageGradBut/%1").arg(k), QSize(16, 16)});
  for (int code : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 18, 19, 20})
    pictures.push_back({QStringLiteral("Palette/Tool%1").arg(code), QSize(16, 16)});
  for (int k = 0; k < 4; ++k) pictures.push_back({QStringLiteral("Palette/Shift%1").arg(k), QSize(12, 12)});
  pictures.push_back({QStringLiteral("Palette/Arrow"), QSize(4, 8)});
  pictures.push_back({QStringLiteral("Balloon/ImageAr0"), QSize(6, 16)});
  pictures.push_back({QStringLiteral("Balloon/ImageAr1"), QSize(6, 10)});
  for (const auto& [name, size] : pictures) {
    QImageReader reader(ShippedPicturePath(name), "png");
    EXPECT_EQ(reader.size(), size) << name.toStdString();
    EXPECT_FALSE(reader.read().isNull()) << name.toStdString();
  }
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 18, 19, 20, 21, 22, 23, 24})
    EXPECT_EQ(ShippedHotSpot(QStringLiteral("ImageList1/%1").arg(k)), QPoint(4, 4)) << k;
  EXPECT_EQ(ShippedHotSpot(QStringLiteral("Pointers/Hand")), QPoint(5, 0));
  // A greyed toolbar picture is its button's picture in grey.
  const QImage grey = ShippedPicture(QStringLiteral("ImageList2/23"));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QRgb p = grey.pixel(x, y);
      if (qAlpha(p)) ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
    }
  EXPECT_NE(ShippedPicture(QStringLiteral("ImageList2/3")), grey);
}

}  // namespace
}  // namespace gly
