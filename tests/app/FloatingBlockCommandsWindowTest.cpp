// Every kind of floating block (a paste left where it landed, a paste
// dragged, a copy pasted in the same slot, a lifted selection, a text block)
// meeting every road that changes the picture through the real main window:
// the menus, the toolbar, the size and depth lists, the colour panel, the
// alpha slider, the channel tabs, the file list, an effects dialog left
// open while the block is made, and the close box; and the File commands'
// questions and dialogs, answered No or Cancel (the block floats on) and
// answered Yes (the block lands before the command reads or writes the
// slot's pictures).  The command starts from
// the picture the canvas showed, the block settled where it stood with its
// alpha, the saved file (read by Pillow) holds what the command left, and
// one Undo gives the picture shown before it.  Delete acts on the block.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <functional>
#include <optional>
#include <span>

#include "HandOverKit.h"
#include "Outside.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "UndoTestKit.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/forms/Panels.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/TextPlacement.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourRun.h"
#include "document/EditorControls.h"
#include "document/HelpTopics.h"
#include "document/RunFlags.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/forms/FormNewIcon.h"
#include "colour/NewIcon.h"
#include "effects/forms/Dialog2.h"
#include "platform/BmpFile.h"
#include "platform/SafeFile.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kBlue = RGB(20, 40, 200);

// Everything a command may change of the current slot's picture: what an
// undo level restores, the slot's stores and, after a save, the file.
struct Pictures {
  Snap snap;
  QImage storedImage, storedMask;
  QStringList file;  // the saved file as Pillow reads it
};

Pictures Take() {
  const Workspace& w = W();
  return {TakeSnap(), w.ImageImageTemp[w.CurIndex].Image(), w.ImageMaskTemp[w.CurIndex].Image(), {}};
}

// Where two pictures differ, said plainly.
::testing::AssertionResult SameImage(const char* name, const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return ::testing::AssertionFailure() << name << " differs in size";
  int differ = 0;
  QPoint first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u) && differ++ == 0) first = QPoint(x, y);
  if (!differ) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << name << ": " << differ << " pixels differ, the first at (" << first.x()
                                       << ", " << first.y() << "): " << std::hex << (b.pixel(first) & 0xFFFFFFu)
                                       << ", want " << (a.pixel(first) & 0xFFFFFFu);
}

::testing::AssertionResult Same(const Pictures& want, const Pictures& got) {
  const std::pair<const char*, std::pair<const QImage*, const QImage*>> parts[] = {
      {"image", {&want.snap.img, &got.snap.img}},
      {"mask", {&want.snap.msk, &got.snap.msk}},
      {"alpha", {&want.snap.alp, &got.snap.alp}},
      {"stored image", {&want.storedImage, &got.storedImage}},
      {"stored mask", {&want.storedMask, &got.storedMask}}};
  for (const auto& [name, pair] : parts)
    if (auto same = SameImage(name, *pair.first, *pair.second); !same) return same;
  if (want.file != got.file) return ::testing::AssertionFailure() << "the saved files differ";
  return SameSnap(want.snap, got.snap) << " (" << got.snap.colorsUsed << " colours, want " << want.snap.colorsUsed
                                        << ")";
}

enum class Block { PasteLeft, PasteDragged, PasteCopied, Lifted, Text };

const char* Name(Block b) {
  switch (b) {
    case Block::PasteLeft: return "a paste left where it landed";
    case Block::PasteDragged: return "a paste dragged";
    case Block::PasteCopied: return "a copy pasted in the same slot";
    case Block::Lifted: return "a lifted selection";
    case Block::Text: return "a text block";
  }
  return "";
}

class FloatingBlockCommands;

using Action = std::function<void(FloatingBlockCommands&)>;

// A command family: the command as a person gives it.  undoable: it takes
// its own undo level.  onBlock: it acts on the block's rectangle alone.
// onSelection: it works inside an active selection, and the selection of a
// lifted block stays when the block is put down.  first: what is done
// before the block is made (a dialog opened that stays open); reference:
// the command as given once the block has been put down, where that is not
// run itself.
struct Family {
  const char* name;
  Action run;
  bool undoable = true;
  bool onBlock = false;
  bool onSelection = false;
  Action first = {};
  Action reference = {};
};

class FloatingBlockCommands : public MainWindowRuns {
 public:
  using MainWindowRuns::dialogs_;
  using MainWindowRuns::prompter_;
  void SetUp() override {
    REQUIRE_OUTSIDE(Outside::Pillow);
    other_ = WriteOneColourIcon(QStringLiteral("b.ico"), RGB(90, 60, 30), 32, 32);
    // a.ico: 32 x 32 at 32 bits, white with a blue square, a transparent
    // corner and a band of half alpha.
    StartRun();
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 32;
    w.Icon().BitCount = 32;
    w.Pic_Image = Picture(32, 32, RGB(255, 255, 255));
    w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
    w.Pic_TempXP = Picture(32, 32, RGB(0, 0, 0));
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        if (x >= 8 && x < 24 && y >= 8 && y < 24) w.Pic_Image.SetPixel(x, y, kBlue);
        if (y >= 4 && y < 7) w.Pic_TempXP.SetPixel(x, y, RGB(128, 128, 128));
        if (x >= 26 && y >= 26) {
          w.Pic_Image.SetPixel(x, y, RGB(0, 0, 0));
          w.Pic_Mask.SetPixel(x, y, RGB(255, 255, 255));
          w.Pic_TempXP.SetPixel(x, y, RGB(255, 255, 255));
        }
      }
    path_ = Home() + "/a.ico";
    ASSERT_TRUE(SaveIconFile(path_));
    original_ = WholeFile(path_);
    Start();
    Open(path_);
    ASSERT_EQ(W().Icon().BitCount, 32);
    // The run started again over the loaded window: the canvas picture
    // takes the canvas's size again, as the canvas checks read it.
    SizeCanvas(static_cast<int>(Ctl().Pic_Edit.Width), static_cast<int>(Ctl().Pic_Edit.Height));
    editor_->ApplyControls();
    PaintCanvasIfStale();
  }
  void TearDown() override {
    if (Dialog2Window* d = EffectsWindow()) d->OKButton[1]->click();
    MainWindowRuns::TearDown();
    // The colour area as a new process has it (the alpha controls hidden).
    ResetColourState();
  }

  QAction* Item(const char* array, int index) { return editor_->Action(QString::fromLatin1(array), index); }
  void Mouse(QEvent::Type type, Qt::MouseButtons held, int x, int y) {
    const int z = W().ZoomFactor;
    const QPointF p(x * z + z / 2.0, y * z + z / 2.0);
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  }
  void Drag(int x, int y, int tx, int ty) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, x, y);
    Mouse(QEvent::MouseMove, Qt::LeftButton, (x + tx) / 2, (y + ty) / 2);
    Mouse(QEvent::MouseMove, Qt::LeftButton, tx, ty);
    Mouse(QEvent::MouseButtonRelease, Qt::NoButton, tx, ty);
    QApplication::processEvents();
  }
  static void Pick(QComboBox* box, int index) {
    box->setCurrentIndex(index);
    Q_EMIT box->activated(index);
    QApplication::processEvents();
  }

  // The slot holds the icon as it was saved (or a new untitled icon of 256
  // colours), unchanged, with the Selection tool.
  void Reopen() {
    // The pen's colours as every row starts (a text block is drawn in them).
    W().CurrentColors[0] = RGB(0, 0, 128);
    W().CurrentColors[1] = RGB(255, 255, 255);
    SetIconChanged(false);
    if (untitled_) {
      FileNewIcon(*editor_, 2);
      ASSERT_EQ(W().File().FileName, QStringLiteral("Untitled"));
    } else {
      WriteFileBytes(path_, original_);
      Open(path_);
    }
    ClickMiddle(editor_->ImageDrawtool.at(kToolSelection));
    QApplication::processEvents();
  }

  // The block floats over the icon.
  void Float(Block kind) {
    Workspace& w = W();
    switch (kind) {
      case Block::PasteLeft:
      case Block::PasteDragged: {
        QImage picture(10, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y)
          for (int x = 0; x < 10; ++x) picture.setPixel(x, y, ToQRgb(pasted_[(x + y) % 3 ? 0 : 1]));
        QGuiApplication::clipboard()->setImage(picture);
        Item("Menu_EditSelection", 5)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(w.PasteOn && w.SelMoving);
        if (kind == Block::PasteDragged) Drag(2, 2, 9, 12);
        break;
      }
      case Block::PasteCopied:
        Drag(2, 2, 12, 12);
        ASSERT_TRUE(w.SelActive);
        Item("Menu_EditSelection", 4)->trigger();  // Copy
        Item("Menu_EditSelection", 5)->trigger();  // Paste
        QApplication::processEvents();
        ASSERT_TRUE(w.PasteOn && w.SelMoving);
        Drag(3, 3, 15, 17);
        break;
      case Block::Lifted:
        Drag(2, 2, 12, 12);
        ASSERT_TRUE(w.SelActive);
        Drag(5, 5, 13, 9);
        ASSERT_TRUE(w.MoveOn);
        break;
      case Block::Text:
        ClickMiddle(editor_->ImageDrawtool.at(kToolText));
        Mouse(QEvent::MouseButtonPress, Qt::LeftButton, 3, 10);
        Mouse(QEvent::MouseButtonRelease, Qt::NoButton, 3, 10);
        QApplication::processEvents();
        ASSERT_EQ(TextBlockState, 1);
        break;
    }
  }

  // What the canvas shows: the colour at the middle of every icon pixel.
  QImage Shown() {
    QApplication::processEvents();
    const Workspace& w = W();
    const int z = w.ZoomFactor;
    EXPECT_GE(w.Pic_Edit.Width(), w.Icon().Width * z) << "the canvas is not laid out";
    EXPECT_GE(w.Pic_Edit.Height(), w.Icon().Height * z) << "the canvas is not laid out";
    QImage shown(w.Icon().Width, w.Icon().Height, QImage::Format_RGB32);
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x)
        shown.setPixel(x, y, w.Pic_Edit.Image().pixel(x * z + z / 2, y * z + z / 2));
    return shown;
  }

  // The floating block landed by a click on the area around the canvas.
  void LandBeside() {
    QWidget* around = editor_->Viewport;
    for (auto [type, held] : {std::pair{QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)},
                              std::pair{QEvent::MouseButtonRelease, Qt::MouseButtons(Qt::NoButton)}}) {
      QMouseEvent e(type, QPointF(2, 2), around->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, held, Qt::NoModifier);
      QCoreApplication::sendEvent(around, &e);
    }
    QApplication::processEvents();
  }

  // a.ico taken to 256 colours and saved so.
  void SaveAt256Colours() {
    Pick(editor_->ComboColor, 2);
    ASSERT_EQ(W().Icon().BitCount, 8);
    File(2);
    ASSERT_FALSE(W().File().Changed);
    original_ = WholeFile(path_);
  }

  void RunCell(Block kind, const Family& family);
  Pictures After(const Family& family);

  // The effects dialog of a filter, answered with OK.
  void DialogOK() {
    Dialog2Window* d = EffectsWindow();
    ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
    d->OKButton[0]->click();
    QApplication::processEvents();
  }
  std::unique_ptr<Editor>& Window() { return editor_; }
  QString path_, other_;
  QByteArray original_;
  bool untitled_ = false;
  int asked_ = 0;
  Rgb pasted_[2] = {RGB(220, 30, 40), RGB(10, 160, 20)};  // the pasted picture's colours
  QStringList saved_;
  QRect acted_;
};

