// Every menu item, toolbar button and tool-palette button of the real main
// window, and its other controls that run commands, used as a person uses
// them (the window's own action triggered, a button clicked, a key or a
// mouse press sent): a built command is enabled and does something one can
// see (a dialog through the scripted runner, a record, pixels, a file); a
// command that is greyed in every state the menu-state procedures allow
// leaves the icon's pixels, the slot's changed flag, the lists and every
// file as they were when it is used.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QToolButton>
#include <functional>
#include <map>
#include <set>

#include "TestSupport.h"
#include "WindowKit.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/Freehand.h"
#include "canvas/Grid.h"
#include "WindowRun.h"
#include "app/Exit.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "app/forms/Panels.h"
#include "canvas/TextPlacement.h"
#include "canvas/ToolModel.h"
#include "colour/NewIcon.h"
#include "colour/forms/FormNewIcon.h"
#include "canvas/forms/CanvasWidgets.h"
#include "effects/forms/Dialog2.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "animation/AniFormat.h"
#include "document/CanvasFreeze.h"
#include "document/AniFrameIds.h"
#include "document/EditorControls.h"
#include "animation/FrameStore.h"
#include "animation/forms/FormAni.h"
#include "animation/forms/FormHotspot.h"
#include "platform/AppFolder.h"
#include <QDir>
#include "document/Undo.h"
#include "gradient/Effect3D.h"
#include "gradient/GradientOptions.h"
#include "gradient/forms/Dialog3D.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "iconfile/CursorFile.h"
#include "commands/FileMenu.h"
#include "iconfile/IconWriter.h"
#include "import/ImportState.h"
#include "import/OpenDialog.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/PictureControlWidget.h"
#include <QListWidget>
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "system/PrintWindow.h"
#include "system/forms/FormTemp.h"
#include "platform/UrlOpener.h"
#include "system/forms/Dialog6.h"
#include "system/forms/LinkWindows.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "system/forms/SendTargets.h"
#include "app/Background.h"
#include "app/forms/Dialog4.h"
#include "colour/FavouriteColours.h"
#include "commands/ColorsMenu.h"
#include "document/ComboSizeColor.h"
#include "document/HelpWindow.h"
#include "commands/forms/HelpViewer.h"
#include "document/SettingsRecords.h"
#include "platform/UserFolders.h"
#include <QMenu>
#include <QTextBrowser>
#include "platform/Associations.h"
#include <QCheckBox>
#include <QMenu>

#include "document/ComboSizeColor.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr int kEvery = -1;  // every item of a menu's control array
constexpr Rgb kFileRed = RGB(200, 40, 40);
constexpr Rgb kSlotBlue = RGB(30, 60, 220);
constexpr Rgb kPen = RGB(0, 255, 0);

// Hidden: an item the menu never shows (no way for a person to reach it).
enum class Expect { Built, Greyed, Hidden };

class CommandTable;
using Step = std::function<void(CommandTable&, int index)>;
using Seen = std::function<bool(CommandTable&, int index)>;

struct Row {
  QString array;  // the window's control array, or a way inside a command ("Open:png")
  int index;
  Expect expect;
  // Built rows: puts the window where the command can act, then tells
  // whether its effect came.
  Step prepare = {};
  Seen effect = {};
};

// The canvas as its composition gives it, made here from the working
// pictures alone (never from the canvas's own buffers): every icon pixel a
// ZoomFactor square of the pattern (white without one) ANDed with the mask
// and XORed with the image, the grid over it.  The colour channel only.
QImage ComposedCanvas() {
  Workspace& w = W();
  const int z = w.ZoomFactor, iw = w.Icon().Width, ih = w.Icon().Height;
  QImage out(iw * z, ih * z, QImage::Format_RGB32);
  const Picture& g = w.Pic_Grid;
  const bool pattern = !w.NoGridView && !g.IsEmpty();
  const GridSpec grid = CurrentGrid();
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const uint32_t p = pattern && x < g.Width() && y < g.Height() ? g.Row(y)[x] : 0xFFFFFFFFu;
      row[x] = ((p & w.Pic_Mask.Row(y / z)[x / z]) ^ w.Pic_Image.Row(y / z)[x / z]) | 0xFF000000u;
    }
    DrawGridRow(row, y, 0, out.width(), grid);
  }
  return out;
}

// One of the canvas's buffers against the working picture composed, but for
// the canvas rectangle `over` (a marquee or a floating block shown over it).
::testing::AssertionResult SameAsComposed(const char* what, const QImage& buffer, const QImage& composed,
                                          const QRect& over = {}) {
  if (buffer.size() != composed.size())
    return ::testing::AssertionFailure() << what << " is " << buffer.width() << " x " << buffer.height()
                                         << ", the icon composed " << composed.width() << " x " << composed.height();
  const int z = W().ZoomFactor;
  for (int y = 0; y < buffer.height(); ++y)
    for (int x = 0; x < buffer.width(); ++x)
      if ((buffer.pixel(x, y) | 0xFF000000u) != composed.pixel(x, y) && !over.contains(x, y))
        return ::testing::AssertionFailure() << what << " at canvas (" << x << ", " << y << "), icon pixel ("
                                             << x / z << ", " << y / z << "), holds " << std::hex
                                             << (buffer.pixel(x, y) | 0xFF000000u) << ", the working picture "
                                             << composed.pixel(x, y);
  return ::testing::AssertionSuccess();
}

// What the canvas paints from is the working picture composed: the canvas
// picture Pic_Edit (outside a marquee or a floating block, which it shows
// over the icon) and the back buffer that a freeze shows and its release
// copies back onto it.  A canvas whose picture was dropped is composed first,
// as the window does before it paints.  A 32-bit channel view is not compared.
::testing::AssertionResult CanvasHoldsWorkingPicture() {
  Workspace& w = W();
  if (w.Icon().BitCount == 32 && w.Icon().Channel != 0) return ::testing::AssertionSuccess();
  PaintCanvasIfStale();
  const QImage composed = ComposedCanvas();
  const bool floating = w.SelMoving || w.PasteOn || w.MoveOn;
  QRect over;
  if (floating || w.SelActive)
    over = QRect(QPoint(std::min(w.SelX1, w.SelX2), std::min(w.SelY1, w.SelY2)),
                 QPoint(std::max(w.SelX1, w.SelX2), std::max(w.SelY1, w.SelY2)))
               .adjusted(-4, -4, 4, 4);
  ::testing::AssertionResult shown = SameAsComposed("the canvas", w.Pic_Edit.Image(), composed, over);
  if (!shown || floating) return shown;
  return SameAsComposed("the back buffer", w.Pic_TranTemp.Image(), composed);
}

// Whether the canvas differs from the icon composed somewhere on the
// marquee's top or bottom side (its dots invert what lies under them).
bool MarqueeShown() {
  const Workspace& w = W();
  const QImage shown = w.Pic_Edit.Image(), composed = ComposedCanvas();
  for (int x = w.MarqueeX1; x <= w.MarqueeX2; ++x)
    for (int y : {w.MarqueeY1, w.MarqueeY2})
      if ((shown.pixel(x, y) | 0xFF000000u) != composed.pixel(x, y)) return true;
  return false;
}

// The scripted answers, and what the canvas held behind each question: the
// cover's picture while the canvas is frozen, else the canvas itself.
struct WatchingPrompter : ScriptedPrompter {
  MsgResult Show(const MsgRequest& request) override {
    if (watching) {
      const Workspace& w = W();
      const bool channel = w.Icon().BitCount == 32 && w.Icon().Channel != 0;
      const ::testing::AssertionResult held =
          CanvasFrozen() ? SameAsComposed("the cover", w.Pic_EditP.Image(), ComposedCanvas())
          : channel      ? ::testing::AssertionSuccess()
                         : CanvasHoldsWorkingPicture();
      if (!held) behind.push_back(request.text + ": " + QString::fromStdString(held.message()));
    }
    return ScriptedPrompter::Show(request);
  }
  bool watching = false;
  QStringList behind;  // the questions behind which the canvas held another picture
};

// What a greyed command must leave as it was.
struct Unchanged {
  QImage image, mask, alpha;
  bool changed = false;
  int slot = 0, tool = 0, level = 0, sizeEntry = 0, depthEntry = 0;
  std::map<QString, QByteArray> files;  // path in the program folder: digest
  bool operator==(const Unchanged&) const = default;
};

// What a slot shows of its icon: the working pictures (with the alpha of a
// 32-bit icon) and the records that give them their size, depth and colours.
struct IconShown {
  QImage image, mask, alpha;
  int width = 0, height = 0, bitCount = 0, colours = 0;
  PaletteRow palette{};
};

IconShown ShownIcon() {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  return {w.Pic_Image.Image(), w.Pic_Mask.Image(), ic.BitCount == 32 ? w.Pic_TempXP.Image() : QImage(),
          ic.Width,           ic.Height,           ic.BitCount,
          ic.ColorsUsed,      w.Palette()};
}

// The parts of the icon in which `b` differs from `a`, "" when none.
std::string Differences(const IconShown& a, const IconShown& b) {
  std::string parts;
  auto note = [&parts](bool differ, const char* part) {
    if (differ) parts += (parts.empty() ? "" : ", ") + std::string(part);
  };
  note(a.image != b.image, "the colours");
  note(a.mask != b.mask, "the mask");
  note(a.alpha != b.alpha, "the alpha");
  note(a.width != b.width || a.height != b.height, "the size");
  note(a.bitCount != b.bitCount, "the depth");
  note(a.colours != b.colours || a.palette.items != b.palette.items, "the palette");
  return parts;
}

// The icon file as Pillow reads it shows the icon: each opaque pixel in its
// colour, each transparent one clear.
::testing::AssertionResult PillowReadsShown(const QString& path, const IconShown& shown) {
  const QStringList pixels = ReadImagePixels(QStringLiteral("pillow"), path);
  if (pixels.size() != shown.width * shown.height)
    return ::testing::AssertionFailure() << "Pillow read " << pixels.size() << " pixels";
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const QString& read = pixels[y * shown.width + x];
      const Rgb colour = FromQRgb(shown.image.pixel(x, y));
      const bool clear = FromQRgb(shown.mask.pixel(x, y)) == RGB(255, 255, 255);
      if (clear ? colour == 0 && !read.endsWith(QLatin1String("00")) : read != Hex(colour))
        return ::testing::AssertionFailure() << "Pillow reads (" << x << ", " << y << ") as " << read.toStdString()
                                             << ", the icon shows " << (clear ? "it clear" : Hex(colour).toStdString());
    }
  return ::testing::AssertionSuccess();
}

// A use of a tool of the palette on the canvas.
struct Stroke {
  int tool;
  QPoint from, to;  // icon pixels; a click where they are the same
};
// Every tool, drawing where the others leave some of the icon as it was.
const Stroke kStrokes[] = {
    {kToolPencil, {3, 3}, {9, 6}},            {kToolEraserCurrent, {5, 4}, {8, 5}},
    {kToolPencil, {3, 9}, {3, 14}},           {kToolEraserAll, {3, 10}, {3, 12}},
    {kToolSpray, {20, 20}, {24, 22}},         {kToolPaintBucket, {28, 2}, {28, 2}},
    {kToolLine, {2, 20}, {12, 28}},           {kToolRectangle, {14, 14}, {20, 18}},
    {kToolFilledRectangle, {22, 4}, {27, 9}}, {kToolEllipse, {4, 22}, {10, 30}},
    {kToolFilledEllipse, {16, 24}, {24, 30}}, {kToolColorPicker, {3, 3}, {3, 3}},
    {kToolGradient, {1, 16}, {30, 16}},       {kToolText, {6, 6}, {6, 6}},
    {kToolSelection, {2, 2}, {12, 12}},       {kToolSelection, {5, 5}, {5, 5}},
};

