// The Edit menu, the Tools menu and the canvas popup menu through the real
// main window: its own actions triggered, its menus opened (aboutToShow), a
// right button pressed on its panels and canvas; the popup shown through a
// scripted runner that notes what it shows and picks an item.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include "TestSupport.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/FloatingBlock.h"
#include "canvas/PasteSize.h"
#include "document/CanvasFreeze.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "document/StripState.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kInk = RGB(200, 30, 30);
constexpr Rgb kOther = RGB(20, 160, 40);
const QString kEdit = QStringLiteral("Menu_EditSelection");
const QString kTools = QStringLiteral("Menu_ToolsSelection");
const QString kEffects = QStringLiteral("Menu_EffectsSelection");

// What the popup showed: its visible items ("-" for a separator), and those
// of its submenus by name.
struct Shown {
  bool opened = false;
  QStringList items;
  std::map<QString, QStringList> submenus;
};

QStringList VisibleItems(const QMenu& menu) {
  QStringList out;
  for (QAction* a : menu.actions())
    if (a->isVisible()) out << (a->isSeparator() ? QStringLiteral("-") : a->text());
  return out;
}

class EditToolsWindow : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    QGuiApplication::clipboard()->clear();
    Open(32, 32, 24);
  }
  void TearDown() override {
    PopupMenuRunner() = [](QMenu&) {};
    EndMainWindow(editor);
  }

  // An icon of the given size and depth, opened through the open path into
  // the current slot: white with one transparent pixel at (0, 0).
  void Open(int width, int height, int bits) {
    Workspace& w = W();
    w.Icon().Width = static_cast<int16_t>(width);
    w.Icon().Height = static_cast<int16_t>(height);
    w.Icon().BitCount = static_cast<int16_t>(bits);
    w.Pic_Image = Picture(width, height, RGB(255, 255, 255));
    w.Pic_Mask = Picture(width, height, RGB(0, 0, 0));
    w.Pic_TempXP = Picture(width, height, RGB(0, 0, 0));
    const QString path = Home() + QStringLiteral("/icon%1x%2.ico").arg(width).arg(height);
    ASSERT_TRUE(SaveIconFile(path));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", path.section('/', -1), kind));
    ActivateIconSlot(true, path);
    editor->ApplyControls();
    QApplication::processEvents();
  }

  QAction* Act(const QString& array, int index) { return editor->Action(array, index); }
  void Trigger(const QString& array, int index) {
    QAction* a = Act(array, index);
    ASSERT_TRUE(a && a->isEnabled()) << array.toStdString() << " " << index;
    a->trigger();
    QApplication::processEvents();
  }
  void OpenMenu(const char* name) { Q_EMIT editor->Menus.at(QString::fromLatin1(name))->aboutToShow(); }

  void Mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix, int iy) {
    const int z = W().ZoomFactor;
    const QPointF p(ix * z + z / 2.0, iy * z + z / 2.0);
    QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), button, held, Qt::NoModifier);
    QApplication::sendEvent(editor->Pic_Edit, &e);
  }
  void Click(int ix, int iy, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, button, button, ix, iy);
    Mouse(QEvent::MouseButtonRelease, button, Qt::NoButton, ix, iy);
  }
  void Drag(int x1, int y1, int x2, int y2) {
    Mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x1, y1);
    Mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x2, y2);
    Mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x2, y2);
    QApplication::processEvents();
  }
  void Dot(int x, int y, Rgb colour) {
    editor->ImageDrawtool.at(kToolPencil)->click();
    W().CurrentColors[0] = colour;
    Click(x, y);
  }
  static void RightPress(QWidget* w) {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }

  // Opens the popup with a right press on the status area; it shows, is
  // noted, and picks `caption` (in submenu `submenu` when given).
  Shown Popup(const QString& caption = QString(), const QString& submenu = QString(), QWidget* on = nullptr) {
    Shown shown;
    PopupMenuRunner() = [&](QMenu& menu) {
      shown.opened = true;
      shown.items = VisibleItems(menu);
      for (QMenu* sub : menu.findChildren<QMenu*>()) shown.submenus[sub->objectName()] = VisibleItems(*sub);
      QMenu* in = submenu.isEmpty() ? &menu : menu.findChild<QMenu*>(submenu);
      if (!in || caption.isEmpty()) return;
      for (QAction* a : in->actions())
        if (a->text() == caption && a->isVisible() && a->isEnabled()) a->trigger();
    };
    RightPress(on ? on : static_cast<QWidget*>(editor->Pic_StatusArea));
    PopupMenuRunner() = [](QMenu&) {};
    return shown;
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  std::unique_ptr<Editor> editor;
};

