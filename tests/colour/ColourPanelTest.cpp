// The colour panel's pickers, the palette-entry edit, the HTML colour value
// and the favourite-colours strip, without a window.
#include <QFile>

#include "ColourFixture.h"
#include "colour/ColourPanel.h"
#include "colour/ColourValues.h"
#include "colour/FavouriteColours.h"
#include "colour/HtmlColour.h"
#include "colour/MouseColours.h"
#include "colour/Palettes.h"
#include "colour/RgbSliders.h"
#include "gradient/GradientColor.h"
#include "platform/Dialogs.h"

namespace gly::test {
namespace {

// Three plain colours used both as palette entries and as pixels below, so a changed pixel or
// entry can be told apart at a glance.
constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

// Adds scripted colour dialogs and builds the palette boxes once the base fixture has started a
// fresh run and reset the colour state.
class ColourPanelTest : public ColourTest {
 protected:
  void SetUp() override {
    ColourTest::SetUp();
    InitPaletteBoxes();
  }
  // The centre of cell k of a cell picker (column by column).
  static std::pair<double, double> CellCentre(int k) { return {10 * (k / 8) + 5, 10 * (k % 8) + 5}; }
  // Declared before the scope that installs it: members are destroyed in reverse order, so the
  // scope is gone before the dialogs it points to.
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
};

// Plain test without the fixture: the hit tests are pure functions of a point.
TEST(ColourPanelCells, HitTestsNumberCellsByColumnAndFavouritesByRow) {
  struct Case {
    double x, y;
    int cell;
  };
  // Number cells are 10 units square and counted down each column of 8: (15, 75) is column 1, row
  // 7, so 1 * 8 + 7 = 15, and (319, 79) is 31 * 8 + 7 = 255, the last of 256.
  for (const Case& c : {Case{1, 1, 0}, Case{15, 75, 15}, Case{15, 5, 8}, Case{319, 79, 255}, Case{0, 0, 0},
                        Case{10.6, 1, 8}, Case{11, 10.4, 8}})
    EXPECT_EQ(PanelCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
  // Favourite cells run along rows of 8 instead: (75, 155) is row 15, column 7, so 15 * 8 + 7 =
  // 127, the last of 128, while (15, 5) gives 1 and (5, 15) gives 8.
  for (const Case& c : {Case{75, 155, 127}, Case{1, 1, 0}, Case{15, 5, 1}, Case{5, 15, 8}})
    EXPECT_EQ(FavouriteCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
}

TEST_F(ColourPanelTest, SolidCellsPickTheirStandardColoursPerButton) {
  SetSlot(4, Picture(4, 4, 0));
  SetPalette({0, kRed, kBlue});
  SetColorPalette(false, false);
  PictureColBut_MouseUp(1, 15, 75);  // cell 15: white
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 255, 255));
  EXPECT_EQ(W().ColorDialogColor, RGB(255, 255, 255));
  // The solid picker's entry is its cell plus 2, so cell 15 picks entry 17, as cell 4 picks entry
  // 6 further down.
  EXPECT_EQ(PickedEntry(), 17);
  EXPECT_EQ(SliderGroup().SliderRGB[0], 255);
  EXPECT_EQ(SliderGroup().TextRGB[2], QStringLiteral("255"));
  // A right click sets the right button; the sliders keep the left colour.
  PictureColBut_MouseUp(2, 1, 1);  // cell 0: black
  EXPECT_EQ(W().CurrentColors[1], 0);
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 255, 255));
  // The right-button flag is raised while the sliders stay on the left button's white.
  EXPECT_TRUE(ColourPanel().RightButtonPick);
  EXPECT_EQ(SliderGroup().SliderRGB[0], 255);
}

