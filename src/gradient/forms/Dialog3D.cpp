/*
 * A modal dialog for setting and trying the shadow and button-edge 3D effects on the current icon.
 * Form_Load remembers the icon's pictures, palette and depth, reads the settings record and shows
 * it in the controls. Apply saves the controls to the record, draws the checked effects and counts
 * the try. Undo and Cancel restore the remembered state through TakeBackToLoad, and OK turns a
 * standing try into an edit and saves the settings. Dialog3DState mirrors the Apply and Undo
 * enablement and exposes TakeBackToLoad while the dialog is open. Each number box and its reversed
 * scroll bar keep each other within the box's range.
 */
#include "gradient/forms/Dialog3D.h"

#include "colour/Alpha.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/TooManyColours.h"
#include "document/ComboSizeColor.h"
#include "document/DocumentCalls.h"
#include "document/HelpTopics.h"
#include "document/MenuState.h"
#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "gradient/Dialog3DState.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Numbers.h"
#include "platform/RecordFile.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// Converts twips to pixels with integer division at the screen's horizontal ratio, and a ratio
// below 1 counts as 1. At 15 twips per pixel, 4020 twips gives 268 pixels.
int Tw(int twips) { return twips / std::max(ScreenMetrics::Current().twipsPerPixelX, 1); }
QRect TwRect(int left, int top, int width, int height) { return {Tw(left), Tw(top), Tw(width), Tw(height)}; }

// The 15 x 12 picture of a grey button lit from one corner: light edges on
// the lit sides, dark ones on the others (directions 1 .. 4: top-left,
// top-right, bottom-right, bottom-left).
QPixmap DirectionPicture(int direction) {
  QPixmap p(15, 12);
  p.fill(QColor(192, 192, 192));
  QPainter g(&p);
  const QColor light(255, 255, 255), dark(64, 64, 64);
  // top is set for directions 1 and 2, left for 1 and 4. The bottom and right edges are drawn
  // first, so the top and left edges win the shared corners (14, 0) and (0, 11).
  const bool top = direction == 1 || direction == 2;
  const bool left = direction == 1 || direction == 4;
  g.setPen(top ? dark : light);
  g.drawLine(0, 11, 14, 11);
  g.setPen(left ? dark : light);
  g.drawLine(14, 0, 14, 11);
  g.setPen(top ? light : dark);
  g.drawLine(0, 0, 14, 0);
  g.setPen(left ? light : dark);
  g.drawLine(0, 0, 0, 11);
  return p;
}

}  // namespace