// The pictures with the rectangle (icon pixels, right and bottom
// exclusive) mirrored left to right.
Pictures Mirrored(Pictures p, const QRect& r) {
  for (QImage* image : {&p.snap.img, &p.snap.msk, &p.snap.alp, &p.storedImage, &p.storedMask}) {
    if (image->isNull()) continue;
    const QImage was = image->copy();
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) image->setPixel(x, y, was.pixel(r.left() + r.right() - x, y));
  }
  return p;
}

void Save(FloatingBlockCommands& t);

// The pictures the family's command leaves, and its file saved then as
// Pillow reads it (an untitled icon is not saved).
Pictures FloatingBlockCommands::After(const Family& family) {
  family.run(*this);
  // What the command acted on when it works on a selection: the selection
  // it leaves, else the whole icon.
  const Workspace& w = W();
  const int z = w.ZoomFactor;
  const QRect icon(0, 0, w.Icon().Width, w.Icon().Height);
  const QRect block(QPoint(std::min(w.SelX1, w.SelX2) / z, std::min(w.SelY1, w.SelY2) / z),
                    QPoint(std::max(w.SelX1, w.SelX2) / z - 1, std::max(w.SelY1, w.SelY2) / z - 1));
  acted_ = w.SelActive ? block.intersected(icon) : icon;
  if (!untitled_) Save(*this);
  Pictures p = Take();
  p.file = saved_;
  saved_.clear();
  return p;
}

// The Pencil chosen: what still floated lands.
void NextClick(FloatingBlockCommands& t) {
  ClickMiddle(t.Window()->ImageDrawtool.at(kToolPencil));
  QApplication::processEvents();
}

void FloatingBlockCommands::RunCell(Block kind, const Family& family) {
  SCOPED_TRACE(std::string(Name(kind)) + ", " + family.name);
  // The reference: the block landed by a click beside the canvas, which
  // keeps what the canvas showed; then the command.
  ASSERT_NO_FATAL_FAILURE(Reopen());
  if (family.first) ASSERT_NO_FATAL_FAILURE(family.first(*this));
  ASSERT_NO_FATAL_FAILURE(Float(kind));
  const QImage shown = Shown();
  const QRect place(QPoint(W().SelX1, W().SelY1), QPoint(W().SelX2, W().SelY2));
  LandBeside();
  ASSERT_FALSE(W().SelMoving || W().PasteOn || W().MoveOn || TextBlockState != 0);
  ASSERT_TRUE(SameImage("the canvas after the landing", shown, Shown()));
  const Pictures landed = Take();
  if (family.onSelection && kind == Block::Lifted) {
    // The block's rectangle selected again over the landed picture.
    const int z = W().ZoomFactor;
    Drag(place.left() / z - 1, place.top() / z - 1, place.right() / z, place.bottom() / z);
    ASSERT_EQ(QRect(QPoint(W().SelX1, W().SelY1), QPoint(W().SelX2, W().SelY2)), place);
  }
  const Pictures want = family.onBlock     ? Pictures{}
                        : family.reference ? After(Family{family.name, family.reference})
                                           : After(family);

  ASSERT_NO_FATAL_FAILURE(Reopen());
  const Pictures opened = Take();
  if (family.first) ASSERT_NO_FATAL_FAILURE(family.first(*this));
  ASSERT_NO_FATAL_FAILURE(Float(kind));
  ASSERT_TRUE(SameImage("the canvas", shown, Shown()));
  // Opening a true-colour icon leaves the record's colour count as it was:
  // the slot's own count is what Undo gives back.
  Pictures before = landed;
  if (landed.snap.BitCount >= 24) before.snap.colorsUsed = W().Icon().ColorsUsed;
  Pictures got = After(family);
  if (family.onBlock) {
    // The command acts on the selection it leaves (the block's rectangle
    // when the block's finish keeps it), in the landed picture.
    Pictures pictures = got;
    pictures.file.clear();
    EXPECT_TRUE(Same(Mirrored(landed, acted_), pictures))
        << "the command did not start from the picture shown";
  } else {
    EXPECT_TRUE(Same(want, got)) << "the command did not start from the picture shown";
  }
  // What the command left is kept: the next click lands nothing over it.
  NextClick(*this);
  Pictures next = Take();
  next.file = got.file;
  EXPECT_TRUE(Same(got, next)) << "the next click changed the picture";
  if (!family.undoable) return;
  got.file.clear();
  ASSERT_FALSE(Same(before, got)) << "the command changed nothing";
  Item("Menu_EditSelection", 0)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(Same(before, Take())) << "Undo did not give the picture shown before the command";
  // A second Undo takes the block away, as it did before the command.  A
  // block made while a dialog showed its effect took a level of what the
  // canvas showed then.
  if (family.first) return;
  Item("Menu_EditSelection", 0)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(Same(opened, Take())) << "the second Undo did not give the icon without the block";
}

// The command's own controls, as a person uses them.
void SizeList(FloatingBlockCommands& t) { t.Pick(t.Window()->ComboSize, 0); }
void CustomSize(FloatingBlockCommands& t) {
  t.Pick(t.Window()->ComboSize, 8);
  t.Window()->TextSize[0]->setText(QStringLiteral("24"));
  t.Window()->TextSize[1]->setText(QStringLiteral("24"));
  t.Window()->CommandSize->click();
}
void Menu(FloatingBlockCommands& t, const char* array, int index) {
  t.Item(array, index)->trigger();
  QApplication::processEvents();
}
void SlotSwitch(FloatingBlockCommands& t) {
  ClickMiddle(t.Window()->ImageIcon[1]);
  ClickMiddle(t.Window()->ImageIcon[0]);
  QApplication::processEvents();
}
// File > Save, and the slot's file as Pillow reads it.
void Save(FloatingBlockCommands& t) {
  Menu(t, "Menu_FileSelection", 2);
  ASSERT_FALSE(W().File().Changed);
  QString out;
  const QString file = W().File().FilePath + W().File().FileName;
  ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), file, &out), 0) << out.toStdString();
  t.saved_ = out.split('\n');
}

