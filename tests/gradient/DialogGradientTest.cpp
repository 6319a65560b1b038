// The gradient options dialog worked as a person works it: its load, the
// colour groups with their file, the colour list, OK, Cancel, the close box
// and the paint bucket's variant.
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
#include <QSlider>
#include <memory>

#include "../canvas/DrawingKit.h"
#include "ProgramRun.h"
#include "canvas/ToolModel.h"
#include "commands/ToolPalette.h"
#include "gradient/ColourGroups.h"
#include "gradient/GradientColor.h"
#include "gradient/GradientOptions.h"
#include "gradient/GradientRamp.h"
#include "gradient/forms/DialogGradient.h"
#include "platform/AppFolder.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly::test {
namespace {

// The colours of the left and right mouse buttons; SetUp puts them into CurrentColors[0] and [1].
constexpr Rgb kLeft = RGB(10, 20, 30), kRight = RGB(240, 230, 220);

// Group k of the user's file: slot 0 red k, slot 1 green k, slot 2 blue k
// off; the factory groups have blue slots 0 and 1 and are named "Factory k".
GradientGroup UserGroup(int k) {
  GradientGroup g;
  g.GroupName = GroupNameField(QStringLiteral("Group %1").arg(k));
  // Every slot starts off and black, so all slots past slot 2 are off.
  g.StoredColors.fill(StoreGroupColour(0, false));
  g.StoredColors[0] = StoreGroupColour(RGB(k, 0, 0), true);
  g.StoredColors[1] = StoreGroupColour(RGB(0, k, 0), true);
  g.StoredColors[2] = StoreGroupColour(RGB(0, 0, k), false);
  return g;
}

// Lays kGroupCount records end to end, so record k lands at byte k * 100 where ReadGroup looks for
// it.
QByteArray GroupFile(const std::function<GradientGroup(int)>& group) {
  QByteArray b;
  for (int k = 0; k < kGroupCount; ++k) b += GroupRecordBytes(group(k));
  return b;
}

// A person types into a box.
void Type(QWidget* w, const QString& text) {
  // Each character goes to the widget as a key press carrying only its text, so the box's own key
  // handling and edit signals run as they would for a person.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}

class DialogGradientTest : public testing::Test {
 protected:
  // A 32 x 32, 24-bit drawing run, with a user group file and a factory group file written fresh,
  // and no saved settings file, so SetupGradColor starts from its defaults.
  void SetUp() override {
    StartDrawingRun(32, 32, 24, 4);
    ResetGradientRecords();
    PaintBucketMode = false;
    QDir().mkpath(DataFolder());
    W().CurrentColors[0] = kLeft;
    W().CurrentColors[1] = kRight;
    WriteFileBytes(Path(kGradientGroupFile), GroupFile(UserGroup));
    // Factory group 4 carries its shown prefix inside its stored name already; the Default test
    // relies on that to check that the prefix is not doubled.
    WriteFileBytes(Path(kGradientGroupFactoryFile), GroupFile([](int k) {
                     GradientGroup g;
                     g.GroupName = GroupNameField(k == 4 ? QStringLiteral("5 - Sunset") : QStringLiteral("Factory %1").arg(k));
                     g.StoredColors.fill(StoreGroupColour(0, false));
                     g.StoredColors[0] = StoreGroupColour(RGB(0, 0, 100 + k), true);
                     g.StoredColors[1] = StoreGroupColour(RGB(0, 0, 200), true);
                     return g;
                   }));
    QFile::remove(Path("GradientColor.src"));
    SetupGradColor();
  }
  // Bucket tests switch the mode on, so it is cleared again for whatever runs next.
  void TearDown() override { PaintBucketMode = false; }
  static QString Path(const char* name) { return DataFolder() + "/" + name; }
  // The bucket mode has to be set before construction and Form_Load, which pick the title and the
  // frames from it.
  std::unique_ptr<DialogGradient> Open(bool bucket = false) {
    PaintBucketMode = bucket;
    auto d = std::make_unique<DialogGradient>();
    d->Form_Load();
    return d;
  }
  // The group record k of the user's file.
  static GradientGroup Stored(int k) { return *ReadGroup(kGradientGroupFile, k); }

  // The scopes are declared after the objects they install, so they are built after them and torn
  // down before them.
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
};

TEST_F(DialogGradientTest, LoadShowsTheSettingsAndTheRampStrip) {
  // The settings are saved, then the record in memory is cleared, so anything the dialog shows
  // must come from the file.
  GradientColor().Style = 24;
  GradientColor().FillArea = 30;
  GradientColor().Transpose = -1;
  SaveGradientColors();
  GradientColor() = GradientColorRecord{};  // each opening reads the file
  auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Gradient Options"));
  // 100 groups are listed, each shown with k + 1 in front of its name.
  EXPECT_EQ(d->Combo1->count(), 100);
  EXPECT_EQ(d->Combo1->itemText(3), QStringLiteral("4 - Group 3"));
  // Group 0: the swatches of slots 0 and 1 show the mouse colours.
  EXPECT_EQ(d->SwatchColour(0), kLeft);
  EXPECT_EQ(d->SwatchColour(1), kRight);
  // Style 24 checks option 3, since a style is 21 plus the option index.
  EXPECT_TRUE(d->OptionGrad[3]->isChecked());
  EXPECT_TRUE(d->Slider1->isEnabled());
  EXPECT_EQ(d->Slider1->value(), 30);
  EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("LabelFill"))->text(), QStringLiteral("30%"));
  EXPECT_TRUE(d->CheckInvert->isChecked());
  // Option 3 allows no drawing into the selection; Save stays off until something changes; the
  // direction frame belongs to the bucket variant only.
  EXPECT_FALSE(d->CheckDrawSelected->isEnabled());
  EXPECT_FALSE(d->CommandSave->isEnabled());
  EXPECT_FALSE(d->FrameGradFillDirect->isVisible());
  // The strip: 237 columns of the ramp built for 237 pixels (N = 238).
  ASSERT_EQ(d->Strip.Width(), 237);
  ASSERT_EQ(d->Strip.Height(), 19);
  const std::vector<Rgb> ramp = BuildGradientRamp(237, true);
  // The ramp holds two entries more than the strip's columns, and only the first 237 are drawn.
  ASSERT_EQ(ramp.size(), 239u);
  for (int x = 0; x < 237; ++x)
    for (int y : {0, 18}) ASSERT_EQ(d->Strip.Point(x, y), ramp[static_cast<size_t>(x)]) << x;
  EXPECT_EQ(d->Strip.Point(0, 0), kRight);  // transposed: from the right button's colour
  // Column 236 is not yet the left colour, because the ramp still has two entries past it.
  EXPECT_NE(d->Strip.Point(236, 0), kLeft);
}