Dialog3D::Dialog3D(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dialog3D"));
  setWindowTitle(QStringLiteral("3D Effects Options"));
  setModal(true);
  // A fixed-size dialog with only a title and a close box.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Tahoma"), 8));
  setFixedSize(Tw(4020), Tw(7140));

  // Each label is sized to its text before it is moved; left and top are in twips within its
  // parent.
  auto label = [](QWidget* parent, const QString& text, int left, int top, const char* name) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->adjustSize();
    l->move(Tw(left), Tw(top));
    return l;
  };

  // ---- the shadow ----
  Frame1[1] = new QGroupBox(QStringLiteral("      Shadow"), this);
  Frame1[1]->setObjectName(QStringLiteral("Frame1_1"));
  Frame1[1]->setGeometry(TwRect(60, 60, 3885, 3075));
  static const char* kCaptions[12] = {"X-offset", "Y-offset", "Transparency", "Shadow Size", "Shadow Color",
                                      "Background Color", "", "", "%(0...99)", "%(0...200)", "", "Blurring Depth"};
  static const int kCaptionTops[12] = {360, 750, 1140, 1560, 2370, 2730, 330, 720, 1170, 1590, 1980, 1950};
  // Captions 6 to 10 sit in the right-hand column as the units of boxes 0 to 4. Captions 6, 7 and
  // 10 are empty here because ShowRecord writes their pixel ranges from the icon size.
  for (int i = 0; i < 12; ++i) {
    const bool unit = i >= 6 && i <= 10;
    LabelShadow[static_cast<size_t>(i)] =
        label(Frame1[1], QString::fromLatin1(kCaptions[i]), unit ? 2370 : 120, kCaptionTops[i],
              QStringLiteral("LabelShadow_%1").arg(i).toLatin1().constData());
  }
  static const int kBoxTops[5] = {300, 705, 1110, 1530, 1920};
  static const int kBarTops[5] = {330, 735, 1140, 1560, 1950};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QLineEdit(Frame1[1]);
    box->setObjectName(QStringLiteral("TextShadow_%1").arg(i));
    // The box ends where its scroll bar begins.
    box->setGeometry(TwRect(1590, kBoxTops[i], 2040 - 1590, 270));
    // The filter turns Enter in a box into a move to the next box (see eventFilter).
    box->installEventFilter(this);
    // textChanged also fires on setText from code, so the validation in TextShadow_Change
    // re-enters itself whenever it rewrites the box.
    connect(box, &QLineEdit::textChanged, this, [this, i] { TextShadow_Change(i); });
    TextShadow[static_cast<size_t>(i)] = box;
    auto* bar = new QScrollBar(Qt::Vertical, Frame1[1]);
    bar->setObjectName(QStringLiteral("VScrollShadow_%1").arg(i));
    // The bar is 16 x 22 pixels, starting 2 pixels above its caption row.
    bar->setGeometry(Tw(2040), Tw(kBarTops[i]) - 2, 16, 22);
    // Both steps are 1, so any click moves the number by exactly one.
    bar->setSingleStep(1);
    bar->setPageStep(1);
    // A setValue from TextShadow_Change also lands here, and the number is written back to the
    // box.
    connect(bar, &QScrollBar::valueChanged, this, [this, i] { VScrollShadow_Change(i); });
    VScrollShadow[static_cast<size_t>(i)] = bar;
  }
  for (int i = 0; i < 2; ++i) {
    auto* swatch = new QLabel(Frame1[1]);
    swatch->setObjectName(QStringLiteral("LabelColor_%1").arg(i));
    swatch->setFrameShape(QFrame::Box);
    swatch->setAutoFillBackground(true);
    swatch->setGeometry(TwRect(1590, i == 0 ? 2340 : 2700, 675, 255));
    // Releasing the mouse on an enabled swatch opens the colour dialog for it.
    swatch->installEventFilter(this);
    LabelColor[static_cast<size_t>(i)] = swatch;
  }
  CheckEff[1] = new QCheckBox(this);
  CheckEff[1]->setObjectName(QStringLiteral("CheckEff_1"));

  // ---- the button edges ----
  Frame1[0] = new QGroupBox(QStringLiteral("      Button Effects"), this);
  Frame1[0]->setObjectName(QStringLiteral("Frame1_0"));
  Frame1[0]->setGeometry(TwRect(60, 3360, 3885, 3135));
  CheckEff[0] = new QCheckBox(this);
  CheckEff[0]->setObjectName(QStringLiteral("CheckEff_0"));
  // Each box sits on its frame's caption, in the room its leading blanks keep.
  CheckEff[1]->move(Tw(60) + 4, Tw(60) - 2);
  CheckEff[0]->move(Tw(60) + 4, Tw(3360) - 2);
  for (int i = 0; i < 2; ++i) {
    // The check boxes are siblings of the group boxes they sit on, so they are raised above them.
    CheckEff[static_cast<size_t>(i)]->raise();
    connect(CheckEff[static_cast<size_t>(i)], &QCheckBox::stateChanged, this, [this, i] { CheckEff_Click(i); });
  }
  LabelStyle = label(Frame1[0], QStringLiteral("Style:"), 420, 360, "LabelStyle");
  Frame3 = new QGroupBox(Frame1[0]);
  Frame3->setObjectName(QStringLiteral("Frame3"));
  Frame3->setGeometry(TwRect(60, 570, 3795, 345));
  static const char* kStyles[2] = {"Protrudent", "Concave"};
  static const QRect kStyleRects[2] = {TwRect(330, 30, 1215, 285), TwRect(2040, 60, 1005, 285)};
  for (int i = 0; i < 2; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(kStyles[i]), Frame3);
    o->setObjectName(QStringLiteral("OptionStyle_%1").arg(i));
    o->setGeometry(kStyleRects[i]);
    // toggled fires for the radio being unchecked as well as the one being checked; either way
    // Apply is enabled.
    connect(o, &QRadioButton::toggled, this, [this] { SetApplyEnabled(true); });
    OptionStyle[static_cast<size_t>(i)] = o;
  }
  LabelDiret = label(Frame1[0], QStringLiteral("Direction:"), 420, 1170, "LabelDiret");
  Frame2 = new QGroupBox(Frame1[0]);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setGeometry(TwRect(180, 1410, 1095, 1485));
  static const int kDirTops[4] = {90, 465, 855, 1230};
  static const int kPicTops[4] = {120, 450, 855, 1230};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(Frame2);
    o->setObjectName(QStringLiteral("OptionDiret_%1").arg(i));
    o->setGeometry(TwRect(240, kDirTops[i], 285, 195));
    // Kept at least 16 x 14 pixels whatever the twip ratio makes of 285 x 195.
    o->resize(std::max(o->width(), 16), std::max(o->height(), 14));
    connect(o, &QRadioButton::toggled, this, [this] { SetApplyEnabled(true); });
    OptionDiret[static_cast<size_t>(i)] = o;
    auto* pic = new QLabel(Frame2);
    pic->setObjectName(QStringLiteral("Imagebut_%1").arg(i));
    // Radios 0 to 3 get pictures lit from the top-left, top-right, bottom-right and bottom-left.
    pic->setPixmap(DirectionPicture(i + 1));
    pic->setGeometry(Tw(630), Tw(kPicTops[i]), 15, 12);
    // Clicking a picture checks its radio, through Imagebut_Click.
    pic->installEventFilter(this);
    Imagebut[static_cast<size_t>(i)] = pic;
  }
  LabelEdge = label(Frame1[0], QStringLiteral("Edge:"), 2130, 1140, "LabelEdge");
  FrameEdge = new QGroupBox(Frame1[0]);
  FrameEdge->setObjectName(QStringLiteral("FrameEdge"));
  FrameEdge->setGeometry(TwRect(1830, 1410, 1395, 1725));
  static const char* kEdges[5] = {"Thinnest", "Thin", "Normal", "Thick", "Thickest"};
  static const int kEdgeTops[5] = {-30, 300, 630, 960, 1290};
  for (int i = 0; i < 5; ++i) {
    auto* o = new QRadioButton(QString::fromLatin1(kEdges[i]), FrameEdge);
    o->setObjectName(QStringLiteral("OptionButEdge_%1").arg(i));
    // The first edge radio starts 30 twips above the frame's top; each radio is the frame's width
    // less 330 twips.
    o->setGeometry(Tw(270), Tw(kEdgeTops[i]) + 4, Tw(1395 - 330), Tw(330) - 2);
    connect(o, &QRadioButton::toggled, this, [this] { SetApplyEnabled(true); });
    OptionButEdge[static_cast<size_t>(i)] = o;
  }

  // ---- the buttons ----
  auto button = [this](const QString& text, int left, const char* name) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    // Each button is 3 pixels taller at the top and at the bottom than its twip rectangle.
    b->setGeometry(TwRect(left, 6750, 735, 255).adjusted(0, -3, 0, 3));
    // Enter in a number box moves on; it never presses a button.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
  };
  ApplyButton = button(QStringLiteral("Apply"), 390, "ApplyButton");
  CommandUndo = button(QStringLiteral("Undo"), 1125, "CommandUndo");
  Command1 = button(QStringLiteral("OK"), 2040, "Command1");
  CancelButton = button(QStringLiteral("Cancel"), 2775, "CancelButton");
  connect(ApplyButton, &QPushButton::clicked, this, [this] { ApplyButton_Click(); });
  connect(CommandUndo, &QPushButton::clicked, this, [this] { CommandUndo_Click(); });
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setGeometry(TwRect(3675, 6765, 240, 240));
  ImageHelp->installEventFilter(this);

  // Runs only once every control exists, because Form_Load and ShowRecord touch all of them.
  Form_Load();
}