// The alpha slider let go at `percent`, and Yes to "All Alpha will be
// changed. Are you sure?".
void ChangeAllAlpha(FloatingBlockCommands& t, int percent) {
  QSlider* slider = t.Window()->SliderRGB.at(5);
  ASSERT_TRUE(slider->isVisible());
  slider->setValue(percent);
  t.prompter_.answers.push_back(MsgResult::Yes);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), slider->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(slider, &release);
  QApplication::processEvents();
  ASSERT_TRUE(t.prompter_.answers.empty()) << "Change All Alpha asked nothing";
}
// Filters > Color > Brightness / Contrast, its slider a step on: the icon
// shows the effect and the dialog stays open.
void OpenBrightness(FloatingBlockCommands& t) {
  Menu(t, "mColor", 2);
  Dialog2Window* d = EffectsWindow();
  ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
  QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(d->Slider1[1], &press);
  QApplication::processEvents();
}
// Filters > Color > Replace Colors, the white of the icon to be made red.
void OpenReplace(FloatingBlockCommands& t) {
  W().CurrentColors[0] = RGB(255, 255, 255);
  W().CurrentColors[1] = RGB(200, 0, 0);
  Menu(t, "mColor", 10);
  ASSERT_TRUE(EffectsWindow() && EffectsWindow()->isVisible()) << "no Replace Colors dialog";
}
void ApplyAndQuit(FloatingBlockCommands& t) {
  Dialog2Window* d = EffectsWindow();
  ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
  d->OKButton[0]->click();  // Apply
  QApplication::processEvents();
  d->OKButton[1]->click();  // Quit
  QApplication::processEvents();
}
// The dialog closed and opened again on the picture shown, then answered.
Action Again(Action open, Action answer) {
  return [open, answer](FloatingBlockCommands& t) {
    EffectsWindow()->OKButton[1]->click();
    QApplication::processEvents();
    open(t);
    answer(t);
  };
}
void DialogOK(FloatingBlockCommands& t) { t.DialogOK(); }
// b.ico chosen from the toolbar's file list, and Yes to "Discard changes?".
void FromFileList(FloatingBlockCommands& t) {
  QComboBox* list = t.Window()->ComboFileList;
  const int entry = list->findText(t.other_);
  ASSERT_GE(entry, 0) << "b.ico is not in the file list";
  t.prompter_.answers.push_back(MsgResult::Yes);
  ASSERT_NO_FATAL_FAILURE(ChooseFromFileList(*t.Window(), entry));
  ASSERT_TRUE(t.prompter_.answers.empty()) << "the slot's changes were not asked about";
  ASSERT_EQ(W().File().FileName, QStringLiteral("b.ico"));
}
// The Alpha Channel tab clicked, then the colour tab.
void AlphaTabAndBack(FloatingBlockCommands& t) {
  QTabBar* tabs = t.Window()->TabStripXP;
  ASSERT_TRUE(tabs->isVisible());
  for (const int tab : {1, 0}) {
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(tab).center());
    QApplication::processEvents();
    ASSERT_EQ(tabs->currentIndex(), tab);
  }
}

// The first three rows are the size changes.
const Family kFamilies[] = {
    {"the size list, 16 x 16", SizeList},
    {"Custom..., 24 x 24", CustomSize},
    {"Edit > Change Icon Size > 48 x 48", [](FloatingBlockCommands& t) { Menu(t, "mnChangeSize", 3); }},
    {"the depth list, True Colors", [](FloatingBlockCommands& t) { t.Pick(t.Window()->ComboColor, 3); }},
    {"Filters > Stylize > Invert", [](FloatingBlockCommands& t) { Menu(t, "mStylize", 6); }},
    {"Filters > Color > Swap Red Blue", [](FloatingBlockCommands& t) { Menu(t, "mColor", 6); }},
    {"Filters > Distort > Stretch : UpLeft", [](FloatingBlockCommands& t) { Menu(t, "mDistort", 7); }},
    {"Filters > Outline > Blur, OK",
     [](FloatingBlockCommands& t) {
       Menu(t, "mOutline", 0);
       t.DialogOK();
     }},
    {"Filters > Buttonize > Buttonize : Smooth, OK",
     [](FloatingBlockCommands& t) {
       Menu(t, "mButtonize", 0);
       t.DialogOK();
     }},
    {"Filters > Others > Rects, OK",
     [](FloatingBlockCommands& t) {
       Menu(t, "mOthers", 0);
       t.DialogOK();
     },
     true, false, true},
    {"Effects > Flip Horizontal", [](FloatingBlockCommands& t) { Menu(t, "Menu_EffectsSelection", 9); }, true, true},
    {"Effects > Mosaic, OK",
     [](FloatingBlockCommands& t) {
       Menu(t, "Menu_EffectsSelection", 19);
       t.DialogOK();
     }},
    {"the shift button, right",
     [](FloatingBlockCommands& t) {
       t.Window()->ImageMove.at(1)->click();
       QApplication::processEvents();
     }},
    {"Edit > Clear All", [](FloatingBlockCommands& t) { Menu(t, "Menu_EditSelection", 10); }},
    {"the Pencil", NextClick, false},
    {"a slot switch and back", SlotSwitch, false},
    {"File > Save", Save, false},
    {"b.ico from the toolbar's file list", FromFileList},
    {"the Alpha Channel tab and back", AlphaTabAndBack, false},
    {"Change All Alpha, +10 %", [](FloatingBlockCommands& t) { ChangeAllAlpha(t, 10); }},
    {"Change All Alpha, -10 %", [](FloatingBlockCommands& t) { ChangeAllAlpha(t, -10); }},
    {"Brightness / Contrast left open, OK", DialogOK, true, false, false, OpenBrightness,
     Again(OpenBrightness, DialogOK)},
    {"Replace Colors left open, Apply, Quit", ApplyAndQuit, true, false, false, OpenReplace,
     Again(OpenReplace, ApplyAndQuit)},
};

constexpr Block kEveryBlock[] = {Block::PasteLeft, Block::PasteDragged, Block::PasteCopied, Block::Lifted,
                                 Block::Text};

std::string BlockName(const testing::TestParamInfo<Block>& info) {
  static const char* const kNames[] = {"PasteLeft", "PasteDragged", "PasteCopied", "Lifted", "Text"};
  return kNames[static_cast<int>(info.param)];
}

class EveryCommandOverABlock : public FloatingBlockCommands, public testing::WithParamInterface<Block> {};

TEST_P(EveryCommandOverABlock, StartsFromThePictureShown) {
  if (!editor_) return;
  // b.ico in the file list, a.ico back in the slot.
  Open(other_);
  editor_->activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }))
      << "the main window never became active";
  for (const Family& family : kFamilies) RunCell(GetParam(), family);
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, EveryCommandOverABlock, testing::ValuesIn(kEveryBlock), BlockName);

// ---- a block made while an effects dialog stays open ----

// A dialog opened from the menu with a preview showing, and what a person
// does in it.
struct PreviewDialog {
  const char* name;
  Action open;
  bool valueBoxes;
};
void StepSlider(int index) {
  Dialog2Window* d = EffectsWindow();
  ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
  QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
  QApplication::sendEvent(d->Slider1[index], &press);
  QApplication::processEvents();
}
void TypeValue(int index, const char* value) {
  Dialog2Window* d = EffectsWindow();
  ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
  d->Text1[index]->selectAll();
  QTest::keyClicks(d->Text1[index], QString::fromLatin1(value));
  QApplication::processEvents();
}
void ClickButton(int index) {
  Dialog2Window* d = EffectsWindow();
  ASSERT_TRUE(d && d->isVisible()) << "no effects dialog";
  d->OKButton[index]->click();
  QApplication::processEvents();
}
// Brightness / Contrast, 40 typed as the brightness.
void OpenBrightnessTyped(FloatingBlockCommands& t) {
  Menu(t, "mColor", 2);
  TypeValue(0, "40");
}
// Blur, its radius a step up from the one it previews at once.
void OpenBlur(FloatingBlockCommands& t) {
  Menu(t, "mOutline", 0);
  StepSlider(1);
}
const PreviewDialog kPreviewDialogs[] = {
    {"Brightness / Contrast, 40 typed", OpenBrightnessTyped, true},
    {"Blur, a radius step", OpenBlur, false},
};

// The answer: the dialog's controls, then how it ends.  effect: the saved
// icon holds the effect as the controls set it.
struct DialogAnswer {
  const char* name;
  std::function<void()> controls;
  enum End { Ok, Cancel, Strip, CloseBox, FlipMenu } end;
  bool effect;
  bool typed = false;  // needs value boxes
};
const DialogAnswer kAnswers[] = {
    {"a value typed, OK", [] { TypeValue(1, "25"); }, DialogAnswer::Ok, true, true},
    {"a slider stepped, OK", [] { StepSlider(1); }, DialogAnswer::Ok, true},
    {"the check box, OK", [] { EffectsWindow()->Check1->click(); }, DialogAnswer::Ok, true},
    {"OK", [] {}, DialogAnswer::Ok, true},
    {"Cancel", [] {}, DialogAnswer::Cancel, false},
    {"the dialog's Undo, OK", [] { ClickButton(2); }, DialogAnswer::Ok, false},
    {"a click on the strip", [] {}, DialogAnswer::Strip, true},
    {"its close box", [] {}, DialogAnswer::CloseBox, false},
    {"Effects > Flip Horizontal", [] {}, DialogAnswer::FlipMenu, false},
};

// The flip given from the menu, in the reference too.
void Flip(FloatingBlockCommands& t) { Menu(t, "Menu_EffectsSelection", 9); }

