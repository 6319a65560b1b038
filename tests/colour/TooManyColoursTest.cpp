// Colour counting and reduction: CountImageColors, RemapToPalette,
// CollectImageColors, RebuildPallette, SetFirstBlackColor and the decision
// table of HandleTooManyColors with Dialog3 answered.
#include <deque>
#include <random>

#include "ColourFixture.h"
#include "canvas/FloatingBlockFlags.h"
#include "colour/ColourValues.h"
#include "colour/DepthFlags.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "document/ComboSizeColor.h"
#include "commands/EditMenuCommands.h"
#include "document/HelpTopics.h"
#include "gradient/GradientColor.h"
#include "effects/EffectsState.h"
#include "gradient/Dialog3DState.h"
#include "iconfile/ImportFlags.h"

namespace gly::test {
namespace {

const Rgb A = RGB(200, 0, 0), B = RGB(0, 200, 0), C = RGB(0, 0, 200);

Picture Row(const std::vector<Rgb>& colours) {
  Picture p(static_cast<int>(colours.size()), 1);
  for (size_t i = 0; i < colours.size(); ++i) p.PSet(static_cast<int>(i), 0, colours[i]);
  return p;
}

struct Counted {
  bool tooMany = false;
  int32_t count = -1;
  int16_t x2 = 0, y2 = 0;
};
Counted Count(bool rebuild, bool countOnly = false) {
  Counted c;
  c.x2 = static_cast<int16_t>(W().Icon().Width - 1);
  c.y2 = static_cast<int16_t>(W().Icon().Height - 1);
  std::vector<Rgb> list;
  CountImageColors(rebuild, c.tooMany, false, 0, 0, c.x2, c.y2, countOnly, c.count, list);
  return c;
}

using TooManyColoursTest = ColourTest;

TEST_F(TooManyColoursTest, RebuildOrdersByCountWithItsTieRule) {
  struct Case {
    std::vector<Rgb> pixels;
    std::vector<Rgb> palette;
  };
  const Case cases[] = {
      {{A, B, C, C}, {0, C, B, A}},      // counts 1, 1, 2
      {{A, B, C, B, C}, {0, B, C, A}},   // counts 1, 2, 2
      {{0, A, 0, B}, {0, A, B}},         // black stays first
      {{B, B, B, A, C, C}, {0, B, C, A}},
  };
  for (const Case& c : cases) {
    SetSlot(8, Row(c.pixels));
    const Counted r = Count(true);
    EXPECT_FALSE(r.tooMany);
    EXPECT_EQ(PaletteColours(), c.palette);
    EXPECT_EQ(W().Palette()[kPaletteBase + static_cast<int>(c.palette.size())], kNoColour);
  }
}

// The rebuild's order equals that of its plain exchange procedure, for any
// counts (many equal ones included).
TEST_F(TooManyColoursTest, OrderByCountMatchesTheExchangeProcedure) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    const int n = 1 + static_cast<int>(random() % 60);
    std::vector<Rgb> colours(static_cast<size_t>(n));
    std::vector<int32_t> counts(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      colours[static_cast<size_t>(i)] = i;
      counts[static_cast<size_t>(i)] = static_cast<int32_t>(random() % (round % 3 == 0 ? 3 : 12));
    }
    std::vector<Rgb> expected = colours;
    std::vector<int32_t> expectedCounts = counts;
    for (int i = 2; i <= n - 1; ++i)
      for (int j = 1; j <= i - 1; ++j)
        if (expectedCounts[static_cast<size_t>(i)] > expectedCounts[static_cast<size_t>(j)]) {
          std::swap(expected[static_cast<size_t>(i)], expected[static_cast<size_t>(j)]);
          std::swap(expectedCounts[static_cast<size_t>(i)], expectedCounts[static_cast<size_t>(j)]);
        }
    OrderByCount(colours, counts);
    ASSERT_EQ(colours, expected) << "round " << round;
    ASSERT_EQ(counts, expectedCounts);
  }
}

