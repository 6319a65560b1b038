// The open-icon strip: drops on the cells and the canvas, clicks that switch
// slots or pick colours, the hover tooltips and preview, the mouse-up redraw
// and the two toggles.
#include <gtest/gtest.h>

#include <QDir>

#include "HandOverKit.h"
#include "TestSupport.h"
#include "document/EditorControls.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "app/Strip.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/Preview.h"
#include "commands/EditMenuUndo.h"
#include "document/MenuState.h"
#include "effects/EffectsDialogState.h"

namespace gly {
namespace {

// Fixture for the strip tests. It writes icons 1 to 5, plus an upper-case .ICO, a .png and a file
// with no extension, into a drop folder under the test home. It then resets every piece of editor,
// canvas, preview and strip state and reopens the icon file list on a fresh run.
class Strip : public testing::Test {
 protected:
  void SetUp() override {
    test::StartRun();
    dir_ = test::Home() + "/drop/";
    QDir().mkpath(dir_);
    for (int id = 1; id <= 5; ++id) test::WriteTestIcon(dir_ + Name(id), id);
    test::WriteTestIcon(dir_ + "UPPER.ICO", 6);
    test::WriteTestIcon(dir_ + "picture.png", 7);
    test::WriteTestIcon(dir_ + "noext", 8);
    // The list is closed before the resets, so that it is opened again only after the state is
    // clean.
    CloseIconFileList();
    ResetEditorControls();
    ResetCanvasState();
    ResetPreviewWindow();
    ResetStrip();
    ResetStripHooks();
    // The run is restarted after the files are written and the state is reset, so the list opens
    // on a run that writing the icons has not touched.
    test::StartRun();
    OpenIconFileList();
  }
  // Clears the effects-dialog query and the strip and preview hooks that tests install, so that
  // lambdas capturing a finished test's locals are not called later.
  void TearDown() override {
    SetEffectsDialogVisibleQuery(nullptr);
    ResetStripHooks();
    ResetPreviewHooks();
    CloseIconFileList();
  }
  static QString Name(int id) { return QStringLiteral("icon%1.ico").arg(id); }
  QString Path(int id) const { return dir_ + Name(id); }
  // The slots' file names, "" for an untitled one.
  static std::vector<QString> Names() {
    std::vector<QString> v;
    for (int s = 0; s < kSlots; ++s) {
      const QString n = W().OpenFiles[s].FileName;
      v.push_back(n == QLatin1String("Untitled") ? QString() : n);
    }
    return v;
  }
  QString dir_;
};

// Four files dropped on cell 7 fill slots 7, 8 and 9 in order, and the current slot ends on the
// last one filled. Slot s holds test icon s - 6, so slot 7 holds icon 1. The slot's path is the
// folder, ending in a slash.
TEST_F(Strip, ThreeFilesOnCellSevenOpenIntoSevenEightAndNine) {
  auto drop = test::FileDrop({Path(1), Path(2), Path(3), Path(4)});
  OleGrag(7, QStringLiteral("ImageIcon"), drop.get());
  const std::vector<QString> want = {"", "", "", "", "", "", "", Name(1), Name(2), Name(3)};
  EXPECT_EQ(Names(), want) << "a fourth file finds no slot after slot 9";
  EXPECT_EQ(W().CurIndex, 9);
  EXPECT_EQ(W().OpenFiles[7].FilePath, dir_);
  for (int s = 7; s <= 9; ++s) EXPECT_EQ(W().ImageImageTemp[s].Point(4, 3), test::TestIconColour(s - 6, 4, 3));
  EXPECT_FALSE(StripFlags().DropOpenOn);
}

// In each case, cell -1 means a drop on the canvas. That drop goes to OleGrag as index 0 under the
// name "Pic_Edit".
TEST_F(Strip, WhichFilesADropTakesAndWhere) {
  struct Case {
    const char* what;
    int16_t cell;  // -1: the canvas
    QStringList files;
    std::vector<QString> names;
    int current;
  };
  const QString png = dir_ + "picture.png", bare = dir_ + "noext", upper = dir_ + "UPPER.ICO";
  const std::vector<Case> cases = {
      {"cell 9 takes one file", 9, {Path(1), Path(2)}, {"", "", "", "", "", "", "", "", "", Name(1)}, 9},
      {"canvas: first icon only, into the current slot",
       -1,
       {png, Path(1), Path(2)},
       {"", "", Name(1), "", "", "", "", "", "", ""},
       2},
      {"upper-case .ICO taken, others passed over", 0, {png, upper, bare}, {"UPPER.ICO", "", "", "", "", "", "", "", "", ""}, 0},
      {"only other files: no slot changes", 4, {png, bare}, {"", "", "", "", "", "", "", "", "", ""}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CloseIconFileList();
    test::StartRun();
    OpenIconFileList();
    // Every case starts with slot 2 current. A canvas drop therefore lands in slot 2, and a drop
    // of non-icon files leaves the current slot at 2.
    Pic_Icons_MouseDown(2, 1, 0, 0, 0);
    auto drop = test::FileDrop(c.files);
    OleGrag(c.cell < 0 ? 0 : c.cell, c.cell < 0 ? QStringLiteral("Pic_Edit") : QStringLiteral("ImageIcon"), drop.get());
    EXPECT_EQ(Names(), c.names);
    EXPECT_EQ(W().CurIndex, c.current);
  }
  // Plain text is no file list: nothing happens, and dragging it offers no drop.
  QMimeData text;
  text.setText(Path(1));
  OleGrag(3, QStringLiteral("ImageIcon"), &text);
  EXPECT_EQ(W().CurIndex, 2);
  // Only a file list is accepted. With one, the answer also depends on the second argument: 1 and
  // 3 give 1, and 2 gives 0.
  EXPECT_EQ(ImageIcon_OLEDragOver(&text, 1), 0);
  auto files = test::FileDrop({Path(1)});
  EXPECT_EQ(ImageIcon_OLEDragOver(files.get(), 1), 1);
  EXPECT_EQ(ImageIcon_OLEDragOver(files.get(), 3), 1);
  EXPECT_EQ(ImageIcon_OLEDragOver(files.get(), 2), 0);
}

// Slot 8 is first given a gradient of its own and stored. The drop on cell 7 then spills a second
// file into slot 8.
TEST_F(Strip, EachDroppedSlotKeepsItsOwnPicturesInItsFirstUndoLevel) {
  // Slot 8 holds a picture of its own; the drop on cell 7 goes on into it.
  Pic_Icons_MouseDown(8, 1, 0, 0, 0);
  Workspace& w = W();
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) w.Pic_Image.SetPixel(x, y, RGB(x * 8, y * 8, 77));
  w.Pic_Mask = Picture(32, 32, RGB(0, 0, 0));
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  const QImage own8 = w.Pic_Image.Image();
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);

