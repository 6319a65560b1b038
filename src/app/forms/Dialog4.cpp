/*
 * Builds the modal undo-options dialog from two frames of paired radio buttons and an OK button.
 * The checks are loaded from AutoDeleteUndo and AutoSaveUndo and written back only on OK, through
 * SetOptions. Form_Load runs from the constructor and sets the workspace's ModalFormOpen flag.
 * Form_Unload clears it at most once, from done() or the destructor.
 */
#include "app/forms/Dialog4.h"

#include <QVBoxLayout>
#include <cmath>

#include "document/Undo.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"

namespace gly {

namespace {
QRadioButton* AddOption(QGroupBox* frame, const char* name, int index, const QString& text) {
  auto* b = new QRadioButton(text, frame);
  // Names follow the pattern "Option1_0".
  b->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index));
  frame->layout()->addWidget(b);
  return b;
}

// The group box owns the vertical layout that AddOption adds its buttons to.
QGroupBox* AddFrame(QWidget* parent, const char* name, const QString& caption) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QLatin1String(name));
  new QVBoxLayout(f);
  return f;
}
}  // namespace

QPoint Dialog4Position(const ScreenMetrics& screen, QSize dialogPx) {
  // With a WidthTwips of 28800, 15 twips per pixel and a 300-pixel dialog: (28800 - 4500) / 2 -
  // 400 = 11750 twips, which nearbyint turns into 783 pixels.
  const double leftTwips =
      (screen.WidthTwips() - dialogPx.width() * double(screen.twipsPerPixelX)) / 2.0 - 400.0;
  const double topTwips = (screen.HeightTwips() - dialogPx.height() * double(screen.twipsPerPixelY)) / 2.0;
  return {static_cast<int>(std::nearbyint(leftTwips / screen.twipsPerPixelX)),
          static_cast<int>(std::nearbyint(topTwips / screen.twipsPerPixelY))};
}

Dialog4::Dialog4(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Dialog4"));
  setWindowTitle(QStringLiteral("Options"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Frame1 = AddFrame(this, "Frame1", QStringLiteral("When the Undo levels >=100"));
  Option1[0] = AddOption(Frame1, "Option1", 0, QStringLiteral("Delete 80% Undo data directly"));
  Option1[1] = AddOption(Frame1, "Option1", 1, QStringLiteral("Open a dialog box"));
  Frame2 = AddFrame(this, "Frame2", QStringLiteral("When the programme exits"));
  Option2[0] = AddOption(Frame2, "Option2", 0, QStringLiteral("Save all the Undo data directly"));
  Option2[1] = AddOption(Frame2, "Option2", 1, QStringLiteral("Open a dialog box"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  layout->addWidget(Frame1);
  layout->addWidget(Frame2);
  layout->addWidget(OKButton, 0, Qt::AlignHCenter);
  connect(OKButton, &QPushButton::clicked, this, &Dialog4::OKButton_Click);
  Form_Load();
}

Dialog4::~Dialog4() { Form_Unload(); }

void Dialog4::Form_Load() {
  W().ModalFormOpen = true;
  if (Editor* e = Ed()) setWindowIcon(e->windowIcon());
  adjustSize();
  // adjustSize runs first, so the position uses the laid-out size.
  move(Dialog4Position(ScreenMetrics::Current(), size()));
  Option1[0]->setChecked(AutoDeleteUndo);
  Option1[1]->setChecked(!AutoDeleteUndo);
  Option2[0]->setChecked(AutoSaveUndo);
  Option2[1]->setChecked(!AutoSaveUndo);
}

void Dialog4::OKButton_Click() {
  // The first button of each pair stands for true; the second one only serves as the false choice.
  AutoDeleteUndo = Option1[0]->isChecked();
  AutoSaveUndo = Option2[0]->isChecked();
  SetOptions(false);
  accept();
}

// accept, reject and Escape all pass through done, so the flag is cleared before exec returns.
void Dialog4::done(int result) {
  Form_Unload();
  QDialog::done(result);
}

void Dialog4::Form_Unload() {
  // The guard makes done followed by the destructor clear the flag only once.
  if (unloaded_) return;
  unloaded_ = true;
  W().ModalFormOpen = false;
}

std::function<void(Dialog4&)>& Dialog4Runner() {
  // One function shared by every caller; it stays empty until something assigns it.
  static std::function<void(Dialog4&)> runner;
  return runner;
}

}  // namespace gly