TEST_F(TooManyColoursTest, SixteenColoursWithoutBlackDoNotFitFourBits) {
  // Colour i is used by i + 1 pixels: 136 pixels in all.
  Picture img(17, 8);
  int at = 0;
  for (int i = 0; i < 16; ++i)
    for (int k = 0; k <= i; ++k, ++at) img.PSet(at % 17, at / 17, RGB(10 + i, 100, 100));
  SetSlot(4, img);
  const Counted r = Count(true);
  EXPECT_TRUE(r.tooMany);
  std::vector<Rgb> expected = {0};
  for (int i = 15; i >= 1; --i) expected.push_back(RGB(10 + i, 100, 100));
  EXPECT_EQ(PaletteColours(), expected);

  // The same count against the depth a depth change goes to.
  SetSlot(8, img);
  EXPECT_FALSE(Count(true).tooMany);
  DepthChanging() = true;
  Combos().ComboColorIndex = 1;  // 16 colours
  EXPECT_TRUE(Count(true).tooMany);
  EXPECT_EQ(W().Icon().ColorsUsed, 17);  // the cut is by the slot's own depth
}

TEST_F(TooManyColoursTest, CountingModesAndArea) {
  Picture img(32, 32, A);
  Picture mask(32, 32, 0);
  mask.PSet(0, 0, RGB(255, 255, 255));  // white mask, red image: inverts, counted
  img.PSet(1, 0, 0);
  mask.PSet(1, 0, RGB(230, 230, 230));  // white mask, black image: transparent
  img.PSet(2, 0, B);
  img.PSet(3, 0, 0);  // opaque black
  SetSlot(8, img, &mask);
  int16_t x2 = -5, y2 = 1000;
  bool tooMany = false;
  int32_t count = -1;
  std::vector<Rgb> list;
  CountImageColors(false, tooMany, true, 0, 0, x2, y2, true, count, list);
  EXPECT_EQ(x2, 0);
  EXPECT_EQ(y2, 31);
  EXPECT_EQ(count, 3);  // black, red, green
  EXPECT_EQ(W().Palette()[kPaletteBase], 0);
  EXPECT_EQ(W().Palette()[kPaletteBase + 1], kNoColour);

  // Without rebuild the old palette stays in its order and the new colours
  // are appended as met, over the rectangle only.
  SetPalette({C});
  x2 = 0;
  y2 = 0;
  CountImageColors(false, tooMany, true, 0, 0, x2, y2, false, count, list);
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{C, A}));
  x2 = 31;
  CountImageColors(false, tooMany, true, 0, 0, x2, y2, false, count, list);
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{C, A, B, 0}));
  EXPECT_FALSE(tooMany);
}

TEST_F(TooManyColoursTest, RemapLeavesTransparentAndInvertingPixels) {
  Picture img = Row({RGB(190, 10, 10), RGB(190, 10, 10), A, RGB(20, 20, 180), RGB(5, 5, 5)});
  Picture mask(5, 1, 0);
  mask.PSet(1, 0, RGB(255, 255, 255));  // inverting pixel
  mask.PSet(4, 0, RGB(240, 240, 240));  // transparent
  SetSlot(8, img, &mask);
  SetPalette({0, A, C});
  const Picture maskBefore = W().Pic_Mask;
  RemapToPalette(true);
  const Workspace& w = W();
  EXPECT_EQ(w.Pic_Image.Point(0, 0), A);
  EXPECT_EQ(w.Pic_Image.Point(1, 0), RGB(190, 10, 10));
  EXPECT_EQ(w.Pic_Image.Point(2, 0), A);
  EXPECT_EQ(w.Pic_Image.Point(3, 0), C);
  EXPECT_EQ(w.Pic_Image.Point(4, 0), RGB(5, 5, 5));
  EXPECT_TRUE(w.Pic_Mask == maskBefore);
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{0, A, C}));
  EXPECT_EQ(redraws, 1);

  // Only the edit rectangle when asked: a selection over pixels 0..1.
  SetSlot(8, img);
  SetPalette({0, A, C});
  W().SelActive = kTrue;
  int x1 = 0, y1 = 0, x2 = 2, y2 = 1;
  SelectionCoords(false, x1, y1, x2, y2, false);
  RemapToPalette(false);
  EXPECT_EQ(w.Pic_Image.Point(1, 0), A);
  EXPECT_EQ(w.Pic_Image.Point(3, 0), RGB(20, 20, 180));
}