// A one-colour icon file of the given side and depth.
void WriteIcon(const QString& path, int side, Rgb colour) {
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(side);
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(side, side, colour);
  w.Pic_Mask = Picture(side, side, RGB(0, 0, 0));
  ASSERT_TRUE(SaveIconFile(path));
}

class CommandTable : public testing::Test {
 public:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    WriteIcon(Home() + "/slot.ico", 16, kSlotBlue);
    WriteIcon(Home() + "/red.ico", 32, kFileRed);
    // A file of two icons: the same image listed twice.
    const QByteArray one = WholeFile(Home() + "/red.ico");
    QByteArray two = one.left(6) + one.mid(6, 16) + one.mid(6, 16) + one.mid(22);
    two[4] = 2;
    for (int entry : {0, 1}) {
      const quint32 offset = 6 + 32 + entry * static_cast<quint32>(one.size() - 22);
      for (int b = 0; b < 4; ++b) two[6 + 16 * entry + 12 + b] = static_cast<char>((offset >> (8 * b)) & 0xFF);
    }
    two += one.mid(22);
    WriteFileBytes(Home() + "/two.ico", two);
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(Home() + "/pic.png"));
    // An animated cursor of two frames.
    WriteFileBytes(Home() + "/walk.ani", BuildAniFile({one, one}, {5, 7}, 3, 4));
    StartRun();
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("red.ico"), kind));
    ActivateIconSlot(true, Home() + "/red.ico");
    W().CurrentColors[0] = kPen;
    // The run started again over the loaded window: the canvas picture
    // takes the canvas's size again and is composed as the window paints.
    SizeCanvas(static_cast<int>(Ctl().Pic_Edit.Width), static_cast<int>(Ctl().Pic_Edit.Height));
    editor->ApplyControls();
    PaintCanvasIfStale();
  }
  void TearDown() override {
    LinkWindowRunner() = nullptr;
    Dialog4Runner() = nullptr;
    DialogAimRunner() = nullptr;
    OverrideUserFolders(QString(), QString());
    Dialog6Runner() = nullptr;
    EndMainWindow(editor);
    Exiting = false;
  }

  QAction* Menu(const QString& array, int index) const { return editor->Action(array, index); }
  QWidget* Control(const QString& array, int index) const {
    if (array == QLatin1String("ImageTool")) return editor->ImageTool.at(index);
    if (array == QLatin1String("ImageDrawtool")) return editor->ImageDrawtool.at(index);
    if (array == QLatin1String("ImageMove")) return editor->ImageMove.at(index);
    if (array == QLatin1String("OptionPalSel")) return editor->OptionPalSel.at(index);
    if (array == QLatin1String("SliderRGB")) return editor->SliderRGB.at(index);
    if (array == QLatin1String("TextRGB")) return editor->TextRGB.at(index);
    if (array == QLatin1String("ImageHtmlV")) return editor->ImageHtmlV;
    if (array == QLatin1String("ImageExchmousecolor")) return editor->ImageExchmousecolor;
    if (array == QLatin1String("ComboSize")) return editor->ComboSize;
    if (array == QLatin1String("ComboColor")) return editor->ComboColor;
    if (array == QLatin1String("CommandSize")) return editor->CommandSize;
    if (array == QLatin1String("PictureColBut")) return editor->PictureColBut;
    if (array == QLatin1String("CommandColor0")) return editor->CommandColor0;
    if (array == QLatin1String("Pic256TrueColor")) return editor->Pic256TrueColor;
    return nullptr;
  }
  bool Enabled(const QString& array, int index) const {
    if (QAction* a = Menu(array, index)) return a->isEnabled();
    if (QWidget* w = Control(array, index)) return w->isEnabled();
    return true;  // a way inside a command: the command itself is enabled
  }

  static void Press(QWidget* w, Qt::MouseButton b, QPointF at = {-1, -1}) {
    if (at.x() < 0) at = QPointF(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
    QApplication::processEvents();
  }
  static void Key(QWidget* w, int key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
  }
  // A left click on icon pixel (x, y) of the canvas.
  void CanvasClick(int x, int y, Qt::MouseButton b = Qt::LeftButton) {
    const int z = W().ZoomFactor;
    Press(editor->Pic_Edit, b, QPointF(x * z + z / 2.0, y * z + z / 2.0));
  }
  // A tool from the palette, then a click on the canvas: whether the icon changed.
  bool ToolDraws(int tool, int x, int y) {
    if (W().CurrentTool != tool) return false;
    const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
    CanvasClick(x, y);
    return W().Pic_Image.Image() != image || W().Pic_Mask.Image() != mask;
  }
  // A drag from icon pixel (x1, y1) to (x2, y2): whether the icon changed.
  bool ToolDrags(int tool, int x1, int y1, int x2, int y2) {
    if (W().CurrentTool != tool) return false;
    const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
    const int z = W().ZoomFactor;
    auto at = [z](int x, int y) { return QPointF(x * z + z / 2.0, y * z + z / 2.0); };
    QWidget* c = editor->Pic_Edit;
    QMouseEvent press(QEvent::MouseButtonPress, at(x1, y1), c->mapToGlobal(at(x1, y1)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(c, &press);
    QMouseEvent move(QEvent::MouseMove, at(x2, y2), c->mapToGlobal(at(x2, y2)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(c, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, at(x2, y2), c->mapToGlobal(at(x2, y2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c, &release);
    QApplication::processEvents();
    return W().Pic_Image.Image() != image || W().Pic_Mask.Image() != mask;
  }
  // The stroke's tool chosen on the palette, with the pen's colour, and
  // used: a press, four moves and a release.
  void Draw(const Stroke& u) {
    W().CurrentColors[0] = kPen;
    editor->ImageDrawtool.at(u.tool)->click();
    const int z = W().ZoomFactor;
    auto send = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, QPoint p) {
      const QPointF at(p.x() * z + z / 2.0, p.y() * z + z / 2.0);
      QMouseEvent e(type, at, editor->Pic_Edit->mapToGlobal(at), b, held, Qt::NoModifier);
      QApplication::sendEvent(editor->Pic_Edit, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, u.from);
    if (u.to != u.from)
      for (int k = 1; k <= 4; ++k)
        send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, u.from + (u.to - u.from) * k / 4);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, u.to);
    QApplication::processEvents();
  }
  // A switch to the next slot and back through the strip: the parts in
  // which the icon the slot shows then differs from `shown` ("" when none).
  std::string LostInASwitch(const IconShown& shown) {
    const int slot = W().CurIndex;
    Press(editor->ImageIcon[static_cast<size_t>((slot + 1) % kSlots)], Qt::LeftButton);
    Press(editor->ImageIcon[static_cast<size_t>(slot)], Qt::LeftButton);
    if (W().CurIndex != slot) return "the slot";
    return Differences(shown, ShownIcon());
  }
  void Pencil(int x, int y) {
    editor->ImageDrawtool.at(kToolPencil)->click();
    CanvasClick(x, y);
  }

  // A person picks entry `entry` of a list with the mouse.
  static void PickEntry(QComboBox* box, int entry) {
    box->setCurrentIndex(entry);
    Q_EMIT box->activated(entry);
  }

  // The user's own way to the command.
  void Use(const QString& array, int index) {
    if (QAction* a = Menu(array, index)) {
      a->trigger();
    } else if (array == QLatin1String("ImageTool") || array == QLatin1String("ImageDrawtool") ||
               array == QLatin1String("ImageMove") || array == QLatin1String("OptionPalSel") ||
               array == QLatin1String("ImageHtmlV") || array == QLatin1String("ImageExchmousecolor") ||
               array == QLatin1String("CommandSize")) {
      static_cast<QAbstractButton*>(Control(array, index))->click();
    } else if (array == QLatin1String("ComboSize") || array == QLatin1String("ComboColor")) {
      PickEntry(static_cast<QComboBox*>(Control(array, index)), number);
    } else if (array == QLatin1String("SliderRGB")) {
      Key(Control(array, index), Qt::Key_Right);
    } else if (array == QLatin1String("TextRGB")) {
      Key(Control(array, index), Qt::Key_5, QStringLiteral("5"));
    } else if (Control(array, index)) {
      Press(Control(array, index), Qt::LeftButton);  // the colour panel's cells
    } else if (array == QLatin1String("Palette:double-click")) {
      // Used colour `number` of the colour panel, double-clicked.
      QWidget* panel = editor->Pic256TrueColor;
      const QPointF at(10 * (number / 8) + 5, 10 * (number % 8) + 5);
      Press(panel, Qt::LeftButton, at);
      for (auto [type, held] : {std::pair{QEvent::MouseButtonDblClick, Qt::LeftButton},
                                std::pair{QEvent::MouseButtonRelease, Qt::NoButton}}) {
        QMouseEvent e(type, at, panel->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(panel, &e);
      }
    } else if (array == QLatin1String("Popup:status area")) {
      Press(editor->Pic_StatusArea, Qt::RightButton, QPointF(2, 2));
    } else if (array == QLatin1String("Popup:work area")) {
      Press(editor->Viewport, Qt::RightButton, QPointF(2, 2));
    } else if (array == QLatin1String("Canvas:start tool")) {
      CanvasClick(5, 5);
    } else if (array.startsWith(QLatin1String("Open:"))) {
      const QString file = array == QLatin1String("Open:png")     ? QStringLiteral("pic.png")
                           : array == QLatin1String("Open:ani")   ? QStringLiteral("walk.ani")
                                                                  : QStringLiteral("two.ico");
      dialogs.files.push_back(FileDialogResult{Home() + "/" + file, 1});
      Menu(QStringLiteral("Menu_FileSelection"), 1)->trigger();
    } else if (array == QLatin1String("Save:ani")) {
      Menu(QStringLiteral("Menu_FileSelection"), 2)->trigger();
    } else if (array == QLatin1String("SaveAs:icl")) {
      dialogs.files.push_back(FileDialogResult{Home() + "/lib.icl", 3});
      Menu(QStringLiteral("Menu_FileSelection"), 3)->trigger();
    } else {
      ADD_FAILURE() << "no way to use " << array.toStdString();
    }
    QApplication::processEvents();
  }

  // The row's index, or every item of its menu's control array.
  std::vector<int> Indexes(const Row& row) const {
    if (row.index != kEvery) return {row.index};
    std::vector<int> indexes;
    for (const auto& [index, action] : editor->MenuActions.at(row.array))
      if (!action->isSeparator()) indexes.push_back(index);
    return indexes;
  }

  Unchanged Take() const {
    Workspace& w = W();
    Unchanged u{w.Pic_Image.Image(), w.Pic_Mask.Image(), w.Pic_TempXP.Image(), w.File().Changed != 0,
                w.CurIndex, w.CurrentTool, UndoState[w.CurIndex].CurLevel, editor->ComboSize->currentIndex(),
                editor->ComboColor->currentIndex(), {}};
    // The settings file keeps the last folder of the (built) Open dialog;
    // LastShown follows the slots' state as the program goes idle; the
    // levels dropped at the limit are deleted by the store's worker in the
    // background: that is an earlier command's doing, finished here before
    // the folder is looked at.
    WaitForDroppedLevels();
    QDirIterator it(Home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      if (path.endsWith(QLatin1String("/IconFileList.src")) || path.contains(QLatin1String("/LastShown/"))) continue;
      u.files[path] = QCryptographicHash::hash(WholeFile(path), QCryptographicHash::Md5);
    }
    return u;
  }

  // The states in which the built menu-state procedures enable what they can.
  void ProceduresEnableAll() {
    W().SelActive = kTrue;
    SetEditMenuState(false, true);
    SetIconChanged(true);
    for (int item : {7, 8, 10, 23, 26, 27}) SetFileItemEnabled(item, true);
    editor->ApplyControls();
  }

  WatchingPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  RecordingUrlOpener urls;
  UrlOpenerScope urlsScope{urls};
  std::unique_ptr<Editor> editor;
  // What a built row's preparation found.
  Rgb colour = 0;
  int number = 0;
  QImage picture;
  QByteArray bytes;
};

// ---- the built commands' preparations and effects ----

bool OpenDialogShown(CommandTable& t, int) {
  return t.dialogs.fileRequests.size() == 1 && t.dialogs.fileRequests[0].title == QLatin1String("Open File");
}
bool AnyFileDialogShown(CommandTable& t, int) { return !t.dialogs.fileRequests.empty(); }
bool SaveAsDialogShown(CommandTable& t, int) {
  return t.dialogs.fileRequests.size() == 1 && t.dialogs.fileRequests[0].title.startsWith("Save As : ");
}
void EditNamedIcon(CommandTable& t, int index) {
  // The slot's own file, one pixel changed (to a colour of the row's own).
  SlotListPath[W().CurIndex] = Home() + "/red.ico";
  W().Pic_Image.PSet(2, 2, RGB(1, 2, index));
  SetIconChanged(true);
  t.bytes = WholeFile(W().File().FilePath + W().File().FileName);
}
bool FileWritten(CommandTable& t, int) {
  return t.dialogs.fileRequests.empty() && !W().File().Changed &&
         WholeFile(W().File().FilePath + W().File().FileName) != t.bytes;
}
// The current icon taken from inside another file, whose image there differs.
void IconTakenFromFile(CommandTable& t, int) {
  QByteArray image = BuildIconFileBytes().mid(22);
  image[image.size() - 1] = static_cast<char>(image.at(image.size() - 1) ^ 0x01);  // a mask bit
  const QString source = Home() + "/library.bin";
  WriteFileBytes(source, QByteArray(300, 'a') + image + QByteArray(80, 'z'));
  IconSourceRecord& src = W().IconSource[W().CurIndex];
  src = {kTrue, source, 301, static_cast<int32_t>(image.size()), W().Icon().Width, W().Icon().Height,
         W().Icon().BitCount};
  SetFileItemEnabled(10, true);
  t.prompter.answers = {MsgResult::Yes};
}
bool SavedBack(CommandTable&, int) {
  const QString source = Home() + "/library.bin";
  return WholeFile(source).mid(300, W().IconSource[W().CurIndex].Length) == BuildIconFileBytes().mid(22) &&
         QFileInfo::exists(source + ".001");
}
void StrokeMade(CommandTable& t, int) {
  t.colour = W().Pic_Image.Point(5, 5);
  t.Pencil(5, 5);
  ASSERT_EQ(W().Pic_Image.Point(5, 5), kPen);
}
void StrokeUndone(CommandTable& t, int i) {
  StrokeMade(t, i);
  t.Menu(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  ASSERT_EQ(W().Pic_Image.Point(5, 5), t.colour);
}
// Slot 1, untitled and changed, joins the open icon; the question answered
// Yes and the Save dialog given a name.
void TwoIconsListed(CommandTable& t, int) {
  W().OpenFiles[1].Changed = kTrue;
  t.prompter.answers = {MsgResult::Yes};
  t.dialogs.files.push_back(FileDialogResult{Home() + "/multi.ico", 1});
}
bool MultiFormatIconWritten(CommandTable&, int) {
  W().OpenFiles[1].Changed = kFalse;
  const QByteArray icon = WholeFile(Home() + "/multi.ico");
  QFile::remove(Home() + "/multi.ico");
  return icon.size() > 38 && icon[4] == 2 && icon[6] == 32 && icon[22] == 32;
}
bool PixelBack(CommandTable& t, int) { return W().Pic_Image.Point(5, 5) == t.colour; }
bool PixelAgain(CommandTable&, int) { return W().Pic_Image.Point(5, 5) == kPen; }
void ZoomFrom(CommandTable& t, int other) {
  // Zoom In is greyed at the largest zoom: one step the other way first.
  if (!t.Enabled(QStringLiteral("Menu_ViewSelection"), other == 11 ? 10 : 11))
    t.Menu(QStringLiteral("Menu_ViewSelection"), other)->trigger();
  t.number = W().ZoomFactor;
}
// The grid shown (its styles are greyed without it), in the style of item.
void GridOnIn(CommandTable& t, int item) {
  if (!ViewItem(6).Checked) t.Menu(QStringLiteral("Menu_ViewSelection"), 6)->trigger();
  t.Menu(QStringLiteral("Menu_ViewSelection"), item)->trigger();
}
void OtherSlotCurrent(CommandTable&, int item) {
  const int slot = item - FileMenuSlotBase;
  Pic_Icons_MouseDown(static_cast<int16_t>((slot + 1) % kSlots), 1, 0, 0, 0);
  SlotListPath[slot] = Home() + "/slot.ico";
  SetSlotMenuListed(slot + 1, false);
}
bool SlotFileOpened(CommandTable&, int item) {
  const int slot = item - FileMenuSlotBase;
  return W().CurIndex == slot && W().File().FileName == QLatin1String("slot.ico") &&
         W().Pic_Image.Point(0, 0) == kSlotBlue;
}
// The new-icon dialog, cancelled, is the effect of New.
void NewIconRunner(CommandTable& t, int) {
  SetIconChanged(false);
  t.number = 0;
  FormNewIconRunner() = [&t] {
    FormNewIcon d;
    if (d.windowTitle() == QLatin1String("New Icon...")) t.number = 1;
    d.Command1_Click(1);
  };
}
bool NewIconShown(CommandTable& t, int) {
  FormNewIconRunner() = nullptr;
  return t.number == 1;
}
// The 3D effects dialog over the frozen canvas, cancelled, is the effect of 3D Effects.
void Dialog3DRunnerSet(CommandTable& t, int) {
  t.number = 0;
  Dialog3DRunner() = [&t] {
    Dialog3D d;
    if (d.windowTitle() == QLatin1String("3D Effects Options") && CanvasFrozen()) t.number = 1;
    d.CancelButton->click();
  };
}
bool Dialog3DShown(CommandTable& t, int) {
  Dialog3DRunner() = nullptr;
  return t.number == 1 && !CanvasFrozen();
}
// The print window, shown through the scripted runner and quit, is the effect of Print.
void PrintWindowRunner(CommandTable& t, int) {
  t.number = 0;
  InstallPrintWindow();
  FormTempShowModal() = [&t](FormTemp& f) {
    if (f.windowTitle() == QLatin1String("Print Icons...") && f.CheckIcon.size() == 10) t.number = 1;
    f.CommandSetup[2]->click();
  };
}
bool PrintWindowShown(CommandTable& t, int) {
  FormTempShowModal() = nullptr;
  PrintWindowHooksRef() = {};
  return t.number == 1;
}
// The printer set-up dialog, answered, is the effect of Printer Setup.
void PrinterSetupScripted(CommandTable& t, int) {
  t.number = 0;
  t.dialogs.printSetups = {true};
  t.dialogs.duringPrintSetup = [&t] { t.number = 1; };
}
bool PrinterSetupShown(CommandTable& t, int) {
  t.dialogs.duringPrintSetup = nullptr;
  return t.number == 1 && t.dialogs.printSetups.empty();
}
// The whole icon selected (and copied): what Cut, Copy, Delete and Paste act on.
void SelectAll(CommandTable& t, int) {
  t.Pencil(1, 1);  // something to cut
  t.Menu(QStringLiteral("Menu_EditSelection"), 9)->trigger();
  ASSERT_TRUE(W().SelActive);
}
void SelectAllCopied(CommandTable& t, int i) {
  SelectAll(t, i);
  t.Menu(QStringLiteral("Menu_EditSelection"), 4)->trigger();
}
bool AreaCleared(CommandTable&, int) { return W().Pic_Mask.Point(1, 1) == RGB(255, 255, 255); }
bool ClipboardHoldsIcon(CommandTable&, int) {
  const QImage held = QGuiApplication::clipboard()->image();
  return !held.isNull() && held.width() == W().Icon().Width;
}
bool BlockFloats(CommandTable&, int) { return W().PasteOn != 0; }
// One pixel of its own near a corner, the icon as it then is kept: a shift,
// turn or flip moves it.
void PixelOfColour(CommandTable& t, Rgb colour) {
  t.editor->ImageDrawtool.at(kToolPencil)->click();
  W().CurrentColors[0] = colour;
  t.CanvasClick(0, 1);
  W().CurrentColors[0] = kPen;
  t.picture = W().Pic_Image.Image();
}
void CornerPixel(CommandTable& t, int) { PixelOfColour(t, RGB(250, 0, 250)); }
bool PixelsMoved(CommandTable& t, int) { return W().Pic_Image.Image() != t.picture; }
// The effects dialog came up beside the preview; its Cancel then leaves the
// icon as it was before the dialog.
bool EffectsDialogOpens(CommandTable& t, int) {
  Dialog2Window* d = EffectsWindow();
  if (!d || !d->isVisible() || !d->windowTitle().contains(QLatin1String(" - "))) return false;
  d->OKButton[1]->click();
  QApplication::processEvents();
  return !EffectsWindow() && W().Pic_Image.Image() == t.picture;
}
// An effect the program works itself: its dialog came up and the icon shows
// the effect, at once or when the dialog's own control is used (a slider
// moved by a key, Apply for the colour pair); Cancel (or the pair's Undo,
// then Quit) leaves the icon as it was before the dialog.
bool OwnEffectShows(CommandTable& t, int) {
  Dialog2Window* d = EffectsWindow();
  if (!d || !d->isVisible() || !d->windowTitle().contains(QLatin1String(" - "))) return false;
  const bool pair = W().EffectID == 3 || W().EffectID == 4;
  if (pair) {
    d->OKButton[0]->click();
  } else if (W().Pic_Image.Image() == t.picture) {
    QSlider* s = d->Slider1[1]->isVisible() ? d->Slider1[1] : d->Slider1[0];
    t.Key(s, Qt::Key_PageUp);
  }
  QApplication::processEvents();
  const bool shown = W().Pic_Image.Image() != t.picture;
  if (pair) d->OKButton[2]->click();
  d->OKButton[1]->click();
  QApplication::processEvents();
  W().CurrentColors[0] = kPen;
  return shown && !EffectsWindow() && W().Pic_Image.Image() == t.picture;
}
// Replace and Exchange Colors: the left swatch is the corner pixel's colour.
void SwatchesOnTheIcon(CommandTable& t, int index) {
  CornerPixel(t, index);
  W().CurrentColors[0] = RGB(250, 0, 250);
  W().CurrentColors[1] = RGB(0, 0, 200);
}
// Hook and the two items without caption are hidden and have no command:
// shown for the row (a hidden action cannot be chosen), chosen, they change
// nothing, take no undo level and say nothing.
void HiddenItemShown(CommandTable& t, int index) {
  CornerPixel(t, index);
  t.number = UndoState[W().CurIndex].CurLevel;
  t.bytes = t.Menu(QStringLiteral("Menu_EffectsSelection"), index)->isVisible() ? "shown" : "hidden";
  Ctl().Item(QStringLiteral("Menu_EffectsSelection"), index).Visible = true;
  t.editor->ApplyControls();
}
bool HiddenWithoutCommand(CommandTable& t, int index) {
  Ctl().Item(QStringLiteral("Menu_EffectsSelection"), index).Visible = false;
  t.editor->ApplyControls();
  return t.bytes == "hidden" && t.prompter.shown.empty() && !EffectsWindow() && W().EffectID == -1 &&
         W().Pic_Image.Image() == t.picture && UndoState[W().CurIndex].CurLevel == t.number;
}
// A pixel whose red, green and blue all differ, for the channel swaps.
void OddPixel(CommandTable& t, int) { PixelOfColour(t, RGB(250, 0, 100)); }
// Mask Ellipse: the colour dialog answers with a colour.
void MaskColourChosen(CommandTable& t, int index) {
  CornerPixel(t, index);
  t.dialogs.colours.push_back(RGB(0, 90, 0));
}
bool SubmenuOpens(CommandTable& t, int index) {
  QAction* a = t.Menu(QStringLiteral("Menu_ColorSelection"), index);
  return a && a->menu() && a->isVisible() && !a->menu()->actions().isEmpty();
}
bool ZoomedIn(CommandTable& t, int) { return W().ZoomFactor > t.number; }
bool ZoomedOut(CommandTable& t, int) { return W().ZoomFactor < t.number; }

// The import window, shown through the scripted runner and cancelled: the
// runner notes its mode and what it holds.
void ImportWindowRunner(CommandTable& t, int) {
  SetIconChanged(false);
  t.bytes.clear();
  DialogImpRunner() = [&t] {
    DialogImp d(MainWindow());
    d.show();
    if (d.IconMode()) t.bytes = "icons " + QByteArray::number(d.LEADImgListImp->count());
    else
      t.bytes = "picture " + QByteArray::number(d.wpdlx2->Control().Image().width()) + " x " +
                QByteArray::number(d.wpdlx2->Control().Image().height());
    d.OKButton[1]->click();
  };
}
bool ImportWindowWas(CommandTable& t, const char* seen) {
  DialogImpRunner() = nullptr;
  return t.bytes == seen;
}
// Import from Files: the import's own Open dialog, cancelled.
bool ImportOpenDialogShown(CommandTable& t, int) {
  DialogImpRunner() = nullptr;
  return t.dialogs.previewRequests.size() == 1 && t.dialogs.previewRequests[0].filter == ImportOpenFilter() &&
         t.bytes.isEmpty();
}
void ClipboardPictureHeld(CommandTable& t, int index) {
  QImage held(12, 9, QImage::Format_RGB32);
  held.fill(qRgb(1, 2, 3));
  QGuiApplication::clipboard()->setImage(held);
  Menu_File_Click();
  t.editor->ApplyControls();
  ImportWindowRunner(t, index);
}
bool ImportWindowShowedClipboard(CommandTable& t, int) { return ImportWindowWas(t, "picture 12 x 9"); }

// The Help menu's windows: the runner notes which window came up, counted
// as open.
void LinkWindowSeen(CommandTable& t, int) {
  t.bytes.clear();
  LinkWindowRunner() = [&t](QWidget& w) {
    if (W().ModalFormOpen) t.bytes = w.objectName().toLatin1();
  };
}
Seen LinkWindowWas(const char* name) {
  return [name](CommandTable& t, int) {
    LinkWindowRunner() = nullptr;
    return t.bytes == name && !W().ModalFormOpen;
  };
}

// The gradient dialogs: their runners note the caption and cancel.
void GradientDialogSeen(CommandTable& t, int) {
  t.bytes.clear();
  DialogGradientRunner() = [&t](DialogGradient& d) {
    if (W().ModalFormOpen) t.bytes = d.windowTitle().toLatin1();
    d.CancelButton->click();
  };
}
void TextDialogSeen(CommandTable& t, int) {
  t.bytes.clear();
  DialogTextRunner() = [&t](DialogText& d) {
    if (W().ModalFormOpen) t.bytes = d.windowTitle().toLatin1();
    d.CancelButton->click();
  };
}
Seen DialogWas(const char* caption) {
  return [caption](CommandTable& t, int) {
    DialogGradientRunner() = nullptr;
    DialogTextRunner() = nullptr;
    return t.bytes == caption && !W().ModalFormOpen;
  };
}
// The builder comes up over a new animation of the 32 x 32 icon and New
// adds a frame; the slot goes back to its icon for the rows after it.
void BuilderAddsFrame(CommandTable& t, int) {
  t.prompter.answers = {MsgResult::Yes};  // create an animation cursor
  t.number = 0;
  FormAniRunner() = [&t](FormAni& d) {
    if (W().ModalFormOpen && d.windowTitle() == QLatin1String("Animation Cursor Builder")) t.number = 1;
    d.Command1.at(2)->click();
  };
}
bool BuilderAddedFrame(CommandTable& t, int) {
  FormAniRunner() = nullptr;
  Workspace& w = W();
  QString folder, file;
  GetAniFramePath(folder, file, 0);
  const bool added = t.number == 1 && w.Icon().Kind == 2 && w.Icon().AniFrames == 2 &&
                     QFile::exists(AniFrameFile(w.CurIndex, 2)) && !w.ModalFormOpen;
  w.Icon().Kind = 0;
  w.File().FileName = QStringLiteral("red.ico");
  return added;
}
// The hot-spot window comes up with its test cursor file, which is gone
// when it has closed.
void HotSpotWindowSeen(CommandTable& t, int) {
  t.number = 0;
  FormHotspotRunner() = [&t](FormHotspot&) {
    if (W().ModalFormOpen && QFile::exists(AppFolder() + "/TestHotSpot.cur")) t.number = 1;
  };
}
bool HotSpotWindowWas(CommandTable& t, int) {
  FormHotspotRunner() = nullptr;
  return t.number == 1 && !QFile::exists(AppFolder() + "/TestHotSpot.cur") && !W().ModalFormOpen;
}

// The Edit menu opened as a person opens it.
void EditMenuOpened(CommandTable& t) { Q_EMIT t.editor->Menus.at(QStringLiteral("Menu_Edit"))->aboutToShow(); }
// Change Icon Size item k: another size first where the icon has k's size
// (its item is greyed then).
void OtherSizeFirst(CommandTable& t, int k) {
  if (k < 7 && W().Icon().Width == IconSizeList[k] && W().Icon().Height == IconSizeList[k])
    t.PickEntry(t.editor->ComboSize, k == 0 ? 1 : 0);
  EditMenuOpened(t);
}
bool SizeChosen(CommandTable& t, int k) {
  if (k < 7) return W().Icon().Width == IconSizeList[k] && W().Icon().Height == IconSizeList[k];
  // "Custom...": the custom-size entry shows, the icon keeps its size; the
  // rows after it get a 32 x 32 icon.
  const bool custom = t.editor->ComboSize->currentIndex() == 8 && !t.editor->TextSize[0]->isHidden();
  t.PickEntry(t.editor->ComboSize, 1);
  return custom && W().Icon().Width == 32;
}
// The Tools item's tool is current and its item carries the check mark.
bool ToolChecked(CommandTable& t, int item) {
  const int tool = item == 12 ? kToolSpray : item;
  return W().CurrentTool == tool && t.Menu(QStringLiteral("Menu_ToolsSelection"), item)->isChecked();
}
// A pasted block floats: a Tools item finishes it.
void BlockPasted(CommandTable& t, int i) {
  SelectAll(t, i);
  t.Menu(QStringLiteral("Menu_EditSelection"), 4)->trigger();
  t.Menu(QStringLiteral("Menu_EditSelection"), 5)->trigger();
  t.number = W().CurrentTool;
  ASSERT_TRUE(W().PasteOn);
}
bool BlockFinished(CommandTable& t, int) { return !W().PasteOn && !W().SelActive && W().CurrentTool == t.number; }
// The popup, when it shows, picks its item `caption` (in the submenu
// `submenu` when given).
void PopupPicks(CommandTable& t, const QString& submenu, const QString& caption) {
  t.number = 0;
  PopupMenuRunner() = [&t, submenu, caption](QMenu& menu) {
    QMenu* in = submenu.isEmpty() ? &menu : menu.findChild<QMenu*>(submenu);
    if (!in) return;
    for (QAction* a : in->actions())
      if (a->text() == caption && a->isVisible() && a->isEnabled()) {
        ++t.number;
        a->trigger();
      }
  };
}
bool PopupPicked(CommandTable& t, bool done) {
  PopupMenuRunner() = [](QMenu&) {};
  return t.number == 1 && done;
}

// An 8-bit icon with a pixel of its own colour near a corner; that colour
// in the colour panel, and the colour dialog's answer for it.
constexpr Rgb kEntryEdited = RGB(200, 100, 50);
void PaletteEntryOfAPixel(CommandTable& t, int index) {
  CornerPixel(t, index);
  t.PickEntry(t.editor->ComboColor, 2);
  ASSERT_EQ(W().Icon().BitCount, 8);
  t.editor->OptionPalSel[0]->click();
  t.colour = W().Pic_Image.Point(0, 1);
  t.number = -1;
  for (int k = 1; k < W().Icon().ColorsUsed && t.number < 0; ++k)
    if (W().Palette()[kPaletteBase + k] == t.colour) t.number = k;
  ASSERT_GE(t.number, 1) << "the pixel's colour is not among the used colours after black";
  t.dialogs.colours.push_back(kEntryEdited);
}
// The entry and the pixels of its colour took the answer; the icon goes
// back to true colours for the rows after it.
bool PaletteEntryEdited(CommandTable& t, int) {
  const bool edited = t.dialogs.colours.empty() && W().Palette()[kPaletteBase + t.number] == kEntryEdited &&
                      W().Pic_Image.Point(0, 1) == kEntryEdited;
  t.PickEntry(t.editor->ComboColor, 3);
  return edited;
}

std::vector<Row> Rows() {
  const QString file = QStringLiteral("Menu_FileSelection"), edit = QStringLiteral("Menu_EditSelection"),
                view = QStringLiteral("Menu_ViewSelection"), tool = QStringLiteral("ImageTool"),
                palette = QStringLiteral("ImageDrawtool");
  const Expect B = Expect::Built, G = Expect::Greyed, H = Expect::Hidden;
  const Step zoomInFrom = [](CommandTable& t, int) { ZoomFrom(t, 11); };
  const Step zoomOutFrom = [](CommandTable& t, int) { ZoomFrom(t, 10); };
  std::vector<Row> rows = {
      // File menu.
      {file, 0, B, NewIconRunner, NewIconShown},
      {file, 1, B, {}, OpenDialogShown},
      {file, 2, B, EditNamedIcon, FileWritten},
      {file, 3, B, {}, SaveAsDialogShown},
      // Save all rewrites the named slot without a dialog.
      {file, 4, B, EditNamedIcon, FileWritten},
      {file, 5, B, TwoIconsListed, MultiFormatIconWritten},
      {file, 7, B, ImportWindowRunner, ImportOpenDialogShown},
      {file, 8, B, ClipboardPictureHeld, ImportWindowShowedClipboard},
      {file, 10, B, IconTakenFromFile, SavedBack},
      // The slot entries: each opens its listed file into its slot.
      {file, 12, B, OtherSlotCurrent, SlotFileOpened}, {file, 13, B, OtherSlotCurrent, SlotFileOpened},
      {file, 14, B, OtherSlotCurrent, SlotFileOpened}, {file, 15, B, OtherSlotCurrent, SlotFileOpened},
      {file, 16, B, OtherSlotCurrent, SlotFileOpened}, {file, 17, B, OtherSlotCurrent, SlotFileOpened},
      {file, 18, B, OtherSlotCurrent, SlotFileOpened}, {file, 19, B, OtherSlotCurrent, SlotFileOpened},
      {file, 20, B, OtherSlotCurrent, SlotFileOpened}, {file, 21, B, OtherSlotCurrent, SlotFileOpened},
      {file, 23, B, [](CommandTable&, int) { SlotListPath[3] = Home() + "/slot.ico"; },
       [](CommandTable&, int) {
         return W().CurIndex == 0 && W().OpenFiles[3].FileName == QLatin1String("slot.ico") &&
                W().ImageImageTemp[3].Point(0, 0) == kSlotBlue;
       }},
      {file, 24, B,
       [](CommandTable&, int) {
         SlotListPath[W().CurIndex] = Home() + "/red.ico";
         W().Pic_Image.PSet(1, 1, RGB(9, 9, 9));
         SetIconChanged(false);
       },
       [](CommandTable&, int) { return W().Pic_Image.Point(1, 1) == kFileRed; }},
      {file, 26, B, PrintWindowRunner, PrintWindowShown},
      {file, 27, B, PrinterSetupScripted, PrinterSetupShown},
      {file, 29, B,
       [](CommandTable& t, int) {
         SetIconChanged(true);
         t.prompter.answers = {MsgResult::No};
       },
       [](CommandTable& t, int) {
         return t.editor->isVisible() && !t.prompter.shown.empty() && t.prompter.shown.back().title == kQuitTitle;
       }},
      // Edit menu.
      {edit, 0, B, StrokeMade, PixelBack},
      {edit, 1, B, StrokeUndone, PixelAgain},
      {edit, 3, B, SelectAll, AreaCleared},
      {edit, 4, B, SelectAll, ClipboardHoldsIcon},
      {edit, 5, B, SelectAllCopied, BlockFloats},
      {edit, 6, B, SelectAllCopied, BlockFloats},
      {edit, 7, B, SelectAll, AreaCleared},
      {edit, 9, B, {}, [](CommandTable&, int) { return W().SelActive != 0; }},
      {edit, 10, B, StrokeMade, AreaCleared},
      // The size submenu: opening the Edit menu greys the icon's own size.
      {edit, 12, B, [](CommandTable& t, int) { EditMenuOpened(t); },
       [](CommandTable& t, int) {
         return !t.Menu(QStringLiteral("mnChangeSize"), 1)->isEnabled() &&
                t.Menu(QStringLiteral("mnChangeSize"), 3)->isEnabled();
       }},
      {QStringLiteral("mnChangeSize"), 0, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 1, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 2, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 3, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 4, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 5, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 6, B, OtherSizeFirst, SizeChosen},
      {QStringLiteral("mnChangeSize"), 7, B, OtherSizeFirst, SizeChosen},
      // View menu.
      {view, 0, H}, {view, 1, H}, {view, 2, H}, {view, 3, H}, {view, 4, H},
      {view, 6, B, [](CommandTable& t, int) { t.picture = W().Pic_Edit.Image(); },
       [](CommandTable& t, int) { return W().Pic_Edit.Image() != t.picture; }},
      {view, 7, B, [](CommandTable& t, int) { GridOnIn(t, 8); },
       [](CommandTable&, int) { return ViewItem(7).Checked && !ViewItem(8).Checked; }},
      {view, 8, B, [](CommandTable& t, int) { GridOnIn(t, 7); },
       [](CommandTable&, int) { return ViewItem(8).Checked && !ViewItem(7).Checked; }},
      {view, 10, B, zoomInFrom, ZoomedIn},
      {view, 11, B, zoomOutFrom, ZoomedOut},
      {view, 13, H}, {view, 14, H}, {view, 15, H},
      // The work area's background: a colour, a picture, the default again.
      {view, 17, B, [](CommandTable& t, int) { t.dialogs.colours.push_back(RGB(1, 2, 3)); },
       [](CommandTable&, int) {
         return ViewRecord().BackColorOn && ViewRecord().BackColor == RGB(1, 2, 3) &&
                PictureEdit00().BackColor == RGB(1, 2, 3);
       }},
      {view, 18, B,
       [](CommandTable& t, int) {
         QImage back(4, 4, QImage::Format_RGB32);
         back.fill(Qt::darkGreen);
         ASSERT_TRUE(back.save(Home() + "/back.bmp"));
         t.dialogs.files.push_back(FileDialogResult{Home() + "/back.bmp", 1});
       },
       [](CommandTable&, int) { return ViewRecord().BackPictureOn && !PictureEdit00().Picture.isNull(); }},
      {view, 20, B, {},
       [](CommandTable&, int) {
         return !ViewRecord().BackPictureOn && PictureEdit00().Picture.isNull() &&
                PictureEdit00().BackColor == RGB(20, 60, 120);
       }},
      // The other menus.
      // The Tools menu: a tool item selects its tool and moves the check
      // mark; the Pencil then draws; the capture finishes a floating block
      // and says why it cannot start here.  13 to 15 are hidden empty items.
      {QStringLiteral("Menu_ToolsSelection"), 0, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 1, B, {},
       [](CommandTable& t, int i) { return ToolChecked(t, i) && t.ToolDraws(kToolPencil, 9, 9); }},
      {QStringLiteral("Menu_ToolsSelection"), 2, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 3, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 4, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 5, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 6, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 7, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 8, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 9, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 10, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 11, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 12, B, {}, ToolChecked},
      {QStringLiteral("Menu_ToolsSelection"), 13, G},
      {QStringLiteral("Menu_ToolsSelection"), 14, G},
      {QStringLiteral("Menu_ToolsSelection"), 15, G},
      {QStringLiteral("Menu_ToolsSelection"), 17, B, BlockPasted,
       [](CommandTable& t, int i) {
         return BlockFinished(t, i) && t.prompter.shown.size() == 1 &&
                t.prompter.shown[0].text == QLatin1String("Screen capture is not available on this desktop.");
       }},
      {QStringLiteral("Menu_ToolsSelection"), 18, B, BuilderAddsFrame, BuilderAddedFrame},
      {QStringLiteral("Menu_ToolsSelection"), 19, B, HotSpotWindowSeen, HotSpotWindowWas},
      // Effects: the shifts, turns and flips move pixels.
      {QStringLiteral("Menu_EffectsSelection"), 0, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 1, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 2, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 3, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 5, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 6, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 9, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 10, B, CornerPixel, PixelsMoved},
      // Effects and Filters: a dialog item opens the effects dialog (and its
      // Cancel leaves the icon as it was), a one-shot filter changes pixels.
      {QStringLiteral("Menu_EffectsSelection"), 7, B, CornerPixel, OwnEffectShows}, {QStringLiteral("Menu_EffectsSelection"), 14, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("Menu_EffectsSelection"), 16, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("Menu_EffectsSelection"), 17, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("Menu_EffectsSelection"), 18, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("Menu_EffectsSelection"), 19, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("Menu_EffectsSelection"), 20, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("Menu_EffectsSelection"), 22, B, CornerPixel, PixelsMoved}, {QStringLiteral("Menu_EffectsSelection"), 23, B, CornerPixel, PixelsMoved},
      {QStringLiteral("Menu_EffectsSelection"), 15, B, HiddenItemShown, HiddenWithoutCommand}, {QStringLiteral("Menu_EffectsSelection"), 25, B, HiddenItemShown, HiddenWithoutCommand},
      {QStringLiteral("Menu_EffectsSelection"), 26, B, HiddenItemShown, HiddenWithoutCommand},
      {QStringLiteral("mColor"), 0, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mColor"), 1, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mColor"), 2, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mColor"), 3, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mColor"), 4, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mColor"), 6, B, OddPixel, PixelsMoved}, {QStringLiteral("mColor"), 7, B, OddPixel, PixelsMoved}, {QStringLiteral("mColor"), 8, B, OddPixel, PixelsMoved},
      {QStringLiteral("mColor"), 10, B, SwatchesOnTheIcon, OwnEffectShows}, {QStringLiteral("mColor"), 11, B, SwatchesOnTheIcon, OwnEffectShows},
      {QStringLiteral("mOutline"), 0, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mOutline"), 1, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mOutline"), 2, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mOutline"), 4, B, CornerPixel, PixelsMoved}, {QStringLiteral("mOutline"), 5, B, CornerPixel, PixelsMoved}, {QStringLiteral("mOutline"), 6, B, CornerPixel, PixelsMoved}, // Enhance Edge is hidden but keeps its command: shown for the row.
      {QStringLiteral("mOutline"), 7, B,
       [](CommandTable& t, int index) {
         Ctl().Item(QStringLiteral("mOutline"), 7).Visible = true;
         CornerPixel(t, index);
         t.editor->ApplyControls();
       },
       [](CommandTable& t, int index) {
         Ctl().Item(QStringLiteral("mOutline"), 7).Visible = false;
         t.editor->ApplyControls();
         return PixelsMoved(t, index);
       }},
      {QStringLiteral("mOutline"), 8, B, MaskColourChosen, PixelsMoved},
      {QStringLiteral("mDistort"), 0, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 1, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 2, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 3, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("mDistort"), 5, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 6, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("mDistort"), 7, B, CornerPixel, PixelsMoved}, {QStringLiteral("mDistort"), 8, B, CornerPixel, PixelsMoved}, {QStringLiteral("mDistort"), 9, B, CornerPixel, PixelsMoved}, {QStringLiteral("mDistort"), 10, B, CornerPixel, PixelsMoved},
      {QStringLiteral("mDistort"), 13, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 14, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 15, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mDistort"), 16, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("mStylize"), 0, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mStylize"), 1, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mStylize"), 2, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mStylize"), 3, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mStylize"), 6, B, CornerPixel, PixelsMoved}, {QStringLiteral("mStylize"), 7, B, CornerPixel, PixelsMoved},
      {QStringLiteral("mStylize"), 8, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mStylize"), 9, B, CornerPixel, EffectsDialogOpens}, {QStringLiteral("mStylize"), 10, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("mStylize"), 13, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mStylize"), 14, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mStylize"), 15, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mStylize"), 16, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mStylize"), 17, B, CornerPixel, OwnEffectShows}, {QStringLiteral("mStylize"), 18, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mStylize"), 19, B, CornerPixel, OwnEffectShows},
      {QStringLiteral("mButtonize"), kEvery, B, CornerPixel, EffectsDialogOpens},
      {QStringLiteral("Menu_EffectsSelection"), 30, B, Dialog3DRunnerSet, Dialog3DShown},
      // The gradient and text options dialogs come up over the frozen canvas.
      {QStringLiteral("Menu_EffectsSelection"), 28, B, GradientDialogSeen, DialogWas("Gradient Options")},
      {QStringLiteral("Menu_EffectsSelection"), 32, B, TextDialogSeen, DialogWas("Text Options")},
      {QStringLiteral("mOthers"), kEvery, B, CornerPixel, OwnEffectShows},
      // The Colors menu.
      {QStringLiteral("Menu_ColorSelection"), 0, B, [](CommandTable& t, int) { t.dialogs.colours.push_back(RGB(7, 8, 9)); },
       [](CommandTable&, int) {
         const bool chosen = W().CurrentColors[0] == RGB(7, 8, 9);
         W().CurrentColors[0] = kPen;  // the pen of the rows after it
         return chosen;
       }},
      {QStringLiteral("Menu_ColorSelection"), 3, B, {}, AnyFileDialogShown},
      {QStringLiteral("Menu_ColorSelection"), 5, B, {}, AnyFileDialogShown},
      {QStringLiteral("Menu_ColorSelection"), 7, B,
       [](CommandTable& t, int) {
         t.PickEntry(t.editor->ComboColor, 2);  // 256 colours: the palette is rebuilt from the pixels
         SetIconChanged(false);
       },
       [](CommandTable& t, int) {
         const bool rebuilt = W().Icon().BitCount == 8 && W().File().Changed;
         t.PickEntry(t.editor->ComboColor, 3);  // back to true colours for the rows after it
         return rebuilt;
       }},
      // A double-click on a used colour of the panel edits its palette entry.
      {QStringLiteral("Palette:double-click"), 0, B, PaletteEntryOfAPixel, PaletteEntryEdited},
      {QStringLiteral("Menu_ColorSelection"), 9, B, [](CommandTable& t, int) { t.number = Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9).Checked; },
       [](CommandTable& t, int) { return Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9).Checked != (t.number != 0); }},
      {QStringLiteral("Menu_ColorSelection"), 11, B, {}, AnyFileDialogShown},
      // A true-colour icon's palette cannot become the favourites: it says why.
      {QStringLiteral("Menu_ColorSelection"), 12, B, {},
       [](CommandTable& t, int) {
         return t.prompter.shown.size() == 1 && t.prompter.shown[0].text.startsWith("You can't use this function");
       }},
      // The two submenus open.
      {QStringLiteral("Menu_ColorSelection"), 10, B, {}, SubmenuOpens},
      {QStringLiteral("Menu_ColorSelection"), 14, B, {}, SubmenuOpens},
      // A sample palette becomes the favourite colours (the old ones let go).
      {QStringLiteral("mnXP"), kEvery, B, [](CommandTable& t, int) { t.prompter.answers = {MsgResult::No}; },
       [](CommandTable& t, int index) {
         return WholeFile(AppFolder() + "/favocolor.pal") ==
                    WholeFile(DataFolder() + "/" + SamplePaletteOf(index).file) &&
                FavouriteColours().ToolTip ==
                    QStringLiteral("Favorite Colors - ") + SamplePaletteOf(index).caption &&
                t.editor->Pic_FavColor->isVisible();
       }},
      // The icon takes the depth (and goes back to true colours after).
      {QStringLiteral("mnChangeColor"), kEvery, B, {},
       [](CommandTable& t, int index) {
         const bool changed = W().Icon().BitCount == ColorDepthList[static_cast<size_t>(index)] &&
                              t.editor->ComboColor->currentIndex() == index;
         t.PickEntry(t.editor->ComboColor, 3);
         W().CurrentColors[0] = kPen;  // a monochrome icon took black for the pen
         return changed;
       }},
      {QStringLiteral("mOptions"), 0, B, HotSpotWindowSeen, HotSpotWindowWas},
      // Font Setup: the font chosen becomes the text tool's.
      {QStringLiteral("mOptions"), 1, B,
       [](CommandTable& t, int) { t.dialogs.fonts.push_back(FontChoice{QFont(QStringLiteral("DejaVu Sans"), 17), kPen}); },
       [](CommandTable& t, int) { return TextFont().pointSize() == 17 && t.dialogs.fonts.empty(); }},
      // Undo Options: Dialog4 over a frozen canvas, released after.
      {QStringLiteral("mOptions"), 3, B,
       [](CommandTable& t, int) {
         t.number = 0;
         Dialog4Runner() = [&t](Dialog4& d) {
           if (CanvasFrozen() && W().ModalFormOpen) t.number = 1;
           d.OKButton->click();
         };
       },
       [](CommandTable& t, int) { return t.number == 1 && !CanvasFrozen() && !W().ModalFormOpen; }},
      // File Associations: the dialog comes up; .ico checked and Update makes
      // the program its opener in the (private) desktop settings.
      {QStringLiteral("mOptions"), 5, B,
       [](CommandTable& t, int) {
         Dialog6Runner() = [&t](Dialog6& d) {
           d.Check1[0]->click();
           t.prompter.answers = {MsgResult::Yes, MsgResult::Ok};
           d.OKButton->click();
         };
       },
       [](CommandTable&, int) {
         Dialog6Runner() = nullptr;
         return XdgAssociations::DefaultFor(QStringLiteral("image/x-icon")) == QLatin1String("glyphora.desktop") &&
                !W().ModalFormOpen;
       }},
      // Send to AIM: no messenger window here, so the choice dialog asks.
      {QStringLiteral("mnSend"), 0, B,
       [](CommandTable& t, int) {
         t.number = 0;
         DialogAimRunner() = [&t](DialogAim& d) {
           t.number = 1;
           d.OKButton[0]->click();
         };
       },
       [](CommandTable& t, int) { return t.number == 1 && AimChoice; }},
      // My Friend Pics takes 48 x 48 icons only.
      {QStringLiteral("mnSend"), 3, B, {},
       [](CommandTable& t, int) {
         return t.prompter.shown.size() == 1 &&
                t.prompter.shown[0].text.startsWith("My Friend Pics only supports 48x48 icons.");
       }},
      {QStringLiteral("mnSend"), 5, B,
       [](CommandTable&, int) {
         QDir().mkpath(Home() + "/Desktop");
         OverrideUserFolders(Home() + "/Desktop", QString());
       },
       [](CommandTable&, int) { return WholeFile(Home() + "/Desktop/red.ico") == BuildIconFileBytes(); }},
      // Help opens the help window at its page.
      {QStringLiteral("Menu_HelpSelection"), 1, B, {},
       [](CommandTable&, int) {
         HelpViewer* help = TheHelpViewer();
         return HelpOpened && help && help->isVisible() && help->Page->source().fileName() == "2-1.htm";
       }},
      {QStringLiteral("Menu_HelpSelection"), 3, H},
      {QStringLiteral("Menu_HelpSelection"), 12, H},
      // The link windows and About come up modally; the newsletter item
      // opens its page in the browser.
      {QStringLiteral("Menu_HelpSelection"), 4, B, LinkWindowSeen, LinkWindowWas("FrmHomePage")},
      {QStringLiteral("Menu_HelpSelection"), 6, B, LinkWindowSeen, LinkWindowWas("DialogProd")},
      {QStringLiteral("Menu_HelpSelection"), 7, B, LinkWindowSeen, LinkWindowWas("FormOrderForm")},
      {QStringLiteral("Menu_HelpSelection"), 14, B, LinkWindowSeen, LinkWindowWas("GlyphoraSplash")},
      {QStringLiteral("Menu_HelpSelection"), 10, B, {},
       [](CommandTable& t, int) { return t.urls.opened.size() == 1 && t.urls.opened[0].startsWith("https://"); }},
      // The toolbar.
      {tool, 1, B, NewIconRunner, NewIconShown},
      {tool, 2, B, {}, OpenDialogShown},
      {tool, 3, B, EditNamedIcon, FileWritten},
      // Capture: the offscreen desktop gives no screen grab, and says so.
      {tool, 4, B, {},
       [](CommandTable& t, int) {
         return t.prompter.shown.size() == 1 &&
                t.prompter.shown[0].text == QLatin1String("Screen capture is not available on this desktop.");
       }},
      {tool, 5, B, StrokeMade, PixelBack},
      {tool, 6, B, StrokeUndone, PixelAgain},
      {tool, 7, B, SelectAll, AreaCleared},
      {tool, 8, B, SelectAll, ClipboardHoldsIcon},
      {tool, 9, B, SelectAllCopied, BlockFloats},
      {tool, 10, B, SelectAll, AreaCleared},
      {tool, 11, B, zoomInFrom, ZoomedIn},
      {tool, 12, B, zoomOutFrom, ZoomedOut},
      {tool, 13, B, BuilderAddsFrame, BuilderAddedFrame},
      {tool, 14, B, HotSpotWindowSeen, HotSpotWindowWas},
      // The palette's popups: the pen size; the paint bucket's gradient fill
      // switched (its picture follows).
      {QStringLiteral("mPenSizeSelection"), kEvery, B,
       [](CommandTable&, int index) { W().PenSize = index == 4 ? 1 : 9; },
       [](CommandTable&, int index) {
         const bool set = W().PenSize == 2 * index + 1;
         W().PenSize = 1;  // the shape rows draw with the thin pen
         return set;
       }},
      {QStringLiteral("mGradFillSelection"), 0, B,
       [](CommandTable& t, int) { t.number = BucketGradient().FillOn; },
       [](CommandTable& t, int) {
         const bool on = BucketGradient().FillOn != 0;
         const bool shown = t.editor->PictureNumber(t.editor->ImageDrawtool.at(kToolPaintBucket)) == (on ? 50 : 49);
         const bool flipped = on != (t.number != 0);
         t.Use(QStringLiteral("mGradFillSelection"), 0);  // back to the plain fill for the rows after it
         return flipped && shown && BucketGradient().FillOn == t.number;
       }},
      // "Gradient Options" opens the gradient options for the bucket.
      {QStringLiteral("mGradFillSelection"), 1, B,
       [](CommandTable& t, int) {
         t.number = 0;
         DialogGradientShow() = [&t] { t.number = PaintBucketMode ? 1 : 2; };
       },
       [](CommandTable& t, int) {
         DialogGradientShow() = nullptr;
         return t.number == 1 && !PaintBucketMode;
       }},
      // The tool palette: a built tool is selected and draws on the canvas.
      // The gradient tool: a drag draws the gradient.
      {palette, 21, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolGradient, 2, 2, 2, 20); }},
      // The text tool: a click places "Text" as a floating block.
      {palette, 11, B, {},
       [](CommandTable& t, int) {
         if (W().CurrentTool != kToolText) return false;
         t.CanvasClick(3, 3);
         return TextBlockState == 1;
       }},
      {palette, 0, B, [](CommandTable& t, int) { t.editor->ImageDrawtool.at(kToolPencil)->click(); },
       [](CommandTable&, int) { return W().CurrentTool == kToolSelection; }},
      // A shape tool: a drag on the canvas draws it.
      {palette, 3, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolLine, 2, 2, 9, 4); }},
      {palette, 4, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolRectangle, 2, 2, 9, 9); }},
      {palette, 5, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolFilledRectangle, 2, 2, 9, 9); }},
      {palette, 6, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolEllipse, 2, 2, 12, 12); }},
      {palette, 7, B, {}, [](CommandTable& t, int) { return t.ToolDrags(kToolFilledEllipse, 2, 2, 12, 12); }},
      // The bucket fills the icon's area with another colour (the pen's own
      // colour is put back for the rows after it).
      {palette, 2, B, [](CommandTable&, int) { W().CurrentColors[0] = RGB(10, 200, 200); },
       [](CommandTable& t, int) {
         const bool filled = t.ToolDraws(kToolPaintBucket, 20, 20) && W().Pic_Image.Point(20, 20) == RGB(10, 200, 200);
         W().CurrentColors[0] = kPen;
         return filled;
       }},
      // The picker takes the colour under the pointer for the left button.
      {palette, 8, B, [](CommandTable&, int) { W().CurrentColors[0] = RGB(1, 2, 3); },
       [](CommandTable& t, int) {
         if (W().CurrentTool != kToolColorPicker) return false;
         t.CanvasClick(30, 30);
         return W().CurrentColors[0] == W().Pic_Image.Point(30, 30) && W().CurrentColors[0] != RGB(1, 2, 3);
       }},
      {palette, 1, B, [](CommandTable& t, int) { t.editor->ImageDrawtool.at(kToolEraserAll)->click(); },
       [](CommandTable& t, int) { return t.ToolDraws(kToolPencil, 6, 6); }},
      {palette, 9, B, [](CommandTable& t, int) { t.Pencil(7, 7); },
       [](CommandTable& t, int) { return t.ToolDraws(kToolEraserCurrent, 7, 7); }},
      {palette, 10, B, [](CommandTable& t, int) { t.Pencil(8, 8); },
       [](CommandTable& t, int) { return t.ToolDraws(kToolEraserAll, 8, 8); }},
      // The spray scatters dots of a colour the canvas does not hold yet,
      // from a burst that hits: where it falls by chance, most of the
      // pixels around (4, 4) may hold the pen's colour already, and a
      // burst of the clock's missed the others now and then.
      {palette, 20, B,
       [](CommandTable& t, int) {
         t.editor->ImageDrawtool.at(kToolPencil)->click();
         W().CurrentColors[0] = RGB(200, 10, 120);
         SetSpraySeedSource([] { return uint64_t{1}; });
       },
       [](CommandTable& t, int) {
         const bool drawn = t.ToolDraws(kToolSpray, 4, 4);
         SetSpraySeedSource(nullptr);
         W().CurrentColors[0] = kPen;
         return drawn;
       }},
      {palette, 16, B, CornerPixel, PixelsMoved}, {palette, 17, B, CornerPixel, PixelsMoved},
      {palette, 18, B, CornerPixel, PixelsMoved}, {palette, 19, B, CornerPixel, PixelsMoved},
      {QStringLiteral("ImageMove"), 0, B, CornerPixel, PixelsMoved},
      {QStringLiteral("ImageMove"), 1, B, CornerPixel, PixelsMoved},
      {QStringLiteral("ImageMove"), 2, B, CornerPixel, PixelsMoved},
      {QStringLiteral("ImageMove"), 3, B, CornerPixel, PixelsMoved},
      // Other controls of the window.
      {QStringLiteral("ImageExchmousecolor"), 0, B,
       [](CommandTable& t, int) {
         t.colour = W().CurrentColors[1];
         t.number = W().CurrentColors[0];
       },
       [](CommandTable& t, int) { return W().CurrentColors[0] == t.colour && W().CurrentColors[1] == t.number; }},
      {QStringLiteral("ComboSize"), 0, B, [](CommandTable& t, int) { t.number = 3; },  // 48x48
       [](CommandTable&, int) { return W().Icon().Width == 48 && W().Icon().Height == 48; }},
      {QStringLiteral("ComboColor"), 0, B, [](CommandTable& t, int) { t.number = 2; },  // 256 Colors
       [](CommandTable&, int) { return W().Icon().BitCount == 8; }},
      // An animated cursor opens into the slot, frame 1 in the working
      // pictures; the slot goes back to an icon for the rows after it.
      {QStringLiteral("Open:ani"), 0, B, [](CommandTable&, int) { SetIconChanged(false); },
       [](CommandTable&, int) {
         Workspace& w = W();
         const bool opened = w.Icon().Kind == 2 && w.Icon().AniFrames == 2 && w.File().FileName == "walk.ani" &&
                             w.Pic_Image.Point(0, 0) == kFileRed;
         w.Icon().Kind = 0;
         return opened;
       }},
      // The popup menu: a right click on a panel or around the canvas
      // shows it, and its items run the main menus' commands.
      {QStringLiteral("Popup:status area"), 0, B,
       [](CommandTable& t, int) { PopupPicks(t, QString(), QStringLiteral("&Select All")); },
       [](CommandTable& t, int) { return PopupPicked(t, W().SelActive != 0); }},
      {QStringLiteral("Popup:work area"), 0, B,
       [](CommandTable& t, int) { PopupPicks(t, QStringLiteral("Menu_PopSelectionTools"), QStringLiteral("Pen&cil")); },
       [](CommandTable& t, int) { return PopupPicked(t, W().CurrentTool == kToolPencil); }}, 
      // A picture, and an icon file of several images, open in the import
      // window: the picture in its control, the images in its list.
      {QStringLiteral("Open:png"), 0, B, ImportWindowRunner,
       [](CommandTable& t, int) { return ImportWindowWas(t, "picture 8 x 8"); }},
      {QStringLiteral("Open:several icons"), 0, B, ImportWindowRunner,
       [](CommandTable& t, int) { return ImportWindowWas(t, "icons 2"); }},
      {QStringLiteral("SaveAs:icl"), 0, B, {},
       [](CommandTable&, int) {
         const QByteArray library = WholeFile(Home() + "/lib.icl");
         QFile::remove(Home() + "/lib.icl");
         return library.startsWith("MZ") && library.mid(128, 2) == "NE";
       }},
      // Last: File > Save of an animation saves from the builder window.
      {QStringLiteral("Save:ani"), 0, B,
       [](CommandTable& t, int) {
         Workspace& w = W();
         w.Icon().Kind = 2;
         w.Icon().AniFrames = w.Icon().AniFrame = 1;
         QString folder, file;
         GetAniFramePath(folder, file, 0);
         QDir().mkpath(folder);
         SaveIconFile(folder + "/1.ico");
         SetIconChanged(true);
         t.prompter.answers = {MsgResult::Yes};  // the icon's size changed above: continue anyway
         FormAniRunner() = [&t](FormAni& d) {
           t.dialogs.files.push_back(FileDialogResult{Home() + "/saved.ani", 1});
           d.Command1.at(6)->click();
         };
       },
       [](CommandTable&, int) {
         FormAniRunner() = nullptr;
         const std::optional<AniContent> ani = ParseAniFile(WholeFile(Home() + "/saved.ani"));
         const bool saved = ani && ani->frames.size() == 1 && W().File().FileName == QLatin1String("saved.ani");
         W().Icon().Kind = 0;
         return saved;
       }},
  };
  return rows;
}