// ---- the Edit menu ----

TEST_F(EditToolsWindow, SizeItemsGreyTheIconsOwnSize) {
  struct Case {
    int width, height;
    int greyed;  // -1: none
  };
  for (const Case c : {Case{48, 48, 3}, Case{48, 32, -1}, Case{16, 16, 0}, Case{256, 256, -1}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Open(c.width, c.height, 24);
    OpenMenu("Menu_Edit");
    for (int k = 0; k <= 7; ++k)
      EXPECT_EQ(Act(QStringLiteral("mnChangeSize"), k)->isEnabled(), k != c.greyed) << k;
  }
  // A size item resizes the icon; "Custom..." shows the custom-size entry
  // and leaves the size alone.
  Trigger(QStringLiteral("mnChangeSize"), 3);
  EXPECT_EQ(W().Icon().Width, 48);
  EXPECT_EQ(W().Icon().Height, 48);
  Trigger(QStringLiteral("mnChangeSize"), 7);
  EXPECT_EQ(editor->ComboSize->currentIndex(), 8);
  EXPECT_FALSE(editor->TextSize[0]->isHidden());
  EXPECT_EQ(W().Icon().Width, 48);
}

TEST_F(EditToolsWindow, SelectAllCopyClearAllUndo) {
  Open(32, 32, 32);
  Dot(5, 5, kInk);
  SetIconChanged(false);
  const QImage drawn = W().Pic_Image.Image();
  Trigger(kEdit, 9);  // Select All
  EXPECT_TRUE(W().SelActive);
  EXPECT_EQ(W().CurrentTool, kToolSelection);
  Trigger(kEdit, 4);  // Copy: the clipboard holds the icon, the icon is as it was and unmarked
  const QImage held = QGuiApplication::clipboard()->image();
  ASSERT_EQ(held.size(), QSize(32, 32));
  EXPECT_EQ(held.pixel(5, 5) & 0xFFFFFF, 0xC81E1Eu);
  EXPECT_EQ(W().Pic_Image.Image(), drawn);
  EXPECT_FALSE(W().File().Changed);
  Trigger(kEdit, 10);  // Clear All: every pixel transparent, the alpha too
  for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {31, 31}}) {
    EXPECT_EQ(W().Pic_Mask.Point(x, y), RGB(255, 255, 255));
    EXPECT_EQ(W().Pic_Image.Point(x, y), RGB(0, 0, 0));
    EXPECT_EQ(W().Pic_TempXP.Point(x, y), RGB(255, 255, 255));
  }
  EXPECT_TRUE(W().File().Changed);
  Trigger(kEdit, 0);  // Undo: the drawn pixel is back
  EXPECT_EQ(W().Pic_Image.Point(5, 5), kInk);
  EXPECT_EQ(W().Pic_Mask.Point(5, 5), RGB(0, 0, 0));
  // Cut marks the icon changed.
  SetIconChanged(false);
  Trigger(kEdit, 9);
  Trigger(kEdit, 3);
  EXPECT_TRUE(W().File().Changed);
  EXPECT_EQ(W().Pic_Mask.Point(5, 5), RGB(255, 255, 255));
}