// Form_Unload guards itself, so this does nothing after OK or Cancel has already unloaded.
Dialog3D::~Dialog3D() { Form_Unload(); }

// ---- loading and unloading ----

void Dialog3D::Form_Load() {
  Workspace& w = W();
  // Stays true until Form_Unload.
  w.ModalFormOpen = true;
  SetHelpImage(this);
  if (MainWindow()) setWindowIcon(MainWindow()->windowIcon());
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tpp = std::max(s.twipsPerPixelX, 1);
  // Centred on the screen, then shifted 300 twips left and 250 twips up before conversion. On a
  // 15360-twip-wide screen at 15 twips per pixel, x is 5370 / 15 = 358.
  move(((s.WidthTwips() - 4020) / 2 - 300) / tpp, ((s.HeightTwips() - 7140) / 2 - 250) / tpp);

  // While set, the box and bar handlers return before rewriting each other, which lets ShowRecord
  // fill both sides.
  controlsLoading_ = true;
  applyCount_ = 0;
  SetUndoEnabled(false);

  // The level holds the icon as the dialog finds it.  Only an Apply that
  // OK keeps is an edit: a dialog left with nothing applied leaves the slot
  // unedited, so the next edit's level does not repeat this one.
  SaveGetUndo(QStringLiteral("SAVE"), false, false);

  // What Undo and Cancel put back.
  loaded_.image = w.Pic_Image;
  loaded_.mask = w.Pic_Mask;
  // The alpha picture is remembered only for a 32-bit icon, after SyncXpCopy(1) has run.
  if (w.Icon().BitCount == 32) {
    SyncXpCopy(1);
    loaded_.alpha = w.Pic_TempXP;
  }
  loaded_.palette = w.Palette();
  loaded_.colorsUsed = w.Icon().ColorsUsed;
  loaded_.bitCount = w.Icon().BitCount;

  RecordFile& file = Effect3DFile();
  file.Close();
  // Any open handle is closed and the file reopened before the record is read.
  file.Open(Effect3DFilePath());
  data_ = ReadEffect3DData(file);

  // Half the icon's size bounds the offsets and the blur: a 32 x 32 icon allows offsets from -16
  // to 16.
  h_ = w.Icon().Width / 2;
  v_ = w.Icon().Height / 2;
  ShowRecord();

  for (int i : {0, 1}) {
    // The swatches take the cursor of the main window's colour-exchange control, if the window and
    // the control exist.
    if (MainWindow())
      if (auto* picker = MainWindow()->findChild<QWidget*>(QStringLiteral("ImageExchmousecolor")))
        LabelColor[static_cast<size_t>(i)]->setCursor(picker->cursor());
  }
  // Each group's controls are enabled to match its check box as it was shown.
  SetTrueFalse(0, CheckEff[0]->checkState() != Qt::Unchecked);
  SetTrueFalse(1, CheckEff[1]->checkState() != Qt::Unchecked);
  controlsLoading_ = false;

  Dialog3DControls& shared = Dialog3DState();
  // Other code can see the dialog and call TakeBack while it is open; Form_Unload resets both.
  shared.Visible = true;
  shared.TakeBack = [this] { TakeBackToLoad(); };
}

