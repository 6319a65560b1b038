// Colour arithmetic and the palette operations of palette icons, on the
// worked examples: distances, the mask test, adding colours, grouping,
// the reordering pass and the nearest-colour search.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "TestSupport.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "colour/ColourValues.h"

namespace gly {
namespace {

// Fixture for the palette tests; SetPalette and Palette below work on entries 18 to 273 of the
// current palette row, which hold the colours of a palette icon.
class ColourValues : public testing::Test {
 protected:
  // Each test starts from test::StartRun() and then sets only the icon and palette fields it
  // checks.
  void SetUp() override { test::StartRun(); }

  // Makes the current slot a palette icon of `bits` with these colours.
  static void SetPalette(int bits, const std::vector<Rgb>& colours) {
    W().Icon().BitCount = static_cast<int16_t>(bits);
    W().Icon().ColorsUsed = static_cast<int32_t>(colours.size());
    PaletteRow& row = W().Palette();
    // Clears all 256 colour entries first, so entries past the given colours read kNoColour;
    // entries below 18 are left as they are.
    for (int e = 18; e <= 273; ++e) row[e] = kNoColour;
    for (size_t k = 0; k < colours.size(); ++k) row[18 + static_cast<int>(k)] = colours[k];
  }
  // Reads `count` entries from entry 18 on, which may run past ColorsUsed into entries that hold
  // kNoColour.
  static std::vector<Rgb> Palette(int count) {
    std::vector<Rgb> out;
    for (int k = 0; k < count; ++k) out.push_back(W().Palette()[18 + k]);
    return out;
  }
};

TEST_F(ColourValues, SplitRgbAndDistance) {
  int r, g, b;
  SplitRGB(RGB(1, 2, 3), r, g, b);
  EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(1, 2, 3));
  uint8_t r8, g8, b8;
  SplitRGB(0xFFFFFF, r8, g8, b8);
  EXPECT_EQ(std::make_tuple(r8, g8, b8), std::make_tuple(255, 255, 255));

