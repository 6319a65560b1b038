#include "platform/SystemCursor.h"

#include <QGuiApplication>

namespace gly {

namespace {

class QtSystemCursor : public SystemCursor {
 public:
  void Show(const QCursor& cursor) override {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    if (overridden_) {
      QGuiApplication::changeOverrideCursor(cursor);
      return;
    }
    QGuiApplication::setOverrideCursor(cursor);
    overridden_ = true;
  }
  void Restore() override {
    if (!overridden_) return;
    overridden_ = false;
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool overridden_ = false;
};

SystemCursor* g_installed = nullptr;

}  // namespace

SystemCursor& SystemCursor::Current() {
  static QtSystemCursor program;
  return g_installed ? *g_installed : program;
}

void SystemCursor::Install(SystemCursor* cursor) { g_installed = cursor; }

void RecordingSystemCursor::Show(const QCursor& cursor) {
  ++shows;
  overridden = true;
  last = cursor;
}

void RecordingSystemCursor::Restore() {
  if (!overridden) return;
  overridden = false;
  ++restores;
}

}  // namespace gly