void EndDialog(FloatingBlockCommands& t, DialogAnswer::End end) {
  if (end == DialogAnswer::Strip) SlotSwitch(t);
  else if (end == DialogAnswer::CloseBox) EffectsWindow()->close();
  else if (end == DialogAnswer::FlipMenu) Flip(t);
  else ClickButton(end == DialogAnswer::Ok ? 0 : 1);
  QApplication::processEvents();
  ASSERT_FALSE(EffectsWindow() && EffectsWindow()->isVisible()) << "the dialog stayed open";
}

class BlockWhileADialogIsOpen : public FloatingBlockCommands, public testing::WithParamInterface<Block> {
 protected:
  // The block made and landed beside the canvas before anything else: the
  // picture every row starts from, and what the row leaves when its dialog
  // is answered the same way over it.
  Pictures Landed(Block kind, const Action& before) {
    Reopen();
    if (before) before(*this);
    Float(kind);
    LandBeside();
    EXPECT_FALSE(W().SelMoving || W().PasteOn || W().MoveOn || TextBlockState != 0);
    return Take();
  }
  // Each Undo in turn gives the next of `steps`.
  void UndoGives(std::initializer_list<std::pair<const Pictures*, const char*>> steps) {
    for (const auto& [want, what] : steps) {
      Pictures before = *want;
      if (want->snap.BitCount >= 24) before.snap.colorsUsed = W().Icon().ColorsUsed;
      before.file.clear();
      Item("Menu_EditSelection", 0)->trigger();
      QApplication::processEvents();
      EXPECT_TRUE(Same(before, Take())) << "Undo did not give " << what;
    }
  }
};

// Every control of the dialog, its close box, the strip and a menu command,
// after a block was made while a preview showed: the block is neither lost
// nor written over, the effect is worked once on the picture that holds it
// (none after Cancel, the dialog's Undo, the close box or another command),
// the saved icon holds that as Pillow reads it, and one Undo gives the
// picture with the block (without it where nothing followed the block).
TEST_P(BlockWhileADialogIsOpen, EveryAnswerKeepsTheBlockAndWorksTheEffectOnce) {
  if (!editor_) return;
  const Block kind = GetParam();
  for (const PreviewDialog& dialog : kPreviewDialogs)
    for (const DialogAnswer& answer : kAnswers) {
      if (answer.typed && !dialog.valueBoxes) continue;
      SCOPED_TRACE(std::string(Name(kind)) + ", " + dialog.name + ", " + answer.name);
      ASSERT_NO_FATAL_FAILURE(Reopen());
      const Pictures opened = Take();
      const Pictures landed = Landed(kind, {});
      const Pictures want = After({"the reference", [&](FloatingBlockCommands& t) {
                                     if (answer.end == DialogAnswer::FlipMenu) Flip(t);
                                     if (!answer.effect) return;
                                     dialog.open(t);
                                     answer.controls();
                                     EndDialog(t, DialogAnswer::Ok);
                                   }});
      ASSERT_NO_FATAL_FAILURE(Reopen());
      ASSERT_NO_FATAL_FAILURE(dialog.open(*this));
      ASSERT_NO_FATAL_FAILURE(Float(kind));
      const Pictures got = After({"the answer", [&](FloatingBlockCommands& t) {
                                    answer.controls();
                                    EndDialog(t, answer.end);
                                  }});
      EXPECT_TRUE(Same(want, got)) << "the saved icon is not the block with the effect worked once";
      if (answer.effect || answer.end == DialogAnswer::FlipMenu)
        UndoGives({{&landed, "the picture with the block"}, {&opened, "the icon without the block"}});
      else
        UndoGives({{&opened, "the icon without the block"}});
    }
}

// Replace Colors' Apply with a block made before it, then the dialog's
// Undo and Quit: the Undo gives the picture before that Apply, with the
// block.
TEST_P(BlockWhileADialogIsOpen, ReplaceColorsUndoAfterAnApplyKeepsTheBlock) {
  if (!editor_) return;
  const Block kind = GetParam();
  // The colours of the Replace dialog (the text block is drawn in the
  // first), in the reference too.
  const Action colours = [](FloatingBlockCommands& t) {
    OpenReplace(t);
    ClickButton(1);
  };
  SCOPED_TRACE(Name(kind));
  const Pictures want = Landed(kind, colours);
  ASSERT_NO_FATAL_FAILURE(Reopen());
  ASSERT_NO_FATAL_FAILURE(OpenReplace(*this));
  ASSERT_NO_FATAL_FAILURE(Float(kind));
  ClickButton(0);  // Apply
  ASSERT_FALSE(Same(want, Take())) << "Apply replaced nothing";
  ClickButton(2);  // Undo
  ClickButton(1);  // Quit
  EXPECT_TRUE(Same(want, Take())) << "the dialog's Undo did not give the picture before the Apply with the block";
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, BlockWhileADialogIsOpen, testing::ValuesIn(kEveryBlock), BlockName);

// The size changes resample the settled picture at another depth too, in a
// named slot and in an untitled one alike.
TEST_F(FloatingBlockCommands, TheSizeChangesResampleTheBlockAtAnyDepthNamedOrNot) {
  if (!editor_) return;
  ASSERT_NO_FATAL_FAILURE(SaveAt256Colours());
  for (const bool untitled : {false, true}) {
    SCOPED_TRACE(untitled ? "untitled" : "named");
    untitled_ = untitled;
    if (untitled) {
      // A new icon's palette is full: the paste brings two of its colours,
      // and the resampled colours are brought to the most similar ones.
      Reopen();
      pasted_[0] = W().Palette()[kPaletteBase + 9];
      pasted_[1] = W().Palette()[kPaletteBase + 250];
      AnswerTooManyColours(editor_.get(), 1, asked_);
    }
    for (Block kind : kEveryBlock)
      for (const Family& family : std::span(kFamilies, 3)) RunCell(kind, family);
  }
}

// A cell of the colour panel's Current palette: what the toolkit delivers
// for a double-click on it.
void DoubleClickCell(FloatingBlockCommands& t, int entry) {
  t.Window()->OptionPalSel[0]->click();
  QWidget* cells = t.Window()->Pic256TrueColor;
  const QPointF p(10 * (entry / 8) + 5, 10 * (entry % 8) + 5);
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                            QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, p, cells->mapToGlobal(p), Qt::LeftButton, held, Qt::NoModifier);
    QCoreApplication::sendEvent(cells, &e);
  }
  QApplication::processEvents();
  ASSERT_TRUE(t.dialogs_.colours.empty()) << "the colour dialog did not open";
}
int EntryOf(Rgb colour) {
  Workspace& w = W();
  for (int k = 0; k < w.Icon().ColorsUsed; ++k)
    if (w.Palette()[kPaletteBase + k] == colour) return k;
  return -1;
}
// The white entry made yellow in the colour dialog.
void EditWhiteEntry(FloatingBlockCommands& t) {
  const int white = EntryOf(RGB(255, 255, 255));
  ASSERT_GE(white, 0) << "no white in the palette";
  t.dialogs_.colours.push_back(RGB(255, 255, 0));
  DoubleClickCell(t, white);
}

// The colour panel of a 256-colour icon: a palette entry edited changes
// the icon's pixels of that colour, the block's among them.
TEST_F(FloatingBlockCommands, APaletteEntryEditedFromTheColourPanelStartsFromThePictureShown) {
  if (!editor_) return;
  ASSERT_NO_FATAL_FAILURE(SaveAt256Colours());
  for (Block kind : kEveryBlock) RunCell(kind, {"the white entry edited to yellow", EditWhiteEntry});
}

// The same on a new icon of 256 colours whose palette is full: a row of
// one palette colour drawn first, the block's colours new to the palette.
// The block's landing erases the colours no pixel uses ("In the Color
// Palette, erase any colors that are not used."), which moves the drawn
// colour to another entry: the colour double-clicked is the one edited.
TEST_F(FloatingBlockCommands, APaletteEntryEditedAfterTheLandingMovedItsColourEditsThatColour) {
  if (!editor_) return;
  untitled_ = true;
  pasted_[0] = RGB(221, 31, 41);
  pasted_[1] = RGB(11, 161, 21);
  AnswerTooManyColours(editor_.get(), 0, asked_);
  ASSERT_NO_FATAL_FAILURE(Reopen());
  const Rgb drawn = W().Palette()[kPaletteBase + 200];
  for (int k = 0; k < 256; ++k) ASSERT_NE(W().Palette()[kPaletteBase + k], pasted_[0]) << "the red is in the palette";
  const Action drawRow = [drawn](FloatingBlockCommands& t) {
    W().CurrentColors[0] = drawn;
    PencilStroke(*t.Window(), 28);
    ClickMiddle(t.Window()->ImageDrawtool.at(kToolSelection));
    QApplication::processEvents();
  };
  const Action editDrawn = [drawn](FloatingBlockCommands& t) {
    const int entry = EntryOf(drawn);
    ASSERT_GE(entry, 0) << "the drawn colour is not in the palette";
    t.dialogs_.colours.push_back(RGB(255, 255, 0));
    DoubleClickCell(t, entry);
  };
  for (Block kind : {Block::PasteLeft, Block::PasteDragged, Block::Lifted}) {
    asked_ = 0;
    RunCell(kind, {"the drawn colour's entry edited to yellow", editDrawn, true, false, false, drawRow});
    if (kind != Block::Lifted) EXPECT_GT(asked_, 0) << "the landing found room for the block's colours";
  }
}