TEST_F(DialogGradientTest, AGroupSavedWithASlotOffReadsBackOffAndTheSwatchKeepsItsColour) {
  auto d = Open();
  // Choosing group 3 copies its record into the swatches, the check boxes and GradientColor.
  d->Combo1->setCurrentIndex(3);
  EXPECT_EQ(d->SwatchColour(0), RGB(3, 0, 0));
  EXPECT_FALSE(d->CheckColor[2]->isChecked());
  EXPECT_EQ(GradientColor().Group, 3);
  EXPECT_EQ(GradientColor().Colors[0], RGB(3, 0, 0));
  d->CheckColor[1]->setChecked(false);
  d->CheckColor[2]->setChecked(true);
  // The shown name is unchanged, so Save writes straight away and turns itself off again.
  d->CommandSave->click();
  EXPECT_TRUE(prompter.shown.empty()) << "an untouched name saves at once";
  EXPECT_FALSE(d->CommandSave->isEnabled());
  EXPECT_FALSE(GroupColourOf(Stored(3).StoredColors[1]));
  EXPECT_EQ(GroupColourOf(Stored(3).StoredColors[2]), std::optional<Rgb>(RGB(0, 0, 0)));
  // The stored name is the shown text, prefix included.
  EXPECT_EQ(GroupNameText(Stored(3).GroupName), QStringLiteral("4 - Group 3"));
  // Another group, then this one again: slot 1 off, its swatch as before.
  d->Combo1->setCurrentIndex(5);
  d->Combo1->setCurrentIndex(3);
  EXPECT_FALSE(d->CheckColor[1]->isChecked());
  EXPECT_EQ(d->SwatchColour(1), RGB(0, 5, 0));
  // The settings were saved with the group.
  EXPECT_EQ(WholeFile(Path("GradientColor.src"))[50], 3);
  // Group 0 shows the mouse colours, whatever its record holds.
  d->Combo1->setCurrentIndex(0);
  // Group 0 always shows the current mouse colours in slots 0 and 1.
  EXPECT_EQ(d->SwatchColour(0), kLeft);
  EXPECT_EQ(d->SwatchColour(1), kRight);
  EXPECT_EQ(GradientColor().Colors[1], kRight);
}

