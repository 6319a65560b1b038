/*
 * Runs the hot-spot window. Form_Load fills the two coordinate boxes and their inverted spinners
 * from the current slot's icon, lays out sixteen colour squares, and puts the test cursor made
 * from GetNewCur's files in force as the pointer. Editing a box or its spinner keeps the other in
 * step, and SettingUp silences both handlers while loading. Apply saves an undo level, writes the
 * clamped coordinates into the icon and rebuilds the test cursor. Unload runs only once, whether
 * reached from close, done, the destructor or ShowFormHotspot: it removes the test files, restores
 * the pointer and puts back ModalFormOpen.
 */
#include "animation/forms/FormHotspot.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPixmap>
#include <algorithm>

#include "animation/FrameStore.h"
#include "animation/forms/FormAni.h"
#include "canvas/StopGrasp.h"
#include "document/HelpTopics.h"
#include "document/MenuState.h"
#include "document/CanvasFreeze.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "platform/AppFolder.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/SystemCursor.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {

namespace {

const char kTitle[] = "Test or Set Hot Spot for Cursors(*.cur, *.ani)";

// autoFillBackground must be on, or the label never paints the Window colour set in its palette
// and the square keeps the dialog's ground.
void SetBackColour(QLabel* square, Rgb colour) {
  square->setAutoFillBackground(true);
  QPalette p = square->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(ToQRgb(colour)));
  square->setPalette(p);
}

}  // namespace

// Only a close button sits in the title bar. Build creates the controls, but nothing reads the
// icon until Form_Load.
FormHotspot::FormHotspot(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FormHotspot"));
  setWindowTitle(QLatin1String(kTitle));
  setModal(true);
  resize(780, 540);
  Build();
}

// Unload is guarded by unloaded_, so destruction after a close or done does not restore the
// pointer or ModalFormOpen a second time.
FormHotspot::~FormHotspot() { Unload(); }

