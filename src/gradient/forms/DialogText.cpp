/*
 * Builds and runs the text options dialog: a text box and font button, two previews (the text as
 * printed and filled, and the gradient block behind it), GroupDialog's shared colour and style
 * controls, a check box switching the gradient on and off, and five number boxes with spin bars
 * for X offset, Y offset, angle, size and filled area. ShowDialogText creates it, calls Form_Load,
 * hands it to the runner, reads the result and calls Unload, then calls
 * DocCalls().SelectDrawTool(11) only if the dialog was accepted. The handlers write into
 * TextGradientColor() as the controls change. Preview and OK first pull every box into the record
 * through GetData. SavedRecord, copied at load, is what Cancel restores and what the gradient
 * check box writes to the file.
 */
#include "gradient/forms/DialogText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "canvas/FloatingBlock.h"
#include "canvas/TextPlacement.h"
#include "document/DocumentCalls.h"
#include "document/HelpTopics.h"
#include "document/CanvasFreeze.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "gradient/GradientRamp.h"
#include "gradient/TextGradient.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// The preview pictures' size in pixels; the strip width is in twips and is turned into pixels in
// GradPreview00.
constexpr int kPreviewWidth = 269, kPreviewHeight = 97;
constexpr int kStripWidthTwips = 3765;
constexpr Rgb kWhite = RGB(255, 255, 255), kGrey = RGB(192, 192, 192), kBlack = RGB(0, 0, 0);

// The text colour of the preview: the left button's, black for the
// transparent colour.
Rgb PreviewTextColour() {
  const Rgb t = W().CurrentColors[0];
  return t == kNoColour ? kBlack : t;
}
// Grey goes behind white text and white behind any other colour, so the text stays visible.
Rgb PreviewBack(Rgb t) { return t == kWhite ? kGrey : kWhite; }

void Show(QLabel* label, const Picture& pic) { label->setPixmap(QPixmap::fromImage(pic.Image())); }

}  // namespace

// The spin bars run opposite to the boxes, because a vertical scroll bar's value falls when its
// upper arrow is pressed. Size 120 gives 300 - 120 = 180 and an X offset of 5 gives -5. The value
// is rounded by RoundHalfEven before it is flipped.
int SpinValueFor(int box, double value) {
  const long long v = RoundHalfEven(value);
  if (box == 3) return static_cast<int>(300 - v);
  if (box == 4) return static_cast<int>(100 - v);
  return static_cast<int>(-v);
}

// The inverse of SpinValueFor for whole numbers: spin 180 on box 3 gives 120 again.
int NumberForSpin(int box, int spin) {
  if (box == 3) return 300 - spin;
  if (box == 4) return 100 - spin;
  return -spin;
}

DialogText::DialogText(QWidget* parent)
    : GroupDialog(parent, GroupVariant{kTextGroupFile, kTextGroupFactoryFile, true}) {
  setObjectName(QStringLiteral("DialogText"));
  Build();
}