void Dialog3D::ShowRecord() {
  // The record as the controls show it.  A damaged file's numbers are
  // taken into their boxes' ranges.
  CheckEff[0]->setChecked(data_.ButtonOn != 0);
  CheckEff[1]->setChecked(data_.ShadowOn != 0);
  for (int i = 0; i < 2; ++i) OptionStyle[static_cast<size_t>(i)]->setChecked(data_.OptionFlags[static_cast<size_t>(i)] != 0);
  for (int i = 0; i < 4; ++i)
    OptionDiret[static_cast<size_t>(i)]->setChecked(data_.OptionFlags[static_cast<size_t>(2 + i)] != 0);
  // EdgeWidth 1 to 5 checks radios 0 to 4; any other value leaves none of them checked.
  if (data_.EdgeWidth >= 1 && data_.EdgeWidth <= 5) OptionButEdge[data_.EdgeWidth - 1u]->setChecked(true);
  const Effect3DData shown = ShownEffect3DData(data_, W().Icon().Width, W().Icon().Height);
  const int values[5] = {shown.XOffset, shown.YOffset, shown.Transparency, shown.ShadowSize, shown.BlurDepth};
  for (int i = 0; i < 5; ++i) TextShadow[static_cast<size_t>(i)]->setText(QString::number(values[i]));
  SetSwatch(0, data_.ShadowColor);
  SetSwatch(1, data_.BackgroundColor);
  // These captions change length with the icon size, so they are sized again below.
  LabelShadow[6]->setText(QStringLiteral("Pixels(-%1...%1)").arg(h_));
  LabelShadow[7]->setText(QStringLiteral("Pixels(-%1...%1)").arg(v_));
  LabelShadow[10]->setText(QStringLiteral("Pixels(0...%1)").arg(h_));
  for (int i : {6, 7, 10}) LabelShadow[static_cast<size_t>(i)]->adjustSize();
  for (int i = 0; i < 5; ++i) {
    QScrollBar* bar = VScrollShadow[static_cast<size_t>(i)];
    // The range is given high-to-low because ScrollFor turns larger numbers into smaller bar
    // values. For box 2, 99 maps to 0 and 0 maps to 99, so moving the bar up raises the number.
    bar->setRange(ScrollFor(i, BoxHigh(i)), ScrollFor(i, BoxLow(i)));
    // controlsLoading_ is still set, so the bar's handler does not write this value back to the
    // box.
    bar->setValue(ScrollFor(i, Val(TextShadow[static_cast<size_t>(i)]->text())));
  }
}