// The window's close box, Yes to "Quit anyway?" with the undo data kept:
// the level the exit leaves for the next run holds the block put down
// where the canvas showed it, with its alpha.
class CloseBoxOverABlock : public FloatingBlockCommands, public testing::WithParamInterface<Block> {
 protected:
  // The block floats over a.ico in the current slot and the window is
  // closed; `landed`: what the canvas showed, the block put down.
  void CloseOverTheBlock(Snap& landed) {
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(Float(GetParam()));
    LandBeside();
    landed = TakeSnap();
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(Float(GetParam()));
    AutoSaveUndo = true;
    prompter_.answers = {MsgResult::Yes};
    EXPECT_TRUE(editor_->close());
    ASSERT_TRUE(prompter_.answers.empty()) << "the exit asked nothing";
    Exiting = false;
  }
  // The level the exit left of the slot holds `want`.
  static void ExpectLevel(int slot, const Snap& want) {
    SCOPED_TRACE("slot " + std::to_string(slot + 1));
    const QString base = UndoBaseName(slot, UndoState[slot].CurLevel);
    EXPECT_TRUE(SameImage("the level's picture", want.img, ReadBmp(base + "-Img.bmp").value_or(QImage())));
    EXPECT_TRUE(SameImage("the level's mask", want.msk, ReadBmp(base + "-Msk.bmp").value_or(QImage())));
    if (want.BitCount == 32)
      EXPECT_TRUE(SameImage("the level's alpha", want.alp, ReadBmp(base + "-Alp.bmp").value_or(QImage())));
  }
};

TEST_P(CloseBoxOverABlock, KeepsTheBlockInTheLevelItLeaves) {
  if (!editor_) return;
  Snap landed;
  ASSERT_NO_FATAL_FAILURE(CloseOverTheBlock(landed));
  ExpectLevel(0, landed);
}

// The same with the block floating in the second slot while the first
// holds b.ico: the level the exit leaves of each slot holds that slot's own
// picture, the first slot's none of the block.
TEST_P(CloseBoxOverABlock, InTheSecondSlotLeavesEachSlotItsOwnPicture) {
  if (!editor_) return;
  Open(other_);
  const Snap first = TakeSnap();
  ClickMiddle(editor_->ImageIcon[1]);
  QApplication::processEvents();
  ASSERT_EQ(W().CurIndex, 1);
  Snap landed;
  ASSERT_NO_FATAL_FAILURE(CloseOverTheBlock(landed));
  ExpectLevel(0, first);
  ExpectLevel(1, landed);
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, CloseBoxOverABlock, testing::ValuesIn(kEveryBlock), BlockName);

// Delete, from the Edit menu and from the toolbar, acts on the block that
// floats: a paste goes without landing, a lifted selection leaves the hole
// it was lifted from; the saved file holds what the canvas shows.
TEST_F(FloatingBlockCommands, DeleteTakesTheFloatingBlockAwayWithoutLandingIt) {
  if (!editor_) return;
  const std::pair<const char*, Action> deletes[] = {
      {"Edit > Delete", [](FloatingBlockCommands& t) { Menu(t, "Menu_EditSelection", 7); }},
      {"the toolbar's Delete",
       [](FloatingBlockCommands& t) {
         t.Window()->ImageTool[10]->click();
         QApplication::processEvents();
       }},
  };
  for (const auto& [name, remove] : deletes)
    for (Block kind : {Block::PasteLeft, Block::PasteDragged, Block::PasteCopied, Block::Lifted}) {
      SCOPED_TRACE(std::string(Name(kind)) + ", " + name);
      // What is left: the icon as opened, but for the lifted selection's
      // rectangle, deleted where it lay.
      ASSERT_NO_FATAL_FAILURE(Reopen());
      if (kind == Block::Lifted) {
        Drag(2, 2, 12, 12);
        Menu(*this, "Menu_EditSelection", 7);
      }
      const QImage wantShown = Shown();
      const Pictures want = After(Family{"nothing more", [](FloatingBlockCommands&) {}});
      ASSERT_NO_FATAL_FAILURE(Reopen());
      ASSERT_NO_FATAL_FAILURE(Float(kind));
      remove(*this);
      EXPECT_FALSE(W().PasteOn || W().MoveOn || W().SelMoving) << "the block still floats";
      const QImage shown = Shown();
      Pictures got = After(Family{"nothing more", [](FloatingBlockCommands&) {}});
      EXPECT_TRUE(Same(want, got)) << "Delete did not take the block away where it floated";
      EXPECT_TRUE(SameImage("the canvas", wantShown, shown));
    }
}

// The doors to the Edit menu's Cut (3), Copy (4) and Delete (7).
enum class Door { EditMenu, Keys, Toolbar, Popup };

const char* DoorName(Door door) {
  switch (door) {
    case Door::EditMenu: return "the Edit menu";
    case Door::Keys: return "the keys";
    case Door::Toolbar: return "the toolbar";
    case Door::Popup: return "the canvas's popup menu";
  }
  return "";
}

// The canvas's popup menu opened by a right press beside the block (on the
// status area over a text block, where the right button types) and
// answered by `choose`.
void PopupBeside(Editor& e, const std::function<void(QMenu&)>& choose) {
  PopupMenuRunner() = choose;
  QWidget* on = TextBlockState != 0 ? static_cast<QWidget*>(e.Pic_StatusArea) : e.Pic_Edit;
  const int z = W().ZoomFactor;
  const QPointF at = TextBlockState != 0 ? QPointF(2, 2) : QPointF(30 * z + z / 2.0, 1 * z + z / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, on->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                    Qt::NoModifier);
  QApplication::sendEvent(on, &press);
  PopupMenuRunner() = [](QMenu&) {};
}