void FormHotspot::Build() {
  Frame2 = new QGroupBox(this);
  Frame2->setObjectName(QStringLiteral("Frame2"));
  Frame2->setGeometry(8, 8, 200, 112);
  Label2 = new QLabel(QStringLiteral("Set Hot Spot"), Frame2);
  Label2->setGeometry(10, 14, 120, 18);
  for (int i = 0; i < 2; ++i) {
    Label3[i] = new QLabel(i == 0 ? QStringLiteral("x:") : QStringLiteral("y:"), Frame2);
    Label3[i]->setGeometry(10 + 94 * i, 44, 16, 18);
    TextSize[i] = new QLineEdit(Frame2);
    TextSize[i]->setObjectName(QStringLiteral("TextSize%1").arg(i));
    TextSize[i]->setGeometry(26 + 94 * i, 42, 44, 22);
    VScrollSize[i] = new QScrollBar(Qt::Vertical, Frame2);
    VScrollSize[i]->setObjectName(QStringLiteral("VScrollSize%1").arg(i));
    VScrollSize[i]->setGeometry(71 + 94 * i, 40, 16, 26);
    // Index 0 is x and 1 is y, and the lambdas pass it on so one handler serves both pairs.
    connect(TextSize[i], &QLineEdit::textChanged, this, [this, i] { TextSize_Change(i); });
    connect(VScrollSize[i], &QScrollBar::valueChanged, this, [this, i] { VScrollSize_Change(i); });
  }
  CommandHS = new QPushButton(QStringLiteral("&Apply"), Frame2);
  CommandHS->setObjectName(QStringLiteral("CommandHS"));
  CommandHS->setGeometry(10, 76, 80, 26);
  connect(CommandHS, &QPushButton::clicked, this, [this] { CommandHS_Click(); });
  ImagePrv = new QLabel(Frame2);
  ImagePrv->setObjectName(QStringLiteral("ImagePrv"));
  ImagePrv->setGeometry(150, 74, 32, 32);
  Label4 = new QLabel(QStringLiteral("Current Hot Spot: (0 , 0)"), this);
  Label4->setObjectName(QStringLiteral("Label4"));
  Label4->setGeometry(10, 124, 196, 18);

  // The positions of these captions match CommandOK_Click: 0 quits, 1 pastes, 2 opens a file.
  const char* const captions[3] = {"&Quit", "&Paste", "&Open"};
  const char* const tips[3] = {"Quit", "Capture screen for background picture", "Choose a background picture"};
  for (int i = 0; i < 3; ++i) {
    CommandOK[i] = new QPushButton(QLatin1String(captions[i]), this);
    CommandOK[i]->setObjectName(QStringLiteral("CommandOK%1").arg(i));
    CommandOK[i]->setToolTip(QLatin1String(tips[i]));
    CommandOK[i]->setGeometry(10 + 64 * i, 150, 60, 26);
    CommandOK[i]->setAutoDefault(false);
    connect(CommandOK[i], &QPushButton::clicked, this, [this, i] { CommandOK_Click(i); });
  }
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->setGeometry(210, 150, 24, 24);
  // QLabel has no click signal, so eventFilter turns a mouse release on this label into
  // ImageHelp_Click.
  ImageHelp->installEventFilter(this);

  Frame1HS[1] = new QGroupBox(QStringLiteral("Background Colors"), this);
  Frame1HS[1]->setObjectName(QStringLiteral("Frame1HS1"));
  Frame1HS[1]->setGeometry(250, 8, 256, 204);
  Frame1HS[0] = new QGroupBox(QStringLiteral("Sample Controls"), this);
  Frame1HS[0]->setObjectName(QStringLiteral("Frame1HS0"));
  Frame1HS[0]->setGeometry(514, 8, 258, 204);
  QWidget* s = Frame1HS[0];
  for (int i = 0; i < 2; ++i) {
    Command2HS[i] = new QPushButton(i == 0 ? QStringLiteral("Command &Button") : QStringLiteral("Command B&utton"), s);
    Command2HS[i]->setGeometry(10 + 122 * i, 24, 114, 26);
    Command2HS[i]->setAutoDefault(false);
    Option1HS[i] = new QRadioButton(QStringLiteral("Option Radio"), s);
    Option1HS[i]->setGeometry(10 + 122 * i, 56, 114, 20);
    Check1HS[i] = new QCheckBox(QStringLiteral("Check Box"), s);
    Check1HS[i]->setGeometry(10 + 122 * i, 82, 114, 20);
  }
  Slider1HS = new QSlider(Qt::Horizontal, s);
  Slider1HS->setGeometry(10, 110, 236, 22);
  HScroll1HS = new QScrollBar(Qt::Horizontal, s);
  HScroll1HS->setGeometry(10, 138, 236, 16);
  Combo1HS = new QComboBox(s);
  Combo1HS->setEditable(true);
  Combo1HS->setEditText(QStringLiteral("Combo Box"));
  Combo1HS->setGeometry(10, 164, 114, 26);
  Text1HS = new QLineEdit(QStringLiteral("Text Box"), s);
  Text1HS->setGeometry(132, 164, 114, 26);

  Label1 = new QLabel(QStringLiteral("Background Picture:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(10, 220, 200, 18);
  wpdlx1 = new QScrollArea(this);
  wpdlx1->setObjectName(QStringLiteral("wpdlx1"));
  wpdlx1->move(5, 240);
  wpdlx1Picture = new QLabel;
  wpdlx1Picture->setObjectName(QStringLiteral("wpdlx1Picture"));
  wpdlx1->setWidget(wpdlx1Picture);
}

void FormHotspot::Form_Load() {
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  // While SettingUp is true, TextSize_Change and VScrollSize_Change return at once, so filling the
  // boxes and spinners below cannot make them overwrite each other.
  SettingUp = true;
  // The earlier value is kept for Unload to put back; when the window is opened from the builder,
  // the flag is already true.
  modalBefore_ = w.ModalFormOpen;
  w.ModalFormOpen = true;
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // Centres the window in twips and shifts it 400 twips left, then converts to pixels. Twips per
  // pixel are floored at 1 so the division cannot be by zero. Example: a 1920-pixel screen at 15
  // is 28800 twips and a 780-pixel window is 11700, so (28800-11700)/2-400 = 8150 twips, which is
  // 543 pixels.
  move(((s.WidthTwips() - width() * tppX) / 2 - 400) / tppX, (s.HeightTwips() - height() * tppY) / 2 / tppY);
  SetHelpImage(this);
  SetNewCur();
  for (int k = 1; k <= 5; ++k) Combo1HS->addItem(QStringLiteral("List%1").arg(k));
  Combo1HS->setEditText(QStringLiteral("Combo Box"));
  VScrollSize[0]->setRange(0, Max(0));
  VScrollSize[1]->setRange(0, Max(1));
  // The spinner runs inverted: its value is Max minus the coordinate. A 32-wide icon with hot spot
  // x 5 gives 31-5 = 26, so moving the thumb up raises the coordinate.
  VScrollSize[0]->setValue(Max(0) - ic.HotSpotX);
  VScrollSize[1]->setValue(Max(1) - ic.HotSpotY);
  TextSize[0]->setText(QString::number(ic.HotSpotX));
  TextSize[1]->setText(QString::number(ic.HotSpotY));
  // Sixteen squares, white first and black last.
  for (int k = 0; k < 16; ++k) {
    const int r = k / 4, c = k % 4;
    auto* square = new QLabel(Frame1HS[1]);
    square->setObjectName(QStringLiteral("LabelColor%1").arg(k));
    square->setGeometry(10 + 60 * c, 24 + 43 * r, 56, 39);
    square->setFrameStyle(QFrame::Box | QFrame::Plain);
    // kStandardColours is read from its end, so square 0 takes entry 15 and square 15 takes entry
    // 0. r and c place them four to a row.
    SetBackColour(square, kStandardColours[15 - k]);
    // Filtered so that a double click on a square opens the colour dialog.
    square->installEventFilter(this);
    square->show();
    LabelColor.push_back(square);
  }
  setWindowTitle(QLatin1String(kTitle) + QString(15, QLatin1Char(' ')) + QStringLiteral("-> ALT+Q to Quit"));
  SetImage1();
  SettingUp = false;
}

int FormHotspot::Max(int index) const {
  const IconRecord& ic = W().Icon();
  // The largest coordinate: width minus 1 for index 0, height minus 1 otherwise, and never below
  // 0, even for an empty image.
  return std::max(0, (index == 0 ? ic.Width : ic.Height) - 1);
}

void FormHotspot::SetNewCur() {
  // Inverted pixels show over the window's own ground.
  const QRgb ground = palette().color(QPalette::Window).rgb();
  const TestCursorFiles files = GetNewCur(ground);
  TestCursorName = files.name;
  ImagePrv->setPixmap(QPixmap::fromImage(files.preview));
  // A test file that did not come or does not read leaves the pointer in
  // force; closing restores it all the same.
  if (!files.name.isEmpty()) testCursor_.Use(AppFolder() + QLatin1Char('/') + files.name, ground);
  const IconRecord& ic = W().Icon();
  Label4->setText(QStringLiteral("Current Hot Spot: (") + QString::number(ic.HotSpotX) + QStringLiteral(" , ") +
                  QString::number(ic.HotSpotY) + QStringLiteral(")"));
}

void FormHotspot::CommandHS_Click() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  auto coordinate = [](const QLineEdit* box) {
    // The box text goes through Val and RoundHalfEven, then is clamped to 0..255 so it fits the
    // uint8_t fields. For example, -7 is stored as 0 and 300 as 255.
    return static_cast<uint8_t>(std::clamp<long long>(RoundHalfEven(Val(box->text())), 0, 255));
  };
  // The level keeps the cursor as it was, with the hot spot it had: Undo
  // gives that one back, and Redo the one applied here.
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  ic.HotSpotX = coordinate(TextSize[0]);
  ic.HotSpotY = coordinate(TextSize[1]);
  // After the icon is marked changed and edited, SetNewCur rebuilds the test cursor and the label
  // from the new hot spot.
  SetIconChanged(true);
  MarkEditedSinceUndo();
  SetNewCur();
}

void FormHotspot::TextSize_Change(int index) {
  if (SettingUp) return;
  const int max = Max(index);
  const QString text = TextSize[index]->text();
  // The box is rewritten only when HotSpotBoxText keeps different text. That rewrite re-enters
  // this handler with text that already fits.
  const QString kept = HotSpotBoxText(text, max);
  if (kept != text) TextSize[index]->setText(kept);
  // Setting the spinner calls VScrollSize_Change only when its value really changes, and that
  // handler writes the same number back, so the exchange settles.
  VScrollSize[index]->setValue(HotSpotSpinnerValue(TextSize[index]->text(), max));
}

void FormHotspot::VScrollSize_Change(int index) {
  if (SettingUp) return;
  // This reverses the mapping from Form_Load: on a 32-wide icon, value 26 gives 31-26 = 5.
  TextSize[index]->setText(QString::number(Max(index) - VScrollSize[index]->value()));
}

void FormHotspot::CommandOK_Click(int index) {
  if (index == 0) {
    // The done override runs Unload before the dialog closes.
    done(QDialog::Accepted);
  } else if (index == 1) {
    const QImage picture = Clipboard::Image();
    // An empty clipboard leaves the current background as it is.
    if (!picture.isNull()) {
      background_.SetImage(picture);
      ShowBackground();
    }
  } else if (index == 2) {
    QString mode = QStringLiteral("Open Picture File"), folder, drive, rest, name;
    Commdial(mode, QStringLiteral("Choose Picture Files"), folder, drive, rest, name);
    // Commdial leaves the chosen path in name. A cancel, or a path that is not an existing file,
    // ends here without touching the background.
    if (name.isEmpty() || !QFileInfo(name).isFile()) return;
    // A file that does not load leaves the old picture on show.
    if (background_.Load(name)) ShowBackground();
  }
}

void FormHotspot::ShowBackground() {
  wpdlx1Picture->setPixmap(QPixmap::fromImage(background_.Image()));
  // adjustSize grows the label to the picture's size, so the scroll area can scroll over a picture
  // larger than the window.
  wpdlx1Picture->adjustSize();
}

void FormHotspot::SetImage1() {
  // Does nothing until Build has made the area.
  if (!wpdlx1) return;
  // Stretches the area to 11 pixels short of the window's width and down to 5 pixels above its
  // bottom, never less than 1 pixel either way.
  wpdlx1->resize(std::max(1, width() - 11), std::max(1, height() - wpdlx1->y() - 5));
}

// This runs on every paint, so Paste is enabled only while the clipboard holds an image.
void FormHotspot::Form_Paint() { CommandOK[1]->setEnabled(Clipboard::HasImage()); }

void FormHotspot::LabelColor_DblClick(int index) {
  Workspace& w = W();
  // The dialog returns its pick through the shared ColorDialogColor. The old value is saved here
  // and put back after the square is coloured, so this pick does not change it for the rest of the
  // program.
  const Rgb kept = w.ColorDialogColor;
  QString mode = QStringLiteral("Color"), folder, drive, rest, name;
  Commdial(mode, QStringLiteral("Color Palette"), folder, drive, rest, name);
  SetBackColour(LabelColor[index], w.ColorDialogColor);
  w.ColorDialogColor = kept;
}

void FormHotspot::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#options")); }

void FormHotspot::Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  // The test files are removed before the pointer is restored.
  RemoveTestHotSpotFiles();
  testCursor_.Restore();
  // Opened from the builder, the builder is still open.
  W().ModalFormOpen = modalBefore_;
}