  // The expected values fit a distance of the summed channel differences over three, rounded: here
  // 0 + 1 + 1 = 2 gives 1, the next line's sum of 1 gives 0, and 765 gives 255.
  EXPECT_EQ(ColorDistance(10, 10, 10, 10, 11, 11), 1);
  EXPECT_EQ(ColorDistance(0, 0, 0, 1, 0, 0), 0);
  EXPECT_EQ(ColorDistance(0, 0, 0, 255, 255, 255), 255);
  EXPECT_EQ(ColorDistance(255, 255, 255, 0, 0, 0), 255);
  // S / 3 to the nearest whole number is (S + 1) \ 3 for every sum.
  for (int s = 0; s <= 765; ++s) {
    // Builds a colour whose channels sum to s by filling red to 255 first, then green, then blue;
    // for example s = 300 gives (255, 45, 0).
    const int r1 = std::min(s, 255), g1 = std::min(std::max(s - 255, 0), 255), b1 = std::max(s - 510, 0);
    // A sum over three never ends in exactly one half, so (s + 1) / 3 in integer division is the
    // rounded value: s = 1 gives 0, s = 2 gives 1, s = 4 gives 1.
    EXPECT_EQ(ColorDistance(r1, g1, b1, 0, 0, 0), (s + 1) / 3) << "S = " << s;
  }
}

TEST_F(ColourValues, IsWhiteAbove220) {
  // White needs every channel above 220: a single channel at 220 fails, as does grey 192; 16777215
  // is the colour with all channels 255.
  const std::pair<Rgb, bool> cases[] = {
      {RGB(221, 221, 221), true}, {RGB(220, 255, 255), false}, {RGB(255, 220, 255), false},
      {RGB(255, 255, 220), false}, {16777215, true},           {0, false},
      {RGB(220, 220, 220), false}, {RGB(192, 192, 192), false}};
  for (auto [c, want] : cases) EXPECT_EQ(IsWhite(c), want) << std::hex << c;
}

// With ColorsUsed 0 and entry 18 black, the first add counts entry 18 as a colour: the new colour
// goes to entry 19, ColorsUsed jumps from 0 to 2 and PickedEntry names the new entry.
TEST_F(ColourValues, AddPaletteColorCountsEntry18FirstThenAppends) {
  SetPalette(4, {});
  W().Palette()[18] = 0;
  bool isNew = false, full = true;
  AddPaletteColor(RGB(255, 0, 0), isNew, full);
  EXPECT_TRUE(isNew);
  EXPECT_FALSE(full);
  EXPECT_EQ(W().Icon().ColorsUsed, 2);
  EXPECT_EQ(W().Palette()[19], RGB(255, 0, 0));
  EXPECT_EQ(PickedEntry(), 19);

  // A colour already there: nothing changes, PickedEntry stays.
  PickedEntry() = 99;
  AddPaletteColor(RGB(255, 0, 0), isNew, full);
  EXPECT_FALSE(isNew);
  EXPECT_FALSE(full);
  EXPECT_EQ(W().Icon().ColorsUsed, 2);
  EXPECT_EQ(PickedEntry(), 99);

  // With ColorsUsed 0, the colour at entry 18 counts as present.
  SetPalette(8, {});
  W().Palette()[18] = RGB(1, 2, 3);
  AddPaletteColor(RGB(1, 2, 3), isNew, full);
  EXPECT_FALSE(isNew);
  EXPECT_EQ(W().Icon().ColorsUsed, 1);
}

// A full 4-bit palette holds 16 colours in entries 18 to 33: the add reports a new colour and a
// full palette and sets PickedEntry to 18 + 16 = 34, but writes nothing and keeps ColorsUsed.
TEST_F(ColourValues, AddPaletteColorOnAFullPalette) {
  std::vector<Rgb> sixteen;
  for (int k = 0; k < 16; ++k) sixteen.push_back(RGB(k * 16, 0, 0));
  SetPalette(4, sixteen);
  bool isNew = false, full = false;
  AddPaletteColor(RGB(0, 255, 0), isNew, full);
  EXPECT_TRUE(isNew);
  EXPECT_TRUE(full);
  EXPECT_EQ(PickedEntry(), 34);
  EXPECT_EQ(W().Icon().ColorsUsed, 16);
  EXPECT_EQ(Palette(16), sixteen);
  EXPECT_EQ(W().Palette()[34], kNoColour);

  // At 1 bit the limit is two colours, so PickedEntry becomes 18 + 2 = 20.
  SetPalette(1, {0, 0xFFFFFF});
  AddPaletteColor(RGB(9, 9, 9), isNew, full);
  EXPECT_TRUE(full);
  EXPECT_EQ(PickedEntry(), 20);
}

TEST_F(ColourValues, AddPaletteColorLeavesTrueColourSlotsAlone) {
  for (int bits : {24, 32}) {
    SetPalette(bits, {0});
    // Both starting values are tried to show that isNew and full are not assigned at all for 24
    // and 32 bits.
    for (bool start : {true, false}) {
      bool isNew = start, full = start;
      PickedEntry() = 5;
      AddPaletteColor(RGB(1, 1, 1), isNew, full);
      EXPECT_EQ(isNew, start) << bits;
      EXPECT_EQ(full, start) << bits;
      EXPECT_EQ(PickedEntry(), 5) << bits;
      EXPECT_EQ(W().Icon().ColorsUsed, 1) << bits;
      EXPECT_EQ(W().Palette()[19], kNoColour) << bits;
    }
  }
}

// Each colour joins the group of its largest channel and every group where that channel ties:
// white joins all three, (200, 200, 0) red and green, (10, 20, 30) blue; group items start at
// index 1 and keep the palette position k and the channels.
TEST_F(ColourValues, ClassifyPaletteByDominantChannel) {
  SetPalette(8, {RGB(255, 255, 255), RGB(200, 200, 0), RGB(10, 20, 30)});
  ColourGroups g;
  ClassifyPalette(g);
  ASSERT_EQ(g.redCount, 2);
  ASSERT_EQ(g.greenCount, 2);
  ASSERT_EQ(g.blueCount, 2);
  EXPECT_EQ(g.red[1].k, 0);
  EXPECT_EQ(g.red[2].k, 1);
  EXPECT_EQ(std::make_tuple(g.red[2].r, g.red[2].g, g.red[2].b), std::make_tuple(200, 200, 0));
  EXPECT_EQ(g.green[1].k, 0);
  EXPECT_EQ(g.green[2].k, 1);
  EXPECT_EQ(g.blue[1].k, 0) << "white is in all three groups";
  EXPECT_EQ(g.blue[2].k, 2);
  EXPECT_EQ(std::make_tuple(g.blue[2].r, g.blue[2].g, g.blue[2].b), std::make_tuple(10, 20, 30));

  // With only white and yellow, just white reaches the blue group.
  SetPalette(4, {RGB(255, 255, 255), RGB(200, 200, 0)});
  ColourGroups h;
  ClassifyPalette(h);
  EXPECT_EQ(h.redCount, 2);
  EXPECT_EQ(h.greenCount, 2);
  EXPECT_EQ(h.blueCount, 1);
}

TEST_F(ColourValues, SortPaletteWorkedExamples) {
  // The expected order is what the pass gives for four colours of the red group: black stays first
  // and (3, 0, 0) moves up to the second place; ColorsUsed is unchanged and the entry after the
  // colours stays kNoColour.
  SetPalette(4, {0, RGB(1, 0, 0), RGB(2, 0, 0), RGB(3, 0, 0)});
  SortPalette();
  EXPECT_EQ(Palette(5), std::vector<Rgb>({0, RGB(3, 0, 0), RGB(1, 0, 0), RGB(2, 0, 0), kNoColour}));
  EXPECT_EQ(W().Icon().ColorsUsed, 4);

  // A colour of two groups is written once, at its first group's place.
  SetPalette(8, {0, RGB(255, 255, 0), RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 90)});
  SortPalette();
  EXPECT_EQ(Palette(6), std::vector<Rgb>({0, RGB(255, 255, 0), RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 90),
                                          kNoColour}));
  EXPECT_EQ(W().Palette()[273], kNoColour);
  EXPECT_FALSE(IsBusyPointer()) << "the normal pointer returns";

  // Only these depths are checked here: 1-bit and 24-bit palettes come back in their old order.
  for (int bits : {1, 24}) {
    const std::vector<Rgb> before = {0, RGB(1, 0, 0), RGB(3, 0, 0)};
    SetPalette(bits, before);
    SortPalette();
    EXPECT_EQ(Palette(3), before) << bits << " bits are not reordered";
  }
}