// The command given through the door as a person gives it: the Edit menu
// opened and its item chosen; Ctrl+X, Ctrl+C or Del on the canvas; the
// toolbar's scissors, copy or delete button; a right press on the canvas
// beside the block (on the status area over a text block, where the right
// button types) and the popup's item.
void GiveEditCommand(FloatingBlockCommands& t, Door door, int item) {
  Editor& e = *t.Window();
  const char* const caption = item == 3 ? "Cut" : item == 4 ? "Copy" : "Delete";
  switch (door) {
    case Door::EditMenu: {
      Q_EMIT e.Menus.at(QStringLiteral("Menu_Edit"))->aboutToShow();
      QAction* a = t.Item("Menu_EditSelection", item);
      if (a->isEnabled()) a->trigger();
      break;
    }
    case Door::Keys:
      if (item == 7) {
        QTest::keyClick(e.Pic_Edit, Qt::Key_Delete);
      } else {
        QTest::keyPress(e.Pic_Edit, Qt::Key_Control);
        QTest::keyClick(e.Pic_Edit, item == 3 ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
        QTest::keyRelease(e.Pic_Edit, Qt::Key_Control, Qt::ControlModifier);
      }
      break;
    case Door::Toolbar:
      e.ImageTool.at(item == 3 ? 7 : item == 4 ? 8 : 10)->click();
      break;
    case Door::Popup:
      PopupBeside(e, [caption](QMenu& menu) {
        for (QAction* a : menu.actions())
          if (a->text().remove(QLatin1Char('&')) == QLatin1String(caption) && a->isVisible() && a->isEnabled())
            a->trigger();
      });
      break;
  }
  QApplication::processEvents();
}

// What a command leaves: the pictures and the saved file, the clipboard's
// picture, and the pictures after one Undo.
struct EditOutcome {
  Pictures after;
  QImage shown;  // the canvas just after the command
  QImage clipboard;
  Pictures undone;
};

class EditDoorsOverABlock : public FloatingBlockCommands, public testing::WithParamInterface<Block> {
 protected:
  EditOutcome Give(Door door, int item) {
    EditOutcome o;
    Reopen();
    Float(GetParam());
    // The clipboard holds another program's picture by now.
    QImage other(3, 3, QImage::Format_RGB32);
    other.fill(qRgb(1, 2, 3));
    QGuiApplication::clipboard()->setImage(other);
    QApplication::processEvents();
    o.after = After(Family{DoorName(door), [&o, door, item](FloatingBlockCommands& t) {
                             GiveEditCommand(t, door, item);
                             o.shown = t.Shown();
                           }});
    o.clipboard = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    Item("Menu_EditSelection", 0)->trigger();
    QApplication::processEvents();
    o.undone = Take();
    return o;
  }
};

// Cut, Copy and Delete over a floating block act on the block through
// every door alike: Cut and Delete take it away and leave the picture under
// it, Cut and Copy put it on the clipboard, Copy puts it down where it
// floats; the saved file (read by Pillow) holds what the canvas shows, and
// one Undo gives what the Edit menu's Undo gives.  Over a text block each
// door does what the Edit menu does.
TEST_P(EditDoorsOverABlock, CutCopyAndDeleteActOnTheBlockThroughEveryDoor) {
  if (!editor_) return;
  Open(other_);
  Open(path_);
  editor_->activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }))
      << "the main window never became active";
  const Block kind = GetParam();
  // What lies under the block, and the block put down where it floats.
  ASSERT_NO_FATAL_FAILURE(Reopen());
  if (kind == Block::Lifted) {
    Drag(2, 2, 12, 12);
    Menu(*this, "Menu_EditSelection", 7);
  }
  const Pictures under = After(Family{"nothing", [](FloatingBlockCommands&) {}});
  ASSERT_NO_FATAL_FAILURE(Reopen());
  ASSERT_NO_FATAL_FAILURE(Float(kind));
  LandBeside();
  const Pictures landed = After(Family{"nothing", [](FloatingBlockCommands&) {}});
  QImage pasted(10, 10, QImage::Format_RGB32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) pasted.setPixel(x, y, ToQRgb(pasted_[(x + y) % 3 ? 0 : 1]));

  for (const int item : {3, 4, 7}) {
    const EditOutcome menu = Give(Door::EditMenu, item);
    SCOPED_TRACE(std::string(Name(kind)) + ", item " + std::to_string(item));
    if (kind != Block::Text) {
      EXPECT_TRUE(Same(item == 4 ? landed : under, menu.after)) << "the Edit menu's command";
      Pictures shown = landed;
      shown.file.clear();
      if (item == 3) EXPECT_TRUE(Same(shown, menu.undone)) << "one Undo did not give the picture with the block";
      if (item != 7) {
        EXPECT_EQ(menu.clipboard.size(), QSize(10, 10)) << "the block is not on the clipboard";
        if (kind == Block::PasteLeft || kind == Block::PasteDragged)
          EXPECT_TRUE(SameImage("the clipboard", pasted, menu.clipboard));
      }
    }
    for (const Door door : {Door::Keys, Door::Toolbar, Door::Popup}) {
      SCOPED_TRACE(DoorName(door));
      const EditOutcome got = Give(door, item);
      EXPECT_TRUE(Same(menu.after, got.after)) << "not what the Edit menu leaves";
      EXPECT_TRUE(SameImage("the canvas", menu.shown, got.shown));
      EXPECT_TRUE(SameImage("the clipboard", menu.clipboard, got.clipboard));
      EXPECT_TRUE(Same(menu.undone, got.undone)) << "Undo did not give what it gives after the Edit menu";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, EditDoorsOverABlock, testing::ValuesIn(kEveryBlock), BlockName);

// The edges of the icon a block may hang off.
enum Edge { kTop = 1, kLeft = 2, kRight = 4, kBottom = 8 };

// The block that floats dragged by its middle so that `overhang` of its
// pixels reach past the edges given.
void HangOff(FloatingBlockCommands& t, int edges, int overhang) {
  const Workspace& w = W();
  const int z = w.ZoomFactor;
  const int left = std::min(w.SelX1, w.SelX2) / z, top = std::min(w.SelY1, w.SelY2) / z;
  const int width = std::abs(w.SelX2 - w.SelX1) / z, height = std::abs(w.SelY2 - w.SelY1) / z;
  const int cx = left + width / 2, cy = top + height / 2;
  int dx = 0, dy = 0;
  if (edges & kTop) dy = -overhang - top;
  if (edges & kLeft) dx = -overhang - left;
  if (edges & kRight) dx = w.Icon().Width + overhang - width - left;
  if (edges & kBottom) dy = w.Icon().Height + overhang - height - top;
  t.Drag(cx, cy, cx + dx, cy + dy);
}

// The Alpha Channel tab over a 32-bit block that hangs off any edge of the
// canvas lands it where it shows, with its alpha, as a click beside the
// canvas does: no word of the colour channel, and the saved file (read by
// Pillow) holds the block's pixels opaque.
TEST_F(FloatingBlockCommands, TheAlphaTabLandsABlockHangingOffAnyEdgeWithItsAlpha) {
  if (!editor_) return;
  const std::pair<const char*, int> hangs[] = {{"off the top", kTop},
                                                {"off the left", kLeft},
                                                {"off the right", kRight},
                                                {"off the bottom", kBottom},
                                                {"off the top and the left", kTop | kLeft},
                                                {"off the bottom and the right", kBottom | kRight}};
  for (const Block kind : {Block::PasteLeft, Block::Lifted})
    for (const auto& [name, edge] : hangs) {
      SCOPED_TRACE(std::string(Name(kind)) + ", " + name);
      ASSERT_NO_FATAL_FAILURE(Reopen());
      ASSERT_NO_FATAL_FAILURE(Float(kind));
      HangOff(*this, edge, 3);
      ASSERT_TRUE(W().PasteOn || W().MoveOn);
      const QImage shown = Shown();
      LandBeside();
      const Pictures want = After(Family{"nothing", [](FloatingBlockCommands&) {}});

      ASSERT_NO_FATAL_FAILURE(Reopen());
      ASSERT_NO_FATAL_FAILURE(Float(kind));
      HangOff(*this, edge, 3);
      ASSERT_TRUE(SameImage("the canvas", shown, Shown()));
      const int z = W().ZoomFactor;
      const QPoint inside(std::clamp(std::min(W().SelX1, W().SelX2) / z + 4, 0, 31),
                          std::clamp(std::min(W().SelY1, W().SelY2) / z + 4, 0, 31));
      prompter_.shown.clear();
      ASSERT_NO_FATAL_FAILURE(AlphaTabAndBack(*this));
      EXPECT_TRUE(prompter_.shown.empty()) << "the tab said " << prompter_.shown.front().text.toStdString();
      EXPECT_FALSE(W().PasteOn || W().MoveOn || W().SelMoving) << "the block still floats";
      const Pictures got = After(Family{"nothing", [](FloatingBlockCommands&) {}});
      EXPECT_TRUE(Same(want, got)) << "the tab did not land the block as it showed";
      ASSERT_GT(got.file.size(), inside.y() + 1);
      EXPECT_TRUE(got.file[inside.y() + 1].split(' ').value(inside.x()).endsWith(QLatin1String("ff")))
          << "the block's pixel at (" << inside.x() << ", " << inside.y() << ") is not opaque in the file";
    }
}

// A file chosen from the toolbar's file list while a block floats, No to
// "Discard changes?": the slot keeps its file and the block floats on where
// it was, to land as it would have.
TEST_F(FloatingBlockCommands, NoToTheFileListsQuestionLeavesTheBlockFloating) {
  if (!editor_) return;
  Open(other_);
  for (const Block kind : {Block::PasteLeft, Block::PasteDragged, Block::PasteCopied, Block::Lifted}) {
    SCOPED_TRACE(Name(kind));
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(Float(kind));
    const QImage shown = Shown();
    const Snap floating = TakeSnap();
    LandBeside();
    const Pictures want = After(Family{"nothing", [](FloatingBlockCommands&) {}});

    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_NO_FATAL_FAILURE(Float(kind));
    QComboBox* list = editor_->ComboFileList;
    const int entry = list->findText(other_);
    ASSERT_GE(entry, 0) << "b.ico is not in the file list";
    prompter_.answers.push_back(MsgResult::No);
    ASSERT_NO_FATAL_FAILURE(ChooseFromFileList(*editor_, entry));
    ASSERT_TRUE(prompter_.answers.empty()) << "the slot's changes were not asked about";
    EXPECT_EQ(W().File().FileName, QStringLiteral("a.ico"));
    EXPECT_TRUE(W().PasteOn || W().MoveOn) << "the block was put down";
    EXPECT_TRUE(SameSnap(floating, TakeSnap()));
    EXPECT_TRUE(SameImage("the canvas", shown, Shown()));
    LandBeside();
    EXPECT_TRUE(Same(want, After(Family{"nothing", [](FloatingBlockCommands&) {}})));
  }
}

// ---- the File commands' questions ----

// The item of the canvas popup's File submenu chosen.
void PopupFileItem(FloatingBlockCommands& t, int item) {
  Editor& e = *t.Window();
  PopupBeside(e, [&e, item](QMenu&) {
    QAction* a = e.PopActions.at(QStringLiteral("Menu_PopSelectionOpenSave")).at(item);
    if (a->isVisible() && a->isEnabled()) a->trigger();
  });
  QApplication::processEvents();
}
void ToolbarButton(FloatingBlockCommands& t, int index) {
  t.Window()->ImageTool.at(index)->click();
  QApplication::processEvents();
}
// b.ico dragged from a file manager and dropped on the canvas beside the
// block.
void DropOnCanvas(FloatingBlockCommands& t) {
  auto data = FileDrop({t.other_});
  QWidget* canvas = t.Window()->Pic_Edit;
  const int z = W().ZoomFactor;
  const QPointF at(30 * z + z / 2.0, 1 * z + z / 2.0);
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &enter);
  ASSERT_TRUE(enter.isAccepted()) << "the canvas refused the file";
  QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &drop);
  QApplication::processEvents();
}
// The new-icon dialog answered with its Cancel (or OK) button.
void NewIconDialog(FloatingBlockCommands& t, bool ok, const Action& give) {
  FormNewIconRunner() = [&t, ok] {
    FormNewIcon d(t.Window().get());
    d.Command1[ok ? 0 : 1]->click();
  };
  give(t);
  FormNewIconRunner() = nullptr;
}