void FormHotspot::closeEvent(QCloseEvent* event) {
  Unload();
  QDialog::closeEvent(event);
}

void FormHotspot::done(int result) {
  Unload();
  QDialog::done(result);
}

void FormHotspot::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  SetImage1();
}

void FormHotspot::paintEvent(QPaintEvent* event) {
  Form_Paint();
  QDialog::paintEvent(event);
}

bool FormHotspot::eventFilter(QObject* watched, QEvent* event) {
  // Help runs on release, but the event still goes on to the base filter.
  if (watched == ImageHelp && event->type() == QEvent::MouseButtonRelease) ImageHelp_Click();
  if (event->type() == QEvent::MouseButtonDblClick)
    for (size_t k = 0; k < LabelColor.size(); ++k)
      if (watched == LabelColor[k]) {
        LabelColor_DblClick(static_cast<int>(k));
        // Returning true stops the double click here.
        return true;
      }
  return QDialog::eventFilter(watched, event);
}

std::function<void(FormHotspot&)>& FormHotspotRunner() {
  // The function-local static exists from first use and lasts for the whole run. It stays empty
  // until InstallAnimationForms or a test sets it.
  static std::function<void(FormHotspot&)> runner;
  return runner;
}

void ShowFormHotspot() {
  // The window lives only for this call. Without a runner, it loads and unloads at once.
  FormHotspot d(MainWindow());
  d.Form_Load();
  if (FormHotspotRunner()) FormHotspotRunner()(d);
  // Calling Unload again after a close is harmless, because unloaded_ makes it run only once.
  d.Unload();
}