TEST_F(EditToolsWindow, PasteOfALargerPictureAsksWithTheCanvasFrozen) {
  editor->ImageDrawtool.at(kToolPencil)->click();
  QImage big(100, 50, QImage::Format_RGB32);
  big.fill(qRgb(10, 20, 30));
  QGuiApplication::clipboard()->setImage(big);
  CheckClipboardPaste();
  int asked = 0;
  bool frozen = false;
  PasteSizeDialogRunner() = [&] {
    ++asked;
    frozen = CanvasFrozen();
  };
  Trigger(kEdit, 5);
  PasteSizeDialogRunner() = nullptr;
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(frozen);
  EXPECT_FALSE(CanvasFrozen());
  // A picture that fits floats at once, with the Selection tool.
  Click(30, 30);
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(qRgb(10, 20, 30));
  QGuiApplication::clipboard()->setImage(small);
  editor->ImageDrawtool.at(kToolPencil)->click();
  Trigger(kEdit, 5);
  EXPECT_TRUE(W().PasteOn && W().SelMoving);
  EXPECT_EQ(W().CurrentTool, kToolSelection);
  EXPECT_TRUE(Act(kTools, 0)->isChecked());
}

// Delete of a pasted block, a lifted selection and a plain selection: the
// undo level it ends at, and an edit made before the block is kept.
TEST_F(EditToolsWindow, DeleteOfAFloatingBlockStopsAtItsOwnLevel) {
  const int side = 32;
  auto transparent = [](int x, int y) { return W().Pic_Mask.Point(x, y) == RGB(255, 255, 255); };
  auto level = [] { return static_cast<int>(UndoState[W().CurIndex].CurLevel); };

  // A pasted block: the icon before the paste, the level taken at the paste.
  Dot(20, 20, kOther);  // an edit before the block
  Trigger(kEdit, 9);
  Trigger(kEdit, 4);
  Click(30, 30);  // the selection dropped
  const QImage beforePaste = W().Pic_Image.Image(), maskBefore = W().Pic_Mask.Image();
  Trigger(kEdit, 5);
  ASSERT_TRUE(W().PasteOn);
  const int pasteLevel = level();
  Trigger(kEdit, 7);
  EXPECT_FALSE(W().PasteOn || W().SelActive || W().SelMoving);
  EXPECT_EQ(W().Pic_Image.Image(), beforePaste);
  EXPECT_EQ(W().Pic_Mask.Image(), maskBefore);
  EXPECT_EQ(level(), pasteLevel);
  EXPECT_EQ(W().Pic_Image.Point(20, 20), kOther);

  // A lifted and moved selection: its pixels gone at both places, the rest
  // as it was; one Undo brings the icon before the lift.
  Open(side, side, 24);
  Dot(3, 3, kInk);
  Dot(20, 20, kOther);
  editor->ImageDrawtool.at(kToolSelection)->click();
  Drag(2, 2, 6, 6);
  ASSERT_TRUE(W().SelActive);
  Drag(4, 4, 12, 12);  // lifted and moved
  ASSERT_TRUE(W().SelMoving);
  const int liftLevel = level();
  Trigger(kEdit, 7);
  EXPECT_TRUE(transparent(3, 3));
  for (int x = 0; x < side; ++x)
    for (int y = 0; y < side; ++y)
      if (!(x == 20 && y == 20)) ASSERT_TRUE(transparent(x, y) || W().Pic_Image.Point(x, y) == RGB(255, 255, 255))
          << x << "," << y;
  EXPECT_EQ(W().Pic_Image.Point(20, 20), kOther);
  EXPECT_FALSE(W().SelActive || W().SelMoving || W().MoveOn);
  EXPECT_EQ(level(), liftLevel);
  Trigger(kEdit, 0);
  EXPECT_EQ(W().Pic_Image.Point(3, 3), kInk);
  EXPECT_EQ(W().Pic_Image.Point(20, 20), kOther);

  // A plain selection: its area transparent, one new level.
  Open(side, side, 24);
  Dot(3, 3, kInk);
  editor->ImageDrawtool.at(kToolSelection)->click();
  Drag(2, 2, 6, 6);
  const int plainLevel = level();
  Trigger(kEdit, 7);
  EXPECT_TRUE(transparent(3, 3));
  EXPECT_EQ(level(), plainLevel + 1);
}

