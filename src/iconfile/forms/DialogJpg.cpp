/*
 * A modal options dialog for the JPEG export. The constructor builds the widgets and then runs
 * Form_Load, which sets ModalFormOpen, borrows the main window's icon and window colour, centres
 * itself on the screen and loads the slider and boxes from JpgQuality, JpgProgressive and
 * JpgGrayscale. OKButton_Click writes the three values back before accepting. Both done and the
 * destructor reach Form_Unload, which clears ModalFormOpen once. RunDialogJpg keeps the dialog on
 * the stack for one ExecModal run.
 */
#include "iconfile/forms/DialogJpg.h"

#include <QVBoxLayout>

#include "document/Workspace.h"
#include "platform/forms/MainWindow.h"
#include "iconfile/SaveAs.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {

// Every widget is made before Form_Load runs, because Form_Load fills them and sizes the dialog
// from its layout.
DialogJpg::DialogJpg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DialogJpg"));
  setWindowTitle(QStringLiteral("Save as JPG options"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Frame1 = new QGroupBox(this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* frameLayout = new QVBoxLayout(Frame1);
  Label1 = new QLabel(QStringLiteral("Image quality (1-100):"), Frame1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Slider1 = new QSlider(Qt::Horizontal, Frame1);
  Slider1->setObjectName(QStringLiteral("Slider1"));
  // Its range 1 to 100 fits the uint8_t that OKButton_Click casts the value into.
  Slider1->setRange(1, 100);
  Slider1->setSingleStep(1);
  Slider1->setPageStep(5);
  Slider1->setTickInterval(10);
  Slider1->setTickPosition(QSlider::TicksBelow);
  Check1 = new QCheckBox(QStringLiteral("Progressive encoding"), Frame1);
  Check1->setObjectName(QStringLiteral("Check1"));
  Check2 = new QCheckBox(QStringLiteral("Save as grayscale image"), Frame1);
  Check2->setObjectName(QStringLiteral("Check2"));
  frameLayout->addWidget(Label1);
  frameLayout->addWidget(Slider1);
  frameLayout->addWidget(Check1);
  frameLayout->addWidget(Check2);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  layout->addWidget(Frame1);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  connect(OKButton, &QPushButton::clicked, this, &DialogJpg::OKButton_Click);
  Form_Load();
}

// Covers a dialog destroyed without passing through done; the unloaded_ guard keeps this from
// clearing the flag twice.
DialogJpg::~DialogJpg() { Form_Unload(); }

void DialogJpg::Form_Load() {
  W().ModalFormOpen = true;
  if (QWidget* e = MainWindow()) {
    setWindowIcon(e->windowIcon());
    Frame1->setAutoFillBackground(true);
    QPalette p = Frame1->palette();
    p.setColor(QPalette::Window, e->palette().color(QPalette::Window));
    Frame1->setPalette(p);
  }
  adjustSize();
  const ScreenMetrics screen = ScreenMetrics::Current();
  // Centres by pixels: on a screen 1920 wide, a dialog 300 wide lands at x = (1920 - 300) / 2 =
  // 810.
  move((screen.widthPx - width()) / 2, (screen.heightPx - height()) / 2);
  Slider1->setValue(JpgQuality);
  Check1->setChecked(JpgProgressive != 0);
  Check2->setChecked(JpgGrayscale != 0);
}

void DialogJpg::OKButton_Click() {
  JpgQuality = static_cast<uint8_t>(Slider1->value());
  // Stored as int16_t flags; Form_Load treats any non-zero value as checked.
  JpgProgressive = Check1->isChecked() ? kTrue : kFalse;
  JpgGrayscale = Check2->isChecked() ? kTrue : kFalse;
  accept();
}

// OK, Escape and the close box all end here, so ModalFormOpen is cleared however the dialog
// closes.
void DialogJpg::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

void DialogJpg::Form_Unload() {
  if (unloaded_) return;
  unloaded_ = true;
  W().ModalFormOpen = false;
}

// The dialog lives only for this call, so its destructor runs as soon as ExecModal returns.
void RunDialogJpg() {
  DialogJpg d(MainWindow());
  ExecModal(d);
}

}  // namespace gly