TEST_F(CommandTable, EveryCommandActsOrRefuses) {
  // Built rows first; the greyed rows in the states in which the menu-state
  // procedures enable all they can.  After each, and behind each question
  // it asks, the canvas holds the working picture.
  prompter.watching = true;
  for (Expect pass : {Expect::Built, Expect::Greyed, Expect::Hidden}) {
    if (pass == Expect::Greyed) ProceduresEnableAll();
    for (const Row& row : Rows()) {
      if (row.expect != pass) continue;
      for (int index : Indexes(row)) {
        SCOPED_TRACE((row.array + " " + QString::number(index)).toStdString());
        prompter.shown.clear();
        prompter.answers.clear();
        dialogs.fileRequests.clear();
        dialogs.files.clear();
        if (row.prepare) row.prepare(*this, index);
        // A preparation may set pixels straight into the working picture:
        // the canvas shows them before the command is used.
        RedrawWholeIcon();
        if (row.expect == Expect::Hidden) {
          EXPECT_FALSE(Menu(row.array, index)->isVisible());
          continue;
        }
        if (row.expect == Expect::Built) {
          EXPECT_TRUE(Enabled(row.array, index));
          Use(row.array, index);
          EXPECT_TRUE(row.effect(*this, index)) << "its effect";
          EXPECT_TRUE(CanvasHoldsWorkingPicture());
          EXPECT_TRUE(prompter.behind.isEmpty()) << prompter.behind.join('\n').toStdString();
          prompter.behind.clear();
          continue;
        }
        const Unchanged before = Take();
        EXPECT_FALSE(Enabled(row.array, index));
        Use(row.array, index);
        EXPECT_TRUE(prompter.shown.empty());
        EXPECT_TRUE(Take() == before) << "nothing changed";
        EXPECT_TRUE(CanvasHoldsWorkingPicture());
        EXPECT_FALSE(QFile::exists(Home() + "/lib.icl"));
      }
    }
  }
}

