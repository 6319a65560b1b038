/*
 * Implements the print window: a sheet preview whose icon frames can be dragged, slot check boxes,
 * a zoom slider paired with a text box, and Print, Setup and Quit buttons. All layout lives in one
 * PrintSheet value. Each control change updates it through the sheet functions, and ApplySheet
 * copies its boxes onto the widgets. Form_Load must run after construction, because it creates the
 * remaining slots and fills the sheet. InstallPrintWindow fills the print window hooks so that
 * each showing builds a fresh window.
 */
#include "system/forms/FormTemp.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSlider>

#include "canvas/CanvasView.h"
#include "document/SettingsRecords.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Numbers.h"
#include "platform/Printer.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"
#include "system/PrintWindow.h"

namespace gly {

namespace {

constexpr int kFormWidth = 635, kFormHeight = 485;
// Set in Form_Load and cleared on Unload and after each showing; the fit hook acts only while it
// is set.
FormTemp* g_loaded = nullptr;  // the window while it is loaded

// Rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
int Px(double v) { return static_cast<int>(RoundHalfEven(v)); }
QRect Box(const SheetBox& b) { return QRect(Px(b.Left), Px(b.Top), Px(b.Width), Px(b.Height)); }

int ButtonOf(Qt::MouseButtons b) {
  int v = 0;
  // Buttons combine as bits: left and right together give 3.
  if (b & Qt::LeftButton) v |= 1;
  if (b & Qt::RightButton) v |= 2;
  if (b & Qt::MiddleButton) v |= 4;
  return v;
}

}  // namespace

PaperPicture::PaperPicture(FormTemp* form, QWidget* parent) : QWidget(parent), form_(form) {
  setObjectName(QStringLiteral("PicturePaper"));
}

void PaperPicture::paintEvent(QPaintEvent*) {
  // The page as it will print: white, with the chosen slots' icons at their
  // places (their frames are drawn round them by the shapes).
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The preview image is drawn at the origin over the white fill.
  p.drawImage(0, 0, SheetPreview(form_->Sheet()).Image());
}

void PaperPicture::mousePressEvent(QMouseEvent* e) {
  // Or-ing in button() makes sure the button that caused this press is included.
  form_->PicturePaper_MouseDown(ButtonOf(e->buttons() | e->button()), e->position().x(), e->position().y());
}
void PaperPicture::mouseMoveEvent(QMouseEvent* e) { form_->PicturePaper_MouseMove(e->position().x(), e->position().y()); }
void PaperPicture::mouseReleaseEvent(QMouseEvent*) { form_->PicturePaper_MouseUp(); }

FormTemp::FormTemp(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FormTemp"));
  setWindowTitle(QStringLiteral("Print Icons..."));
  setModal(true);

  // The design: the sheet's area on the left, the choices on the right.
  for (int i = 0; i < 2; ++i) {
    auto* bar = new QFrame(this);
    bar->setAutoFillBackground(true);
    QPalette pal = bar->palette();
    pal.setColor(QPalette::Window, QColor(10, 10, 90));
    bar->setPalette(pal);
    Shape1.push_back(bar);
  }
  // This geometry is replaced by the sheet's paper box the first time ApplySheet runs.
  PicturePaper = new PaperPicture(this, this);
  PicturePaper->setGeometry(88, 32, 287, 384);
  LabelSize = new QLabel(QStringLiteral("Paper Size :"), this);
  LabelSize->setGeometry(10, 420, 460, 18);
  LabelNote = new QLabel(QStringLiteral("Note: Please adjust the positions by dragging the mouse."), this);
  LabelNote->setGeometry(10, 450, 615, 18);

  Frame1 = new QGroupBox(QStringLiteral("Icons for Printing"), this);
  Frame1->setGeometry(480, 32, 145, 210);
  // Slots carry the numbers the File menu gives them.
  CheckIcon.push_back(new QCheckBox(SlotMenuNumber(0), Frame1));
  CheckIcon[0]->setGeometry(15, 25, 50, 20);

  // Slot 0's frame and number label are made here; Form_Load creates the rest in the same way.
  ShapeIcon.push_back(new QFrame(PicturePaper));
  ShapeIcon[0]->setFrameShape(QFrame::Box);
  LabelIconN.push_back(new QLabel(SlotMenuNumber(0), PicturePaper));

  LabelZoom = new QLabel(QStringLiteral("Zoom"), this);
  Slider1 = new QSlider(Qt::Horizontal, this);
  Slider1->setGeometry(480, 268, 145, 24);
  Slider1->setRange(kPrintZoomMin, kPrintZoomMax);
  Slider1->setValue(100);
  Slider1->setTickPosition(QSlider::TicksBelow);
  LabelZoom->setGeometry(480, 250, 145, 16);
  TextZoom = new QLineEdit(QStringLiteral("100"), this);
  TextZoom->setGeometry(525, 298, 55, 22);

  const char* captions[] = {"Print", "Setup", "Quit"};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
    b->setGeometry(502, 335 + 35 * i, 100, 28);
    // All three buttons go to one handler with their index: 0 Print, 1 Setup, 2 Quit.
    connect(b, &QPushButton::clicked, this, [this, i] { CommandSetup_Click(i); });
    CommandSetup.push_back(b);
  }
  // The slider and the text box set each other; setting a slider to the value it already has emits
  // nothing, so the exchange stops once they agree.
  connect(Slider1, &QSlider::valueChanged, this, [this] { SliderChange(); });
  connect(TextZoom, &QLineEdit::textChanged, this, [this](const QString& t) { TextZoom_Change(t); });
}

