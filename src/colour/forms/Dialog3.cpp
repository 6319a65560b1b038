/*
 * Builds the "Too Many Colors..." dialog, which has four radio options, a "Don't show next time"
 * box that option 1 enables, a help image and OK. Form_Load takes captions, enabled states and the
 * starting selection from Dialog3FormLoad. Form_Unload passes the selected option and the box's
 * state to Dialog3Unload once, whether it is reached through OK, done, closeEvent or the
 * destructor. Without OK the answer becomes option 3 with the box unticked.
 */
#include "colour/forms/Dialog3.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/forms/MainWindow.h"
#include "colour/TooManyColours.h"
#include "document/HelpTopics.h"
#include "platform/ScreenMetrics.h"

namespace gly {

Dialog3::Dialog3(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dialog3"));
  setWindowTitle(QStringLiteral("Too Many Colors..."));
  setModal(true);
  setFont(QFont(QStringLiteral("Tahoma"), 8));

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setWordWrap(true);
  Frame1 = new QGroupBox(QStringLiteral("Please Select"), this);
  Frame1->setObjectName(QStringLiteral("Frame1"));
  auto* frameLayout = new QVBoxLayout(Frame1);
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(Frame1);
    option->setObjectName(QStringLiteral("Option1_%1").arg(i));
    frameLayout->addWidget(option);
    Option1.push_back(option);
    // toggled fires for the button turning off as well as the one turning on. Only the one turning
    // on reports, so Option1_Click sees each new choice once.
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option1_Click(i);
    });
  }
  Check1 = new QCheckBox(this);
  Check1->setObjectName(QStringLiteral("Check1"));
  Label3 = new QLabel(QStringLiteral("Don't show next time"), this);
  Label3->setObjectName(QStringLiteral("Label3"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->installEventFilter(this);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0, 1, 3);
  layout->addWidget(Frame1, 1, 0, 1, 3);
  auto* checkRow = new QHBoxLayout;
  checkRow->addWidget(Check1);
  checkRow->addWidget(Label3);
  checkRow->addStretch();
  layout->addLayout(checkRow, 2, 0, 1, 2);
  layout->addWidget(ImageHelp, 3, 0);
  layout->addWidget(OKButton, 3, 2);

  Form_Load();
}

Dialog3::~Dialog3() { Form_Unload(); }

void Dialog3::Form_Load() {
  SetHelpImage(this);
  if (MainWindow()) setWindowIcon(MainWindow()->windowIcon());
  Option1[0]->setEnabled(true);
  Option1[0]->setChecked(true);
  const Dialog3Layout d = Dialog3FormLoad();
  Label1->setText(d.label1);
  for (int i = 0; i < 4; ++i) {
    // An empty caption from Dialog3FormLoad keeps the button's current text. The enabled state is
    // applied either way.
    if (!d.option[static_cast<size_t>(i)].isEmpty()) Option1[i]->setText(d.option[static_cast<size_t>(i)]);
    Option1[i]->setEnabled(d.optionEnabled[static_cast<size_t>(i)]);
  }
  // d.selected indexes Option1 directly, so it must be 0..3.
  Option1[d.selected]->setChecked(true);
  Check1->setEnabled(false);
  Label3->setEnabled(false);
  if (MainWindow()) Frame1->setPalette(MainWindow()->palette());
  // answerDue_ records that Dialog3Unload still owes an answer. okPressed_ tells Form_Unload
  // whether to keep the user's selection or force option 3.
  answerDue_ = true;
  okPressed_ = false;

  // Placed 400 twips left of the screen's centre.
  adjustSize();
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // Twips example: a 1920-pixel screen at 15 twips per pixel is 28800 twips, and a 300-pixel
  // dialog is 4500. (28800 - 4500) / 2 - 400 = 11750 twips, which is 783 pixels. The clamp to 1
  // keeps the divisions away from zero.
  const int left = (s.WidthTwips() - width() * tppX) / 2 - 400;
  const int top = (s.HeightTwips() - height() * tppY) / 2;
  move(left / tppX, top / tppY);
}

void Dialog3::Option1_Click(int index) {
  if (index == 1) {
    Check1->setEnabled(true);
    Label3->setEnabled(true);
  } else {
    Check1->setChecked(false);
    Check1->setEnabled(false);
    Label3->setEnabled(false);
  }
}

void Dialog3::OKButton_Click() {
  // okPressed_ is set before Form_Unload so the chosen option is kept. The explicit QDialog::done
  // then only closes, since unloading already happened.
  okPressed_ = true;
  Form_Unload();
  QDialog::done(QDialog::Accepted);
}

void Dialog3::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#manycolors")); }

int Dialog3::SelectedOption() const {
  for (int i = 0; i < 4; ++i)
    if (Option1[i]->isChecked()) return i;
  // If no button is checked, the answer is option 3, the same as closing without OK.
  return 3;
}

void Dialog3::Form_Unload() {
  // OK, done, closeEvent and the destructor all call this, so only the first call reports.
  if (unloaded_) return;
  unloaded_ = true;
  if (!okPressed_ && answerDue_) {
    Option1[3]->setChecked(true);
    Check1->setChecked(false);
  }
  Dialog3Unload(okPressed_, answerDue_, SelectedOption(), Check1->isChecked());
  answerDue_ = false;
}

void Dialog3::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

void Dialog3::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

bool Dialog3::eventFilter(QObject* watched, QEvent* event) {
  // The help image is a plain label with no click signal, so its mouse release is caught here. The
  // event still goes on to the base filter.
  if (watched == ImageHelp && event->type() == QEvent::MouseButtonRelease) ImageHelp_Click();
  return QDialog::eventFilter(watched, event);
}

}  // namespace gly
