/*
 * Sends every message through the stream prompter. When a hold file is named, it also shows the
 * message as a real box and returns the box's answer. A 50 ms timer polls the active modal window:
 * until the file exists, it reports each newly held window once. After that, it clicks the named
 * button or the default button, or it closes the window.
 */
#include "platform/forms/TestRunPrompter.h"

#include <QPushButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>
#include <cstdio>

namespace gly {

TestRunPrompter::TestRunPrompter() : holdFile_(qEnvironmentVariable("GLYPHORA_TEST_HOLD")) {
  if (holdFile_.isEmpty()) return;
  QObject::connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
  timer_.start(50);
}

MsgResult TestRunPrompter::Show(const MsgRequest& request) {
  // The stream prompter always goes first, so the message is written out even when the real box
  // gives the answer.
  const MsgResult answer = stream_.Show(request);
  return holdFile_.isEmpty() ? answer : box_.Show(request);
}

void TestRunPrompter::Tick() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (!QFileInfo::exists(holdFile_)) {
    // held_ remembers the last window reported, so each one is printed once however many ticks
    // pass while it waits.
    if (held_ != modal) {
      held_ = modal;
      std::fprintf(stdout, "held: %s\n", modal->metaObject()->className());
      std::fflush(stdout);
    }
    return;
  }
  auto* box = qobject_cast<QMessageBox*>(modal);
  QFile hold(holdFile_);
  // Reads at most 8 bytes and trims them, so "Yes" followed by a newline still matches. An
  // unreadable file gives nothing, which falls back to the default button.
  const QByteArray named = hold.open(QIODevice::ReadOnly) ? hold.read(8).trimmed() : QByteArray();
  QAbstractButton* button = !box                 ? nullptr
                            : named == "No"      ? box->button(QMessageBox::No)
                            : named == "Yes"     ? box->button(QMessageBox::Yes)
                                                 : nullptr;
  if (box && !button) button = box->defaultButton();
  if (button) button->click();
  else modal->close();
}

}  // namespace gly