TEST_F(DialogGradientTest, ArrowsStepAndBeepAtEitherEnd) {
  auto d = Open();
  // Arrow 1 steps forward one group, and the step counts as a change that can be saved.
  d->CommandCombo[1]->click();
  EXPECT_EQ(d->Combo1->currentIndex(), 1);
  EXPECT_EQ(d->SwatchColour(0), RGB(1, 0, 0));
  EXPECT_TRUE(d->CommandSave->isEnabled());
  struct Case {
    int at, button;
  } cases[] = {{0, 0}, {99, 1}};
  for (const Case& c : cases) {
    d->Combo1->setCurrentIndex(c.at);
    // Save is turned off first, so the check shows that a refused step leaves it off.
    d->CommandSave->setEnabled(false);
    const int beeps = prompter.beeps;
    const uint8_t group = GradientColor().Group;
    d->CommandCombo[static_cast<size_t>(c.button)]->click();
    // Each refused step beeps once and changes neither the list, the group nor Save.
    EXPECT_EQ(prompter.beeps, beeps + 1) << c.at;
    EXPECT_EQ(d->Combo1->currentIndex(), c.at);
    EXPECT_EQ(GradientColor().Group, group);
    EXPECT_FALSE(d->CommandSave->isEnabled());
  }
}

TEST_F(DialogGradientTest, ATypedNameIsAskedAboutAndNoWritesNothing) {
  auto d = Open();
  d->Combo1->setCurrentIndex(2);
  const QByteArray before = WholeFile(Path(kGradientGroupFile));
  // Selecting all first makes the typed text replace the name instead of joining it.
  d->Combo1->lineEdit()->selectAll();
  Type(d->Combo1->lineEdit(), QStringLiteral("Mine"));
  EXPECT_TRUE(d->CommandSave->isEnabled());
  // Answering No leaves the group file byte for byte as it was.
  prompter.answers = {MsgResult::No};
  d->CommandSave->click();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("The name of this group has been changed, are you sure?"));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Question);
  EXPECT_EQ(prompter.shown[0].buttons, MsgButtons::YesNo);
  EXPECT_EQ(WholeFile(Path(kGradientGroupFile)), before);
  prompter.answers = {MsgResult::Yes};
  d->CommandSave->click();
  // The question comes again on each Save while the name differs from the stored one.
  EXPECT_EQ(prompter.shown.size(), 2u) << "asked again";
  EXPECT_EQ(GroupNameText(Stored(2).GroupName), QStringLiteral("Mine"));
  // The list shows the saved name as typed, with no prefix put in front of it.
  EXPECT_EQ(d->Combo1->itemText(2), QStringLiteral("Mine"));
  // A name too long for its field keeps its marker: cut to 65 bytes.
  d->Combo1->lineEdit()->selectAll();
  Type(d->Combo1->lineEdit(), QString(70, QLatin1Char('n')));
  prompter.answers = {MsgResult::Yes};
  d->CommandSave->click();
  EXPECT_EQ(GroupNameText(Stored(2).GroupName), QString(65, QLatin1Char('n')));
}

