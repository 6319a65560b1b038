#include "platform/SystemCursor.h"

#include <QGuiApplication>
#include <optional>

namespace gly {

namespace {

// The program's own pointer over all its windows: the busy pointer while it
// is on, else the test cursor while one is in force.  Both share one entry
// of the application's override stack, so that neither takes away the
// other's.
struct ProgramPointer {
  std::optional<QCursor> test;
  bool busy = false;
  bool pushed = false;
};

ProgramPointer& Pointer() {
  static ProgramPointer p;
  return p;
}

void ApplyProgramPointer() {
  ProgramPointer& p = Pointer();
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  const std::optional<QCursor> shown = p.busy ? std::optional<QCursor>(QCursor(Qt::WaitCursor)) : p.test;
  if (shown && p.pushed) {
    QGuiApplication::changeOverrideCursor(*shown);
  } else if (shown) {
    QGuiApplication::setOverrideCursor(*shown);
    p.pushed = true;
  } else if (p.pushed) {
    QGuiApplication::restoreOverrideCursor();
    p.pushed = false;
  }
}

class QtSystemCursor : public SystemCursor {
 public:
  void Show(const QCursor& cursor) override {
    Pointer().test = cursor;
    ApplyProgramPointer();
  }
  void Restore() override {
    if (!Pointer().test) return;
    Pointer().test.reset();
    ApplyProgramPointer();
  }
};

SystemCursor* g_installed = nullptr;

}  // namespace

SystemCursor& SystemCursor::Current() {
  static QtSystemCursor program;
  return g_installed ? *g_installed : program;
}

void SystemCursor::Install(SystemCursor* cursor) { g_installed = cursor; }

void ShowBusyPointer(bool busy) {
  if (Pointer().busy == busy) return;
  Pointer().busy = busy;
  ApplyProgramPointer();
}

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