TEST_F(ColourPanelTest, UsedColoursBeyondThePaletteChangeNothing) {
  SetSlot(8, Picture(4, 4, 0));
  std::vector<Rgb> sixteen;
  for (int k = 0; k < 16; ++k) sixteen.push_back(RGB(k, 2 * k, 3 * k));
  SetPalette(sixteen);
  SetColorPalette(false, false);
  W().CurrentColors[0] = kGreen;
  W().ColorDialogColor = kGreen;
  // A preset entry that an ignored click must leave as it is.
  PickedEntry() = 5;
  const auto [x, y] = CellCentre(20);
  Pic256TrueColor_MouseUp(1, x, y);
  EXPECT_EQ(W().CurrentColors[0], kGreen);
  EXPECT_EQ(W().ColorDialogColor, kGreen);
  EXPECT_EQ(PickedEntry(), 5);
  // Cell 3 is colour 3; cells past the count show the panel's background.
  const auto [x3, y3] = CellCentre(3);
  Pic256TrueColor_MouseUp(1, x3, y3);
  EXPECT_EQ(W().CurrentColors[0], RGB(3, 6, 9));
  // The 256-cell picker's entry is its cell plus 18 (kPaletteBase), so cell 3 gives 21 and cell 20
  // gives 38.
  EXPECT_EQ(PickedEntry(), 21);
  // Cell 20 lies past the 16 used colours, so it shows the panel background, and clicking it
  // earlier changed nothing.
  EXPECT_EQ(ColourPanel().Shape02[20], Ctl().PanelBackColor);
}

TEST_F(ColourPanelTest, TrueColourSlotTakesTheColourItsCellShows) {
  SetSlot(24, Picture(4, 4, 0));
  // Puts red in the slot's own row so the panel's choice of row can be observed.
  W().Palette()[kPaletteBase + 20] = kRed;  // the slot's own row differs from the defaults
  SetColorPalette(false, false);
  const Rgb shown = ColourPanel().Shape02[20];
  EXPECT_EQ(shown, W().PaletteTable[0][kPaletteBase + 20]);
  // Without this the test could not tell the slot row from the default row it expects.
  ASSERT_NE(shown, kRed);
  const auto [x, y] = CellCentre(20);
  PickPaletteColor(1, x, y, QStringLiteral("256"));
  EXPECT_EQ(W().CurrentColors[0], shown);
  EXPECT_EQ(PickedEntry(), 38);
}

TEST_F(ColourPanelTest, LayoutFollowsTheDepth) {
  SetSlot(24, Picture(4, 4, 0));
  // Option 0 is chosen first so that the 24-bit layout is seen disabling it and moving the
  // selection to option 1.
  SelectOptionPalSel(0);
  SetColorPalette(false, false);
  EXPECT_FALSE(ColourPanel().OptionEnabled[0]);
  EXPECT_EQ(MouseColourIndicator().OptionPalSel, 1);
  EXPECT_TRUE(MouseColourIndicator().PictureTrueVisible);
  EXPECT_FALSE(MouseColourIndicator().Pic256TrueColorVisible);
  // useDefaults: all 256 default colours whatever the count.
  for (int k = 0; k < 256; ++k) ASSERT_EQ(ColourPanel().Shape02[k], W().PaletteTable[0][kPaletteBase + k]) << k;

  // Back at 4 bits all three options come back and the selection returns to option 0.
  SetSlot(4, Picture(4, 4, 0));
  SetPalette({0, kRed});
  SetColorPalette(false, false);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(ColourPanel().OptionEnabled[k]);
  EXPECT_EQ(MouseColourIndicator().OptionPalSel, 0);
  EXPECT_TRUE(MouseColourIndicator().Pic256TrueColorVisible);
  // The tooltip counts ColorsUsed, here the two colours just set.
  Pic256TrueColor_MouseMove();
  EXPECT_EQ(ColourPanel().Pic256TrueColorToolTip, QStringLiteral("2 Colors used in current icon"));
}

