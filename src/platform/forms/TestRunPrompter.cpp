#include "platform/forms/TestRunPrompter.h"

#include <QPushButton>
#include <QApplication>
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
  const MsgResult answer = stream_.Show(request);
  return holdFile_.isEmpty() ? answer : box_.Show(request);
}

void TestRunPrompter::Tick() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (!QFileInfo::exists(holdFile_)) {
    if (held_ != modal) {
      held_ = modal;
      std::fprintf(stdout, "held: %s\n", modal->metaObject()->className());
      std::fflush(stdout);
    }
    return;
  }
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box && box->defaultButton()) box->defaultButton()->click();
  else modal->close();
}

}  // namespace gly