TEST_F(TooManyColoursTest, FirstBlackColour) {
  struct Case {
    std::vector<Rgb> before;
    std::vector<Rgb> after;
  };
  const Case cases[] = {
      {{A, B, 0}, {0, B, A}},
      {{A, B}, {0, B, A}},
      {{0, A}, {0, A}},
      {{}, {0}},  // an empty palette gains black
  };
  SetSlot(4, Row({A}));
  for (const Case& c : cases) {
    SetPalette(c.before);
    SetFirstBlackColor(false);
    EXPECT_EQ(PaletteColours(), c.after);
  }
  // A full table without black gives up its first colour: it never grows
  // past the 2^bits colours of its depth.
  for (const int bits : {8, 4}) {
    SetSlot(bits, Row({A}));
    std::vector<Rgb> full;
    for (int i = 1; i <= 1 << bits; ++i) full.push_back(RGB(i % 256, 1, 2));
    SetPalette(full);
    SetFirstBlackColor(false);
    EXPECT_EQ(W().Icon().ColorsUsed, 1 << bits);
    EXPECT_EQ(W().Palette()[kPaletteBase], 0);
  }
}

TEST_F(TooManyColoursTest, CollectAndRebuild) {
  // Collected from the bottom row up; black only where the mask is black.
  Picture img(2, 2);
  img.PSet(0, 0, A);
  img.PSet(1, 0, 0);
  img.PSet(0, 1, B);
  img.PSet(1, 1, C);
  Picture mask(2, 2, 0);
  mask.PSet(1, 0, RGB(100, 100, 100));  // black image over a grey mask: skipped
  SetSlot(4, img, &mask);
  SetPalette({});
  CollectImageColors();
  EXPECT_EQ(PaletteColours(), (std::vector<Rgb>{B, C, A}));
  EXPECT_TRUE(undoCalls.empty());

  // A 17th colour on a full 16-colour palette rebuilds it, as an undoable edit.
  std::vector<Rgb> sixteen = {0};
  for (int i = 1; i < 16; ++i) sixteen.push_back(RGB(i, 0, 0));
  SetPalette(sixteen);
  CollectImageColors();
  EXPECT_EQ(undoCalls, (std::vector<QString>{"SAVE"}));
  EXPECT_EQ(PaletteColours().front(), 0);
  EXPECT_EQ(W().Icon().ColorsUsed, 4);  // black and the three colours in use
  EXPECT_EQ(W().EditedSinceUndo[0], kTrue);

  // No undo level while the import dialog is open; nothing for other depths.
  undoCalls.clear();
  ImportDialogOn() = kTrue;
  RebuildPallette(true);
  EXPECT_TRUE(undoCalls.empty());
  SetSlot(24, img);
  RebuildPallette(true);
  SetSlot(1, img);
  RebuildPallette(true);
  EXPECT_TRUE(undoCalls.empty());
}

// ---------------------------------------------------- the decision table ----

// One scripted answer to Dialog3: option 0..3, "Don't show next time", or
// the window's close box.
struct Answer {
  int option = 3;
  bool dontShow = false;
  bool close = false;
};

struct Showing {
  bool modal = false;
  QString label;
  std::array<bool, 4> enabled{};
  int selected = -1;
};

class DecisionTest : public ColourTest {
 protected:
  // A 4-bit 4 x 4 icon whose full palette is black and c1..c15; the image
  // holds c1..c14 and the new colour N (with c15 too when `crowded`).
  static Rgb Col(int i) { return RGB(16 * i, 255 - 16 * i, (40 * i) % 256); }
  static constexpr Rgb N = RGB(250, 3, 250);