TEST_F(ColourPanelTest, MonochromeSlotReactsOnlyToBlackAndWhite) {
  SetSlot(1, Picture(4, 4, 0));
  SetPalette({0, RGB(255, 255, 255)});
  SetColorPalette(false, false);
  // In a 1-bit slot the solid cells 1 to 14 are all painted one standard colour, leaving only
  // black (cell 0) and white (cell 15) live.
  for (int k = 1; k <= 14; ++k) EXPECT_EQ(ColourPanel().Shape04[k], kStandardColours[7]);
  EXPECT_EQ(W().CurrentColors[0], 0);
  EXPECT_EQ(W().CurrentColors[1], RGB(255, 255, 255));
  EXPECT_FALSE(ColourPanel().OptionEnabled[1]);
  EXPECT_FALSE(ColourPanel().PictureTrueEnabled);
  // (5, 35) is column 0, row 3, so cell 3; the left colour stays black.
  PictureColBut_MouseUp(1, 5, 35);  // cell 3
  EXPECT_EQ(W().CurrentColors[0], 0);
  // Neither double-click may arm a palette edit in a 1-bit slot.
  PictureColBut_DblClick();
  Pic256TrueColor_DblClick();
  EXPECT_FALSE(ColourPanel().PaletteEditPending);
  PictureColBut_MouseUp(1, 15, 75);  // white
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 255, 255));
}

TEST_F(ColourPanelTest, PairButtonSelectsTransparentAndKeepsButtonColours) {
  W().CurrentColors[0] = kRed;
  W().CurrentColors[1] = kBlue;
  // Selects mouse option 1, the transparent choice: the dialog colour becomes kNoColour and the
  // sliders and boxes are disabled.
  CommandColor_MouseUp(0, 1, 5, 40);
  EXPECT_TRUE(OptMouse(1));
  EXPECT_EQ(W().ColorDialogColor, kNoColour);
  EXPECT_EQ(W().CurrentColors[0], kRed);
  EXPECT_EQ(W().CurrentColors[1], kBlue);
  EXPECT_FALSE(SliderGroup().SliderEnabled[0]);
  EXPECT_FALSE(SliderGroup().TextEnabled[2]);
  // The swatch is drawn in the inverted colour while both button colours are kept.
  EXPECT_EQ(MouseColourIndicator().PictureMouse.Point(13, 16), kInvertedSwatchColour);
}

TEST_F(ColourPanelTest, SpectrumAndChartTakeThePixelUnderThePointer) {
  SetSlot(4, Picture(4, 4, 0));
  // Spot checks of the spectrum: red at its left edge, white along its top, black at its bottom.
  EXPECT_EQ(SpectrumPicture().Point(0, 40), kRed);
  EXPECT_EQ(SpectrumPicture().Point(100, 0), RGB(255, 255, 255));
  EXPECT_EQ(SpectrumPicture().Point(200, 80), 0);
  PictureTrue_MouseUp(1, 0, 40);
  EXPECT_EQ(W().CurrentColors[0], kRed);
  // (15, 45) is column 1, row 4, so chart cell 1 * 8 + 4 = 12.
  Picture256_MouseUp(2, 10 * 1 + 5, 10 * 4 + 5);  // chart cell 12: bright red
  EXPECT_EQ(W().CurrentColors[1], kStandardColours[12]);
  Picture256_MouseUp(1, 10, 5);  // a frame line is grey
  EXPECT_EQ(W().CurrentColors[0], RGB(128, 128, 128));
}

TEST_F(ColourPanelTest, PaintBucketPictureFollowsGradientFilling) {
  SetPaintBucket();
  EXPECT_EQ(ColourPanel().PaintBucketPicture, 49);
  // SetPaintBucket reads FillOn when called, so it is called again after the change.
  BucketGradient().FillOn = -1;
  SetPaintBucket();
  EXPECT_EQ(ColourPanel().PaintBucketPicture, 50);
}

// ---- the palette-entry edit ----