// Every command that changes the icon keeps the change in its slot as it
// makes it: the icon after the command is the icon after a switch to
// another slot and back, and File > Save As then writes it.  Each row is
// looked at after its command and again after its own look, where the
// tools draw and the rows put back what the rows after them take for
// granted.  A block left floating is landed first (by the Pencil); an
// effects dialog left open is answered OK, after its slider moved where
// the effect had not shown yet.  A few files are read by Pillow too: a
// palette entry edited, a filter (Find Edges), a turn.
TEST_F(CommandTable, EveryCommandThatChangesTheIconKeepsItInItsSlot) {
  const std::set<std::string> readByPillow = {"Palette:double-click 0", "mOutline 6", "Menu_EffectsSelection 5"};
  std::set<std::string> kept;
  int saved = 0, asked = 0;
  // An icon of more colours than a depth holds takes the nearest ones.
  AnswerTooManyColours(editor.get(), 1, asked);
  auto keptInSlot = [&](const std::string& name, const IconShown& before) {
    Workspace& w = W();
    if (w.PasteOn || w.MoveOn || w.SelMoving || TextBlockState > 0) {
      editor->ImageDrawtool.at(kToolPencil)->click();
      QApplication::processEvents();
    }
    const IconShown after = ShownIcon();
    if (w.Icon().Kind != 0 || Differences(before, after).empty()) return;
    kept.insert(name);
    EXPECT_EQ(LostInASwitch(after), "") << "after a switch to another slot and back";
    const QString path = Home() + QStringLiteral("/kept%1.ico").arg(++saved);
    dialogs.files.push_back(FileDialogResult{path, 1});
    Menu(QStringLiteral("Menu_FileSelection"), 3)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(WholeFile(path), BuildIconFileBytes()) << "the file Save As wrote";
    if (readByPillow.count(name)) EXPECT_TRUE(PillowReadsShown(path, after));
  };
  for (const Row& row : Rows()) {
    if (row.expect != Expect::Built) continue;
    for (int index : Indexes(row)) {
      const std::string name = (row.array + " " + QString::number(index)).toStdString();
      SCOPED_TRACE(name);
      prompter.shown.clear();
      prompter.answers.clear();
      dialogs.fileRequests.clear();
      dialogs.files.clear();
      if (row.prepare) row.prepare(*this, index);
      // A preparation may set pixels straight into the working picture: the
      // slot keeps them, as a command would have.
      StoreWorkPictures(QStringLiteral("Pic_Icons"));
      RedrawWholeIcon();
      const IconShown before = ShownIcon();
      Use(row.array, index);
      if (Dialog2Window* d = EffectsWindow()) {
        if (ShownIcon().image == before.image && W().EffectID != 3 && W().EffectID != 4) {
          QSlider* slider = d->Slider1[1]->isVisible() ? d->Slider1[1] : d->Slider1[0];
          Key(slider, Qt::Key_PageUp);
        }
        d->OKButton[0]->click();
        QApplication::processEvents();
        if (EffectsWindow()) d->OKButton[1]->click();  // the colour pair's Apply came first
        QApplication::processEvents();
        ASSERT_FALSE(EffectsWindow());
        W().CurrentColors[0] = kPen;
        keptInSlot(name, before);
        continue;
      }
      keptInSlot(name, before);
      const IconShown looked = ShownIcon();
      row.effect(*this, index);
      keptInSlot(name + " and its look", looked);
    }
  }
  for (const std::string& name : readByPillow) EXPECT_EQ(kept.count(name), 1u) << name << " changed nothing";
}