void DialogText::Build() {
  setFixedSize(TwipsX(8520), TwipsY(5430));
  LabelInput = new QLabel(QStringLiteral("Text"), this);
  LabelInput->setGeometry(TwipsRect(90, 240, 360, 180));
  TextInput = new QLineEdit(this);
  TextInput->setObjectName(QStringLiteral("TextInput"));
  TextInput->setGeometry(TwipsRect(510, 180, 2805, 315));
  CommandFont = new QPushButton(QStringLiteral("Font"), this);
  CommandFont->setObjectName(QStringLiteral("CommandFont"));
  CommandFont->setToolTip(QStringLiteral("Change Font"));
  CommandFont->setGeometry(TwipsRect(3360, 210, 525, 285));
  CommandPrev = new QPushButton(QStringLiteral("Preview"), this);
  CommandPrev->setObjectName(QStringLiteral("CommandPrev"));
  CommandPrev->setGeometry(TwipsRect(5160, 210, 855, 285));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(TwipsRect(6030, 210, 765, 285));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(TwipsRect(6810, 210, 765, 285));
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setGeometry(TwipsRect(8085, 240, 240, 240));
  ImageHelp->installEventFilter(this);
  PicturePrv = new QLabel(this);
  PicturePrv->setObjectName(QStringLiteral("PicturePrv"));
  PicturePrv->setGeometry(TwipsRect(60, 660, 4035, 1455));
  // Nothing uses keys on the preview: it takes the focus from a control
  // that was clicked, but Tab never stops on it.
  PicturePrv->setFocusPolicy(Qt::NoFocus);
  PicturePrv->setFrameShape(QFrame::Panel);
  Label2 = new QLabel(QStringLiteral("<<"), this);
  Label2->setGeometry(TwipsRect(4170, 1290, 240, 180));
  PicturePrevd = new QLabel(this);
  PicturePrevd->setObjectName(QStringLiteral("PicturePrevd"));
  PicturePrevd->setGeometry(TwipsRect(4410, 660, 4035, 1455));
  PicturePrevd->setFrameShape(QFrame::Panel);
  Frame1 = new QGroupBox(QStringLiteral("     Gradient Effect Options"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setGeometry(TwipsRect(60, 2280, 8385, 3105));
  // Must come before the lines below that move CheckInvert and place CommandSave and
  // CommandDefault, which this file does not create.
  BuildShared(Frame1);
  CheckGrad = new QCheckBox(Frame1);
  CheckGrad->setObjectName(QStringLiteral("CheckGrad"));
  CheckGrad->setGeometry(TwipsRect(120, 0, 225, 225));
  // CheckInvert moves out of Frame1 onto the dialog. A widget given a new parent is hidden until
  // shown, and raise keeps it above Frame1, which it overlaps.
  CheckInvert->setParent(this);
  CheckInvert->setGeometry(TwipsRect(7080, 4110, 1305, 240));
  CheckInvert->show();
  CheckInvert->raise();
  PicturePrv0 = new QLabel(Frame1);
  PicturePrv0->setObjectName(QStringLiteral("PicturePrv0"));
  PicturePrv0->setGeometry(TwipsRect(4380, 1470, kStripWidthTwips, 285));
  CommandSave->setGeometry(TwipsRect(6630, 2700, 765, 285));
  CommandDefault->setGeometry(TwipsRect(7410, 2700, 765, 285));
  CommandDefault->setEnabled(false);

  // The numeric boxes: label, box, spin bar, range label.
  struct Place {
    // label and range are slots in LabelGrad; all positions are twips inside Frame1.
    int label, labelLeft, labelTop, boxLeft, boxTop, spinLeft, spinTop, range, rangeLeft, rangeTop;
    const char* caption;
    const char* rangeCaption;
  };
  // Row i feeds TextGrad[i] and VScrollGrad[i]. The filled-area row puts its caption in slot 9 and
  // its range in slot 8, and Form_Load later rewrites the range captions in slots 4 and 5 with the
  // icon's size.
  static const Place kPlaces[5] = {
      {0, 300, 1980, 1290, 1950, 1740, 1980, 4, 2100, 1995, "X-offset", "Pixels(-xx...xx)"},
      {1, 300, 2310, 1290, 2280, 1740, 2295, 5, 2100, 2325, "Y-offset", "Pixels(-xx...xx)"},
      {2, 4380, 2040, 4980, 2010, 5430, 2040, 6, 5805, 2055, "Angle", "Degree(-90...90)"},
      {3, 4380, 2370, 4980, 2340, 5430, 2370, 7, 5790, 2370, "Size", "%(0...300)"},
      {9, 300, 2640, 1290, 2610, 1740, 2625, 8, 2100, 2640, "Filled Area", "%(0...100)"},
  };
  for (int i = 0; i < 5; ++i) {
    const Place& p = kPlaces[i];
    auto* label = new QLabel(QString::fromLatin1(p.caption), Frame1);
    label->setGeometry(TwipsRect(p.labelLeft, p.labelTop, 950, 195));
    LabelGrad[static_cast<size_t>(p.label)] = label;
    auto* range = new QLabel(QString::fromLatin1(p.rangeCaption), Frame1);
    range->setGeometry(TwipsRect(p.rangeLeft, p.rangeTop, 1800, 195));
    LabelGrad[static_cast<size_t>(p.range)] = range;
    auto* box = new QLineEdit(Frame1);
    box->setObjectName(QStringLiteral("TextGrad%1").arg(i));
    box->setGeometry(TwipsRect(p.boxLeft, p.boxTop, 705, 270));
    box->installEventFilter(this);
    TextGrad[static_cast<size_t>(i)] = box;
    auto* spin = new QScrollBar(Qt::Vertical, Frame1);
    spin->setObjectName(QStringLiteral("VScrollGrad%1").arg(i));
    spin->setGeometry(TwipsRect(p.spinLeft, p.spinTop, 225, 225));
    // With both steps at 1, an arrow click or a click on the track moves the number by one.
    spin->setSingleStep(1);
    spin->setPageStep(1);
    VScrollGrad[static_cast<size_t>(i)] = spin;
    // Box and bar feed each other: TextGrad_Change sets the bar with its signal blocked, and
    // VScrollGrad_Change sets the box text, which runs TextGrad_Change to check and store it.
    connect(box, &QLineEdit::textChanged, this, [this, i] { TextGrad_Change(i); });
    connect(spin, &QScrollBar::valueChanged, this, [this, i] { VScrollGrad_Change(i); });
  }
  // Without auto-default, Enter does not press whichever button has the focus.
  for (QPushButton* b : {CommandFont, CommandPrev, OKButton, CancelButton, CommandSave, CommandDefault,
                         CommandCombo[0], CommandCombo[1]})
    b->setAutoDefault(false);
  for (int i = 0; i < 5; ++i)
    connect(OptionGrad[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptionGrad_Click(i);
    });
  connect(CheckInvert, &QCheckBox::toggled, this, [this] { CheckInvert_Click(); });
  connect(CheckGrad, &QCheckBox::toggled, this, [this] { CheckGrad_Click(); });
  connect(CommandFont, &QPushButton::clicked, this, [this] { CommandFont_Click(); });
  connect(CommandPrev, &QPushButton::clicked, this, [this] { CommandPrev_Click(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  // Clicks on the three previews reach eventFilter, which hides the list.
  for (QWidget* w : {static_cast<QWidget*>(PicturePrv), static_cast<QWidget*>(PicturePrevd),
                     static_cast<QWidget*>(PicturePrv0)})
    w->installEventFilter(this);
}

QWidget* DialogText::PreviewWidget() { return PicturePrv; }

// The offsets range over plus or minus the icon's size, so a 32-wide icon allows -32 to 32; the
// angle runs from -90, and size and filled area start at 0.
int DialogText::Minimum(int i) const {
  const IconRecord& ic = W().Icon();
  switch (i) {
    case 0: return -ic.Width;
    case 1: return -ic.Height;
    case 2: return -90;
    default: return 0;
  }
}

int DialogText::Maximum(int i) const {
  const IconRecord& ic = W().Icon();
  switch (i) {
    case 0: return ic.Width;
    case 1: return ic.Height;
    case 2: return 90;
    case 3: return 300;
    default: return 100;
  }
}

void DialogText::Form_Load() {
  Workspace& w = W();
  // 1 to 3.
  w.ModalFormOpen = true;
  Loading = true;
  SetHelpImage(this);
  setWindowTitle(QStringLiteral("Text Options"));
  PlaceBesideCentre();
  // 4, 5.
  TextInput->setText(LastText);
  CopyPasteMoveEnd();
  // 6, 7.
  SetupGradColor();
  TextGradientColorRecord& t = TextGradientColor();
  // 8: the group handler fills the slots; the check boxes set the in-use flags.
  FillGroupList();
  ChooseGroupAtLoad(t.Group);
  // 9, 10.
  FillColourList();
  // SavedRecord is taken after the group has been applied, so Cancel returns to the record as it
  // stands here. The opening GradientOn is kept apart because CheckGrad_Click changes
  // SavedRecord's copy.
  SavedRecord = t;
  SavedGradientOn = t.GradientOn;
  // 11.
  for (int k = 0; k < 8; ++k) {
    SetCheck(k, t.ColorUsed[k] == -1);
    if (static_cast<int32_t>(t.Colors[k]) >= 0) SetSwatch(k, t.Colors[k]);
  }
  // When the combo shows the first group, the first two swatches show the current mouse-button
  // colours.
  if (Combo1->currentIndex() == 0) {
    SetSwatch(0, w.CurrentColors[0]);
    SetSwatch(1, w.CurrentColors[1]);
  }
  CheckInvert->setChecked(t.Transpose != 0);
  // 12: the preview's scratch picture.
  Picture& temp = w.Pic_TempImage;
  temp.Clear();
  temp.CurrentX = temp.CurrentY = 0;
  temp.ForeColor = w.CurrentColors[0];
  // The scratch picture gets the preview's size for as long as the dialog is open; Unload gives it
  // back the icon's size.
  temp.BackColor = PreviewBack(w.CurrentColors[0]);
  temp.SetSize(kPreviewWidth, kPreviewHeight);
  temp.Cls();
  // 13.
  CheckGrad->setChecked(t.GradientOn != 0);
  // The gradient controls are enabled or disabled before the style handler adjusts the angle and
  // filled-area controls.
  SetTF(t.GradientOn != 0);
  const int style = t.Style >= 21 && t.Style <= 25 ? t.Style - 21 : 0;
  {
    // Blocked and then run by hand so the handler runs even when the option is already checked; a
    // style outside 21 to 25 gives option 0.
    const QSignalBlocker block(OptionGrad[static_cast<size_t>(style)]);
    OptionGrad[static_cast<size_t>(style)]->setChecked(true);
  }
  OptionGrad_Click(style);
  // 14.  Combo1 shows this group already: Qt raises no change, so the group
  // handler does not run a second time.
  TextGrad[0]->setText(QString::number(t.OffsetX));
  TextGrad[1]->setText(QString::number(t.OffsetY));
  TextGrad[2]->setText(QString::number(t.Angle));
  TextGrad[3]->setText(QString::number(t.SizePercent));
  TextGrad[4]->setText(QString::number(t.FillArea));
  Combo1->setCurrentIndex(t.Group < kGroupCount ? t.Group : 0);
  // 15.
  const IconRecord& ic = w.Icon();
  LabelGrad[4]->setText(QStringLiteral("Pixels(-%1...%1)").arg(ic.Width));
  LabelGrad[5]->setText(QStringLiteral("Pixels(-%1...%1)").arg(ic.Height));
  // 16.
  const int values[5] = {-t.OffsetX, -t.OffsetY, -t.Angle, 300 - t.SizePercent, 100 - t.FillArea};
  for (int i = 0; i < 5; ++i) {
    QScrollBar* s = VScrollGrad[static_cast<size_t>(i)];
    s->setRange(i <= 2 ? Minimum(i) : 0, Maximum(i));
    s->setValue(values[i]);
  }
  // 17.
  GradPreview00();
  GradPreview(TextInput->text());
  // The handlers above gave the focus to controls of a window not shown
  // yet, which takes none: it opens at its first Tab stop.
  if (QWidget* f = focusWidget()) f->clearFocus();
  Loading = false;
}

void DialogText::Unload() {
  Workspace& w = W();
  // The text is kept in LastText for the next opening.
  LastText = TextInput->text();
  Picture& temp = w.Pic_TempImage;
  temp.Clear();
  temp.ForeColor = w.CurrentColors[0];
  temp.BackColor = kBlack;
  // The scratch picture is given back the icon's size with a black background, undoing the 269 by
  // 97 set in Form_Load.
  temp.SetSize(w.Icon().Width, w.Icon().Height);
  temp.Cls();
  w.ModalFormOpen = false;
}

// Switches the gradient controls together. Turning them off also disables Save and Default;
// turning them on leaves those two buttons as they were.
void DialogText::SetTF(bool on) {
  for (QRadioButton* o : OptionGrad) o->setEnabled(on);
  Combo1->setEnabled(on);
  LabelNo->setEnabled(on);
  for (QPushButton* b : CommandCombo) b->setEnabled(on);
  for (int k = 0; k < 8; ++k) {
    LabelColor[static_cast<size_t>(k)]->setEnabled(on);
    CheckColor[static_cast<size_t>(k)]->setEnabled(on);
    Image1[static_cast<size_t>(k)]->setEnabled(on);
    LabelGrad[static_cast<size_t>(k)]->setEnabled(on);
  }
  for (int i = 0; i < 4; ++i) {
    TextGrad[static_cast<size_t>(i)]->setEnabled(on);
    VScrollGrad[static_cast<size_t>(i)]->setEnabled(on);
  }
  CheckInvert->setEnabled(on);
  if (!on) {
    CommandSave->setEnabled(false);
    CommandDefault->setEnabled(false);
  }
}

void DialogText::CheckGrad_Click() {
  const bool on = CheckGrad->isChecked();
  SetTF(on);
  // The live record takes the new flag.
  TextGradientColor().GradientOn = on ? -1 : 0;
  // The file takes the settings the dialog opened with, switched at once.
  SavedRecord.GradientOn = on ? -1 : 0;
  // The live record is set aside while SavedRecord is written through SaveTextGradientColors, then
  // put back, so edits made since opening stay in the dialog but do not reach the file.
  const TextGradientColorRecord current = TextGradientColor();
  TextGradientColor() = SavedRecord;
  SaveTextGradientColors();
  TextGradientColor() = current;
}

void DialogText::CheckColor_Click(int k) {
  HideList();
  // Outside loading, when CheckedCount() is at most one, the change is not written to the record
  // and nothing is redrawn.
  if (!Loading && CheckedCount() <= 1) {
    MsgBox(QStringLiteral("You must choose at least 2 colors."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  TextGradientColor().ColorUsed[k] = CheckColor[static_cast<size_t>(k)]->isChecked() ? -1 : 0;
  if (!Loading && !GroupLoading) EnableSaveDefault();
  FreshGradColor();
}

void DialogText::OptionGrad_Click(int i) {
  HideList();
  // The angle controls are enabled only for option 0 and the filled-area controls only for options
  // 1 and 3; option 1 stores style 22.
  const bool angle = i == 0, area = i == 1 || i == 3;
  for (QWidget* c : {static_cast<QWidget*>(TextGrad[2]), static_cast<QWidget*>(VScrollGrad[2]),
                     static_cast<QWidget*>(LabelGrad[2]), static_cast<QWidget*>(LabelGrad[6])})
    c->setEnabled(angle);
  for (QWidget* c : {static_cast<QWidget*>(TextGrad[4]), static_cast<QWidget*>(VScrollGrad[4]),
                     static_cast<QWidget*>(LabelGrad[8]), static_cast<QWidget*>(LabelGrad[9])})
    c->setEnabled(area);
  if (!Loading) {
    TextGradientColor().Style = static_cast<uint8_t>(21 + i);
    EnableSaveDefault();
  }
  PicturePrv->setFocus();
}

void DialogText::CheckInvert_Click() {
  HideList();
  TextGradientColor().Transpose = CheckInvert->isChecked() ? -1 : 0;
  if (!Loading && !GroupLoading) EnableSaveDefault();
  PicturePrv->setFocus();
  // The strip is redrawn only after loading, since FreshGradColor returns during it anyway.
  if (!Loading) FreshGradColor();
}

void DialogText::TextGrad_Change(int i) {
  HideList();
  if (Loading) return;
  QLineEdit* box = TextGrad[static_cast<size_t>(i)];
  const QString text = box->text();
  const double v = Val(text);
  // Each correction of the text runs this handler again with the new text.
  if (v == 0 && text != QLatin1String("0") && (i >= 3 || !text.startsWith(QLatin1Char('-')))) {
    box->setText(QStringLiteral("0"));
    return;
  }
  // A number out of range is replaced by the limit, and the rerun stores that limit: 350 typed in
  // the size box becomes "300".
  if (v < Minimum(i)) {
    box->setText(QString::number(Minimum(i)));
    return;
  }
  if (v > Maximum(i)) {
    box->setText(QString::number(Maximum(i)));
    return;
  }
  {
    // The box sets its spin bar; the spin bar does not write the text back.
    const QSignalBlocker block(VScrollGrad[static_cast<size_t>(i)]);
    VScrollGrad[static_cast<size_t>(i)]->setValue(SpinValueFor(i, v));
  }
  TextGradientColorRecord& t = TextGradientColor();
  // The record takes CInt of the number; the filled area is clamped to 0 to 100 again before it is
  // narrowed to uint8_t.
  const int16_t whole = CInt(v);
  switch (i) {
    case 0: t.OffsetX = whole; break;
    case 1: t.OffsetY = whole; break;
    case 2: t.Angle = whole; break;
    case 3: t.SizePercent = whole; break;
    default: t.FillArea = static_cast<uint8_t>(std::clamp<int>(whole, 0, 100)); break;
  }
  EnableSaveDefault();
}

void DialogText::VScrollGrad_Change(int i) {
  if (Loading) return;
  // The flipped value becomes the box text, and TextGrad_Change then checks and stores it.
  TextGrad[static_cast<size_t>(i)]->setText(
      QString::number(NumberForSpin(i, VScrollGrad[static_cast<size_t>(i)]->value())));
}

void DialogText::ResetStyleControls() {
  CheckInvert->setChecked(false);
  OptionGrad[0]->setChecked(true);
  // Outside loading, each text runs TextGrad_Change, which moves the bar and stores the default.
  TextGrad[0]->setText(QStringLiteral("0"));
  TextGrad[1]->setText(QStringLiteral("0"));
  TextGrad[2]->setText(QStringLiteral("0"));
  TextGrad[3]->setText(QStringLiteral("100"));
  TextGrad[4]->setText(QStringLiteral("50"));
}

void DialogText::GetData() {
  TextGradientColorRecord& t = TextGradientColor();
  t.OffsetX = CInt(Val(TextGrad[0]->text()));
  t.OffsetY = CInt(Val(TextGrad[1]->text()));
  t.Angle = CInt(Val(TextGrad[2]->text()));
  t.SizePercent = CInt(Val(TextGrad[3]->text()));
  // Every box is read afresh here, so values held back by TextGrad_Change's rules still reach the
  // record.
  t.FillArea = static_cast<uint8_t>(std::clamp<int>(CInt(Val(TextGrad[4]->text())), 0, 255));
  // A combo with no selection returns -1, which the clamp turns into group 0.
  t.Group = static_cast<uint8_t>(std::clamp(Combo1->currentIndex(), 0, kGroupCount - 1));
  t.Style = static_cast<uint8_t>(21 + StyleIndex());
  t.GradientOn = CheckGrad->isChecked() ? -1 : 0;
  // Copies the check boxes and swatches and redraws the strip.
  FreshGradColor();
}

void DialogText::FreshGradColor() {
  if (Loading) return;
  TextGradientColorRecord& t = TextGradientColor();
  for (int k = 0; k < 8; ++k) {
    t.ColorUsed[k] = CheckColor[static_cast<size_t>(k)]->isChecked() ? -1 : 0;
    t.Colors[k] = SwatchColour(k);
  }
  GradPreview00();
}

void DialogText::GradPreview00() {
  TextGradientColorRecord& t = TextGradientColor();
  // For group 0 the first two colours follow the mouse buttons in the record; unlike the gradient
  // dialog, the swatches are not touched here.
  if (t.Group == 0) {
    t.Colors[0] = W().CurrentColors[0];
    t.Colors[1] = W().CurrentColors[1];
  }
  const TextSettingsLent lend(false);
  if (CheckedCount() > 0) {
    // The number of ramp entries in pixels: 3765 twips at 15 per pixel gives 251. The max(1, ...)
    // keeps the divisor above zero.
    const double n = static_cast<double>(kStripWidthTwips) / std::max(1, ScreenMetrics::Current().twipsPerPixelX);
    const std::vector<Rgb> ramp = BuildGradientRamp(n, true);
    // The picture is rebuilt only when the label's size differs, and is reused otherwise.
    if (Strip.Width() != PicturePrv0->width() || Strip.Height() != PicturePrv0->height())
      Strip = Picture(PicturePrv0->width(), PicturePrv0->height(), kWhite);
    for (int x = 0; x < n && x < Strip.Width(); ++x)
      for (int y = 0; y < Strip.Height(); ++y) Strip.SetPixel(x, y, ramp[static_cast<size_t>(x)]);
    Show(PicturePrv0, Strip);
  }
}

void DialogText::GradPreview(const QString& text) {
  Workspace& w = W();
  SetBusyPointer(true);
  const Rgb colour = PreviewTextColour();
  const Rgb back = PreviewBack(colour);
  // Both pictures are made fresh on every call, so nothing from a previous preview remains.
  Prv = Picture(kPreviewWidth, kPreviewHeight, back);
  Prv.BackColor = back;
  Prv.ForeColor = colour;
  Prv.Font = TextFont();
  Prevd = Picture(kPreviewWidth, kPreviewHeight, back);
  Prv.CurrentX = Prv.CurrentY = 0;
  // This first print at 0, 0 only measures the text: TextPixelExtent finds its right and bottom
  // pixels.
  Prv.Print(text);
  TextPixelExtent(Prv, colour, TextRight, TextBottom);
  // Centred: half-pixel offsets are taken to the nearest pixel, the same
  // for the print, the text pixels and the fill.
  const int offX = static_cast<int>(RoundHalfEven((kPreviewWidth - TextRight) / 2.0));
  // A text 69 pixels wide gives (269 - 69) / 2 = 100 as the left offset.
  const int offY = static_cast<int>(RoundHalfEven((kPreviewHeight - TextBottom) / 2.0));
  Prv.Cls();
  Prv.CurrentX = offX;
  Prv.CurrentY = offY;
  Prv.Print(text);
  if (CheckGrad->isChecked()) {
    const int16_t angle = CInt(Val(TextGrad[2]->text()));
    const double s = Val(TextGrad[3]->text());
    // GradientText must run first, because the lines below read Pic_TempImage as the gradient.
    GradientText(static_cast<int16_t>(TextRight), static_cast<int16_t>(TextBottom), angle, CInt(s), false);
    double dx = 0, dy = 0;
    // For styles other than 21 the fill is shifted by half the growth of the scaled text: size 200
    // on text 100 wide adds 50 to X.
    if (TextGradientColor().Style != 21) {
      dx = (s / 100 - 1) * TextRight / 2;
      dy = (s / 100 - 1) * TextBottom / 2;
    }
    const Picture& gradient = w.Pic_TempImage;
    // The gradient block copied into Prevd is centred at its scaled size: text 99 by 39 at size
    // 100 gives a 102 by 42 block placed at 84, 28.
    const long long bw = RoundHalfEven((TextRight + 1) * s / 100 + 2);
    const long long bh = RoundHalfEven((TextBottom + 1) * s / 100 + 2);
    const long long px = RoundHalfEven((kPreviewWidth - TextRight * s / 100) / 2 - 1);
    const long long py = RoundHalfEven((kPreviewHeight - TextBottom * s / 100) / 2 - 1);
    for (long long y = 0; y < bh && y < gradient.Height(); ++y)
      for (long long x = 0; x < bw && x < gradient.Width(); ++x)
        Prevd.SetPixel(static_cast<int>(px + x), static_cast<int>(py + y),
                       gradient.Point(static_cast<int>(x), static_cast<int>(y)));
    // The printed text is filled from the gradient, moved by the X and Y boxes plus the style
    // shift.
    FillTextFromGradient(Prv, offX, offY, TextRight, TextBottom, colour, gradient, gradient.BackColor,
                         Val(TextGrad[0]->text()) + dx, Val(TextGrad[1]->text()) + dy);
  }
  ShowPictures();
  SetBusyPointer(false);
}

void DialogText::ShowPictures() {
  Show(PicturePrv, Prv);
  Show(PicturePrevd, Prevd);
}

void DialogText::CommandFont_Click() {
  SetPic_EditP(true, false);
  QString mode = QStringLiteral("Font"), folder, drive, rest, file;
  Commdial(mode, QStringLiteral("Select Font"), folder, drive, rest, file);
  SetPic_EditP(false, false);
  // Runs a full preview so that a font chosen in the dialog shows at once.
  CommandPrev_Click();
}

void DialogText::CommandPrev_Click() {
  GetData();
  GradPreview(TextInput->text());
  HideList();
}

void DialogText::OKButton_Click() {
  // GetData comes first so the box values reach the record before it is saved.
  GetData();
  HideList();
  SaveTextGradientColors();
  accept();
}

void DialogText::CancelButton_Click() {
  // Puts back the opening GradientOn, which CheckGrad_Click may have changed in SavedRecord.
  SavedRecord.GradientOn = SavedGradientOn;
  TextGradientColor() = SavedRecord;
  reject();
}

bool DialogText::eventFilter(QObject* watched, QEvent* event) {
  // Enter in a box moves on (at its release) instead of pressing OK.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (QLineEdit* box : TextGrad)
      if (watched == box && (key == Qt::Key_Return || key == Qt::Key_Enter)) return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Boxes 0 to 3 pass the focus to the next box if it is enabled. Box 4 has no next box, so
    // Enter there only has its press swallowed.
    for (int i = 0; i < 4; ++i)
      if (watched == TextGrad[static_cast<size_t>(i)] && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        QLineEdit* next = TextGrad[static_cast<size_t>(i + 1)];
        if (next->isEnabled()) next->setFocus();
        return true;
      }
  }
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == ImageHelp) {
      RunHtmlHelp(QStringLiteral("2-1.htm#txtop"));
      return true;
    }
    // A click on a preview or a box hides the list, and the event still goes on to GroupDialog's
    // filter.
    for (QWidget* w : {static_cast<QWidget*>(PicturePrv), static_cast<QWidget*>(PicturePrevd),
                       static_cast<QWidget*>(PicturePrv0), static_cast<QWidget*>(TextGrad[0]),
                       static_cast<QWidget*>(TextGrad[1]), static_cast<QWidget*>(TextGrad[2]),
                       static_cast<QWidget*>(TextGrad[3]), static_cast<QWidget*>(TextGrad[4])})
      if (watched == w) HideList();
  }
  return GroupDialog::eventFilter(watched, event);
}

// A single function object shared by every ShowDialogText call; while it is empty the dialog is
// loaded and unloaded but never shown.
std::function<void(DialogText&)>& DialogTextRunner() {
  static std::function<void(DialogText&)> runner;
  return runner;
}

void ShowDialogText() {
  DialogText d(MainWindow());
  d.Form_Load();
  if (DialogTextRunner()) DialogTextRunner()(d);
  // The result is read before Unload. Without a runner it keeps QDialog's initial Rejected, so no
  // tool is selected.
  const bool ok = d.result() == QDialog::Accepted;
  d.Unload();
  if (ok) DocCalls().SelectDrawTool(11);
}

}  // namespace gly