class PaletteEditTest : public ColourPanelTest {
 protected:
  // A 4-bit icon: red, blue, red / transparent, red, blue.
  void SetUp() override {
    ColourPanelTest::SetUp();
    // Letters map to colours; the 'k' under the white mask pixel at the start of row 2 is the
    // transparent one.
    const Picture image = FromRows({"rbr", "krb"}, {{'r', kRed}, {'b', kBlue}, {'k', 0}});
    const Picture mask = FromRows({"kkk", "wkk"}, {{'k', 0}, {'w', RGB(255, 255, 255)}});
    SetSlot(4, image, &mask);
    // Entries 0, 1 and 2 become black, red and blue, so used cells 0, 1 and 2 hold those colours.
    SetPalette({0, kRed, kBlue});
    SetColorPalette(false, false);
  }
  // The double-click arms the edit; the release over cell k then opens the colour dialog, which
  // answers from dialogs.colours.
  void EditUsedCell(int k, int16_t button = 1) {
    Pic256TrueColor_DblClick();
    const auto [x, y] = CellCentre(k);
    Pic256TrueColor_MouseUp(button, x, y);
  }
  std::vector<std::string> Rows() const {
    return ToRows(W().Pic_Image, {{'r', kRed}, {'b', kBlue}, {'g', kGreen}, {'k', 0}});
  }
};

TEST_F(PaletteEditTest, ChangedEntryReplacesEveryPixelOfItsColourWithOneUndoLevel) {
  dialogs.colours.push_back(kGreen);
  W().SelActive = kTrue;  // a selection does not limit the replacement
  EditUsedCell(1);
  EXPECT_EQ(W().Palette()[kPaletteBase + 1], kGreen);
  EXPECT_EQ(ColourPanel().Shape02[1], kGreen);
  // Both red pixels of each row turned green: "rbr" to "gbg" and "krb" to "kgb".
  EXPECT_EQ(Rows(), (std::vector<std::string>{"gbg", "kgb"}));
  EXPECT_EQ(W().CurrentColors[0], kGreen);
  // A single SAVE with no direction mark: the whole replacement is one undo level.
  EXPECT_EQ(undoCalls, std::vector<QString>{"SAVE"});
  EXPECT_TRUE(W().EditedSinceUndo[W().CurIndex]);
  EXPECT_FALSE(ColourPanel().PaletteEditPending);
}

// The dialog's red equals the entry's red, and nullopt plays the cancel; neither may store an undo
// level.
TEST_F(PaletteEditTest, SameColourOrCancelChangesNothing) {
  dialogs.colours.push_back(kRed);
  EditUsedCell(1);
  dialogs.colours.push_back(std::nullopt);
  EditUsedCell(2);
  EXPECT_TRUE(undoCalls.empty());
  EXPECT_EQ(Rows(), (std::vector<std::string>{"rbr", "krb"}));
  EXPECT_EQ(W().Palette()[kPaletteBase + 2], kBlue);
}