void FormTemp::Form_Load() {
  g_loaded = this;
  // 2. Size and place.
  resize(kFormWidth, kFormHeight);
  const ScreenMetrics m = ScreenMetrics::Current();
  const int tpp = m.twipsPerPixelX > 0 ? m.twipsPerPixelX : 15;
  // Centres the 635x485 window, then shifts it left by 400 / tpp pixels.
  move(static_cast<int>(IntDiv(m.widthPx - kFormWidth, 2)) - 400 / tpp,
       static_cast<int>(IntDiv(m.heightPx - kFormHeight, 2)));
  // 3. The slider, in this order.
  Slider1->setValue(100);
  Slider1->setSingleStep(1);
  Slider1->setMinimum(kPrintZoomMin);
  Slider1->setMaximum(kPrintZoomMax);
  Slider1->setPageStep(10);
  Slider1->setTickInterval(100);
  // The zoom is read back from the slider, so it lies within the slider's range.
  sheet_.Zoom = Slider1->value();
  // 4. The zoom label over the slider.
  LabelZoom->setText(ZoomLabelText(sheet_.Zoom));
  CentreZoomLabel();
  // 5. Elements 1 to 9 as copies of element 0.
  for (int i = 1; i < kSlots; ++i) {
    auto* c = new QCheckBox(SlotMenuNumber(i), Frame1);
    CheckIcon.push_back(c);
    auto* s = new QFrame(PicturePaper);
    s->setFrameShape(QFrame::Box);
    ShapeIcon.push_back(s);
    LabelIconN.push_back(new QLabel(SlotMenuNumber(i), PicturePaper));
  }
  for (int i = 0; i < kSlots; ++i) {
    // Frames and labels let presses through to PicturePaper, so a drag can start on top of them.
    ShapeIcon[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
    LabelIconN[i]->setAttribute(Qt::WA_TransparentForMouseEvents);  // a press on a label is a press on the sheet
    LabelIconN[i]->setFixedHeight(kLabelIconNHeight);
    // Connected before step 7, so each box that step 7 checks runs CheckIcon_Click and lays out
    // the sheet.
    connect(CheckIcon[i], &QCheckBox::toggled, this, [this, i] { CheckIcon_Click(i); });
  }
  // 6. The frame at the sheet's design top.
  Frame1->move(Frame1->x(), 32);
  // 7. The slots that hold an icon are checked; each check lays out the sheet.
  PrintSheet open;
  CheckOpenSlots(open);
  // setChecked emits toggled only on a change, so slots that stay unchecked cause no layout.
  for (int i = 0; i < kSlots; ++i) CheckIcon[i]->setChecked(open.Checked[i]);
  // 8. Five rows of two.
  const QPoint first = CheckIcon[0]->pos();
  for (int i = 0; i < kSlots; i += 2) {
    // Row y advances 18 * i, so the rows are 36 pixels apart; odd slots sit 60 pixels to the
    // right.
    CheckIcon[i]->move(first.x(), first.y() + 18 * i);
    CheckIcon[i + 1]->move(first.x() + 60, first.y() + 18 * i);
    CheckIcon[i]->setGeometry(CheckIcon[i]->x(), CheckIcon[i]->y(), 50, 20);
    CheckIcon[i + 1]->setGeometry(CheckIcon[i + 1]->x(), CheckIcon[i + 1]->y(), 50, 20);
  }
  // 9. The page and the layout.
  SetupPaper(sheet_, Printer::Current());
  // Runs after SetupPaper, so the icons are placed on the printer's current page.
  SetIconPos(sheet_);
  // 10.
  sheet_.DragIndex = 0;
  ApplySheet();
}

void FormTemp::CentreZoomLabel() {
  const int w = LabelZoom->sizeHint().width();
  LabelZoom->setGeometry(Slider1->x() + static_cast<int>(IntDiv(Slider1->width() - w, 2)), LabelZoom->y(), w,
                         LabelZoom->height());
}

void FormTemp::ApplySheet() {
  PicturePaper->setGeometry(Box(sheet_.Paper));
  for (int i = 0; i < 2; ++i) {
    Shape1[i]->setGeometry(Box(sheet_.Shadow[i]));
    Shape1[i]->setVisible(sheet_.Shadow[i].Visible);
  }
  LabelSize->setText(sheet_.LabelSize);
  for (int i = 0; i < static_cast<int>(ShapeIcon.size()); ++i) {
    // The frame lies round the icon, so that every pixel of it shows.
    ShapeIcon[i]->setGeometry(Box(sheet_.Shape[i]).adjusted(-1, -1, 1, 1));
    ShapeIcon[i]->setVisible(sheet_.Shape[i].Visible);
    // The label is moved, then sized to its text, and raised so the frames never cover it.
    LabelIconN[i]->move(Px(sheet_.Label[i].Left), Px(sheet_.Label[i].Top));
    LabelIconN[i]->adjustSize();
    LabelIconN[i]->setVisible(sheet_.Label[i].Visible);
    LabelIconN[i]->raise();
  }
  // Repaints the preview, so the image matches the sheet's new state.
  PicturePaper->update();
}

void FormTemp::CheckIcon_Click(int index) {
  sheet_.Checked[index] = CheckIcon[index]->isChecked();
  SetIconPos(sheet_);
  ApplySheet();
}

void FormTemp::SliderChange() {
  sheet_.Zoom = Slider1->value();
  LabelZoom->setText(ZoomLabelText(sheet_.Zoom));
  CentreZoomLabel();
  SetIconPos(sheet_);
  ApplySheet();
  TextZoom->setText(QString::number(sheet_.Zoom));
}

void FormTemp::TextZoom_Change(const QString& text) {
  const ZoomBoxReading r = ReadZoomBox(text);
  if (r.zeroFirst) TextZoom->setText(QStringLiteral("0"));
  TextZoom->setText(r.text);
  Slider1->setValue(r.slider);
}

void FormTemp::PicturePaper_MouseDown(int button, double x, double y) {
  GetImovN(sheet_, button, x, y);
  ApplySheet();
}

void FormTemp::PicturePaper_MouseMove(double x, double y) {
  // Moves happen only during a drag that GetImovN started.
  if (!sheet_.Dragging) return;
  MoveShape(sheet_, x, y);
  ApplySheet();
}

// Releasing the button ends any drag.
void FormTemp::PicturePaper_MouseUp() { sheet_.Dragging = false; }

void FormTemp::CommandSetup_Click(int index) {
  switch (index) {
    case 0:  // Print: composed, printed, and the window closes
      // A PDF is named first; Cancel there leaves the window as it was.
      if (!ChoosePrintOutput(Printer::Current())) return;
      // The window is hidden while printing and then unloaded.
      hide();
      PrintIcon(sheet_, Printer::Current());
      Unload();
      break;
    case 1: {  // Setup: the printer set-up dialog, then a fresh window
      QString mode = QStringLiteral("SETUPPRINTER"), folder, drive, rest, name;
      Commdial(mode, QString(), folder, drive, rest, name);
      // After set-up, the edit frame is redrawn and the sheet is recomputed for the printer's new
      // page.
      RedrawEditFrame();
      SetupPaper(sheet_, Printer::Current());
      SetIconPos(sheet_);
      ApplySheet();
      // The show hook returns this flag, which makes ShowPrintWindow show a fresh window.
      setupAsked_ = true;
      Unload();
      break;
    }
    default:
      Unload();
      break;
  }
}

void FormTemp::Unload() {
  // Later calls, such as a close event after a button's Unload, do nothing.
  if (unloaded_) return;
  unloaded_ = true;
  if (g_loaded == this) g_loaded = nullptr;
  // The edit canvas is repainted before the dialog ends.
  Pic_Edit_Paint();
  done(QDialog::Rejected);
}

void FormTemp::closeEvent(QCloseEvent* e) {
  Unload();
  // The close is accepted after Unload has already ended the dialog.
  e->accept();
}

std::function<void(FormTemp&)>& FormTempShowModal() {
  static std::function<void(FormTemp&)> show;
  return show;
}

void InstallPrintWindow() {
  PrintWindowHooks& h = PrintWindowHooksRef();
  h.show = [] {
    // A new stack window for each showing, so no state carries over between showings.
    FormTemp d(MainWindow());
    d.Form_Load();
    if (FormTempShowModal()) FormTempShowModal()(d);
    else ExecModal(d);
    // Clears the pointer when the window ended without Unload.
    if (g_loaded == &d) g_loaded = nullptr;
    return d.SetupAsked();
  };
  h.fit = [](QPoint place) {
    // Does nothing when no window is loaded.
    if (!g_loaded) return;
    g_loaded->hide();
    g_loaded->move(place);
  };
}

}  // namespace gly
