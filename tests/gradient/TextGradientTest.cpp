// Gradient text: the renderer's extent and its loan of GradientColor, the
// measurement and the fill rule, and the text options dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>

#include "../canvas/DrawingKit.h"
#include "ProgramRun.h"
#include "canvas/TextPlacement.h"
#include "canvas/ToolModel.h"
#include "gradient/ColourGroups.h"
#include "gradient/GradientColor.h"
#include "gradient/TextGradient.h"
#include "gradient/forms/DialogText.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly::test {
namespace {

// Checks the gradient text path from end to end. TextGradientExtent sizes the gradient area from
// the text size, angle, size percent and style. GradientText draws into W().Pic_TempImage,
// borrowing the shared GradientColor record and leaving it as it found it. TextPixelExtent and
// FillTextFromGradient find and recolour the text pixels. DialogText edits the TextGradientColor
// record, writes it to TextGradientColor.src and previews the result. Before each dialog test, the
// fixture rebuilds the drawing run, both group files and the scripted prompter and dialogs, so no
// test sees another's saved settings.
constexpr Rgb kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGrey = RGB(192, 192, 192);

TEST(TextGradientExtent, FollowsTheAngleAndTheSize) {
  // Each case gives the text width and height, the angle in degrees, the size percent and the
  // style, then the expected X and Y. At angle 0 with style 21, X is the scaled width plus 2 (40
  // at 100 % gives 42, 200 at 300 % gives 602) and Y is 0. Style 22 at 30 degrees gives the width
  // and height each plus 2 (42 by 14), and style 25 at size 0 gives 2 by 2.
  struct Case {
    double w, h;
    int angle;
    double size;
    int style;
    long long x, y;
  } cases[] = {
      {40, 12, 0, 100, 21, 42, 0},
      {40, 12, 90, 100, 21, -1, 14},  // cos 90 degrees with this pi is just below 0
      {40, 12, -45, 100, 21, 29, 9},
      {40, 12, 30, 100, 22, 42, 14},
      {200, 12, 0, 300, 21, 602, 0},  // no 16-bit limit
      {40, 12, 0, 0, 25, 2, 2},
  };
  for (const Case& c : cases) {
    const TextGradientArea a = TextGradientExtent(c.w, c.h, c.angle, c.size, c.style);
    EXPECT_EQ(a.X, c.x) << c.angle << " " << c.style;
    EXPECT_EQ(a.Y, c.y) << c.angle << " " << c.style;
  }
}

// The GradientColor record is saved once before drawing and again after each GradientText call.
// Equal bytes each time show that drawing with the text record's colours leaves the shared record
// unchanged.
TEST(TextGradientRender, LendsGradientColorAndReversesForNegativeAngles) {
  StartDrawingRun(32, 32, 24, 4);
  QDir().mkpath(DataFolder());
  GradientColorRecord& g = GradientColor();
  g = GradientColorRecord{};
  g.Colors[0] = RGB(1, 2, 3);
  g.ColorUsed[0] = -1;
  g.Style = 23;
  g.Group = 9;
  g.DrawSelected = -1;
  SaveGradientColors();
  // lent holds the saved GradientColor bytes that every later save must match.
  const QByteArray lent = WholeFile(DataFolder() + "/GradientColor.src");
  TextGradientColorRecord& t = TextGradientColor();
  t = TextGradientColorRecord{};
  t.Colors[0] = kRed;
  t.Colors[1] = kBlue;
  t.ColorUsed[0] = t.ColorUsed[1] = -1;
  t.Style = 21;
  t.Group = 4;
  t.SizePercent = 100;
  // 269 by 97 is the same extent the dialog preview reports for an empty text.
  Picture& pic = W().Pic_TempImage;
  pic.BackColor = RGB(255, 255, 255);
  pic.SetSize(269, 97);
  for (int angle : {0, -30, 30}) {
    GradientText(40, 12, static_cast<int16_t>(angle), 100, false);
    SaveGradientColors();
    EXPECT_EQ(WholeFile(DataFolder() + "/GradientColor.src"), lent) << angle;
    // The run starts at the first colour, the last one for a negative angle.
    const Rgb start = pic.Point(0, 0);
    // Only the first pixel is checked: red above 200 at 0 and 30 degrees, blue above 200 at -30,
    // since a negative angle starts the run at the last colour.
    EXPECT_EQ(angle < 0 ? BlueOf(start) > 200 : RedOf(start) > 200, true) << angle;
    if (angle == 0) EXPECT_EQ(start, kRed);
  }
  // A 200-wide text at 300 % gives a 602-pixel run by the extent cases, wider than the 269-pixel
  // picture, so even x 268 is painted.
  GradientText(200, 12, 0, 300, true);
  SaveGradientColors();
  EXPECT_EQ(WholeFile(DataFolder() + "/GradientColor.src"), lent);
  EXPECT_NE(pic.Point(268, 50), RGB(255, 255, 255)) << "602 pixels reach across the picture";
}

// Red pixels at (7,1) and (3,4) give right 8 and bottom 5, one past the farthest x and y. The 'u'
// pixels one step off red are ignored. With no pixel of the colour, the results are the full 10 by
// 6.
TEST(TextPixels, TheFarthestPixelsOfExactlyTheTextColourBound) {
  const Picture p = FromRows({"..........", ".......t..", "..........", "......u...", "...t......", ".........u"},
                             {{'.', RGB(255, 255, 255)}, {'t', kRed}, {'u', RGB(254, 0, 0)}});
  int right = 0, bottom = 0;
  TextPixelExtent(p, kRed, right, bottom);
  EXPECT_EQ(right, 8);
  EXPECT_EQ(bottom, 5);
  TextPixelExtent(p, kBlue, right, bottom);
  EXPECT_EQ(right, 10);
  EXPECT_EQ(bottom, 6);
}

// Only pixels exactly kRed inside the block count as text. Each samples the gradient at its offset
// from the block's left edge plus the shift, rounded half to even. It keeps red where the sample
// falls off the gradient or equals the white back colour.
TEST(TextFill, SamplesOffThePictureOrOnItsBackKeepTheTextColour) {
  // The gradient: white back, then four colours, then back again.
  const Picture gradient =
      FromRows({"w1234w"}, {{'w', RGB(255, 255, 255)}, {'1', RGB(1, 0, 0)}, {'2', RGB(2, 0, 0)}, {'3', RGB(3, 0, 0)},
                            {'4', RGB(4, 0, 0)}});
  // '.' is black, the colour written into pixel 0, so it never matches the text colour.
  const std::vector<std::pair<char, Rgb>> legend = {{'.', 0},
                                                    {'t', kRed},
                                                    {'1', RGB(1, 0, 0)},
                                                    {'2', RGB(2, 0, 0)},
                                                    {'3', RGB(3, 0, 0)},
                                                    {'4', RGB(4, 0, 0)}};
  // Worked case: with shift 0.5, the pixels at x 2, 3 and 4 sample 1.5, 2.5 and 3.5, which round
  // to 2, 2 and 4, giving ".t224.tt". With shift -3, only x 6 reaches the gradient, at index 2.
  struct Case {
    const char* name;
    double shift;
    const char* result;  // the row ".tttt.tt" filled in its block from x = 1 to 6
  } cases[] = {
      {"no shift: the first text pixel samples the back", 0, ".t123.tt"},
      {"a positive offset takes the gradient from further right", 1, ".1234.tt"},
      {"past the picture", 5, ".tttt.tt"},
      {"before the picture", -3, ".tttt.2t"},
      {"halves to the even neighbour", 0.5, ".t224.tt"},
      {"a size below 100 % (a negative shift)", -1.5, ".ttt2.4t"},
  };
  for (const Case& c : cases) {
    Picture text = FromRows({"ttttt.tt"}, legend);
    // Pixel 0 lies outside the block, so it stays black in every result.
    text.SetPixel(0, 0, 0);
    // The block spans x 1 to 6 on row 0, which is why x 7 never changes in any expected row.
    FillTextFromGradient(text, 1, 0, 6, 1, kRed, gradient, RGB(255, 255, 255), c.shift, 0);
    EXPECT_EQ(ToRows(text, legend)[0], std::string(c.result)) << c.name;
  }
}

// ---------------------------------------------------------- the dialog ----

constexpr Rgb kLeft = RGB(10, 20, 30), kRight = RGB(240, 230, 220);

// Builds group k for the text group files, named "Text k", with every slot stored as colour 0 and
// unused. Slots 0 and 1 are then used as RGB(k,0,0) and RGB(0,k,0). Group 7 instead uses only
// slots 2 and 3, red and blue, so switching to it from a slot 0 and 1 group passes through a
// single colour.
GradientGroup TextGroup(int k) {
  GradientGroup g;
  g.GroupName = GroupNameField(QStringLiteral("Text %1").arg(k));
  g.StoredColors.fill(StoreGroupColour(0, false));
  if (k == 7) {  // slots 2 and 3 only
    g.StoredColors[2] = StoreGroupColour(kRed, true);
    g.StoredColors[3] = StoreGroupColour(kBlue, true);
    return g;
  }
  g.StoredColors[0] = StoreGroupColour(RGB(k, 0, 0), true);
  g.StoredColors[1] = StoreGroupColour(RGB(0, k, 0), true);
  return g;
}

// Each test starts from a 32-pixel drawing run. A test needing another side calls Start again,
// which resets the records and rewrites the user and factory group files with identical bytes.
class DialogTextTest : public testing::Test {
 protected:
  void SetUp() override { Start(32); }
  // The side sets the offset ranges the dialog shows. Both settings files are removed so only
  // settings a test saves itself are read back.
  void Start(int side) {
    StartDrawingRun(side, side, 24, 4);
    ResetGradientRecords();
    QDir().mkpath(DataFolder());
    W().CurrentColors[0] = kLeft;
    W().CurrentColors[1] = kRight;
    QByteArray groups;
    // kGroupCount TextGroup records are concatenated into one file.
    for (int k = 0; k < kGroupCount; ++k) groups += GroupRecordBytes(TextGroup(k));
    WriteFileBytes(Path(kTextGroupFile), groups);
    WriteFileBytes(Path(kTextGroupFactoryFile), groups);
    QFile::remove(Path("GradientColor.src"));
    QFile::remove(Path("TextGradientColor.src"));
    SetupGradColor();
  }
  static QString Path(const char* name) { return DataFolder() + "/" + name; }
  // Every test pairs this opening with Unload before the dialog is dropped.
  std::unique_ptr<DialogText> Open() {
    auto d = std::make_unique<DialogText>();
    d->Form_Load();
    return d;
  }