  auto drop = test::FileDrop({Path(1), Path(2)});
  OleGrag(7, QStringLiteral("ImageIcon"), drop.get());
  ASSERT_EQ(w.CurIndex, 8);
  ASSERT_EQ(w.OpenFiles[8].FileName, Name(2));
  // The single undo must bring back slot 8's stored gradient, not the picture of slot 7 or slot 0.
  // This shows that each filled slot got its own first undo level.
  MenuEditUndo();
  EXPECT_EQ(w.Pic_Image.Image(), own8) << "undo in slot 8 brings back slot 8's own picture";
  // Switching 0 then 7 reloads slot 7 from its stored pictures, which must still be icon 1.
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  Pic_Icons_MouseDown(7, 1, 0, 0, 0);
  EXPECT_EQ(w.Pic_Image.Point(4, 3), test::TestIconColour(1, 4, 3)) << "slot 7 keeps its own icon";
}

// Once pick mode is on, a click on a cell takes a colour and leaves the current slot and the open
// effects dialog alone.
TEST_F(Strip, PickColourModeTakesTheColourWithoutSwitching) {
  auto drop = test::FileDrop({Path(3)});
  OleGrag(3, QStringLiteral("ImageIcon"), drop.get());
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  int confirmed = 0;
  StripHooks().ConfirmEffectsDialog = [&] { ++confirmed; };
  SetEffectsDialogVisibleQuery([] { return true; });
  ImageColorPicker_Click();
  EXPECT_TRUE(StripFlags().PickerPointer);
  EXPECT_EQ(StripFlags().ImageColorPickerFace, 13);

  // Pixel (5, 4) of the 16 x 16 icon: x = (5 + 1) x 32 / 16 pixels of the cell, in twips.
  W().CurrentColors[1] = RGB(1, 1, 1);
  // The worked numbers: x is (5 + 1) times 2, which is 12 cell pixels, or 180 twips at 15 per
  // pixel; y is (4 + 1) times 2, which is 10 pixels, or 150 twips. Button 2 writes
  // CurrentColors[1] and sets RightButtonPick.
  ImageIcon_MouseDown(3, 2, 0, 180, 150);
  EXPECT_EQ(W().CurIndex, 0);
  EXPECT_EQ(W().CurrentColors[1], test::TestIconColour(3, 5, 4));
  EXPECT_EQ(W().ColorDialogColor, test::TestIconColour(3, 5, 4));
  EXPECT_EQ(RightButtonPick, kTrue);
  // Its transparent pixel (1, 1) gives nothing.
  const Rgb before = W().CurrentColors[0];
  // A click on a transparent pixel keeps the colour, but it still resets RightButtonPick.
  ImageIcon_MouseDown(3, 1, 0, 60, 60);
  EXPECT_EQ(W().CurrentColors[0], before);
  EXPECT_EQ(RightButtonPick, kFalse);
  EXPECT_EQ(confirmed, 0) << "the effects dialog stays open";

  // Not in pick mode: the effect is confirmed first, then the slot switches.
  ImageColorPicker_Click();
  EXPECT_FALSE(StripFlags().PickerPointer);
  // Recording CurIndex inside the confirm hook checks the order: the effect is confirmed while
  // slot 0 is still current, and only then does the slot switch.
  int slotWhenConfirmed = -1;
  StripHooks().ConfirmEffectsDialog = [&] { slotWhenConfirmed = W().CurIndex; };
  ImageIcon_MouseDown(3, 1, 0, 0, 0);
  EXPECT_EQ(slotWhenConfirmed, 0);
  EXPECT_EQ(W().CurIndex, 3);
}

// IconInfo is indexed one past the slot, so entry 6 is slot 5. A slot of that kind always offers
// the builder. The other tips depend only on whether the current slot 0 has changed: unchanged
// gives "open" on its own cell and "create" on the rest, even on slot 3 with its file, and changed
// gives "another".
TEST_F(Strip, TooltipsFollowTheCurrentSlotAndTheHoveredKind) {
  W().IconInfo[5 + 1].Kind = 2;
  W().OpenFiles[3].FileName = QStringLiteral("star.ico");
  const QString open0 = QStringLiteral("Double-Click to open a new file");
  const QString create = QStringLiteral("Click to create a new icon, Double-Click to open a new file.");
  const QString builder = QStringLiteral("Double-Click to open the Animation Cursor Builder");
  const QString another = QStringLiteral("Double-Click to open another file");
  struct Case {
    int16_t cell;
    bool currentChanged;
    QString tip;
  };
  for (const Case& c : std::vector<Case>{{0, false, open0},
                                         {3, false, create},  // slot 3 holds a file; the current one counts
                                         {5, false, builder},
                                         {5, true, builder},
                                         {0, true, another},
                                         {3, true, another}}) {
    W().OpenFiles[0].Changed = VbBool(c.currentChanged);
    ImageIcon_MouseMove(c.cell, 0, 0, 10, 10);
    EXPECT_EQ(StripFlags().CellToolTip[c.cell], c.tip) << "cell " << c.cell;
  }
}

// WindowChanged counts the preview redraws. Hovering over the current cell must not redraw, and
// entering cell 3 must redraw exactly once.
TEST_F(Strip, HoverShowsAnotherSlotOnlyWhenItChanges) {
  auto drop = test::FileDrop({Path(4)});
  OleGrag(3, QStringLiteral("ImageIcon"), drop.get());
  Pic_Icons_MouseDown(0, 1, 0, 0, 0);
  int previews = 0;
  PreviewHooks().WindowChanged = [&] { ++previews; };
  ImagePriview_Click();
  EXPECT_EQ(StripFlags().CheckPreview, 1);
  EXPECT_EQ(StripFlags().ImagePriviewFace, 15);
  previews = 0;
  ImageIcon_MouseMove(0, 0, 0, 1, 1);
  EXPECT_EQ(previews, 0) << "cell 0 is the cell kept since the start";

  // The work pictures are captured here to show that previewing slot 3 only reads the slot's
  // stored pictures and never loads them into the canvas.
  const QImage image = W().Pic_Image.Image(), mask = W().Pic_Mask.Image();
  ImageIcon_MouseMove(3, 0, 0, 1, 1);
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral(" 16 x 16"));
  EXPECT_EQ(PreviewPicture1().Point(4, 3), test::TestIconColour(4, 4, 3));
  EXPECT_EQ(PreviewPicture1().Point(1, 1), Ctl().BackColor) << "transparent shows the window's background";
  EXPECT_EQ(W().Pic_Image.Image(), image);
  EXPECT_EQ(W().Pic_Mask.Image(), mask);
  EXPECT_EQ(W().CurIndex, 0);
  ImageIcon_MouseMove(3, 0, 0, 5, 5);
  EXPECT_EQ(previews, 1) << "moving within the cell shows nothing new";