// Every tool of the palette used on the canvas at every depth: after the
// stroke, behind the Exit question that freezes the canvas, and after the
// question answered No released it, the canvas holds the working picture.
TEST_F(CommandTable, EveryToolAtEveryDepthLeavesTheCanvasHoldingTheIcon) {
  prompter.watching = true;
  int asked = 0;
  AnswerTooManyColours(editor.get(), 1, asked);
  for (size_t depth = 0; depth < ColorDepthList.size(); ++depth) {
    PickEntry(editor->ComboColor, static_cast<int>(depth));
    ASSERT_EQ(W().Icon().BitCount, ColorDepthList[depth]);
    EXPECT_TRUE(CanvasHoldsWorkingPicture()) << "after the change of depth";
    for (const Stroke& u : kStrokes) {
      SCOPED_TRACE(std::to_string(ColorDepthList[depth]) + " bits, tool " + std::to_string(u.tool));
      Draw(u);
      EXPECT_TRUE(CanvasHoldsWorkingPicture()) << "after the stroke";
      // A floating text block or selection lands as another tool is chosen.
      editor->ImageDrawtool.at(kToolPencil)->click();
      EXPECT_TRUE(CanvasHoldsWorkingPicture()) << "after the pencil was chosen";
      SetIconChanged(true);
      prompter.shown.clear();
      prompter.answers = {MsgResult::No};
      Menu(QStringLiteral("Menu_FileSelection"), 29)->trigger();
      QApplication::processEvents();
      ASSERT_FALSE(prompter.shown.empty());
      EXPECT_EQ(prompter.shown.back().title, kQuitTitle);
      EXPECT_TRUE(prompter.behind.isEmpty()) << prompter.behind.join('\n').toStdString();
      EXPECT_TRUE(CanvasHoldsWorkingPicture()) << "after the question";
      prompter.behind.clear();
    }
  }
}