  void SetUp() override {
    ColourTest::SetUp();
    Dialog3Runner() = [this] { Run(); };
  }
  // A row that stood for an open 3D dialog leaves no dialog to later tests.
  void TearDown() override {
    Dialog3DState() = Dialog3DControls{};
    ColourTest::TearDown();
  }

  void MakeIcon(bool crowded = false, int bits = 4) {
    Picture img(4, 4);
    for (int i = 0; i < 16; ++i) {
      Rgb c = i < 14 ? Col(i + 1) : N;
      if (crowded && i == 14) c = Col(15);
      img.PSet(i % 4, i / 4, c);
    }
    SetSlot(bits, img);
    std::vector<Rgb> palette = {0};
    for (int i = 1; i <= 15; ++i) palette.push_back(Col(i));
    SetPalette(palette);
    // The one-step copy holds the icon before the edit: N was c15 there.
    before = img;
    before.PSet(3, 3, Col(15));
    W().ImageUndoImage = before;
    W().CurrentColors[0] = N;
    W().CurrentColors[1] = N;
    W().ColorDialogColor = kSentinel;
  }

  void Run() {
    Dialog3 d;
    Showing s;
    s.label = d.Label1->text();
    for (int i = 0; i < 4; ++i) {
      s.enabled[static_cast<size_t>(i)] = d.Option1[i]->isEnabled();
      if (d.Option1[i]->isChecked()) s.selected = i;
    }
    s.modal = W().ModalFormOpen;
    showings.push_back(s);
    ASSERT_FALSE(answers.empty()) << "Dialog3 shown once more than scripted";
    const Answer a = answers.front();
    answers.pop_front();
    if (a.close) {
      d.Option1[1]->setChecked(true);
      d.Check1->setChecked(true);  // neither counts when the window is closed
      d.close();
      return;
    }
    d.Option1[a.option]->setChecked(true);
    if (a.dontShow) d.Check1->setChecked(true);
    d.OKButton->click();
  }

  static constexpr Rgb kSentinel = RGB(1, 2, 3);
  Picture before;
  std::deque<Answer> answers;
  std::vector<Showing> showings;
};

struct CallerRow {
  const char* caller;
  std::function<void()> state;  // tool, effect and flags of the caller
  int16_t button;
  Rgb newColor;
  bool full, pastedBlock, blockMoved, canvasEdit;
  const char* similar;  // answer 2: "button" snaps a button colour, "current"
                        // only the current colour, "remap" remaps the icon
  const char* cancel;   // answer 4: "undo" runs Edit > Undo, "copies" takes
                        // the one-step copies back
};

std::vector<CallerRow> CallerRows() {
  const Rgb grey = RGB(192, 192, 192);
  auto tool = [](int t) { return [t] { W().CurrentTool = static_cast<int16_t>(t); }; };
  auto effect = [](int e) { return [e] { W().EffectID = e; }; };
  return {
      {"canvas mouse-up, pencil", tool(1), 1, -1, false, false, false, true, "button", "copies"},
      {"canvas mouse-up, right button", tool(4), 2, -1, false, false, false, true, "button", "copies"},
      {"text block settled", [] { W().CurrentTool = 11; PaletteFullPending() = kTrue; }, 1, -1, true, false,
       false, true, "button", "undo"},
      {"pasted block", tool(0), 1, -1, true, true, false, false, "remap", "copies"},
      {"moved selection", tool(0), 1, -1, true, true, true, false, "remap", "undo"},
      {"Hammer", effect(116), 0, grey, false, false, false, false, "current", "undo"},
      {"Diffuse", effect(12), 0, grey, false, false, false, false, "current", "undo"},
      {"Replace Colors", [] { W().EffectID = 3; }, 0, RGB(7, 7, 7), false, false, false, false, "current", "undo"},
      {"Black and White", effect(30), 0, RGB(255, 255, 255), false, false, false, false, "current", "undo"},
      {"any other effect", effect(44), 0, 0, true, false, false, false, "remap", "undo"},
      {"3D effects Apply", [] { W().CurrentTool = 0; Dialog3DState().Visible = true; }, 1, -1, true, false, false,
       true, "button", "copies"},
  };
}

