/*
 * Builds the modal paste-size form: three message labels, four options in a frame, a Transparent
 * box, a help picture, and OK and Cancel. Form_Load fills them from SetPasteDialog() and places
 * the form. The first of a button, a close or the destructor reports once to PasteDialogButton;
 * answered_ makes every later one do nothing. InstallCanvasForms has the paste-size runner show
 * the form modally over the main window.
 */
#include "canvas/forms/Dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "canvas/PasteSize.h"
#include "document/HelpTopics.h"
#include "document/Workspace.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {

Dialog::Dialog(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("Dialog"));
  setWindowTitle(QStringLiteral("Glyphora Editor Message"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("LabelMsg%1").arg(i));
    layout->addWidget(label);
    LabelMsg.push_back(label);
  }
  Frame1 = new QGroupBox(QStringLiteral("Please Choose"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* options = new QVBoxLayout(Frame1);
  const char* const captions[4] = {"Paste in 1:1 scale within the Editor Area. ",
                                   "Re-size the image to fit the current icon.",
                                   "Re-size the image to fill the entire Editor Area.",
                                   "Use \"Import from System Clipboard...\" function."};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(QString::fromUtf8(captions[i]), Frame1);
    option->setObjectName(QStringLiteral("OptionSel%1").arg(i));
    options->addWidget(option);
    OptionSel.push_back(option);
  }
  layout->addWidget(Frame1);
  CheckTran = new QCheckBox(QStringLiteral("Transparent"), this);
  CheckTran->setObjectName(QStringLiteral("CheckTran"));
  layout->addWidget(CheckTran);
  auto* row = new QHBoxLayout;
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  // A label has no click signal, so the filter below turns its mouse release into ImageHelp_Click.
  ImageHelp->installEventFilter(this);
  row->addWidget(ImageHelp);
  row->addStretch();
  const char* const buttons[2] = {"OK", "Cancel"};
  for (int i = 0; i < 2; ++i) {
    auto* b = new QPushButton(QLatin1String(buttons[i]), this);
    b->setObjectName(QStringLiteral("OKButton%1").arg(i));
    // Index 0 is OK and 1 is Cancel, as OKButton_Click reports them.
    connect(b, &QPushButton::clicked, this, [this, i] { OKButton_Click(i); });
    row->addWidget(b);
    OKButton.push_back(b);
  }
  OKButton[0]->setDefault(true);
  layout->addLayout(row);
  // The form is filled and placed in the constructor, before any run shows it.
  Form_Load();
}

Dialog::~Dialog() { Form_Unload(); }

void Dialog::Form_Load() {
  const PasteDialogState d = SetPasteDialog();
  SetHelpImage(this);
  for (int i = 0; i < 3; ++i) LabelMsg[i]->setText(d.LabelMsg[i]);
  for (int i = 0; i < 4; ++i) OptionSel[i]->setChecked(d.OptionSel[i]);
  CheckTran->setChecked(d.CheckTran);
  adjustSize();
  // Centred on the screen, 400 twips to the left.
  const ScreenMetrics s = ScreenMetrics::Current();
  // Clamped to 1 so the divisions below never divide by zero.
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // With a 1920-pixel screen, a 400-pixel form and 15 twips per pixel: (28800 - 6000) / 2 - 400 =
  // 11000 twips, which is 733 pixels, 26 left of the centred 760.
  const int left = (s.widthPx * tppX - width() * tppX) / 2 - 400;
  const int top = (s.heightPx * tppY - height() * tppY) / 2;
  move(left / tppX, top / tppY);
}

void Dialog::OKButton_Click(int index) {
  if (answered_) return;
  answered_ = true;
  // The choices are read before the form hides and the paste logic runs.
  const std::array<bool, 4> options{OptionSel[0]->isChecked(), OptionSel[1]->isChecked(),
                                    OptionSel[2]->isChecked(), OptionSel[3]->isChecked()};
  const bool transparent = CheckTran->isChecked();
  hide();
  PasteDialogButton(index, options, transparent);
  // Only OK ends the run as accepted.
  done(index == 0 ? QDialog::Accepted : QDialog::Rejected);
}

void Dialog::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#paste")); }

void Dialog::Form_Unload() {
  // Closed without a button: as Cancel.
  if (!answered_) {
    answered_ = true;
    // Cancel sends the fourth option as chosen; CheckTran is tested for null before it is read.
    PasteDialogButton(1, {false, false, false, true}, CheckTran && CheckTran->isChecked());
  }
}

void Dialog::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ImageHelp && event->type() == QEvent::MouseButtonRelease) ImageHelp_Click();
  return QDialog::eventFilter(watched, event);
}

void InstallCanvasForms() {
  // Each run makes a new form on the stack, so its destructor reports Cancel when the run ends
  // without a button.
  PasteSizeDialogRunner() = [] {
    Dialog d(MainWindow());
    ExecModal(d);
  };
}

}  // namespace gly