// Paste, Cut, then Undo three times and Redo three times: each step goes
// one change back or forward: the cut (the block gone, the icon under it as
// it was), the pasted block, the icon before the paste, the icon before the
// dot drawn first.
TEST_F(EditToolsWindow, UndoAndRedoStepThroughPasteAndCutOneChangeAtATime) {
  const QImage start = W().Pic_Image.Image(), startMask = W().Pic_Mask.Image();
  Dot(20, 20, kOther);
  QImage block(6, 6, QImage::Format_RGB32);
  block.fill(qRgb(200, 30, 30));
  QGuiApplication::clipboard()->setImage(block);
  CheckClipboardPaste();
  Trigger(kEdit, 5);
  ASSERT_TRUE(W().PasteOn);
  Trigger(kEdit, 3);  // Cut: the floating block goes to the clipboard, the icon under it stays
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(6, 6));
  enum State { Dotted, Pasted, Cut, Start };
  auto now = [&] {
    const Workspace& w = W();
    if (w.Pic_Image.Image() == start && w.Pic_Mask.Image() == startMask) return Start;
    if (w.Pic_Image.Point(20, 20) != kOther) return static_cast<State>(-1);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool inBlock = x < 6 && y < 6;
        const Rgb image = w.Pic_Image.Point(x, y), mask = w.Pic_Mask.Point(x, y);
        if (inBlock && mask == RGB(255, 255, 255)) continue;  // cut or pasted decides below
        if (inBlock && image == kInk) continue;
        if (inBlock && image != RGB(255, 255, 255)) return static_cast<State>(-1);
      }
    if (w.Pic_Mask.Point(2, 2) == RGB(255, 255, 255)) return Cut;
    return w.Pic_Image.Point(2, 2) == kInk ? Pasted : Dotted;
  };
  EXPECT_EQ(now(), Dotted);
  const std::vector<std::pair<int, State>> steps = {{0, Pasted}, {0, Dotted}, {0, Start},
                                                    {1, Dotted}, {1, Pasted}, {1, Dotted}};
  for (size_t i = 0; i < steps.size(); ++i) {
    Trigger(kEdit, steps[i].first);
    EXPECT_EQ(now(), steps[i].second) << (steps[i].first ? "Redo" : "Undo") << ", step " << i + 1;
    EXPECT_FALSE(W().PasteOn || W().SelMoving);
  }
}

// ---- the Tools menu ----

TEST_F(EditToolsWindow, ToolsItemsMoveTheCheckMark) {
  Trigger(kTools, 1);
  EXPECT_TRUE(Act(kTools, 1)->isChecked());
  Trigger(kEdit, 9);  // Select All takes the Selection tool
  EXPECT_TRUE(Act(kTools, 0)->isChecked());
  EXPECT_FALSE(Act(kTools, 1)->isChecked());
  Trigger(kTools, 12);  // Spray: tool 20, the selection dropped
  EXPECT_EQ(W().CurrentTool, kToolSpray);
  EXPECT_TRUE(Act(kTools, 12)->isChecked());
  EXPECT_FALSE(Act(kTools, 0)->isChecked());
  EXPECT_FALSE(W().SelActive);
  // Text placed on the canvas hands over to the Selection tool, and its mark.
  Trigger(kTools, 11);
  Click(3, 3);
  EXPECT_EQ(W().CurrentTool, kToolSelection);
  OpenMenu("Menu_Tools");
  EXPECT_TRUE(Act(kTools, 0)->isChecked());
  EXPECT_FALSE(Act(kTools, 11)->isChecked());
  Trigger(kTools, 12);
  // The capture keeps the marks.
  Trigger(kTools, 17);
  EXPECT_TRUE(Act(kTools, 12)->isChecked());
  EXPECT_EQ(W().CurrentTool, kToolSpray);
  // The Gradient tool has no item: none is checked.
  editor->ImageDrawtool.at(kToolGradient)->click();
  OpenMenu("Menu_Tools");
  for (int k = 0; k <= 12; ++k) EXPECT_FALSE(Act(kTools, k)->isChecked()) << k;
}