TEST_F(DecisionTest, EveryCallerWithTheMostSimilarAndTheCancelAnswers) {
  for (const CallerRow& row : CallerRows()) {
    for (int option : {1, 3}) {
      SCOPED_TRACE(std::string(row.caller) + ", answer " + std::to_string(option + 1));
      ResetColourState();
      Dialog3Runner() = [this] { Run(); };
      Shell().SaveGetUndo = [this](const QString& m, bool d, bool) { undoCalls.push_back(m + (d ? "+" : "")); };
      // The cancel's Undo is the Edit menu's own command.
      SetEditSelectionHandler([this](int16_t i) { undoCalls.push_back("Edit " + QString::number(i)); });
      QStringList palettesRead;
      Shell().SaveGetUndoPalette = [&](const QString& base, const QString& mode) { palettesRead << mode + " " + base; };
      W().EffectID = -1;
      undoCalls.clear();
      showings.clear();
      MakeIcon();
      row.state();
      const Rgb drawn = row.newColor == -1 ? W().CurrentColors[row.button - 1] : row.newColor;
      const std::vector<Rgb> buttons = {W().CurrentColors[0], W().CurrentColors[1]};
      answers = {Answer{option}};

      HandleTooManyColors(row.button, row.newColor, row.full, true, row.pastedBlock, row.blockMoved, row.canvasEdit);

      ASSERT_EQ(showings.size(), 1u);
      EXPECT_TRUE(showings[0].modal);
      EXPECT_EQ(showings[0].label, QStringLiteral("The number of the used colors is beyond 16."));
      EXPECT_EQ(W().Icon().TooManyChoice, 0);
      EXPECT_EQ(W().Icon().TooManyNoAsk, 0);
      EXPECT_EQ(PasteFollowsPointer(), kTrue);
      EXPECT_FALSE(W().ModalFormOpen);
      const std::string similar = row.similar, cancel = row.cancel;
      if (option == 1) {
        if (similar == "remap") {
          EXPECT_EQ(W().ColorDialogColor, kSentinel);
          EXPECT_NE(W().Pic_Image.Point(2, 3), N);  // N went to its nearest palette colour
        } else {
          EXPECT_NE(W().ColorDialogColor, kSentinel);
          Rgb nearest = 0;
          int16_t entry = 0;
          FindNearestPaletteColor(drawn, entry, nearest);
          EXPECT_EQ(W().ColorDialogColor, nearest);
          if (similar == "button") EXPECT_EQ(W().CurrentColors[row.button - 1], nearest);
          else EXPECT_EQ((std::vector<Rgb>{W().CurrentColors[0], W().CurrentColors[1]}), buttons);
        }
        EXPECT_EQ(PaletteFullPending(), 0);
        EXPECT_TRUE(W().ImageImageTemp[0] == W().Pic_Image);  // stored
      } else if (cancel == "undo") {
        EXPECT_EQ(undoCalls, (std::vector<QString>{"Edit 0"}));
        EXPECT_TRUE(palettesRead.isEmpty());
      } else {
        EXPECT_TRUE(undoCalls.empty());
        EXPECT_TRUE(W().Pic_Image == before);
        EXPECT_TRUE(W().ImageImageTemp[0] == before);
        EXPECT_TRUE(W().Pic_TempImage == before);
        EXPECT_EQ(palettesRead, QStringList{"GET " + Home() + "/UndoTemp/0-0"});
      }
      SetEditSelectionHandler(nullptr);
    }
  }
}