// A File command given while the block floats, with the answers it meets:
// the prompter's (in turn) and the file dialog's (none: Cancel).
struct AskedRoad {
  const char* name;
  std::vector<MsgResult> answers;
  std::optional<QString> file;
  Action give;
};

Action FileItem(int item) {
  return [item](FloatingBlockCommands& t) { Menu(t, "Menu_FileSelection", item); };
}

// The road given with its answers, each of which it asks for.
void Give(FloatingBlockCommands& t, const AskedRoad& road) {
  t.prompter_.answers.assign(road.answers.begin(), road.answers.end());
  if (road.file) t.dialogs_.files.push_back(FileDialogResult{*road.file, 1});
  ASSERT_NO_FATAL_FAILURE(road.give(t));
  EXPECT_TRUE(t.prompter_.answers.empty()) << "a question was not asked";
  EXPECT_TRUE(t.dialogs_.files.empty()) << "the file dialog did not show";
  t.prompter_.answers.clear();
  t.dialogs_.files.clear();
}

// What a road left, with what the canvas showed and the slot's levels
// before it, and `want`: the block landed beside the canvas instead, the
// pictures and the saved file (read by Pillow).
struct RoadLeft {
  const Pictures& want;
  QImage shown;
  UndoStateRecord levels;
};

class FileRoadsOverABlock : public FloatingBlockCommands, public testing::WithParamInterface<Block> {
 protected:
  // Each road given over the block floating over a.ico as opened, b.ico
  // in the file list.
  void OverTheBlock(std::span<const AskedRoad> roads,
                    const std::function<void(const AskedRoad&, const RoadLeft&)>& check) {
    const Block kind = GetParam();
    Open(other_);
    Reopen();
    Float(kind);
    LandBeside();
    const Pictures want = After(Family{"nothing", [](FloatingBlockCommands&) {}});
    for (const AskedRoad& road : roads) {
      SCOPED_TRACE(std::string(Name(kind)) + ", " + road.name);
      ASSERT_NO_FATAL_FAILURE(Reopen());
      ASSERT_NO_FATAL_FAILURE(Float(kind));
      const RoadLeft left{want, Shown(), UndoState[W().CurIndex]};
      ASSERT_NO_FATAL_FAILURE(Give(*this, road));
      check(road, left);
    }
  }
};

// Every File road that asks before it acts, answered No or Cancel: nothing
// goes ahead, the block floats on where it was with the slot's pictures and
// levels as they were, and lands as it would have; the saved file (read by
// Pillow) holds it where the canvas showed it.
TEST_P(FileRoadsOverABlock, AFileCommandAnsweredNoLeavesTheBlockFloating) {
  if (!editor_) return;
  const QString b = other_;
  const AskedRoad roads[] = {
      {"File > New, No to the changes", {MsgResult::No}, {}, FileItem(0)},
      {"File > New, Cancel in the new-icon dialog", {MsgResult::Yes}, {},
       [](FloatingBlockCommands& t) { NewIconDialog(t, false, FileItem(0)); }},
      {"File > Open, the dialog cancelled", {}, {}, FileItem(1)},
      {"File > Open b.ico, No to the changes", {MsgResult::No}, b, FileItem(1)},
      {"File > Reload Current Icon, No to the changes", {MsgResult::No}, {}, FileItem(24)},
      {"File > Import from Files, the dialog cancelled", {}, {}, FileItem(7)},
      {"File > Save as, the dialog cancelled", {}, {}, FileItem(3)},
      {"File > Save all as Multi-Format Icon, No", {MsgResult::No}, {}, FileItem(5)},
      {"File > Printer Setup, cancelled", {}, {}, FileItem(27)},
      {"File > Exit, No to Quit anyway?", {MsgResult::No}, {}, FileItem(29)},
      {"the toolbar's New, No to the changes", {MsgResult::No}, {},
       [](FloatingBlockCommands& t) { ToolbarButton(t, 1); }},
      {"the toolbar's Open, the dialog cancelled", {}, {}, [](FloatingBlockCommands& t) { ToolbarButton(t, 2); }},
      {"the popup's New, No to the changes", {MsgResult::No}, {},
       [](FloatingBlockCommands& t) { PopupFileItem(t, 0); }},
      {"the popup's Open b.ico, No to the changes", {MsgResult::No}, b,
       [](FloatingBlockCommands& t) { PopupFileItem(t, 1); }},
      {"the popup's Save As, the dialog cancelled", {}, {}, [](FloatingBlockCommands& t) { PopupFileItem(t, 3); }},
      {"b.ico dropped on the canvas, No to the changes", {MsgResult::No}, {}, DropOnCanvas},
  };
  OverTheBlock(roads, [this](const AskedRoad&, const RoadLeft& left) {
    ASSERT_TRUE(editor_->isVisible()) << "the window closed";
    EXPECT_EQ(W().File().FileName, QStringLiteral("a.ico"));
    EXPECT_TRUE(W().PasteOn || W().MoveOn || TextBlockState != 0) << "the block was put down";
    EXPECT_TRUE(SameImage("the canvas", left.shown, Shown()));
    EXPECT_EQ(UndoState[W().CurIndex].CurLevel, left.levels.CurLevel) << "a level was taken or undone";
    EXPECT_EQ(UndoState[W().CurIndex].TopLevel, left.levels.TopLevel) << "a level was taken or undone";
    LandBeside();
    EXPECT_TRUE(Same(left.want, After(Family{"nothing", [](FloatingBlockCommands&) {}})));
  });
}

// The same roads answered Yes: the block lands where the canvas showed it
// before anything reads or writes the slot's pictures.  Save As writes it to
// the new file (read by Pillow); New, Open and Reload keep it in the level
// they take first, which one Undo gives back.
TEST_P(FileRoadsOverABlock, AFileCommandThatGoesAheadLandsTheBlockFirst) {
  if (!editor_) return;
  const QString b = other_, c = Home() + "/c.ico";
  const AskedRoad roads[] = {
      {"File > New, Yes, OK", {MsgResult::Yes}, {},
       [](FloatingBlockCommands& t) { NewIconDialog(t, true, FileItem(0)); }},
      {"File > Open b.ico, Yes", {MsgResult::Yes}, b, FileItem(1)},
      {"File > Reload Current Icon, Yes", {MsgResult::Yes}, {}, FileItem(24)},
      {"the popup's Open b.ico, Yes", {MsgResult::Yes}, b, [](FloatingBlockCommands& t) { PopupFileItem(t, 1); }},
      {"b.ico dropped on the canvas, Yes", {MsgResult::Yes}, {}, DropOnCanvas},
      {"File > Save as c.ico", {}, c, FileItem(3)},
      {"the popup's Save As c.ico", {}, c, [](FloatingBlockCommands& t) { PopupFileItem(t, 3); }},
  };
  OverTheBlock(roads, [this, &c](const AskedRoad& road, const RoadLeft& left) {
    EXPECT_FALSE(W().PasteOn || W().MoveOn || TextBlockState != 0) << "the block still floats";
    if (road.file == c) {
      ASSERT_EQ(W().File().FileName, QStringLiteral("c.ico"));
      QString out;
      ASSERT_EQ(RunReadImage(QStringLiteral("pillow"), c, &out), 0) << out.toStdString();
      EXPECT_EQ(out.split('\n'), left.want.file) << "the file saved does not hold the block where it showed";
      Pictures got = Take();
      got.file = left.want.file;
      EXPECT_TRUE(Same(left.want, got)) << "the save changed the picture";
      QFile::remove(c);
      return;
    }
    Item("Menu_EditSelection", 0)->trigger();
    QApplication::processEvents();
    Pictures before = left.want;
    before.file.clear();
    if (before.snap.BitCount >= 24) before.snap.colorsUsed = W().Icon().ColorsUsed;
    EXPECT_TRUE(Same(before, Take())) << "Undo did not give the picture with the block put down";
  });
}

INSTANTIATE_TEST_SUITE_P(EveryBlock, FileRoadsOverABlock, testing::ValuesIn(kEveryBlock), BlockName);

// What the help page the program ships says of the Effects and Filters
// menus with a selection: the paragraph of the Effects topic that begins
// with the first claim below.  Each sentence of it is one of these claims,
// the names it lists taking that reach.
enum class Reach { Selection, Rows, Whole, WhereClicked };

struct HelpClaim {
  const char* sentence;  // the sentence, (.+) where it lists the names
  Reach reach;
};
const HelpClaim kHelpClaims[] = {
    {"With a selection, these change only the selected rectangle: (.+)", Reach::Selection},
    {"(.+) bends only the columns of the selection, but their pixels may land up to nine rows above or below it",
     Reach::Rows},
    {"Every other command of the two menus changes the whole icon, with or without a selection: (.+)", Reach::Whole},
    {"(.+) dents the icon where you click", Reach::WhereClicked},
};

// The names the help gives to several items at once: the items of the
// menu array whose caption starts with the prefix ("" for all of them).
struct HelpPhrase {
  const char* words;
  const char* array;
  const char* prefix;
};
const HelpPhrase kHelpPhrases[] = {
    {"Shift Left, Right, Up and Down", "Menu_EffectsSelection", "Shift "},
    {"the reflections", "Menu_EffectsSelection", "Reflect "},
    {"the Swap commands", "mColor", "Swap "},
    {"every Distort filter", "mDistort", ""},
    {"the Buttonize filters", "mButtonize", ""},
    {"3D Effects", "Menu_EffectsSelection", "3D Effects"},
};