// At every depth, every tool's stroke and a few one-step commands (a flip, a
// turn, a shift, a filter) keep what they changed in the slot, the alpha of
// a 32-bit icon with it: a switch to another slot and back shows it again.
TEST_F(CommandTable, EveryToolAndOneStepCommandAtEveryDepthKeepsItsChangeInTheSlot) {
  int asked = 0;
  AnswerTooManyColours(editor.get(), 1, asked);
  const std::pair<QString, int> commands[] = {
      {QStringLiteral("Menu_EffectsSelection"), 9}, {QStringLiteral("Menu_EffectsSelection"), 5},
      {QStringLiteral("ImageMove"), 1},             {QStringLiteral("mStylize"), 6},
  };
  for (size_t depth = 0; depth < ColorDepthList.size(); ++depth) {
    PickEntry(editor->ComboColor, static_cast<int>(depth));
    ASSERT_EQ(W().Icon().BitCount, ColorDepthList[depth]);
    for (const Stroke& u : kStrokes) {
      SCOPED_TRACE(std::to_string(ColorDepthList[depth]) + " bits, tool " + std::to_string(u.tool));
      const IconShown before = ShownIcon();
      Draw(u);
      // A floating text block or selection lands as another tool is chosen.
      editor->ImageDrawtool.at(kToolPencil)->click();
      const IconShown after = ShownIcon();
      const bool same = Differences(before, after).empty();
      if (u.tool == kToolPencil) EXPECT_FALSE(same) << "the pencil drew nothing";
      if (!same) EXPECT_EQ(LostInASwitch(after), "");
    }
    for (const auto& [array, index] : commands) {
      SCOPED_TRACE(std::to_string(ColorDepthList[depth]) + " bits, " + array.toStdString() + " " +
                   std::to_string(index));
      CornerPixel(*this, index);
      const IconShown before = ShownIcon();
      Use(array, index);
      const IconShown after = ShownIcon();
      EXPECT_NE(Differences(before, after), "") << "the command changed nothing";
      EXPECT_EQ(LostInASwitch(after), "");
    }
  }
}