void HotSpotCommand() {
  StopGrasp(TimerGraspEnabled);
  Workspace& w = W();
  const IconRecord& ic = w.Icon();
  // Any size other than 32 by 32 is refused with a message.
  if (ic.Width != 32 || ic.Height != 32) {
    MsgBox(QStringLiteral("This function is only for 32x32 cursors."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  // An "Untitled" slot with no changes has nothing to test.
  if (w.File().FileName == QLatin1String("Untitled") && !w.File().Changed) {
    MsgBox(QStringLiteral("This function is used for test cursor's Hot Spot, but there is no cursor/icon in editing "
                          "area."),
           MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  // The test cursor of an animation is made of its frames' files: the
  // canvas goes into its frame first, and a frame that cannot take it
  // keeps the window shut and the edit on the canvas.
  if (ic.Kind == 2 && !CanvasIntoCurrentFrame(QStringLiteral("The hot-spot window was not opened"))) return;
  SetPic_EditP(false, true);
  ShowFormHotspot();
  SetPic_EditP(false, false);
}

void InstallAnimationForms() {
  // Both runners show their window through ExecModal.
  FormAniRunner() = [](FormAni& d) { ExecModal(d); };
  FormHotspotRunner() = [](FormHotspot& d) { ExecModal(d); };
}

}  // namespace gly
