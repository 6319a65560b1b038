/*
 * Builds the Live Update dialog and runs one update check for each Check Now click. The page is
 * fetched through HttpFetch, parsed with ReadUpdatePage, compared with the program's own version
 * and shown as plain text, and the detail and download buttons are enabled to match. The start-up
 * checkbox reads and writes its choice in the record file. CheckBusy is raised around each fetch
 * and blocks Quit, closing and Escape while it is set. ModalFormOpen stays set from the
 * constructor to the destructor.
 */
#include "system/forms/Dialog7.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "document/Caption.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "platform/HttpFetch.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"
#include "platform/forms/MainWindow.h"
#include "system/Links.h"
#include "system/ShellProcs.h"
#include "system/UpdateCheck.h"
#include "system/forms/LinkWindows.h"

namespace gly {

namespace {

// The page as text; no value when it was not fetched (a failure, a status
// other than 200, a NUL byte, more than the limit, or nothing at all).
std::optional<QString> FetchPage(const QString& address) {
  const auto bytes = HttpFetch::Current().Get(QUrl(address));
  // An empty body or one containing a NUL byte is treated like a failed fetch.
  if (!bytes || bytes->isEmpty() || bytes->contains('\0')) return std::nullopt;
  // The bytes are decoded as UTF-8.
  return QString::fromUtf8(*bytes);
}

}  // namespace

Dialog7::Dialog7(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dialog7"));
  setWindowTitle(QStringLiteral("Live Update"));
  // Cleared again only in the destructor, so it covers the dialog's whole lifetime.
  W().ModalFormOpen = true;
  if (parent) setWindowIcon(parent->windowIcon());
  auto* layout = new QVBoxLayout(this);
  Label1 = new QLabel(QStringLiteral("Live Update"), this);
  QFont heading = Label1->font();
  heading.setBold(true);
  heading.setPointSizeF(heading.pointSizeF() * 1.3);
  Label1->setFont(heading);
  layout->addWidget(Label1);
  Label2 = new QLabel(QStringLiteral("This function connects to our server to check whether a newer version of "
                                     "Glyphora Editor is available."),
                      this);
  Label2->setWordWrap(true);
  layout->addWidget(Label2);
  Frame1 = new QGroupBox(this);
  auto* f1 = new QVBoxLayout(Frame1);
  Check1 = new QCheckBox(QStringLiteral("Check for any updates on Glyphora Editor startup."), Frame1);
  f1->addWidget(Check1);
  layout->addWidget(Frame1);
  auto* row1 = new QHBoxLayout;
  OKButton = new QPushButton(QStringLiteral("Check Now"), this);
  CancelButton = new QPushButton(QStringLiteral("Quit"), this);
  row1->addStretch();
  row1->addWidget(OKButton);
  row1->addWidget(CancelButton);
  layout->addLayout(row1);
  Frame2 = new QGroupBox(this);
  auto* f2 = new QVBoxLayout(Frame2);
  LabelInfo = new QLabel(QStringLiteral("New Release"), Frame2);
  TextInfo = new QPlainTextEdit(Frame2);
  TextInfo->setReadOnly(true);
  TextInfo->setMinimumHeight(120);
  f2->addWidget(LabelInfo);
  f2->addWidget(TextInfo);
  layout->addWidget(Frame2);
  auto* row2 = new QHBoxLayout;
  CommandMore = new QPushButton(QStringLiteral("More Details"), this);
  CommandDownload = new QPushButton(QStringLiteral("Get Update"), this);
  row2->addStretch();
  row2->addWidget(CommandMore);
  row2->addWidget(CommandDownload);
  layout->addLayout(row2);
  // The result controls stay disabled until a check has read a page.
  for (QWidget* w : std::initializer_list<QWidget*>{CommandMore, CommandDownload, Frame2, LabelInfo, TextInfo})
    w->setEnabled(false);

  connect(OKButton, &QPushButton::clicked, this, [this] {
    bool found = false;
    CheckUpdate(found);
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { Unload(); });
  connect(CommandMore, &QPushButton::clicked, this, [this] { CommandMore_Click(); });
  connect(CommandDownload, &QPushButton::clicked, this, [this] { CommandDownload_Click(); });
  connect(Check1, &QCheckBox::toggled, this, [this] { Check1_Click(); });

  resize(460, 420);
  move(CentredPosition(ScreenMetrics::Current(), size(), -400, 0));
  // loading_ is still true here, so the toggled signal from this call does not write the choice
  // back to the file.
  Check1->setChecked(ReadCheckAtStartup());
  loading_ = false;
}

Dialog7::~Dialog7() { W().ModalFormOpen = false; }

void Dialog7::Check1_Click() {
  if (loading_) return;
  WriteCheckAtStartup(Check1->isChecked());
}

void Dialog7::CheckUpdate(bool& found) {
  // Reset first, so an abandoned check reports false.
  found = false;
  SetBusyPointer(true);
  // Set before the fetch and replaced once a page is read; it stays "up.htm" only when the check
  // is abandoned.
  MoreDetailsAddress = UpdateAddress() + QStringLiteral("up.htm");
  std::optional<QString> text;
  for (;;) {
    CheckBusy = true;
    // Any earlier request is cancelled before each try.
    HttpFetch::Current().Cancel();
    text = FetchPage(UpdateAddress() + QStringLiteral(".txt"));
    // The busy pointer is set once before the loop, so retries after a failure run without it.
    SetBusyPointer(false);
    CheckBusy = false;
    if (text) break;
    const MsgResult again = MsgBox(QStringLiteral("Failed to contact our server!\r\rPlease make sure you have a valid "
                                                  "internet connection.\r\rTry again?\r"),
                                   MsgButtons::YesNo, MsgIcon::Question);
    // Any answer but Yes ends the check and leaves every control as it was.
    if (again != MsgResult::Yes) {
      HttpFetch::Current().Cancel();
      return;
    }
  }
  const UpdatePage page = ReadUpdatePage(*text);
  QString shown;
  // For example, page code 61112345 against version text "v6.10" with build 120518: 611 > 610, so
  // a newer release is found.
  if (IsNewerRelease(page.code, kVersionText, kBuildNumber)) {
    found = true;
    const QString version = ReleaseVersionText(page.code);
    MsgBox(version + QStringLiteral(" Found!\r\rPlease read New Release for more details."), MsgButtons::Ok,
           MsgIcon::Information);
    shown = QStringLiteral("Product: Glyphora Editor\nVersion Number: ") + version + QStringLiteral("\n") + page.notes;
  } else {
    shown = page.otherNotes;
    MsgBox(QStringLiteral("No update found.\r\rPlease read New Release for other release information."),
           MsgButtons::Ok, MsgIcon::Information);
  }
  MoreDetailsAddress = LinkAddress(LinkPage::Update);
  CommandMore->setEnabled(true);
  // More Details is enabled either way; Get Update only when a newer release was found.
  CommandDownload->setEnabled(found);
  for (QWidget* w : std::initializer_list<QWidget*>{Frame2, LabelInfo, TextInfo}) w->setEnabled(true);
  // The page is shown as plain text: nothing in it is opened or run.
  TextInfo->setPlainText(shown);
  UpdateFound = found;
  // The request is cancelled after the page has been used as well as before each try.
  HttpFetch::Current().Cancel();
}

void Dialog7::CommandMore_Click() { OpenWebAddress(MoreDetailsAddress, QStringLiteral("WEB"), this); }

void Dialog7::CommandDownload_Click() {
  // The dialog is unloaded before the support page is opened.
  Unload();
  OpenWebAddress(LinkAddress(LinkPage::Support), QStringLiteral("WEB"), this);
}

void Dialog7::Unload() {
  if (CheckBusy) return;
  done(QDialog::Rejected);
}

void Dialog7::closeEvent(QCloseEvent* event) {
  // Closing from the title bar is refused while a fetch runs.
  if (CheckBusy) event->ignore();
  else QDialog::closeEvent(event);
}

void Dialog7::reject() {
  // Escape goes through reject, so it is blocked the same way.
  if (!CheckBusy) QDialog::reject();
}

std::function<void(Dialog7&)>& Dialog7Runner() {
  static std::function<void(Dialog7&)> runner;
  return runner;
}

void ShowLiveUpdate() {
  Dialog7 dialog(MainWindow());
  // Without a runner the dialog is built and destroyed unseen; ModalFormOpen is still set and then
  // cleared.
  if (Dialog7Runner()) Dialog7Runner()(dialog);
}

}  // namespace gly