// Commands whose dialogs the table's rows cancel, answered so that they
// change the icon, and Undo and Redo of a palette entry edited at 8 bits:
// each keeps its change in the slot, as a switch to another slot and back
// shows.
TEST_F(CommandTable, DialogsAnsweredAndUndoOfAPaletteEditKeepTheirChangeInTheSlot) {
  int asked = 0;
  AnswerTooManyColours(editor.get(), 1, asked);
  struct Command {
    const char* name;
    std::function<void()> run;
  };
  const Command commands[] = {
      {"3D Effects, a shadow applied",
       [&] {
         CornerPixel(*this, 0);
         Dialog3DRunner() = [] {
           Dialog3D d;
           d.CheckEff[1]->click();
           d.ApplyButton->click();
           d.Command1->click();
         };
         Use(QStringLiteral("Menu_EffectsSelection"), 30);
         Dialog3DRunner() = nullptr;
       }},
      {"Import from Clipboard, imported",
       [&] {
         QImage held(12, 9, QImage::Format_RGB32);
         held.fill(qRgb(1, 2, 3));
         QGuiApplication::clipboard()->setImage(held);
         Menu_File_Click();
         editor->ApplyControls();
         prompter.answers = {MsgResult::Yes};  // discard the changes
         DialogImpRunner() = [] {
           DialogImp d(MainWindow());
           d.show();
           d.OKButton[0]->click();
         };
         Use(QStringLiteral("Menu_FileSelection"), 8);
         DialogImpRunner() = nullptr;
       }},
      {"a custom size",
       [&] {
         PickEntry(editor->ComboSize, 8);
         editor->TextSize[0]->setText("20");
         editor->TextSize[1]->setText("20");
         Use(QStringLiteral("CommandSize"), 0);
       }},
      {"a palette entry edited, undone",
       [&] {
         PaletteEntryOfAPixel(*this, 0);
         Use(QStringLiteral("Palette:double-click"), 0);
         ASSERT_EQ(W().Pic_Image.Point(0, 1), kEntryEdited);
         Use(QStringLiteral("Menu_EditSelection"), 0);
         EXPECT_EQ(W().Pic_Image.Point(0, 1), colour) << "Undo";
         EXPECT_EQ(W().Palette()[kPaletteBase + number], colour) << "Undo";
       }},
      {"redone",
       [&] {
         Use(QStringLiteral("Menu_EditSelection"), 1);
         EXPECT_EQ(W().Pic_Image.Point(0, 1), kEntryEdited) << "Redo";
       }},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    const IconShown before = ShownIcon();
    c.run();
    const IconShown after = ShownIcon();
    EXPECT_NE(Differences(before, after), "") << "the command changed nothing";
    EXPECT_EQ(LostInASwitch(after), "");
  }
}