TEST_F(ColourValues, NearestColourNeverTakesAFullChannelTheColourLacks) {
  // (255, 0, 100) lies nearest to (255, 255, 100), but has no green: the
  // red-group search takes black instead.
  SetPalette(8, {0, RGB(255, 255, 100)});
  // Entry starts at 7 so the test shows the search overwrites it with the black item's position 0.
  int16_t entry = 7;
  Rgb nearest = kNoColour;
  // (255, 255, 100) has green 255 where the colour's green is 0, so it is skipped, and black, much
  // farther away, is taken.
  FindNearestPaletteColor(RGB(255, 0, 100), entry, nearest);
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(nearest, 0);
  entry = 0;
  FindNearestPaletteColor(RGB(255, 10, 100), entry, nearest);
  EXPECT_EQ(entry, 1) << "with a little green the nearest is taken";
  EXPECT_EQ(nearest, RGB(255, 255, 100));

  // Every item excluded: Entry keeps the caller's value.
  SetPalette(8, {RGB(255, 255, 100), RGB(255, 0, 0)});
  // Entry starts at 1 so keeping the caller's value differs from taking either item.
  entry = 1;
  FindNearestPaletteColor(RGB(255, 0, 100), entry, nearest);
  EXPECT_EQ(entry, 1);
  SetPalette(8, {RGB(255, 255, 100)});
  entry = 0;
  // With nothing taken, entry keeps 0 while nearest still receives the colour stored at entry 18 +
  // 0.
  FindNearestPaletteColor(RGB(255, 0, 100), entry, nearest);
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(nearest, RGB(255, 255, 100)) << "the fall-back is the colour at entry 18";
}

TEST_F(ColourValues, NearestColourTiesGoToTheLastItem) {
  for (const auto& palette : {std::vector<Rgb>{RGB(100, 0, 0), RGB(120, 0, 0)},
                              std::vector<Rgb>{RGB(120, 0, 0), RGB(100, 0, 0)}}) {
    SetPalette(8, palette);
    int16_t entry = 0;
    Rgb nearest = kNoColour;
    FindNearestPaletteColor(RGB(110, 0, 0), entry, nearest);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(nearest, palette[1]);
  }
}

TEST_F(ColourValues, GreenThenBlueAndTheBlueResultStands) {
  // (0, 200, 200): green and blue are both largest, so both groups are
  // searched; the blue item stands although the green one is nearer.
  SetPalette(8, {RGB(0, 210, 150), RGB(0, 120, 255)});
  int16_t entry = 0;
  Rgb nearest = kNoColour;
  FindNearestPaletteColor(RGB(0, 200, 200), entry, nearest);
  EXPECT_EQ(entry, 1);
  EXPECT_EQ(nearest, RGB(0, 120, 255));

  // A blue search that takes nothing keeps the green result.
  SetPalette(8, {RGB(0, 210, 150), RGB(255, 0, 255)});
  entry = 0;
  FindNearestPaletteColor(RGB(0, 200, 200), entry, nearest);
  EXPECT_EQ(entry, 0);
  EXPECT_EQ(nearest, RGB(0, 210, 150));

  // A dominant red searches only the red group, even with a nearer green item.
  SetPalette(8, {RGB(200, 0, 0), RGB(190, 195, 0)});
  entry = 0;
  FindNearestPaletteColor(RGB(200, 190, 0), entry, nearest);
  EXPECT_EQ(entry, 0) << "(190, 195, 0) lies in the green group only";
}

TEST_F(ColourValues, NoPaletteColoursGiveTheEntryTheCallerPassed) {
  SetPalette(8, {});
  // Entry 21 is 18 + 3, the fall-back entry for the caller's entry 3.
  W().Palette()[21] = RGB(4, 5, 6);
  ColourGroups empty;
  int16_t entry = 3;
  Rgb nearest = kNoColour;
  // With empty groups nothing is compared; nearest is read from entry 18 + entry of the palette
  // row and entry is left unchanged.
  FindNearestInGroup(RGB(9, 9, 9), entry, nearest, empty);
  EXPECT_EQ(entry, 3);
  EXPECT_EQ(nearest, RGB(4, 5, 6));
  entry = 400;  // outside the row: no fault
  FindNearestInGroup(RGB(9, 9, 9), entry, nearest, empty);
  EXPECT_EQ(entry, 400);
}

}  // namespace
}  // namespace gly