TEST_F(DialogGradientTest, DefaultThenSaveWritesTheFactoryGroupAndItsNameOnce) {
  auto d = Open();
  // Default takes factory record 4 into the dialog only; blue 100 + 4 = 104 lands in slot 0.
  d->Combo1->setCurrentIndex(4);
  d->CommandDefault->click();
  // The factory copy's name carries its prefix already: it is not doubled.
  EXPECT_EQ(d->Combo1->currentText(), QStringLiteral("5 - Sunset"));
  EXPECT_EQ(d->SwatchColour(0), RGB(0, 0, 104));
  EXPECT_FALSE(d->CommandDefault->isEnabled());
  EXPECT_TRUE(d->CommandSave->isEnabled());
  // Default also sets the style back to option 0 and the slider to 50.
  EXPECT_TRUE(d->OptionGrad[0]->isChecked());
  EXPECT_EQ(d->Slider1->value(), 50);
  EXPECT_EQ(Stored(4).StoredColors, UserGroup(4).StoredColors) << "Default writes no file";
  prompter.answers = {MsgResult::Yes};
  d->CommandSave->click();
  // Save asks once, since the name Default brought differs from the stored "Group 4".
  EXPECT_EQ(prompter.shown.size(), 1u) << "the name was set by Default";
  EXPECT_EQ(GroupColourOf(Stored(4).StoredColors[0]), std::optional<Rgb>(RGB(0, 0, 104)));
  EXPECT_EQ(GroupNameText(Stored(4).GroupName), QStringLiteral("5 - Sunset"));
  // The name written once is listed once after the dialog is opened again.
  d.reset();
  auto again = Open();
  EXPECT_EQ(again->Combo1->itemText(4), QStringLiteral("5 - Sunset"));
}

TEST_F(DialogGradientTest, OkNeedsTwoColoursThenSavesAndSelectsTheGradientTool) {
  auto d = Open();
  // With slot 1 off only slot 0 stays on, so OK must refuse.
  d->CheckColor[1]->setChecked(false);
  d->OKButton->click();
  ASSERT_EQ(prompter.shown.size(), 1u);
  EXPECT_EQ(prompter.shown[0].text, QStringLiteral("You must choose at least 2 colors."));
  EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
  EXPECT_NE(d->result(), QDialog::Accepted);
  EXPECT_EQ(GradientColor().ColorUsed[1], 0) << "the one-colour state stays in memory";
  // Slot 3 on makes two colours; option 4 is style 25.
  d->CheckColor[3]->setChecked(true);
  d->OptionGrad[4]->setChecked(true);
  d->OKButton->click();
  EXPECT_EQ(d->result(), QDialog::Accepted);
  // OK switches to the gradient tool and shows option 4 on its button.
  EXPECT_EQ(W().CurrentTool, kToolGradient);
  EXPECT_EQ(GradToolPicture(), 4);
  const QByteArray file = WholeFile(Path("GradientColor.src"));
  // Byte 49 holds the style, byte 38 the on flag of slot 3 as 0xFF, the byte of -1.
  EXPECT_EQ(file[49], 25);
  EXPECT_EQ(static_cast<uint8_t>(file[38]), 0xFF);  // slot 3 used
}