// The one-step commands (shifts, turns and flips from the Effects menu, the
// tool palette and the move buttons) and the File menu's Open, cancelled, at
// every depth: without a selection the canvas holds the icon and no marquee;
// with one, a transform draws its marquee again around it and the File menu
// takes it off with the selection.
TEST_F(CommandTable, OneStepAndFileCommandsShowTheMarqueeOnlyWithASelection) {
  int asked = 0;
  AnswerTooManyColours(editor.get(), 1, asked);
  const std::pair<QString, int> commands[] = {
      {QStringLiteral("Menu_EffectsSelection"), 0}, {QStringLiteral("Menu_EffectsSelection"), 3},
      {QStringLiteral("ImageMove"), 1},             {QStringLiteral("ImageMove"), 2},
      {QStringLiteral("ImageDrawtool"), 16},        {QStringLiteral("ImageDrawtool"), 19},
      {QStringLiteral("Menu_FileSelection"), 1},    {QStringLiteral("ImageTool"), 2},
  };
  for (size_t depth = 0; depth < ColorDepthList.size(); ++depth) {
    PickEntry(editor->ComboColor, static_cast<int>(depth));
    ASSERT_EQ(W().Icon().BitCount, ColorDepthList[depth]);
    for (const auto& [array, index] : commands) {
      for (bool selection : {false, true}) {
        SCOPED_TRACE(std::to_string(ColorDepthList[depth]) + " bits, " + array.toStdString() + " " +
                     std::to_string(index) + (selection ? ", a selection" : ", no selection"));
        CornerPixel(*this, index);
        if (selection) {
          editor->ImageDrawtool.at(kToolSelection)->click();
          ToolDrags(kToolSelection, 4, 4, 12, 12);
          ASSERT_TRUE(W().SelActive);
          ASSERT_TRUE(MarqueeShown());
        }
        Use(array, index);
        const bool kept = array != QLatin1String("Menu_FileSelection") && array != QLatin1String("ImageTool");
        EXPECT_EQ(W().SelActive != 0, selection && kept);
        EXPECT_TRUE(CanvasHoldsWorkingPicture());
        if (W().SelActive) EXPECT_TRUE(MarqueeShown()) << "the marquee after the command";
        editor->ImageDrawtool.at(kToolPencil)->click();
      }
    }
  }
}

// A question over the frozen canvas that leaves the selection (here the
// size entry's refusal) releases the canvas as composed, without the
// marquee; the File menu then drops the selection and leaves no marquee
// behind.
TEST_F(CommandTable, TheFileMenuLeavesNoMarqueeOfASelectionAQuestionHid) {
  editor->ImageDrawtool.at(kToolSelection)->click();
  ToolDrags(kToolSelection, 4, 4, 12, 12);
  ASSERT_TRUE(MarqueeShown());
  editor->TextSize[0]->setText("1");
  editor->CommandSize->click();
  ASSERT_EQ(prompter.shown.size(), 1u);
  ASSERT_TRUE(W().SelActive);
  Use(QStringLiteral("Menu_FileSelection"), 1);
  EXPECT_FALSE(W().SelActive);
  EXPECT_TRUE(CanvasHoldsWorkingPicture());
}

TEST_F(CommandTable, EveryMenuItemAndButtonHasItsRow) {
  const std::vector<Row> rows = Rows();
  auto covered = [&](const QString& array, int index) {
    int n = 0;
    for (const Row& r : rows)
      if (r.array == array && (r.index == index || r.index == kEvery)) ++n;
    return n;
  };
  for (const auto& [array, items] : editor->MenuActions)
    for (const auto& [index, action] : items)
      if (!action->isSeparator()) EXPECT_EQ(covered(array, index), 1) << array.toStdString() << " " << index;
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(covered(QStringLiteral("ImageTool"), k), 1) << k;
  for (const auto& [code, button] : editor->ImageDrawtool)
    EXPECT_EQ(covered(QStringLiteral("ImageDrawtool"), code), 1) << code;
  for (int k = 0; k < 4; ++k) EXPECT_EQ(covered(QStringLiteral("ImageMove"), k), 1) << k;
}

}  // namespace
}  // namespace gly
