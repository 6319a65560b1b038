/*
 * Builds and runs the gradient options dialog on top of GroupDialog's shared colour slots, style
 * options and group controls, adding a preview strip, the fill-area slider, the "within selected
 * area" box and, in paint bucket mode, four direction options. ShowDialogGradient creates it,
 * calls Form_Load, hands it to the installed runner and then calls Unload. Form_Load fills the
 * controls from GradientColor() with Loading set, so the handlers it triggers store nothing and
 * enable no buttons, and then it draws the strip. After that each handler writes its control
 * straight into GradientColor(); OK saves the record and Cancel copies back SavedGradient, taken
 * at load.
 */
#include "gradient/forms/DialogGradient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>

#include "document/HelpTopics.h"
#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "gradient/GradientOptions.h"
#include "gradient/GradientRamp.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// Sizes in twips, turned into pixels by TwipsX, TwipsY and TwipsRect; GradPreview also divides the
// strip width by the screen's twips per pixel to find how many ramp entries to draw.
constexpr int kStripWidthTwips = 3555, kStripHeightTwips = 285;
constexpr int kClientWidthTwips = 8520, kClientHeightTwips = 3690;

}  // namespace

DialogGradient::DialogGradient(QWidget* parent)
    : GroupDialog(parent, GroupVariant{kGradientGroupFile, kGradientGroupFactoryFile, false}) {
  setObjectName(QStringLiteral("DialogGradient"));
  Build();
}