TEST_F(DecisionTest, EditsThatFitAskNothing) {
  // A pencil stroke in a new colour on a palette of 15: the colour is added.
  MakeIcon();
  W().Icon().ColorsUsed = 15;
  W().CurrentTool = 1;
  HandleTooManyColors(1, -1, false, true, false, false, true);
  EXPECT_TRUE(showings.empty());
  EXPECT_EQ(W().Palette()[kPaletteBase + 15], N);
  EXPECT_EQ(W().Icon().ColorsUsed, 16);

  // A colour already in the palette, a gradient bucket fill that fitted, a
  // 24-bit icon: nothing asked.
  MakeIcon();
  W().CurrentColors[0] = Col(3);
  HandleTooManyColors(1, -1, false, true, false, false, true);
  W().CurrentTool = 2;
  BucketGradient().FillOn = -1;
  HandleTooManyColors(1, -1, false, true, false, false, true);
  W().Icon().BitCount = 24;
  HandleTooManyColors(1, RGB(9, 9, 9), true, true, true, false, false);
  EXPECT_TRUE(showings.empty());
  EXPECT_EQ(W().Icon().ColorsUsed, 16);
}

TEST_F(DecisionTest, EraseUnusedColours) {
  // The image holds black's place free: erasing the unused c15 makes room.
  MakeIcon();
  W().CurrentTool = 1;
  answers = {Answer{0}};
  HandleTooManyColors(1, -1, false, true, false, false, true);
  EXPECT_EQ(showings.size(), 1u);
  const std::vector<Rgb> palette = PaletteColours();
  EXPECT_EQ(palette.size(), 16u);
  EXPECT_EQ(palette.front(), 0);
  EXPECT_NE(std::find(palette.begin(), palette.end(), N), palette.end());
  EXPECT_EQ(std::find(palette.begin(), palette.end(), Col(15)), palette.end());

  // Still too many: the dialog comes back with that answer disabled and the
  // most-similar answer selected.
  MakeIcon(true);
  showings.clear();
  answers = {Answer{0}, Answer{1}};
  HandleTooManyColors(1, -1, false, true, false, false, true);
  ASSERT_EQ(showings.size(), 2u);
  EXPECT_TRUE(showings[0].enabled[0]);
  EXPECT_EQ(showings[0].selected, 0);
  EXPECT_FALSE(showings[1].enabled[0]);
  EXPECT_EQ(showings[1].selected, 1);
  EXPECT_EQ(W().Icon().TooManyChoice, 0);
}

TEST_F(DecisionTest, RaiseTheDepth) {
  struct Case {
    int bits, raised, comboIndex;
  };
  for (const Case& c : {Case{4, 8, 2}, Case{8, 24, 3}, Case{1, 4, 1}}) {
    MakeIcon(false, c.bits);
    if (c.bits == 8) {
      std::vector<Rgb> full = PaletteColours();
      for (int k = 0; full.size() < 256; ++k) full.push_back(RGB(k, 1, 1));
      SetPalette(full);
    }
    if (c.bits == 1) SetPalette({0, RGB(255, 255, 255)});
    W().CurrentTool = 1;
    answers = {Answer{2}};
    HandleTooManyColors(1, -1, false, true, false, false, true);
    EXPECT_EQ(W().Icon().BitCount, c.raised);
    EXPECT_EQ(Combos().ComboColorIndex, c.comboIndex);
    EXPECT_EQ(W().Icon().DepthComboLock, 0);
  }
  EXPECT_EQ(showings.size(), 3u);
}

TEST_F(DecisionTest, ClosingIsCancelAndRemembersNothing) {
  MakeIcon();
  W().CurrentTool = 1;
  answers = {Answer{1, true, true}};
  HandleTooManyColors(1, -1, false, true, false, false, true);
  EXPECT_TRUE(W().Pic_Image == before);  // the edit was taken back
  EXPECT_EQ(W().Icon().TooManyNoAsk, 0);
  EXPECT_EQ(W().CurrentColors[0], N);
}

