/*
 * Builds the channel-conversion dialog, with three channel options, a help image and OK. Form_Load
 * sets the workspace's ModalFormOpen, places the dialog and preselects the icon's current channel.
 * Each option that turns on stores its index in chosen_. Form_Unload passes chosen_ to
 * Dialog5Convert once, from done, closeEvent or the destructor, so every way of closing converts.
 */
#include "colour/forms/Dialog5.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "document/Workspace.h"
#include "platform/forms/MainWindow.h"
#include "colour/Alpha.h"
#include "document/HelpTopics.h"
#include "platform/ScreenMetrics.h"

namespace gly {

Dialog5::Dialog5(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint) {
  setObjectName(QStringLiteral("Dialog5"));
  setModal(true);
  Label1 = new QLabel(QStringLiteral("Choose a channel to be converted:"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignHCenter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  const char* const captions[3] = {"Color Channel", "Alpha Channel", "Composite Channel"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(QLatin1String(captions[i]), this);
    option->setObjectName(QStringLiteral("Option1_%1").arg(i));
    layout->addWidget(option);
    Option1.push_back(option);
    connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) Option1_Click(i);
    });
  }
  auto* row = new QHBoxLayout;
  ImageHelp = new QLabel(this);
  ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
  ImageHelp->installEventFilter(this);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
  row->addWidget(ImageHelp);
  row->addStretch();
  row->addWidget(OKButton);
  layout->addLayout(row);
  Form_Load();
}

Dialog5::~Dialog5() { Form_Unload(); }

void Dialog5::Form_Load() {
  W().ModalFormOpen = true;
  SetHelpImage(this);
  adjustSize();
  // Centred on the main window's size, 400 twips to the left.
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  const int mainW = MainWindow() ? MainWindow()->width() : s.widthPx;
  const int mainH = MainWindow() ? MainWindow()->height() : s.heightPx;
  // Example: main window 1000 by 700 pixels, dialog 300 by 150, 15 twips per pixel. x = (700 * 15
  // / 2 - 400) / 15 = 323 and y = 550 * 15 / 2 / 15 = 275.
  move(((mainW - width()) * tppX / 2 - 400) / tppX, (mainH - height()) * tppY / 2 / tppY);
  const uint8_t channel = W().Icon().Channel;
  chosen_ = channel;
  // A channel above 2 leaves every option unchecked. chosen_ still holds that value and is what
  // Dialog5Convert receives.
  if (channel < Option1.size()) Option1[channel]->setChecked(true);
}

// Only the button that turned on calls this, so chosen_ follows the visible selection.
void Dialog5::Option1_Click(int index) { chosen_ = static_cast<uint8_t>(index); }

// OK goes through the overridden done, which runs Form_Unload and the conversion before the dialog
// closes.
void Dialog5::OKButton_Click() { done(QDialog::Accepted); }

void Dialog5::ImageHelp_Click() { RunHtmlHelp(QStringLiteral("2-1.htm#channeltab")); }

void Dialog5::Form_Unload() {
  // done, closeEvent and the destructor can each arrive here, but Dialog5Convert must run only
  // once.
  if (unloaded_) return;
  unloaded_ = true;
  Dialog5Convert(chosen_);
}

void Dialog5::closeEvent(QCloseEvent* event) {
  Form_Unload();
  QDialog::closeEvent(event);
}

void Dialog5::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

bool Dialog5::eventFilter(QObject* watched, QEvent* event) {
  // The help image is a plain label, so its mouse release is caught here and still passed on.
  if (watched == ImageHelp && event->type() == QEvent::MouseButtonRelease) ImageHelp_Click();
  return QDialog::eventFilter(watched, event);
}

}  // namespace gly