TEST_F(PaletteEditTest, FirstBlackAsksAndNoKeepsIt) {
  prompter.answers.push_back(MsgResult::No);
  EditUsedCell(0);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("This Black Color is very useful. Are you sure to change it?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(W().Palette()[kPaletteBase], 0);
  EXPECT_TRUE(undoCalls.empty());
}

TEST_F(PaletteEditTest, SolidCellEditChangesItsEntryAndRepaintsThatCell) {
  // Pixel (0, 0) is given entry 6's old colour in both the work picture and the slot store, so the
  // repaint after the edit can be seen in that pixel.
  const Rgb old = W().Palette()[6];
  W().Pic_Image.SetPixel(0, 0, old);
  W().ImageImageTemp[W().CurIndex].SetPixel(0, 0, old);
  dialogs.colours.push_back(kGreen);
  PictureColBut_DblClick();
  PictureColBut_MouseUp(1, 5, 45);  // cell 4, entry 6
  EXPECT_EQ(W().Palette()[6], kGreen);
  EXPECT_EQ(ColourPanel().Shape04[4], kGreen);
  EXPECT_EQ(W().Pic_Image.Point(0, 0), kGreen);
}

TEST_F(PaletteEditTest, EmptyEntryAddsTheColourOrPicksTheOneThereOrIsRefusedWhenFull) {
  // ColorsUsed below 2 lets a click reach the empty cells.
  SetPalette({0});
  SetColorPalette(false, false);
  dialogs.colours.push_back(kGreen);
  // Cell 7 is empty, yet the new green lands in entry 1: an added colour goes right after the used
  // ones.
  EditUsedCell(7);
  EXPECT_EQ(W().Icon().ColorsUsed, 2);
  EXPECT_EQ(W().Palette()[kPaletteBase + 1], kGreen);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"rbr", "krb"}));  // no pixel was of the empty cell's colour

  // A colour the table holds already: picked, nothing added.
  SetPalette({0});
  W().Palette()[kPaletteBase + 9] = kNoColour;
  dialogs.colours.push_back(0);
  W().ColorDialogColor = kRed;
  Pic256TrueColor_DblClick();
  // (15, 15) is column 1, row 1, so cell 9; black is offered, which entry 0 already holds.
  Pic256TrueColor_MouseUp(1, 15, 15);  // cell 9: empty, shown grey
  EXPECT_EQ(W().Icon().ColorsUsed, 1);
  ASSERT_FALSE(prompter.shown.empty());
  EXPECT_EQ(prompter.shown.back().text, QStringLiteral("This Color has existed in the pallette."));
  // The existing black entry is picked instead of a new one being added.
  EXPECT_EQ(PickedEntry(), kPaletteBase);

  // A table of 256 colours has no room: refused, nothing changes.
  SetSlot(24, W().Pic_Image);
  std::vector<Rgb> full;
  for (int k = 0; k < 256; ++k) full.push_back(RGB(k, 1, 1));
  SetPalette(full);
  // Entry 40 looks empty but the count stays 256, so the table is full.
  W().Palette()[kPaletteBase + 40] = kNoColour;
  const PaletteRow before = W().Palette();
  undoCalls.clear();
  prompter.shown.clear();
  dialogs.colours.push_back(kGreen);
  EditUsedCell(40);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The palette is full."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  EXPECT_EQ(W().Icon().ColorsUsed, 256);
  EXPECT_TRUE(undoCalls.empty());
  // Every entry, not only the used ones, must match the snapshot.
  for (int e = 0; e < kPaletteEntries; ++e) ASSERT_EQ(W().Palette()[e], before[e]) << e;
}

TEST_F(PaletteEditTest, AnEditArmedOverEmptyCellsIsConsumedByItsOwnRelease) {
  std::vector<Rgb> sixteen(16, kRed);
  SetPalette(sixteen);
  // The edit armed by the double-click is spent by this release over an empty cell;
  // dialogs.colours is empty, so a dialog opening later would show up.
  EditUsedCell(40);  // beyond the colours: nothing
  EXPECT_FALSE(ColourPanel().PaletteEditPending);
  const auto [x, y] = CellCentre(3);
  Pic256TrueColor_MouseUp(1, x, y);  // a plain pick, no dialog
  EXPECT_TRUE(undoCalls.empty());
  EXPECT_EQ(W().CurrentColors[0], kRed);
}

// ---- the HTML colour value ----

TEST_F(ColourPanelTest, HtmlValueShowsTheBoxesAndTakesOnlyValidValues) {
  SetTextRGB(0, QStringLiteral("255"));
  SetTextRGB(1, QStringLiteral("128"));
  SetTextRGB(2, QStringLiteral("10"));
  // Each box becomes two upper-case hex digits: 128 is 80, 10 is 0A and 5 is 05.
  EXPECT_EQ(HtmlColourOfBoxes(), QStringLiteral("#FF800A"));
  SetTextRGB(2, QStringLiteral("5"));
  SetTextRGB(1, QStringLiteral("0"));
  EXPECT_EQ(HtmlColourOfBoxes(), QStringLiteral("#FF0005"));

  // Accepted without a leading '#'; the boxes and the left colour take the value.
  EXPECT_TRUE(DialogHtmlOk(QStringLiteral("ff8000")));
  EXPECT_EQ(SliderGroup().TextRGB[0], QStringLiteral("255"));
  EXPECT_EQ(SliderGroup().TextRGB[1], QStringLiteral("128"));
  EXPECT_EQ(SliderGroup().TextRGB[2], QStringLiteral("0"));
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 128, 0));
  // Too short, too long, not hex, a doubled '#', a space, empty: each is refused with exactly one
  // message.
  for (const char* bad : {"#FF80", "#FF8000A", "#GG0000", "##F8000", "FF 800", ""}) {
    prompter.shown.clear();
    EXPECT_FALSE(DialogHtmlOk(QString::fromLatin1(bad))) << bad;
    ASSERT_EQ(prompter.shown.size(), 1u) << bad;
    EXPECT_EQ(prompter.shown[0].text, QStringLiteral("Invalid HTML color value."));
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  }
  // The refusals left the last accepted colour in place.
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 128, 0));
}