void Dialog3D::Form_Unload() {
  // Runs once only: OK and Cancel unload before closing, and the destructor unloads again.
  if (unloaded_) return;
  unloaded_ = true;
  Workspace& w = W();
  const int width = w.Icon().Width, height = w.Icon().Height;
  // The temporary image is cleared to black and the temporary mask to white, both at the icon's
  // size.
  w.Pic_TempImage.BackColor = 0;
  w.Pic_TempImage.Clear();
  w.Pic_TempImage.SetSize(width, height);
  w.Pic_TempMask.BackColor = 0xFFFFFF;
  w.Pic_TempMask.Clear();
  w.Pic_TempMask.SetSize(width, height);
  w.ModalFormOpen = false;
  // Dialog3DState goes back to its defaults, so TakeBack no longer points at this dialog.
  Dialog3DState() = Dialog3DControls{};
}

void Dialog3D::closeEvent(QCloseEvent* event) {
  // The close box drops the tries, as Cancel does.
  if (!closing_) {
    event->ignore();
    CancelButton_Click();
    return;
  }
  QDialog::closeEvent(event);
}

// Escape reaches QDialog::reject, so it too takes back the tries through Cancel.
void Dialog3D::reject() {
  if (!closing_) {
    CancelButton_Click();
    return;
  }
  QDialog::reject();
}

// ---- the buttons ----

void Dialog3D::SetApplyEnabled(bool on) {
  ApplyButton->setEnabled(on);
  // Every change is mirrored in Dialog3DState.
  Dialog3DState().ApplyButtonEnabled = on;
}

void Dialog3D::SetUndoEnabled(bool on) {
  CommandUndo->setEnabled(on);
  Dialog3DState().CommandUndoEnabled = on;
}

// Takes the enablement from Dialog3DState rather than from this dialog's own last setting.
void Dialog3D::FollowSharedButtons() {
  ApplyButton->setEnabled(Dialog3DState().ApplyButtonEnabled);
  CommandUndo->setEnabled(Dialog3DState().CommandUndoEnabled);
}

void Dialog3D::ShowCover() {
  Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width, y2 = w.Icon().Height;
  RefreshRegion(x1, y1, x2, y2);
  // When Pic_TranTemp holds a picture, the cover shows a copy of it.
  if (!w.Pic_TranTemp.IsEmpty()) w.Pic_EditP.Image() = w.Pic_TranTemp.Image().copy();
  const ControlBox& cover = Ctl().Pic_EditP;
  // The whole cover is reported as changed.
  Hooks().CanvasChanged(0, 0, static_cast<int>(cover.Width), static_cast<int>(cover.Height));
}