const char* const kEffectsAndFilters[] = {"Menu_EffectsSelection", "mColor",     "mOutline", "mDistort",
                                          "mStylize",              "mButtonize", "mOthers"};

// A shown item of the Effects and Filters menus with what the help says of it.
struct ClaimedItem {
  const char* array;
  int index;
  QString caption;  // without the '&' and the spaces around it
  std::optional<Reach> reach;
};

// The shown items of the two menus with the reach the help page gives them.
// A name of the help that is no caption, an item named twice, and an item
// the help says nothing of (but for the two option windows, which change no
// picture) are failures.
std::vector<ClaimedItem> ReadHelpClaims(const Editor& editor, const QString& page) {
  std::vector<ClaimedItem> items;
  for (const char* array : kEffectsAndFilters)
    for (const auto& [index, action] : editor.MenuActions.at(QString::fromLatin1(array)))
      if (!action->isSeparator() && action->isVisible())
        items.push_back({array, index, action->text().remove(QLatin1Char('&')).trimmed(), {}});
  QByteArray bytes;
  if (!ReadWholeFile(page, bytes)) {
    ADD_FAILURE() << "cannot read " << page.toStdString();
    return items;
  }
  QTextDocument document;
  document.setHtml(QString::fromUtf8(bytes));
  QString paragraph;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next())
    if (b.text().simplified().startsWith(QLatin1String("With a selection, these change only the selected rectangle:")))
      paragraph = b.text().simplified();
  if (paragraph.isEmpty()) {
    ADD_FAILURE() << page.toStdString() << " no longer says what the commands do with a selection";
    return items;
  }
  // The remarks in brackets say when an item is greyed, not what it does.
  paragraph.remove(QRegularExpression(QStringLiteral(R"(\s*\([^)]*\))")));
  if (paragraph.endsWith(QLatin1Char('.'))) paragraph.chop(1);

  auto claim = [&](const QString& name, const std::function<bool(const ClaimedItem&)>& named, Reach reach) {
    int found = 0;
    for (ClaimedItem& item : items) {
      if (!named(item)) continue;
      ++found;
      if (item.reach)
        ADD_FAILURE() << "the help names " << item.caption.toStdString() << " (" << item.array << " "
                      << item.index << ") twice";
      item.reach = reach;
    }
    if (!found) ADD_FAILURE() << "the help names \"" << name.toStdString() << "\", which is no menu item";
  };
  auto byCaption = [&](const QString& name) {
    return std::any_of(items.begin(), items.end(), [&](const ClaimedItem& i) { return i.caption == name; });
  };
  for (const QString& sentence : paragraph.split(QRegularExpression(QStringLiteral(R"(\.\s+)")))) {
    const HelpClaim* said = nullptr;
    QString list;
    for (const HelpClaim& c : kHelpClaims)
      if (auto m = QRegularExpression(QStringLiteral("^%1$").arg(QLatin1String(c.sentence))).match(sentence);
          m.hasMatch()) {
        said = &c;
        list = m.captured(1);
      }
    if (!said) {
      ADD_FAILURE() << "the help says what the test does not know: \"" << sentence.toStdString() << "\"";
      continue;
    }
    for (const HelpPhrase& p : kHelpPhrases)
      if (list.contains(QLatin1String(p.words))) {
        list.replace(QLatin1String(p.words), QStringLiteral(","));
        claim(QString::fromLatin1(p.words),
              [&](const ClaimedItem& i) {
                return i.array == std::string_view(p.array) && i.caption.startsWith(QLatin1String(p.prefix));
              },
              said->reach);
      }
    // The names between commas, the last ones joined by "and"; "Black and
    // White" is one name.
    for (QString piece : list.split(QLatin1Char(','))) {
      piece = piece.trimmed();
      if (piece.startsWith(QLatin1String("and "))) piece = piece.mid(4);
      if (piece.isEmpty() || piece == QLatin1String("and")) continue;
      const QStringList names = byCaption(piece) ? QStringList{piece} : piece.split(QLatin1String(" and "));
      for (const QString& name : names)
        claim(name, [&](const ClaimedItem& i) { return i.caption == name; }, said->reach);
    }
  }
  for (const ClaimedItem& item : items)
    if (!item.reach && item.caption != QLatin1String("Gradient Options...") &&
        item.caption != QLatin1String("Text Options..."))
      ADD_FAILURE() << "the help says nothing of " << item.caption.toStdString() << " (" << item.array << " "
                    << item.index << ")";
  return items;
}

// What the Effects and Filters menus do with a selection, as the shipped
// help says: a command of the first kind changes only the selected
// rectangle, Wave may move the selection's pixels up to nine rows above or
// below it, and every other command changes the icon outside the selection
// too.  A selection lifted and moved first is put down and then works the
// same.  Hammer (it works where the canvas is clicked while its window is
// open) and 3D Effects (a window of its own) are not run here.
TEST_F(FloatingBlockCommands, TheEffectsAndFiltersTreatASelectionAsTheHelpSays) {
  if (!editor_) return;
  const std::vector<ClaimedItem> items = ReadHelpClaims(*editor_, HelpFolder() + "/2-1.htm");
  ASSERT_FALSE(HasFailure()) << "the help's claims do not match the menus";
  // A 32 x 32 true-colour icon where every pixel differs from its
  // neighbours, dotted with the colour that Replace and Exchange look for.
  constexpr Rgb kDot = RGB(250, 0, 250);
  {
    EditCurrentSlot(5, 32, 32, 24);
    Workspace& w = W();
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        w.Pic_Image.SetPixel(x, y, x % 3 == 0 && y % 3 == 0 ? kDot : RGB(x * 8, y * 8, (x * y) % 256));
        w.Pic_Mask.SetPixel(x, y, RGB(0, 0, 0));
      }
    path_ = Home() + "/effects.ico";
    ASSERT_TRUE(SaveIconFile(path_));
    original_ = WholeFile(path_);
  }
  for (const bool lifted : {false, true})
    for (const auto& [array, item, caption, reach] : items) {
      if (!reach || reach == Reach::WhereClicked || caption == QLatin1String("3D Effects...")) continue;
      SCOPED_TRACE(testing::Message() << caption.toStdString() << " (" << array << " " << item << ")"
                                      << (lifted ? ", lifted" : ""));
      ASSERT_NO_FATAL_FAILURE(Reopen());
      Drag(8, 8, 19, 19);
      if (lifted) Drag(10, 10, 12, 11);
      Workspace& w = W();
      const int z = w.ZoomFactor;
      const QRect selected(QPoint(w.SelX1 / z, w.SelY1 / z), QPoint(w.SelX2 / z - 1, w.SelY2 / z - 1));
      ASSERT_EQ(selected.size(), QSize(10, 10));
      const QImage before = Shown();
      w.CurrentColors[0] = kDot;
      w.CurrentColors[1] = RGB(0, 0, 200);
      if (caption == QLatin1String("Mask Ellipse")) dialogs_.colours.push_back(RGB(0, 90, 0));
      // The quarter turns are greyed while a lifted block floats.
      const bool turn = caption.startsWith(QLatin1String("Rotate 90 "));
      ASSERT_EQ(Item(array, item)->isEnabled(), !(turn && lifted));
      if (turn && lifted) continue;
      Item(array, item)->trigger();
      QApplication::processEvents();
      if (Dialog2Window* d = EffectsWindow(); d && d->isVisible()) {
        if (w.EffectID == 3 || w.EffectID == 4) {
          d->OKButton[0]->click();  // Apply, then Quit
          QApplication::processEvents();
          d->OKButton[1]->click();
        } else {
          // An effect that shows nothing at its first setting takes a
          // step of its slider first.
          if (Shown() == before) {
            QSlider* s = d->Slider1[1]->isVisible() ? d->Slider1[1] : d->Slider1[0];
            QKeyEvent press(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
            QApplication::sendEvent(s, &press);
          }
          d->OKButton[0]->click();
        }
        QApplication::processEvents();
      }
      ASSERT_FALSE(EffectsWindow() && EffectsWindow()->isVisible());
      const QImage after = Shown();
      int inside = 0, outside = 0, beside = 0;
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          if (before.pixel(x, y) == after.pixel(x, y)) continue;
          if (selected.contains(x, y)) ++inside;
          else if (x < selected.left() || x > selected.right() || y < selected.top() - 9 || y > selected.bottom() + 9)
            ++beside;
          else
            ++outside;
        }
      switch (*reach) {
        case Reach::Selection:
          EXPECT_GT(inside, 0);
          EXPECT_EQ(outside + beside, 0);
          break;
        case Reach::Rows:
          EXPECT_GT(inside, 0);
          EXPECT_GT(outside, 0);
          EXPECT_EQ(beside, 0);
          break;
        case Reach::Whole:
          EXPECT_GT(outside + beside, 0);
          break;
        case Reach::WhereClicked: break;
      }
    }
}

}  // namespace
}  // namespace gly