void DialogGradient::Build() {
  setFixedSize(TwipsX(kClientWidthTwips), TwipsY(kClientHeightTwips));
  Frame1 = new QFrame(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  Frame1->setFrameShape(QFrame::StyledPanel);
  Frame1->setGeometry(TwipsRect(60, 60, 8385, 3045));
  // Must come before the lines below that place and connect CheckInvert, CommandSave,
  // CommandDefault and OptionGrad, none of which this file creates.
  BuildShared(Frame1);
  PicturePrv = new QLabel(Frame1);
  PicturePrv->setObjectName(QStringLiteral("PicturePrv"));
  PicturePrv->setGeometry(TwipsRect(4380, 1470, kStripWidthTwips, kStripHeightTwips));
  // Nothing uses keys on the preview: it takes the focus from a control
  // that was clicked, but Tab never stops on it.
  PicturePrv->setFocusPolicy(Qt::NoFocus);
  // Strip takes the label's pixel size and starts white, so columns past the ramp's width stay
  // white.
  Strip = Picture(PicturePrv->width(), PicturePrv->height(), RGB(255, 255, 255));
  CheckInvert->setGeometry(TwipsRect(4380, 1860, 1290, 240));
  CheckDrawSelected = new QCheckBox(QStringLiteral("within selected area"), Frame1);
  CheckDrawSelected->setObjectName(QStringLiteral("CheckDrawSelected"));
  CheckDrawSelected->setGeometry(TwipsRect(5760, 1860, 2445, 240));
  Label2 = new QLabel(QStringLiteral("Filled Area"), Frame1);
  Label2->setGeometry(TwipsRect(300, 1980, 1200, 240));
  Slider1 = new QSlider(Qt::Horizontal, Frame1);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  Slider1->setRange(0, 100);
  Slider1->setGeometry(TwipsRect(270, 2280, 3300, 300));
  Label3[0] = new QLabel(QStringLiteral("0%"), Frame1);
  Label3[0]->setGeometry(TwipsRect(270, 2610, 600, 240));
  Label3[1] = new QLabel(QStringLiteral("100%"), Frame1);
  Label3[1]->setGeometry(TwipsRect(3000, 2610, 600, 240));
  LabelFill = new QLabel(Frame1);
  LabelFill->setObjectName(QStringLiteral("LabelFill"));
  LabelFill->setGeometry(TwipsRect(1600, 1980, 900, 240));
  FrameGradFillDirect = new QFrame(Frame1);
  FrameGradFillDirect->setObjectName(QStringLiteral("FrameGradFillDirect"));
  FrameGradFillDirect->setFrameShape(QFrame::StyledPanel);
  FrameGradFillDirect->setGeometry(TwipsRect(4380, 2190, 2200, 750));
  auto* direction = new QLabel(QStringLiteral("Direction"), FrameGradFillDirect);
  direction->setGeometry(TwipsRect(90, 30, 1200, 240));
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(FrameGradFillDirect);
    o->setObjectName(QStringLiteral("OptionDirect%1").arg(i));
    // Each option sits 525 twips right of the one before, with its picture 240 twips further on:
    // option 2 is at 1140 and its picture at 1380.
    o->setGeometry(TwipsRect(90 + 525 * i, 360, 240, 240));
    OptionDirect[static_cast<size_t>(i)] = o;
    // Only the option that turns on calls the handler, so a change of choice runs it once and not
    // again for the option turning off.
    connect(o, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptionDirect_Click(i);
    });
    auto* p = new QLabel(FrameGradFillDirect);
    p->setObjectName(QStringLiteral("ImageDirect%1").arg(i));
    p->setGeometry(TwipsRect(330 + 525 * i, 360, 240, 240));
    // Clicks on these pictures reach eventFilter, which checks the matching option.
    p->installEventFilter(this);
    ImageDirect[static_cast<size_t>(i)] = p;
  }
  CommandSave->setGeometry(TwipsRect(6630, 2700, 765, 285));
  CommandDefault->setGeometry(TwipsRect(7410, 2700, 765, 285));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setGeometry(TwipsRect(6030, 3210, 765, 345));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(TwipsRect(6870, 3210, 765, 345));
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setGeometry(TwipsRect(8085, 3255, 240, 240));
  ImageHelp->installEventFilter(this);

  for (int i = 0; i < 5; ++i)
    connect(OptionGrad[static_cast<size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) OptionGrad_Click(i);
    });
  connect(CheckInvert, &QCheckBox::toggled, this, [this] { CheckInvert_Click(); });
  connect(CheckDrawSelected, &QCheckBox::toggled, this, [this] { CheckDrawSelected_Click(); });
  connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Click(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void DialogGradient::OptionDirect_Click(int i) {
  // Transpose adds 4 to the stored direction, so option 2 with Transpose checked stores 6;
  // Form_Load takes the 4 off again.
  BucketGradient().Direction = static_cast<uint8_t>(i + (CheckInvert->isChecked() ? 4 : 0));
}

QWidget* DialogGradient::PreviewWidget() { return PicturePrv; }

void DialogGradient::Form_Load() {
  Workspace& w = W();
  // 1, 2.
  Loading = true;
  w.ModalFormOpen = true;
  SetHelpImage(this);
  PlaceBesideCentre();
  // 3 (the pictures and pointers came with the controls), 4.
  SetupGradColor();
  GradientColorRecord& g = GradientColor();
  // 5.
  FillGroupList();
  ChooseGroupAtLoad(g.Group);
  // 6.
  FillColourList();
  // 7: the style's handler runs even when its option is selected already.
  const int style = g.Style >= 21 && g.Style <= 25 ? g.Style - 21 : 0;
  {
    // The signal is blocked and the handler called by hand below, because it must run even when
    // the option is already checked, where no toggled signal would come. A style of 23 selects
    // option 2; any style outside 21 to 25 falls back to option 0.
    const QSignalBlocker block(OptionGrad[static_cast<size_t>(style)]);
    OptionGrad[static_cast<size_t>(style)]->setChecked(true);
  }
  OptionGrad_Click(style);
  // 8.
  SavedGradient = g;
  // 9.
  for (int k = 0; k < 8; ++k) {
    {
      // Blocked and then run by hand, as with the style; while Loading is set the handler records
      // the flag but leaves the Save and Default buttons alone.
      const QSignalBlocker block(CheckColor[static_cast<size_t>(k)]);
      SetCheck(k, g.ColorUsed[k] == -1);
    }
    CheckColor_Click(k);
    // A swatch is set only when the colour, read as int32_t, is not negative; other swatches are
    // left as they are.
    if (static_cast<int32_t>(g.Colors[k]) >= 0) SetSwatch(k, g.Colors[k]);
  }
  // 10.
  {
    const QSignalBlocker a(CheckInvert), b(CheckDrawSelected);
    CheckInvert->setChecked(g.Transpose != 0);
    CheckDrawSelected->setChecked(g.DrawSelected != 0);
  }
  CheckInvert_Click();
  CheckDrawSelected_Click();
  // The area check box works only with the first style option, the same rule OptionGrad_Click
  // keeps.
  CheckDrawSelected->setEnabled(OptionGrad[0]->isChecked());
  // 11.
  {
    const QSignalBlocker block(Slider1);
    Slider1->setValue(g.FillArea);
  }
  // Called by hand because the blocked slider sent no signal, and the handler is what writes the
  // percent label.
  Slider1_Click();
  // 12.
  if (!PaintBucketMode) {
    setWindowTitle(QStringLiteral("Gradient Options"));
    CheckDrawSelected->setVisible(true);
    FrameGradFillDirect->setVisible(false);
  } else {
    setWindowTitle(QStringLiteral("Gradient Options for Paint Bucket"));
    CheckDrawSelected->setVisible(false);
    ShowDirectionPictures();
    // The direction frame appears only for style 21, which is option 0, matching OptionGrad_Click.
    FrameGradFillDirect->setVisible(g.Style == 21);
    const int d = BucketGradient().Direction;
    // Undoes the +4 of OptionDirect_Click: a stored 6 gives option 2. The & 3 keeps any larger
    // stored value inside the four options, so 9 gives 1. Checking the option is not blocked, so
    // OptionDirect_Click stores the direction again from the current Transpose state.
    const int option = d < 4 ? d : d - 4;
    OptionDirect[static_cast<size_t>(option & 3)]->setChecked(true);
  }
  // 13.
  GradPreview();
  Loading = false;
}

// Runs however the dialog closed; in paint bucket mode it saves the bucket gradient and clears
// PaintBucketMode.
void DialogGradient::Unload() {
  if (PaintBucketMode) {
    SaveBucketGradient();
    PaintBucketMode = false;
  }
  W().ModalFormOpen = false;
}

void DialogGradient::CheckColor_Click(int k) {
  // The flag is stored and the strip refreshed even during loading, because FreshGradColor itself
  // returns while Loading is set.
  GradientColor().ColorUsed[k] = CheckColor[static_cast<size_t>(k)]->isChecked() ? -1 : 0;
  FreshGradColor();
  if (Loading) return;
  // Save stays off while a group is being loaded, but Default is enabled either way.
  if (!GroupLoading) CommandSave->setEnabled(true);
  CommandDefault->setEnabled(true);
}

void DialogGradient::CheckDrawSelected_Click() {
  GradientColor().DrawSelected = CheckDrawSelected->isChecked() ? -1 : 0;
  if (!Loading && !GroupLoading) CommandSave->setEnabled(true);
  PicturePrv->setFocus();
}

void DialogGradient::CheckInvert_Click() {
  GradientColor().Transpose = CheckInvert->isChecked() ? -1 : 0;
  if (!Loading) FreshGradColor();
  if (!Loading && !GroupLoading) CommandSave->setEnabled(true);
  PicturePrv->setFocus();
  // In paint bucket mode the direction pictures switch to the set that matches Transpose.
  if (PaintBucketMode) ShowDirectionPictures();
}

void DialogGradient::ShowDirectionPictures() {
  // Pictures 41 to 44 of ImageList2 are used without Transpose and 45 to 48 with it; each label
  // also keeps its number as the "pictureNumber" property.
  const int first = CheckInvert->isChecked() ? 45 : 41;
  for (int i = 0; i < 4; ++i) {
    QLabel* p = ImageDirect[static_cast<size_t>(i)];
    p->setPixmap(DocCalls().MainPicture(QStringLiteral("ImageList2"), first + i));
    p->setProperty("pictureNumber", first + i);
  }
}

void DialogGradient::OptionGrad_Click(int i) {
  HideList();
  FrameGradFillDirect->setVisible(i == 0 && PaintBucketMode);
  // The slider and its labels are enabled only for options 1 and 3. The stored style is 21 plus
  // the option, so option 3 stores 24; during Form_Load the record is left as it was read.
  const bool area = i == 1 || i == 3;
  for (QWidget* c : {static_cast<QWidget*>(Slider1), static_cast<QWidget*>(Label3[0]),
                     static_cast<QWidget*>(Label3[1]), static_cast<QWidget*>(Label2),
                     static_cast<QWidget*>(LabelFill)})
    c->setEnabled(area);
  if (!Loading) {
    GradientColor().Style = static_cast<uint8_t>(21 + i);
    EnableSaveDefault();
  }
  PicturePrv->setFocus();
  CheckDrawSelected->setEnabled(i == 0);
}

void DialogGradient::Slider1_Click() {
  if (!Loading) {
    GradientColor().FillArea = static_cast<uint8_t>(Slider1->value());
    EnableSaveDefault();
  }
  // The percent label is updated even while loading, so it always matches the slider.
  LabelFill->setText(QString::number(Slider1->value()) + QStringLiteral("%"));
  OKButton->setFocus();
}

void DialogGradient::ResetStyleControls() {
  // Each call fires its control's signal, so the handlers store these defaults; the slider fires
  // only if it was not already at 50.
  CheckInvert->setChecked(false);
  OptionGrad[0]->setChecked(true);
  Slider1->setValue(50);
}

void DialogGradient::FreshGradColor() {
  if (Loading) return;
  GradientColorRecord& g = GradientColor();
  for (int k = 0; k < 8; ++k) {
    g.ColorUsed[k] = CheckColor[static_cast<size_t>(k)]->isChecked() ? -1 : 0;
    g.Colors[k] = SwatchColour(k);
  }
  // Also recomputes the style from the checked option before redrawing the strip.
  g.Style = static_cast<uint8_t>(21 + StyleIndex());
  GradPreview();
}

void DialogGradient::GradPreview() {
  GradientColorRecord& g = GradientColor();
  // For group 0 the first two slots follow the current mouse-button colours, both in the record
  // and on the swatches.
  if (g.Group == 0) {
    // The group of the current colours: its first two swatches show the
    // mouse buttons' colours that the strip and the tool use.
    for (int k = 0; k < 2; ++k) {
      g.Colors[k] = W().CurrentColors[k];
      SetSwatch(k, g.Colors[k]);
    }
  }
  // With no colour checked the strip is left as last drawn.
  if (CheckedCount() == 0) return;
  // The number of ramp entries in pixels: 3555 twips at 15 twips per pixel gives 237.
  const double width = static_cast<double>(kStripWidthTwips) / ScreenMetrics::Current().twipsPerPixelX;
  const std::vector<Rgb> ramp = BuildGradientRamp(width, true);
  for (int x = 0; x < width && x < Strip.Width(); ++x)
    for (int y = 0; y < Strip.Height(); ++y) Strip.SetPixel(x, y, ramp[static_cast<size_t>(x)]);
  PicturePrv->setPixmap(QPixmap::fromImage(Strip.Image()));
}

void DialogGradient::OKButton_Click() {
  // With fewer than two colours checked the dialog stays open and nothing is saved.
  if (CheckedCount() < 2) {
    MsgBox(QStringLiteral("You must choose at least 2 colors."), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  FreshGradColor();
  SaveGradientColors();
  SetGradTool();
  // The draw tool is selected only outside paint bucket mode.
  if (!PaintBucketMode) DocCalls().SelectDrawTool(21);
  accept();
}

void DialogGradient::CancelButton_Click() {
  // Puts back the record as it was after Form_Load, undoing every handler's direct writes.
  GradientColor() = SavedGradient;
  reject();
}

bool DialogGradient::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    for (int i = 0; i < 4; ++i)
      if (watched == ImageDirect[static_cast<size_t>(i)]) {
        // Checking the option fires toggled, so OptionDirect_Click stores the direction.
        OptionDirect[static_cast<size_t>(i)]->setChecked(true);
        return true;
      }
    if (watched == ImageHelp) {
      RunHtmlHelp(QStringLiteral("2-1.htm#gradient"));
      return true;
    }
  }
  // Every other event goes to GroupDialog's filter.
  return GroupDialog::eventFilter(watched, event);
}

// A single function object shared by every ShowDialogGradient call; while it is empty the dialog
// is loaded and unloaded but never shown.
std::function<void(DialogGradient&)>& DialogGradientRunner() {
  static std::function<void(DialogGradient&)> runner;
  return runner;
}

void ShowDialogGradient() {
  DialogGradient d(MainWindow());
  d.Form_Load();
  if (DialogGradientRunner()) DialogGradientRunner()(d);
  d.Unload();
}

}  // namespace gly
