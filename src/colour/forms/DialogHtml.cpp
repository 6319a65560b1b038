/*
 * Builds the HTML colour dialog: a line edit filled from HtmlColourOfBoxes, plus Copy, OK and
 * Cancel. Copy puts the edit's text on the clipboard as it stands. OK hands the text to
 * DialogHtmlOk and closes only when that returns true, so a rejected value leaves the dialog open
 * for another try. Form_Load sets ModalFormOpen and the destructor clears it, however the dialog
 * ended.
 */
#include "colour/forms/DialogHtml.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "document/Workspace.h"
#include "colour/HtmlColour.h"
#include "platform/Numbers.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"

namespace gly {

DialogHtml::DialogHtml(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("DialogHtml"));
  setWindowTitle(QStringLiteral("Change Current Color with HTML Color Value"));
  auto* layout = new QVBoxLayout(this);
  Text1 = new QLineEdit(this);
  Text1->setObjectName(QStringLiteral("Text1"));
  layout->addWidget(Text1);
  auto* row = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("Copy"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command1->setToolTip(QStringLiteral("Copy the HTML color value to clipboard"));
  // Copy and Cancel are not auto-default, so Enter in the line edit presses OK.
  Command1->setAutoDefault(false);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setAutoDefault(false);
  row->addWidget(Command1);
  row->addStretch();
  row->addWidget(OKButton);
  row->addWidget(CancelButton);
  layout->addLayout(row);
  connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
  Form_Load();
}

// ModalFormOpen is cleared here rather than in a close handler, so Accepted, Rejected and closing
// the window all reset it.
DialogHtml::~DialogHtml() { W().ModalFormOpen = false; }

void DialogHtml::Form_Load() {
  W().ModalFormOpen = true;
  if (MainWindow()) setWindowIcon(MainWindow()->windowIcon());
  adjustSize();
  // Placed in twips: 400 to the left of the screen's centre, 2000 above
  // the screen's bottom.
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  // Example: 28800 twips of screen width and a 400-pixel dialog at 15 twips per pixel (6000 twips)
  // leave 22800. Halved that is 11400, less 400 gives 11000 twips, and 11000 / 15 = 733 pixels.
  const long long left = IntDiv(RoundHalfEven(s.WidthTwips() - width() * tppX), 2) - 400;
  const long long top = s.HeightTwips() - height() * tppY - 2000;
  // A negative top, from a dialog taller than the screen less 2000 twips, is clamped to 0 so the
  // title bar stays on the screen.
  move(static_cast<int>(left / tppX), static_cast<int>(std::max(top, 0LL) / tppY));
  Text1->setText(HtmlColourOfBoxes());
}

void DialogHtml::Command1_Click() { QGuiApplication::clipboard()->setText(Text1->text()); }

void DialogHtml::OKButton_Click() {
  // A false result from DialogHtmlOk keeps the dialog and the typed text as they are.
  if (DialogHtmlOk(Text1->text())) done(QDialog::Accepted);
}

void DialogHtml::CancelButton_Click() { done(QDialog::Rejected); }

}  // namespace gly