void Dialog3D::ApplyButton_Click() {
  // The controls reach the record and its file even when no effect is checked and nothing is
  // drawn.
  SaveData();
  const bool shadow = CheckEff[1]->checkState() != Qt::Unchecked;
  const bool buttons = CheckEff[0]->checkState() != Qt::Unchecked;
  if (!shadow && !buttons) return;
  SetBusyPointer(true);
  // From the second try on, the previous try is taken back first, so each try starts from the
  // loaded icon. The count goes from 2 to 1, and stays at 1 after any number of tries.
  if (++applyCount_ > 1) CommandUndo_Click();
  SetApplyEnabled(false);
  SetUndoEnabled(true);
  effectApplied_ = true;

  bool full = false;
  // The same full flag passes through both drawings and then into HandleTooManyColors.
  if (shadow) DrawShadow(data_, full);
  if (buttons) DrawButton(data_, Effect3DFile(), full);
  // The alpha the effects gave a 32-bit icon is the icon's alpha from now.
  SyncXpCopy(2);
  Workspace& w = W();
  // Any selection is dropped after the effects are drawn.
  w.SelActive = 0;

  // The canvas is thawed while HandleTooManyColors runs and frozen again afterwards.
  SetPic_EditP(false, false);
  HandleTooManyColors(1, kNoColour, full, true, false, false, true);
  SetPic_EditP(false, true);
  FollowSharedButtons();
  ShowCover();
  SetBusyPointer(false);
  Command1->setFocus();
}

void Dialog3D::TakeBackToLoad() {
  Workspace& w = W();
  // Compared before the loaded depth is written back, so the combo is refreshed only on a real
  // change.
  const bool depthChanged = w.Icon().BitCount != loaded_.bitCount;
  w.Pic_Image.Assign(loaded_.image.Image());
  w.Pic_Mask.Assign(loaded_.mask.Image());
  // The working copies held for the current index are restored as well.
  w.ImageImageTemp[w.CurIndex].Assign(loaded_.image.Image());
  w.ImageMaskTemp[w.CurIndex].Assign(loaded_.mask.Image());
  w.Palette() = loaded_.palette;
  w.Icon().ColorsUsed = loaded_.colorsUsed;
  w.Icon().BitCount = loaded_.bitCount;
  // The alpha is restored only if the icon was 32-bit and its alpha was taken at load.
  if (loaded_.bitCount == 32 && !loaded_.alpha.IsEmpty()) {
    w.Pic_TempXP.Assign(loaded_.alpha.Image());
    SyncXpCopy(2);
  }
  // The size and colour combo is rebuilt under DepthComboLock.
  if (depthChanged) {
    w.Icon().DepthComboLock = kTrue;
    DocCalls().SetComboSizeColor();
    w.Icon().DepthComboLock = 0;
  }
  SetColorPalette(false, false);
  // CommandUndo_Click may set the count again after this returns.
  applyCount_ = 0;
}

void Dialog3D::CommandUndo_Click() {
  // With no try standing, Undo only disables itself.
  if (applyCount_ >= 1) {
    // One try taken back: a second Apply undoes the first and stays
    // counted itself, so that Cancel takes it back too.
    const int left = applyCount_ - 1;
    SetApplyEnabled(true);
    TakeBackToLoad();
    applyCount_ = left;
    ShowCover();
  }
  SetUndoEnabled(false);
}

void Dialog3D::Command1_Click() {
  // An Apply taken back by Undo leaves nothing to keep.
  if (effectApplied_ && applyCount_ > 0) {
    // The kept icon goes into Pic_Icons and the undo pictures, and is marked as changed.
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    StoreWorkPictures(QStringLiteral("ImageUndoImage"));
    SetIconChanged(true);
    MarkEditedSinceUndo();
  }
  // The settings are saved whether or not a try is kept.
  SaveData();
  closing_ = true;
  Form_Unload();
  accept();
}

void Dialog3D::CancelButton_Click() {
  // The record file is closed without saving the controls, so it holds what the last Apply wrote.
  Effect3DFile().Close();
  // Any standing try is taken back to the loaded icon.
  if (applyCount_ > 0) CommandUndo_Click();
  closing_ = true;
  Form_Unload();
  // Calls the base reject directly, since closing_ is already set.
  QDialog::reject();
}

// ---- settings ----