// ---- the favourite colours ----

class FavouritesTest : public ColourPanelTest {
 protected:
  void WriteFavourites(const QByteArray& bytes) {
    QFile f(FavoriteColorsPath());
    // An ASSERT in a void helper returns only from the helper, so the test carries on without the
    // file written.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
};

TEST_F(FavouritesTest, PagesShowTheFileColoursAndGreyBeyondTheCount) {
  PaletteRow row{};
  for (int e = 0; e < kPaletteEntries; ++e) row[e] = kNoColour;
  for (int k = 0; k < 16; ++k) row[kPaletteBase + k] = RGB(k, 100, 200);
  // The encoder is given a count of 16, so only those colours count as present.
  const QByteArray sixteen = EncodePaletteFile(row, 16);
  auto page1 = FavouriteCells(sixteen, false);
  for (int k = 0; k < 128; ++k) ASSERT_EQ(page1[static_cast<size_t>(k)], k < 16 ? RGB(k, 100, 200) : kEmptyCellColour) << k;
  for (Rgb c : FavouriteCells(sixteen, true)) ASSERT_EQ(c, kEmptyCellColour);

  // With a count of 255 the second page holds 127 colours and its last cell is grey.
  const QByteArray defaults = EncodePaletteFile(W().PaletteTable[0], 255);
  page1 = FavouriteCells(defaults, false);
  const auto page2 = FavouriteCells(defaults, true);
  for (int k = 0; k < 128; ++k) ASSERT_EQ(page1[static_cast<size_t>(k)], W().PaletteTable[0][kPaletteBase + k]) << k;
  for (int k = 0; k < 127; ++k) ASSERT_EQ(page2[static_cast<size_t>(k)], W().PaletteTable[0][kPaletteBase + 128 + k]) << k;
  EXPECT_EQ(page2[127], kEmptyCellColour);

  // Bytes the file lacks, and values that are no colour, show grey.
  for (Rgb c : FavouriteCells(defaults.left(72 + 4 * 10 + 2), false)) ASSERT_EQ(c, kEmptyCellColour);  // no count
  // Colours 0 to 9 are zero bytes and colour 10 is half zero; every later byte is 0xFF, and a
  // count of 100 is placed at 1096, which is 72 + 4 * 256, just after 256 four-byte colours.
  QByteArray shortFile = QByteArray(72 + 4 * 10 + 2, '\0');
  shortFile.append(QByteArray(1100 - shortFile.size(), '\xFF'));
  shortFile[1096] = 100, shortFile[1097] = 0, shortFile[1098] = 0, shortFile[1099] = 0;
  // Cut at 1098, the file keeps only the low two bytes of that count.
  page1 = FavouriteCells(shortFile.left(1098), false);
  EXPECT_EQ(page1[9], 0);                  // colour 9: black, held in full
  EXPECT_EQ(page1[10], kEmptyCellColour);  // half held: -1 after it
  QByteArray odd = defaults;
  odd[72 + 3] = 0x7F;  // colour 0 becomes a value above 0xFFFFFF
  EXPECT_EQ(FavouriteCells(odd, false)[0], kEmptyCellColour);
}

TEST_F(FavouritesTest, StripShowsPagesAndPicksPerButton) {
  PaletteRow row{};
  for (int e = 0; e < kPaletteEntries; ++e) row[e] = kNoColour;
  for (int k = 0; k < 256; ++k) row[kPaletteBase + k] = RGB(k, 7, 9);
  row[274] = 0;  // the entry beyond the table, whose upper half ends a 256-colour file
  // A count of 256 lets the second page fill all 128 cells.
  WriteFavourites(EncodePaletteFile(row, 256));
  Ctl().PictureEdit00.Height = 500;
  ShowPaletteColors(true, false);
  const FavouriteStrip& f = FavouriteColours();
  EXPECT_TRUE(Ctl().Pic_FavColor.Visible);
  // The strip sits 161 + 6 above the bottom of the edit area: 500 - 167 = 333.
  EXPECT_EQ(Ctl().Pic_FavColor.Top, 500 - 161 - 6);
  EXPECT_EQ(f.Shape06[127], RGB(127, 7, 9));
  EXPECT_FALSE(f.ArrowEnabled[0]);
  EXPECT_TRUE(f.ArrowEnabled[1]);
  // Turning to page 2 moves colour 128 into the first cell and swaps which arrow is enabled.
  ImageArrow0_Click(1);
  EXPECT_EQ(f.Shape06[0], RGB(128, 7, 9));
  EXPECT_TRUE(f.ArrowEnabled[0]);
  EXPECT_FALSE(f.ArrowEnabled[1]);
  // (75, 155) is favourite cell 127, on page 2 colour 255.
  Pic_FavColor_MouseUp(1, 75, 155);
  EXPECT_EQ(W().CurrentColors[0], RGB(255, 7, 9));
  EXPECT_EQ(SliderGroup().SliderRGB[0], 255);
  Pic_FavColor_MouseUp(2, 1, 1);
  EXPECT_EQ(W().CurrentColors[1], RGB(128, 7, 9));
  // A second show places nothing anew but goes back to page 1.
  Ctl().PictureEdit00.Height = 400;
  ShowPaletteColors(true, false);
  // Still 333: the 400-unit height would give 233, so the strip keeps its first place.
  EXPECT_EQ(Ctl().Pic_FavColor.Top, 500 - 161 - 6);
  EXPECT_EQ(f.Shape06[0], RGB(0, 7, 9));
  EXPECT_FALSE(f.ArrowEnabled[0]);
  // A double-click hides the strip and unchecks its menu item.
  Pic_FavColor_DblClick();
  EXPECT_FALSE(Ctl().Pic_FavColor.Visible);
  EXPECT_FALSE(Ctl().Item(QStringLiteral("Menu_ColorSelection"), 9).Checked);
}

TEST_F(FavouritesTest, MissingFileIsOfferedFromThePalette) {
  SetSlot(4, Picture(2, 2, 0));
  SetPalette({0, kRed, kBlue});
  prompter.answers.push_back(MsgResult::No);
  ShowPaletteColors(true, false);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("You have no Favorite Colors.\r\rDo you want to use current "
                                                   "palette as your first Favorite Colors?"));
  // The "No" answer leaves no file written and the cells grey.
  EXPECT_FALSE(QFile::exists(FavoriteColorsPath()));
  EXPECT_EQ(FavouriteColours().Shape06[1], kEmptyCellColour);
  prompter.answers.push_back(MsgResult::Yes);
  ShowPaletteColors(true, false);
  EXPECT_TRUE(QFile::exists(FavoriteColorsPath()));
  EXPECT_EQ(FavouriteColours().Shape06[1], kRed);
  // Yes writes the file from the three-colour palette, so cell 1 is red and cell 3 is grey.
  EXPECT_EQ(FavouriteColours().Shape06[3], kEmptyCellColour);

  QFile::remove(FavoriteColorsPath());
  // With no used colours the prompt offers the default 256 colours instead of the palette.
  W().Icon().ColorsUsed = 0;
  prompter.shown.clear();
  prompter.answers.push_back(MsgResult::No);
  LoadFavoriteColors(false);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_TRUE(prompter.shown[0].text.endsWith(
      QStringLiteral("Do you want to use the default 256-Colors as your first Favorite Colors?")));
}

}  // namespace
}  // namespace gly::test