TEST_F(EditToolsWindow, QuarterTurnsOnlyForASquareRegion) {
  struct Case {
    const char* name;
    int width, height;
    int selW, selH;  // 0: no selection
    bool lifted;
    bool turns;
  };
  const Case cases[] = {
      {"square icon", 32, 32, 0, 0, false, true},
      {"wide icon", 48, 32, 0, 0, false, false},
      {"square selection", 48, 32, 8, 8, false, true},
      {"square selection lifted", 48, 32, 8, 8, true, false},
      {"6 x 5 selection", 48, 32, 6, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.width, c.height, 24);
    Workspace& w = W();
    const int z = w.ZoomFactor;
    if (c.selW) {
      w.SelActive = kTrue;
      w.SelX1 = 2 * z, w.SelY1 = 2 * z;
      w.SelX2 = (2 + c.selW) * z, w.SelY2 = (2 + c.selH) * z;
    }
    w.SelMoving = VbBool(c.lifted);
    OpenMenu("Menu_Tools");
    EXPECT_EQ(Act(kEffects, 5)->isEnabled(), c.turns);
    EXPECT_EQ(Act(kEffects, 6)->isEnabled(), c.turns);
    EXPECT_EQ(editor->PictureNumber(editor->ImageDrawtool.at(16)), c.turns ? 37 : 38);
    EXPECT_EQ(editor->PictureNumber(editor->ImageDrawtool.at(17)), c.turns ? 35 : 36);
    EXPECT_TRUE(Act(kEffects, 9)->isEnabled());
    EXPECT_TRUE(Act(kEffects, 10)->isEnabled());
    EXPECT_TRUE(Ctl().Item(kEffects, 7).Enabled);
    EXPECT_TRUE(editor->ImageDrawtool.at(18)->isEnabled());
    EXPECT_EQ(editor->Pic_Edit->cursor().shape(), Qt::CrossCursor);
    w.SelActive = w.SelMoving = kFalse;
  }
}

TEST_F(EditToolsWindow, TheTextToolKeepsTheShiftStates) {
  auto greyShifts = [&] {
    for (int k = 0; k <= 3; ++k) {
      Ctl().Item(kEffects, k).Enabled = false;
      editor->ImageMove[k]->setEnabled(false);
    }
  };
  Trigger(kTools, 11);
  greyShifts();
  OpenMenu("Menu_Tools");
  for (int k = 0; k <= 3; ++k) {
    EXPECT_FALSE(Act(kEffects, k)->isEnabled()) << k;
    EXPECT_FALSE(editor->ImageMove[k]->isEnabled()) << k;
  }
  Trigger(kTools, 1);
  for (int k = 0; k <= 3; ++k) {
    EXPECT_TRUE(Act(kEffects, k)->isEnabled()) << k;
    EXPECT_TRUE(editor->ImageMove[k]->isEnabled()) << k;
  }
}

// ---- the popup menu ----

TEST_F(EditToolsWindow, PopupLeavesOutWhatCannotBeUsed) {
  // No Undo or Redo (as the undo store sets them), no selection, nothing
  // to paste.
  Ctl().Item(kEdit, 0).Enabled = Ctl().Item(kEdit, 1).Enabled = false;
  Shown s = Popup();
  ASSERT_TRUE(s.opened);
  EXPECT_EQ(s.items.mid(0, 3), (QStringList{"&Select All", "C&lear All", "-"})) << s.items.join('|').toStdString();
  EXPECT_FALSE(s.items.contains("&Undo"));
  EXPECT_FALSE(s.items.contains("Paste &Opaque"));
  EXPECT_EQ(s.submenus["Menu_PopSelectionRotate"], (QStringList{"Rotate 90 Right", "Rotate 90 Left", "Arbitrary Rotation"}));
  EXPECT_EQ(s.submenus["Menu_PopSelectionTools"].last(), QStringLiteral("Capt&ure Tool"));
  EXPECT_FALSE(s.submenus["Menu_PopSelectionTools"].contains("Animation Cursor &Builder"));

  // After a copy: Undo, the clipboard commands and both separators show.
  Dot(4, 4, kInk);
  Trigger(kEdit, 9);
  Trigger(kEdit, 4);
  s = Popup();
  EXPECT_EQ(s.items.mid(0, 9), (QStringList{"&Undo", "-", "Cu&t", "&Copy", "&Paste", "Paste &Opaque", "&Delete", "-",
                                            "&Select All"}))
      << s.items.join('|').toStdString();

  // At the greatest zoom Zoom In is missing.
  for (int i = 0; i < 12 && Act(QStringLiteral("Menu_ViewSelection"), 10)->isEnabled(); ++i)
    Trigger(QStringLiteral("Menu_ViewSelection"), 10);
  s = Popup();
  EXPECT_FALSE(s.items.contains("Zoom &In"));
  EXPECT_TRUE(s.items.contains("Zoom &Out"));
}