void Dialog3D::SaveData() {
  data_.ButtonOn = VbBool(CheckEff[0]->checkState() != Qt::Unchecked);
  data_.ShadowOn = VbBool(CheckEff[1]->checkState() != Qt::Unchecked);
  for (int i = 0; i < 2; ++i) data_.OptionFlags[static_cast<size_t>(i)] = VbBool(OptionStyle[static_cast<size_t>(i)]->isChecked());
  for (int i = 0; i < 4; ++i)
    data_.OptionFlags[static_cast<size_t>(2 + i)] = VbBool(OptionDiret[static_cast<size_t>(i)]->isChecked());
  // The last checked edge radio wins; with none checked, EdgeWidth keeps its value.
  for (int i = 0; i < 5; ++i)
    if (OptionButEdge[static_cast<size_t>(i)]->isChecked()) data_.EdgeWidth = static_cast<uint8_t>(i + 1);
  // Text that Val cannot read gives 0.
  auto number = [this](int i) { return CInt(Val(TextShadow[static_cast<size_t>(i)]->text())); };
  data_.XOffset = number(0);
  data_.YOffset = number(1);
  data_.Transparency = number(2);
  data_.ShadowSize = number(3);
  data_.BlurDepth = number(4);
  // The colours come from the swatches, which LabelColor_Click and ShowRecord keep current.
  data_.ShadowColor = swatch_[0];
  data_.BackgroundColor = swatch_[1];
  RecordFile& file = Effect3DFile();
  // Reopened when Cancel or an earlier close left the file closed.
  if (!file.IsOpen()) file.Open(Effect3DFilePath());
  WriteEffect3DData(file, data_);
}

void Dialog3D::SetSwatch(int index, Rgb colour) {
  swatch_[static_cast<size_t>(index)] = colour;
  QLabel* swatch = LabelColor[static_cast<size_t>(index)];
  QPalette p = swatch->palette();
  // The swatch shows the colour through its Window role, which the autoFillBackground set in the
  // constructor paints.
  p.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(colour)));
  swatch->setPalette(p);
}

void Dialog3D::CheckEff_Click(int index) {
  // Apply is enabled while at least one effect is checked.
  const bool any = CheckEff[0]->checkState() != Qt::Unchecked || CheckEff[1]->checkState() != Qt::Unchecked;
  SetApplyEnabled(any);
  SetTrueFalse(index, CheckEff[static_cast<size_t>(index)]->checkState() != Qt::Unchecked);
}

void Dialog3D::SetTrueFalse(int index, bool value) {
  if (index == 1) {
    // Index 1 switches the shadow controls and index 0 the button controls.
    for (QLabel* l : LabelShadow) l->setEnabled(value);
    for (QLineEdit* t : TextShadow) t->setEnabled(value);
    for (QScrollBar* b : VScrollShadow) b->setEnabled(value);
    for (QLabel* l : LabelColor) l->setEnabled(value);
  } else {
    for (QRadioButton* o : OptionStyle) o->setEnabled(value);
    for (QRadioButton* o : OptionDiret) o->setEnabled(value);
    for (QRadioButton* o : OptionButEdge) o->setEnabled(value);
    LabelStyle->setEnabled(value);
    LabelEdge->setEnabled(value);
    LabelDiret->setEnabled(value);
  }
}

void Dialog3D::Imagebut_Click(int index) {
  OptionDiret[static_cast<size_t>(index)]->setChecked(true);
  SetApplyEnabled(true);
}

void Dialog3D::GetColorDialog(Rgb& colour, int index) {
  Workspace& w = W();
  // ColorDialogColor is borrowed: set to the swatch's colour for the dialog, read back as the
  // choice, then restored.
  const Rgb kept = w.ColorDialogColor;
  w.ColorDialogColor = colour;
  QString mode = QStringLiteral("GDColor"), folder, drive, rest, name;
  Commdial(mode, QStringLiteral("Colour Palette"), folder, drive, rest, name);
  colour = w.ColorDialogColor;
  SetSwatch(index, colour);
  w.ColorDialogColor = kept;
}

void Dialog3D::LabelColor_Click(int index) {
  SetApplyEnabled(true);
  Rgb colour = swatch_[static_cast<size_t>(index)];
  GetColorDialog(colour, index);
  // The choice reaches data_ at once, as well as the swatch.
  if (index == 0) data_.ShadowColor = colour;
  else data_.BackgroundColor = colour;
}

// ---- the number boxes ----

int Dialog3D::BoxLow(int index) const {
  // Ranges: box 0 from -h_ to h_, box 1 from -v_ to v_, box 2 from 0 to 99, box 3 from 0 to 200,
  // box 4 from 0 to h_.
  switch (index) {
    case 0: return -h_;
    case 1: return -v_;
    default: return 0;
  }
}