TEST_F(DialogGradientTest, CancelRestoresAndTheCloseBoxKeepsTheEditUnwritten) {
  enum Way { kCancel, kEscape, kCloseBox };
  // Cancel and Escape put back the record the dialog opened with; the close box keeps the edit in
  // memory; none of the three writes the settings file.
  for (Way way : {kCancel, kEscape, kCloseBox}) {
    SCOPED_TRACE(way);
    const bool restores = way != kCloseBox;
    const QByteArray file = WholeFile(Path("GradientColor.src"));
    auto d = Open();
    const GradientColorRecord opened = GradientColor();
    d->OptionGrad[2]->setChecked(true);
    d->Image1_Click(3);
    d->List1_Click(4);  // red into slot 3
    d->CheckColor[3]->setChecked(true);
    if (way == kCancel) {
      d->CancelButton->click();
    } else if (way == kEscape) {
      QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QApplication::sendEvent(d.get(), &esc);
    } else {
      d->close();
    }
    d->Unload();
    const GradientColorRecord now = GradientColor();
    // Option 2 is style 21 + 2 = 23, which the close box keeps.
    EXPECT_EQ(now.Style, restores ? opened.Style : 23);
    EXPECT_EQ(now.ColorUsed[3], restores ? opened.ColorUsed[3] : -1);
    EXPECT_EQ(now.Colors[3], restores ? opened.Colors[3] : RGB(255, 0, 0));
    EXPECT_EQ(WholeFile(Path("GradientColor.src")), file);
    // Unload must free the modal state after each of the three ways out.
    EXPECT_FALSE(W().ModalFormOpen);
  }
}

TEST_F(DialogGradientTest, TheColourListPlacesItselfAndTakesTheColoursOfTheOpening) {
  auto d = Open();
  // Kept to check that the colour dialog's colour is handed back afterwards.
  const Rgb dialogColour = W().ColorDialogColor;
  // The list must keep offering the colours it had at opening, not this change.
  W().CurrentColors[0] = RGB(99, 99, 99);  // changed while the dialog is open
  for (int k = 0; k < 8; ++k) {
    d->Image1_Click(k);
    const QPoint arrow = d->Image1[static_cast<size_t>(k)]->mapTo(d.get(), QPoint(0, 0));
    EXPECT_EQ(d->List1->y(), arrow.y()) << k;
    // The list opens at its arrow for slots 0 to 4, and for slots 5 to 7 is placed 105 + 22 in
    // from the dialog's right edge.
    EXPECT_EQ(d->List1->x(), k <= 4 ? arrow.x() : d->width() - 105 - 22) << k;
    EXPECT_EQ(d->List1->size(), QSize(105, 50));
    EXPECT_FALSE(d->List1->isHidden());
  }
  d->Image1_Click(5);
  // Item 0 is the left mouse colour as it was when the dialog opened.
  d->List1_Click(0);
  EXPECT_EQ(d->SwatchColour(5), kLeft);
  EXPECT_TRUE(d->List1->isHidden());
  EXPECT_TRUE(d->CommandSave->isEnabled());
  // The colour the swatch has already: nothing to save.
  d->CommandSave->setEnabled(false);
  // Choosing the colour the swatch already shows, from the list or through the colour dialog,
  // counts as no change.
  d->Image1_Click(5);
  d->List1_Click(0);
  EXPECT_FALSE(d->CommandSave->isEnabled());
  dialogs.colours.push_back(kLeft);
  d->LabelColor_Click(5);
  EXPECT_FALSE(d->CommandSave->isEnabled());
  // "More..." and the swatch open the colour dialog, which a Cancel leaves.
  dialogs.colours.push_back(RGB(1, 1, 1));
  d->Image1_Click(6);
  // Item 11 goes to the colour dialog, which here returns 1, 1, 1.
  d->List1_Click(11);
  EXPECT_EQ(d->SwatchColour(6), RGB(1, 1, 1));
  EXPECT_TRUE(d->CommandSave->isEnabled());
  EXPECT_EQ(W().ColorDialogColor, dialogColour) << "given back";
}

TEST_F(DialogGradientTest, TheStyleSetsTheSliderAndTheSelectionBox) {
  auto d = Open();
  struct Case {
    int option;
    bool slider, drawSelected;
  } cases[] = {{0, false, true}, {1, true, false}, {2, false, false}, {3, true, false}, {4, false, false}};
  for (const Case& c : cases) {
    d->OptionGrad[static_cast<size_t>(c.option)]->setChecked(true);
    EXPECT_EQ(d->Slider1->isEnabled(), c.slider) << c.option;
    EXPECT_EQ(d->LabelFill->isEnabled(), c.slider) << c.option;
    EXPECT_EQ(d->CheckDrawSelected->isEnabled(), c.drawSelected) << c.option;
    EXPECT_EQ(GradientColor().Style, 21 + c.option);
  }
}