TEST_F(EditToolsWindow, PopupCommandsRunTheMainMenus) {
  // Tools > Pencil from the popup, then a stroke draws; its check mark shows
  // in the popup's Tools submenu.
  Popup(QStringLiteral("Pen&cil"), QStringLiteral("Menu_PopSelectionTools"));
  EXPECT_EQ(W().CurrentTool, kToolPencil);
  W().CurrentColors[0] = kInk;
  Click(7, 7);
  EXPECT_EQ(W().Pic_Image.Point(7, 7), kInk);
  // The right button on the canvas goes to the Pencil: no popup.
  bool shown = false;
  PopupMenuRunner() = [&](QMenu&) { shown = true; };
  W().CurrentColors[1] = kOther;
  Click(8, 8, Qt::RightButton);
  EXPECT_FALSE(shown);
  EXPECT_EQ(W().Pic_Image.Point(8, 8), kOther);
  // With the Selection tool it opens the popup; Undo from it takes the dab back.
  editor->ImageDrawtool.at(kToolSelection)->click();
  Shown s;
  PopupMenuRunner() = [&](QMenu& menu) {
    s.opened = true;
    for (QAction* a : menu.actions())
      if (a->text() == QLatin1String("&Undo") && a->isVisible()) a->trigger();
  };
  Click(10, 10, Qt::RightButton);
  EXPECT_TRUE(s.opened);
  EXPECT_EQ(W().Pic_Image.Point(8, 8), RGB(255, 255, 255));
  // Flip Horizontal from the popup moves the dab across.
  Popup(QStringLiteral("Flip &Horizontal"), QStringLiteral("Menu_PopSelectionFilp"));
  EXPECT_EQ(W().Pic_Image.Point(31 - 7, 7), kInk);
  // Use Favorite Colors runs the Colors item, and its mark follows it.
  const bool favourites = Act(QStringLiteral("Menu_ColorSelection"), 9)->isChecked();
  Popup(QStringLiteral("Use Favorite Colors"));
  EXPECT_NE(Act(QStringLiteral("Menu_ColorSelection"), 9)->isChecked(), favourites);
  EXPECT_EQ(editor->PopActions.at(QStringLiteral("Menu_PopSelection")).at(28)->isChecked(), !favourites);
}

TEST_F(EditToolsWindow, NextAndLastIconWrapAlsoWhilePickingColours) {
  editor->CheckColorPicker->setChecked(true);
  ASSERT_EQ(StripFlags().CheckColorPicker, 1);
  const auto colours = W().CurrentColors;
  // Around the canvas: the status area's own mouse-up would turn the
  // picking off.
  QWidget* around = editor->Viewport;
  Popup(QStringLiteral("&Last Icon"), QString(), around);
  EXPECT_EQ(W().CurIndex, 9);
  Popup(QStringLiteral("&Next Icon"), QString(), around);
  EXPECT_EQ(W().CurIndex, 0);
  Popup(QStringLiteral("&Next Icon"), QString(), around);
  EXPECT_EQ(W().CurIndex, 1);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(W().CurrentColors[k], colours[k]) << k;
  EXPECT_EQ(StripFlags().CheckColorPicker, 1);
}

}  // namespace
}  // namespace gly