int Dialog3D::BoxHigh(int index) const {
  switch (index) {
    case 0: return h_;
    case 1: return v_;
    case 2: return 99;
    case 3: return 200;
    default: return h_;
  }
}

// Maps a number to its bar value, with rounding half to even: an offset of 5 gives -5, a
// transparency of 30 gives 69, and a blur of 3 with h_ 16 gives 13.
int Dialog3D::ScrollFor(int index, double n) const {
  double v = 0;
  switch (index) {
    case 0:
    case 1: v = -n; break;
    case 2: v = 99 - n; break;
    case 3: v = 200 - n; break;
    default: v = h_ - n; break;
  }
  return static_cast<int>(RoundHalfEven(v));
}

void Dialog3D::TextShadow_Change(int index) {
  // Apply is enabled even while the controls load.
  SetApplyEnabled(true);
  if (controlsLoading_) return;
  QLineEdit* box = TextShadow[static_cast<size_t>(index)];
  // A minus typed into an offset box that holds only a zero starts a
  // negative number.
  if (index < 2 && ZeroWithMinus(box->text())) {
    box->setText(QStringLiteral("-"));
    return;  // the new text's own change has validated it
  }
  double n = Val(box->text());
  // Unreadable or empty text becomes a selected "0". An offset box starting with '-' is the
  // exception, because it may be the start of a negative number.
  if (n == 0 && (index >= 2 || !box->text().startsWith(QLatin1Char('-')))) {
    if (box->text() != QLatin1String("0")) {
      box->setText(QStringLiteral("0"));
      // Selected, so that the next key typed replaces it.
      box->selectAll();
      return;
    }
  }
  n = Val(box->text());
  // An out-of-range number is replaced by its bound: 250 in the shadow-size box becomes 200. The
  // new text re-enters this handler and moves the bar.
  if (n < BoxLow(index)) {
    box->setText(QString::number(BoxLow(index)));
    return;
  }
  if (n > BoxHigh(index)) {
    box->setText(QString::number(BoxHigh(index)));
    return;
  }
  // The bar's handler writes the rounded number back. For example, 3.7 in the X box maps to -4,
  // and the box then shows 4.
  VScrollShadow[static_cast<size_t>(index)]->setValue(ScrollFor(index, n));
}

void Dialog3D::VScrollShadow_Change(int index) {
  SetApplyEnabled(true);
  if (controlsLoading_) return;
  // Reverses ScrollFor, so the bar value goes back into the box's own range.
  const int value = VScrollShadow[static_cast<size_t>(index)]->value();
  int n = 0;
  switch (index) {
    case 0:
    case 1: n = -value; break;
    case 2: n = 99 - value; break;
    case 3: n = 200 - value; break;
    default: n = h_ - value; break;
  }
  QLineEdit* box = TextShadow[static_cast<size_t>(index)];
  // The lone minus of a negative number being typed stands at 0.
  if (n == 0 && box->text() == QLatin1String("-")) return;
  box->setText(QString::number(n));
}

// Opens the 3D section of the help page.
void Dialog3D::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#3d")); }

bool Dialog3D::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    // A mouse release on the help picture, a direction picture or an enabled swatch acts as a
    // click.
    if (watched == ImageHelp) ImageHelp_Click();
    for (int i = 0; i < 4; ++i)
      if (watched == Imagebut[static_cast<size_t>(i)]) Imagebut_Click(i);
    for (int i = 0; i < 2; ++i)
      if (watched == LabelColor[static_cast<size_t>(i)] && LabelColor[static_cast<size_t>(i)]->isEnabled())
        LabelColor_Click(i);
  }
  if (event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in a number box moves focus to the next box, wrapping from box 4 to box 0, and only if
    // that box is enabled. The key is consumed either way.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      for (int i = 0; i < 5; ++i) {
        if (watched != TextShadow[static_cast<size_t>(i)]) continue;
        QLineEdit* next = TextShadow[static_cast<size_t>((i + 1) % 5)];
        if (next->isEnabled()) next->setFocus();
        return true;
      }
    }
  }
  // Everything else goes to the base filter.
  return QDialog::eventFilter(watched, event);
}

}  // namespace gly