TEST_F(DialogGradientTest, TheBucketVariantKeepsItsDirectionAndWritesItOnEveryClose) {
  // Direction 6 checks option 2, since a direction is 4 plus the option index.
  BucketGradient().Direction = 6;
  SaveBucketGradient();
  W().CurrentTool = kToolPencil;
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    auto d = Open(true);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Gradient Options for Paint Bucket"));
    EXPECT_TRUE(d->CheckDrawSelected->isHidden());
    EXPECT_FALSE(d->FrameGradFillDirect->isHidden());
    EXPECT_TRUE(d->OptionDirect[2]->isChecked());
    // The four direction pictures are numbers 41 to 44, and 45 to 48 once Invert is checked.
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d->ImageDirect[static_cast<size_t>(i)]->property("pictureNumber").toInt(), 41 + i);
    const uint8_t direction = BucketGradient().Direction;
    d->CheckInvert->setChecked(true);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(d->ImageDirect[static_cast<size_t>(i)]->property("pictureNumber").toInt(), 45 + i);
    // Invert changes only the pictures, never the stored direction.
    EXPECT_EQ(BucketGradient().Direction, direction);
    d->OptionDirect[3]->setChecked(true);
    EXPECT_EQ(BucketGradient().Direction, 7);
    // Option 1 has no direction, so the direction frame hides.
    d->OptionGrad[1]->setChecked(true);
    EXPECT_TRUE(d->FrameGradFillDirect->isHidden());
    // OK and Cancel both write direction 7 at byte 101, clear the bucket mode and leave the pencil
    // chosen.
    if (ok) d->OKButton->click();
    else d->CancelButton->click();
    d->Unload();
    EXPECT_EQ(WholeFile(Path("GradientColor.src"))[101], 7);
    EXPECT_FALSE(PaintBucketMode);
    EXPECT_EQ(W().CurrentTool, kToolPencil);
    // Each pass starts again from direction 6, saved.
    BucketGradient().Direction = 6;
    SaveBucketGradient();
  }
  // Only the OK pass puts option 1 on the gradient tool's button.
  EXPECT_EQ(GradToolPicture(), 1) << "OK shows the style on the tool button";
}

TEST_F(DialogGradientTest, UseGradientEffectsWritesTheBucketRecord) {
  const QByteArray before = WholeFile(Path("GradientColor.src"));
  // Each click flips FillOn between -1 and 0 and writes it to bytes 99 and 100, leaving the first
  // 99 bytes alone.
  mGradFillSelection_Click(0);
  QByteArray after = WholeFile(Path("GradientColor.src"));
  EXPECT_EQ(BucketGradient().FillOn, -1);
  EXPECT_EQ(after.left(99), before.left(99));
  EXPECT_EQ(after.mid(99, 2), QByteArray("\xff\xff", 2));
  mGradFillSelection_Click(0);
  EXPECT_EQ(WholeFile(Path("GradientColor.src")).mid(99, 2), QByteArray(2, '\0'));
  // "Gradient Options" opens the bucket's variant.
  QString title;
  // The dialog's show routine is swapped for one that only loads and unloads, so the title can be
  // caught; it is reset to nullptr afterwards.
  DialogGradientShow() = [&title] {
    DialogGradient d;
    d.Form_Load();
    title = d.windowTitle();
    d.Unload();
  };
  mGradFillSelection_Click(1);
  DialogGradientShow() = nullptr;
  EXPECT_EQ(title, QStringLiteral("Gradient Options for Paint Bucket"));
  // The bucket mode is cleared again once the bucket's dialog closes.
  EXPECT_FALSE(PaintBucketMode);
}

}  // namespace
}  // namespace gly::test