  // Switched off: the preview shows the current slot again.
  int focus = 0;
  StripHooks().FocusMainWindow = [&] { ++focus; };
  ImagePriview_Click();
  EXPECT_EQ(StripFlags().ImagePriviewFace, 16);
  EXPECT_EQ(CanvasFlags().LastPreviewedSlot, std::optional<int>(0));
  EXPECT_EQ(PreviewWindowState().Caption, QStringLiteral(" 32 x 32"));
  EXPECT_EQ(focus, 1);
}

// Counts the canvas redraw notifications that reach the installed editor hooks.
class CountCanvas : public EditorHooks {
 public:
  void CanvasChanged(int, int, int, int) override { ++redraws; }
  int redraws = 0;
};

// Slot 4 is made 16 x 16 while the other slots keep the start size. Each call to up switches by
// mouse-down, clears the count, then reports whether the mouse-up redrew.
TEST_F(Strip, MouseUpRedrawsOnlyForAnotherSizeOrZoom) {
  W().IconInfo[4 + 1].Width = W().IconInfo[4 + 1].Height = 16;
  W().ImageImageTemp[4] = Picture(16, 16, RGB(0, 0, 0));
  W().ImageMaskTemp[4] = Picture(16, 16, RGB(255, 255, 255));
  CountCanvas hooks;
  InstallEditorHooks(&hooks);
  auto up = [&](int16_t cell) {
    ImageIcon_MouseDown(cell, 1, 0, 0, 0);
    hooks.redraws = 0;
    ImageIcon_MouseUp(cell, 1, 0, 0, 0);
    return hooks.redraws > 0;
  };
  EXPECT_TRUE(up(0)) << "the first mouse-up after the start";
  EXPECT_FALSE(up(1)) << "same size and zoom";
  EXPECT_TRUE(up(4)) << "another size";
  // Going back from 16 to 32 is again a change of size.
  EXPECT_TRUE(up(2));
  // Here only the zoom differs. CurIndex is set directly rather than by mouse-down, so that the
  // mouse-up alone is measured.
  W().SlotZoom[3][0] = static_cast<int16_t>(W().SlotZoom[2][0] + 1);
  W().CurIndex = 3;
  hooks.redraws = 0;
  ImageIcon_MouseUp(3, 1, 0, 0, 0);
  EXPECT_GT(hooks.redraws, 0) << "another zoom";
  // The hooks object lives on this test's stack, so it must not stay installed after the test.
  InstallEditorHooks(nullptr);
}

}  // namespace
}  // namespace gly