TEST_F(DecisionTest, DontShowNextTimeAppliesTheMostSimilarAnswer) {
  MakeIcon();
  W().CurrentTool = 1;
  answers = {Answer{1, true}};
  HandleTooManyColors(1, -1, false, true, false, false, true);
  EXPECT_EQ(W().Icon().TooManyNoAsk, kTrue);

  // Next time: no dialog; the stroke's colour snaps within the edit
  // rectangle (a selection over the top row here) and the button follows.
  MakeIcon();
  W().Icon().TooManyNoAsk = kTrue;
  W().Pic_Image.PSet(0, 0, N);
  W().ImageImageTemp[0] = W().Pic_Image;
  W().SelActive = kTrue;
  W().ZoomFactor = 1;
  int x1 = 0, y1 = 0, x2 = 4, y2 = 1;
  SelectionCoords(false, x1, y1, x2, y2, false);
  showings.clear();
  HandleTooManyColors(1, -1, false, true, false, false, true);
  EXPECT_TRUE(showings.empty());
  Rgb nearest = 0;
  int16_t entry = 0;
  FindNearestPaletteColor(N, entry, nearest);
  EXPECT_EQ(W().Pic_Image.Point(0, 0), nearest);
  EXPECT_EQ(W().Pic_Image.Point(2, 3), N);  // outside the rectangle
  EXPECT_EQ(W().CurrentColors[0], nearest);

  // A pasted block is remapped over the whole icon instead.
  MakeIcon();
  W().Icon().TooManyNoAsk = kTrue;
  W().CurrentTool = 0;
  HandleTooManyColors(1, -1, true, true, true, false, false);
  EXPECT_NE(W().Pic_Image.Point(2, 3), N);
  EXPECT_EQ(W().ColorDialogColor, kSentinel);
  EXPECT_TRUE(showings.empty());
}

TEST_F(DecisionTest, Dialog3Wording) {
  MakeIcon(false, 8);
  {
    Dialog3 d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Too Many Colors..."));
    EXPECT_EQ(d.Frame1->title(), QStringLiteral("Please Select"));
    EXPECT_EQ(d.Label1->text(), QStringLiteral("The number of the used colors is beyond 256."));
    EXPECT_EQ(d.Option1[0]->text(), QStringLiteral("In the Color Palette, erase any colors that are not used."));
    EXPECT_EQ(d.Option1[1]->text(),
              QStringLiteral("Replace the surplus colors with the colors most similar within the pallette."));
    EXPECT_EQ(d.Option1[2]->text(), QStringLiteral("Convert the color depth to 24 bits."));
    EXPECT_EQ(d.Option1[3]->text(), QStringLiteral("Cancel the last operation."));
    EXPECT_EQ(d.Label3->text(), QStringLiteral("Don't show next time"));
    // Only the most-similar answer can be remembered.
    EXPECT_FALSE(d.Check1->isEnabled());
    d.Option1[1]->setChecked(true);
    EXPECT_TRUE(d.Check1->isEnabled());
    d.Check1->setChecked(true);
    d.Option1[2]->setChecked(true);
    EXPECT_FALSE(d.Check1->isEnabled());
    EXPECT_FALSE(d.Check1->isChecked());
    d.ImageHelp_Click();
    EXPECT_EQ(LastHelpTopic(), QStringLiteral("2-1.htm#manycolors"));
    d.OKButton->click();
  }
  EXPECT_EQ(W().Icon().TooManyChoice, 3);
  EXPECT_EQ(W().Icon().TooManyNoAsk, 0);

  // The wording of a depth change to 16 colours.
  MakeIcon(false, 8);
  DepthChanging() = true;
  Combos().ComboColorIndex = 1;
  const Dialog3Layout l = Dialog3FormLoad();
  EXPECT_EQ(l.label1, QStringLiteral("The number of the used colors is beyond 16."));
  EXPECT_EQ(l.option[1], QStringLiteral("Replace the surplus colors with the 16 frequently-used colors in the icon."));
  EXPECT_EQ(l.option[3], QStringLiteral("Cancel"));
  EXPECT_FALSE(l.optionEnabled[2]);
  EXPECT_TRUE(W().ModalFormOpen);
  Dialog3Unload(false, true, 1, true);
  EXPECT_EQ(W().Icon().TooManyChoice, 4);
  EXPECT_FALSE(W().ModalFormOpen);
}

}  // namespace
}  // namespace gly::test