  // prompter and dialogs are declared before their scopes, so they are built first and outlive the
  // scopes that install them.
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
};

TEST_F(DialogTextTest, OpeningWithTheGradientOffLeavesOnlyTheStylesBoxesEnabled) {
  // Start(48) shows that the offset labels and scroll limits follow the picture side, reading ±48.
  Start(48);
  for (int style : {21, 22, 23}) {
    SCOPED_TRACE(style);
    TextGradientColor().Style = static_cast<uint8_t>(style);
    SaveTextGradientColors();
    auto d = Open();
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Text Options"));
    EXPECT_EQ(d->LabelGrad[4]->text(), QStringLiteral("Pixels(-48...48)"));
    EXPECT_EQ(d->LabelGrad[5]->text(), QStringLiteral("Pixels(-48...48)"));
    EXPECT_EQ(d->VScrollGrad[0]->minimum(), -48);
    EXPECT_EQ(d->VScrollGrad[0]->maximum(), 48);
    EXPECT_FALSE(d->CheckGrad->isChecked());
    for (QWidget* w : {static_cast<QWidget*>(d->OptionGrad[0]), static_cast<QWidget*>(d->Combo1),
                       static_cast<QWidget*>(d->CommandCombo[1]), static_cast<QWidget*>(d->CheckColor[3]),
                       static_cast<QWidget*>(d->LabelColor[0]), static_cast<QWidget*>(d->CheckInvert),
                       static_cast<QWidget*>(d->TextGrad[0]), static_cast<QWidget*>(d->TextGrad[1]),
                       static_cast<QWidget*>(d->TextGrad[3]), static_cast<QWidget*>(d->CommandSave),
                       static_cast<QWidget*>(d->CommandDefault)})
      EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // With the gradient off, only the angle box (style 21) or the filled-area box (style 22) stays
    // enabled; style 23 enables neither.
    EXPECT_EQ(d->TextGrad[2]->isEnabled(), style == 21) << "angle";
    EXPECT_EQ(d->TextGrad[4]->isEnabled(), style == 22) << "filled area";
    d->Unload();
  }
}

TEST_F(DialogTextTest, BoxesAreCorrectedInPlace) {
  auto d = Open();
  d->CheckGrad->setChecked(true);
  // box indexes TextGrad and VScrollGrad together: 0 X offset, 1 Y offset, 2 angle, 3 size
  // percent, 4 filled area, as the record checks after the loop confirm. Out-of-range numbers are
  // replaced (400 to 300, -120 to -90, 50 to the side 32), and empty or "0.0" becomes "0". "-7abc"
  // and "12.5" stay shown as typed, and a lone "-" is left alone.
  struct Case {
    int box;
    const char* typed;
    const char* shown;
    // The scroll value runs against the box: minus the value for boxes 0 to 2, 300 minus the size
    // for box 3 and 100 minus the area for box 4. So "12.5" rounds to 12 and gives 288, and the
    // filled-area box at 0 gives 100.
    int spin;
  } cases[] = {
      {3, "400", "300", 0},   {2, "-", "-", 0},      {2, "-120", "-90", 90}, {4, "", "0", 100},
      {0, "50", "32", -32},   {1, "-7abc", "-7abc", 7}, {3, "12.5", "12.5", 288}, {4, "0.0", "0", 100},
  };
  for (const Case& c : cases) {
    d->TextGrad[static_cast<size_t>(c.box)]->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(d->TextGrad[static_cast<size_t>(c.box)]->text(), QString::fromLatin1(c.shown)) << c.typed;
    EXPECT_EQ(d->VScrollGrad[static_cast<size_t>(c.box)]->value(), c.spin) << c.typed;
  }
  const TextGradientColorRecord& t = TextGradientColor();
  EXPECT_EQ(t.SizePercent, 12);  // 12.5 to the even neighbour
  EXPECT_EQ(t.Angle, -90);
  EXPECT_EQ(t.OffsetX, 32);
  EXPECT_EQ(t.OffsetY, -7);
  EXPECT_EQ(t.FillArea, 0);
  EXPECT_TRUE(d->CommandSave->isEnabled());
  // The spin bar writes its number into the box.
  d->VScrollGrad[2]->setValue(-45);
  // -45 on the bar becomes 45 in the box and in the record, the same negation as above.
  EXPECT_EQ(d->TextGrad[2]->text(), QStringLiteral("45"));
  EXPECT_EQ(t.Angle, 45);
}

// Ticking CheckGrad writes the settings file at once, with byte 52 becoming 0xFF. After Cancel and
// Unload, the in-memory record has GradientOn 0, while the next opening shows the box ticked.
TEST_F(DialogTextTest, TheGradientSwitchIsWrittenAtOnceAndCancelKeepsTheText) {
  LastText = QStringLiteral("Text");
  auto d = Open();
  d->CheckGrad->setChecked(true);
  EXPECT_EQ(static_cast<uint8_t>(WholeFile(Path("TextGradientColor.src"))[52]), 0xFF);
  EXPECT_TRUE(d->OptionGrad[1]->isEnabled());
  d->TextInput->setText(QStringLiteral("Typed"));
  d->CancelButton->click();
  d->Unload();
  EXPECT_EQ(TextGradientColor().GradientOn, 0) << "plain text now";
  EXPECT_EQ(LastText, QStringLiteral("Typed"));
  // Unload returns Pic_TempImage to the 32-by-32 black picture and clears ModalFormOpen.
  EXPECT_EQ(W().Pic_TempImage.Width(), 32);
  EXPECT_EQ(W().Pic_TempImage.Height(), 32);
  EXPECT_EQ(W().Pic_TempImage.BackColor, RGB(0, 0, 0));
  EXPECT_EQ(W().Pic_TempImage.Point(5, 5), RGB(0, 0, 0));
  EXPECT_FALSE(W().ModalFormOpen);
  auto again = Open();
  EXPECT_TRUE(again->CheckGrad->isChecked()) << "on at the next opening";
  EXPECT_EQ(again->TextInput->text(), QStringLiteral("Typed"));
  again->Unload();
}

// Group 3 holds slots 0 and 1 only, so clearing slot 1 leaves one colour and raises the
// information message. The box stays cleared while the record still marks slot 1 used.
TEST_F(DialogTextTest, FewerThanTwoColoursWarnAlsoDuringAGroupSwitch) {
  auto d = Open();
  d->CheckGrad->setChecked(true);
  d->Combo1->setCurrentIndex(3);
  ASSERT_TRUE(prompter.shown.empty());
  d->CheckColor[1]->setChecked(false);
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("You must choose at least 2 colors."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  EXPECT_FALSE(d->CheckColor[1]->isChecked());
  EXPECT_EQ(TextGradientColor().ColorUsed[1], -1) << "the record holds both until the next refresh";
  d->CheckColor[1]->setChecked(true);
  prompter.shown.clear();
  // Group 7 has slots 2 and 3 only: the switch passes through one colour.
  d->Combo1->setCurrentIndex(7);
  EXPECT_FALSE(prompter.shown.empty());
  // Only group 7's own slots 2 and 3 end up ticked.
  for (int k = 0; k < 8; ++k) EXPECT_EQ(d->CheckColor[static_cast<size_t>(k)]->isChecked(), k == 2 || k == 3) << k;
  // GetData copies the boxes into the record: slot 0 off, slot 2 on, group 7.
  d->GetData();
  EXPECT_EQ(TextGradientColor().ColorUsed[0], 0);
  EXPECT_EQ(TextGradientColor().ColorUsed[2], -1);
  EXPECT_EQ(TextGradientColor().Group, 7);
  d->Unload();
}

// The list holds W().CurrentColors as they were at opening: changing colour 0 afterwards does not
// reach it, so entry 0 is still kLeft. For slot 6, the list's left edge sits at the dialog width
// minus 127.
TEST_F(DialogTextTest, TheColourListTakesTheOpeningColoursAndSlotSixSitsRight) {
  auto d = Open();
  d->CheckGrad->setChecked(true);
  W().CurrentColors[0] = RGB(99, 99, 99);
  d->Image1_Click(6);
  EXPECT_EQ(d->List1->x(), d->width() - 105 - 22);
  d->List1_Click(0);
  EXPECT_EQ(d->SwatchColour(6), kLeft);
  EXPECT_TRUE(d->CommandDefault->isEnabled());
  d->Unload();
}

TEST_F(DialogTextTest, TheGroupChosenAtOpeningIsNotLoadedTwice) {
  // The record's own colours differ from its group's in the file: the
  // reselection of the same group at the end of the opening runs nothing.
  TextGradientColor().Group = 3;
  TextGradientColor().Colors[0] = RGB(7, 7, 7);
  SaveTextGradientColors();
  auto d = Open();
  EXPECT_EQ(d->Combo1->currentIndex(), 3);
  // Swatch 0 shows the record's RGB(7,7,7) rather than group 3's RGB(3,0,0) from the file.
  EXPECT_EQ(d->SwatchColour(0), RGB(7, 7, 7));
  d->Unload();
}

// With no text and a white text colour, the extent is the whole 269 by 97 preview and every pixel
// of Prv is grey 192, as is the back of Pic_TempImage.
TEST_F(DialogTextTest, ThePreviewMeasuresCentresAndFills) {
  W().CurrentColors[0] = RGB(255, 255, 255);
  LastText = QString();
  auto d = Open();
  EXPECT_EQ(d->TextRight, 269);
  EXPECT_EQ(d->TextBottom, 97);
  EXPECT_EQ(d->Prv.Point(0, 0), kGrey);
  EXPECT_EQ(d->Prevd.Point(268, 96), kGrey);
  EXPECT_EQ(W().Pic_TempImage.BackColor, kGrey);
  for (int y = 0; y < 97; ++y)
    for (int x = 0; x < 269; ++x) ASSERT_EQ(d->Prv.Point(x, y), kGrey);
  d->Unload();

  // A text with the gradient on: every text pixel in a ramp colour, the
  // gradient area beside it.
  W().CurrentColors[0] = RGB(0, 128, 0);
  LastText = QStringLiteral("Hi");
  auto g = Open();
  g->CheckGrad->setChecked(true);
  g->Combo1->setCurrentIndex(5);
  g->Image1_Click(0);
  g->List1_Click(4);  // red
  g->Image1_Click(1);
  g->List1_Click(6);  // blue
  g->CommandPrev->click();
  // Two letters measure narrower than the empty-text extent of 269.
  EXPECT_LT(g->TextRight, 269);
  int text = 0, green = 0;
  for (int y = 0; y < 97; ++y)
    for (int x = 0; x < 269; ++x) {
      const Rgb c = g->Prv.Point(x, y);
      if (c == RGB(255, 255, 255)) continue;
      ++text;
      green += c == RGB(0, 128, 0);
      ASSERT_EQ(GreenOf(c), 0) << x << "," << y;
      ASSERT_NEAR(RedOf(c) + BlueOf(c), 255, 1) << x << "," << y;
    }
  EXPECT_GT(text, 20);
  EXPECT_EQ(green, 0);
  // A painted centre in Prevd shows the gradient area beside the text.
  EXPECT_NE(g->Prevd.Point(134, 48), RGB(255, 255, 255));
  // The strip: red into blue.
  EXPECT_EQ(g->Strip.Point(0, 0), kRed);
  g->Unload();
}

// Combo items carry a "number - " prefix (index 4 shows "5 - "). The name is stored without it
// whether it was typed or not. Byte 58 of the settings file holding 30 shows the angle box reached
// the record before the settings were written.
TEST_F(DialogTextTest, SaveStoresTheNameWithoutItsPrefixAndTheSettings) {
  auto d = Open();
  d->CheckGrad->setChecked(true);
  d->Combo1->setCurrentIndex(4);
  struct Case {
    const char* typed;
    const char* stored;
    const char* shown;
  } cases[] = {{"5 - Sunset", "Sunset", "5 - Sunset"}, {"Moon", "Moon", "5 - Moon"}};
  for (const Case& c : cases) {
    d->Combo1->setEditText(QString::fromLatin1(c.typed));
    d->Combo1_Change();
    d->TextGrad[2]->setText(QStringLiteral("30"));
    // The scripted prompter answers Yes to the prompt the save shows.
    prompter.answers = {MsgResult::Yes};
    d->TextGrdSaveClick00();
    const auto g = ReadGroup(kTextGroupFile, 4);
    ASSERT_TRUE(g);
    EXPECT_EQ(GroupNameText(g->GroupName), QString::fromLatin1(c.stored));
    EXPECT_EQ(d->Combo1->currentText(), QString::fromLatin1(c.shown));
    EXPECT_EQ(d->Combo1->itemText(4), QString::fromLatin1(c.shown));
    EXPECT_FALSE(d->CommandSave->isEnabled());
    EXPECT_EQ(WholeFile(Path("TextGradientColor.src"))[58], 30) << "GetData, then the settings saved";
  }
  d->Unload();
  auto again = Open();
  EXPECT_EQ(again->Combo1->itemText(4), QStringLiteral("5 - Moon"));
  again->Unload();
}

// The scripted font dialog returns a 24-point bold font. The preview remeasures the text, so
// TextBottom grows by more than 10.
TEST_F(DialogTextTest, TheFontButtonChangesTheTextAndThePreviewFollows) {
  auto d = Open();
  const int small = d->TextBottom;
  FontChoice big;
  big.font = QFont(QStringLiteral("DejaVu Sans"), 24, QFont::Bold);
  big.colour = 0;
  dialogs.fonts.push_back(big);
  d->CommandFont->click();
  EXPECT_GT(d->TextBottom, small + 10);
  EXPECT_EQ(TextFont().pointSize(), 24);
  // Enter in a box moves to the next one and does not press OK.
  d->show();
  d->TextGrad[0]->setFocus();
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d->TextGrad[0], &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d->TextGrad[0], &release);
  // Return moves the focus instead of accepting, so the result is not Accepted.
  EXPECT_NE(d->result(), QDialog::Accepted);
  d->Unload();
  // The text tool keeps the chosen font.
  EXPECT_EQ(TextFont().pointSize(), 24);
}

// The 64-byte file is little-endian: byte 49 style, 50 group, 52 gradient switch, 54-55 X offset,
// 58 angle, 60-61 size percent (0x1388 is 5000, 0x7530 is 30000). Out-of-range values are replaced
// on opening with the first style option, group 0 and size 100. The X box later clamps 29999 to
// the side, 32.
TEST_F(DialogTextTest, ADamagedSettingsFileOpensWithoutFault) {
  QByteArray text(64, '\0');
  text[49] = 40;                       // style
  text[60] = static_cast<char>(0x88);  // size 5000
  text[61] = 0x13;
  text[54] = 0x30;  // X-offset 30000
  text[55] = 0x75;
  text[50] = static_cast<char>(200);  // group
  WriteFileBytes(Path("TextGradientColor.src"), text);
  auto d = Open();
  EXPECT_TRUE(d->OptionGrad[0]->isChecked());
  EXPECT_EQ(d->Combo1->currentIndex(), 0);
  EXPECT_EQ(d->TextGrad[3]->text(), QStringLiteral("100"));
  d->CheckGrad->setChecked(true);
  // Previewing with the replaced values must run through without fault.
  d->CommandPrev->click();
  d->TextGrad[0]->setText(QStringLiteral("29999"));
  EXPECT_EQ(d->TextGrad[0]->text(), QStringLiteral("32"));
  d->Unload();
}

}  // namespace
}  // namespace gly::test
