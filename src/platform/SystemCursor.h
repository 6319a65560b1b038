#pragma once
// SystemCursor: the pointer the program shows over all its windows while the
// hot-spot window tests a cursor.  The program's adapter stacks an override
// cursor on the application (QGuiApplication::setOverrideCursor); the pointer
// of other programs is never touched.  Tests install a stand-in that records
// the calls.
#include <QCursor>
#include <vector>

namespace gly {

class SystemCursor {
 public:
  virtual ~SystemCursor() = default;
  // Shows `cursor` in place of the program's pointers; a second call
  // replaces the first one's cursor without stacking another.
  virtual void Show(const QCursor& cursor) = 0;
  // Brings back the pointers as they were before the first Show; nothing
  // when no Show is in force.
  virtual void Restore() = 0;

  static SystemCursor& Current();
  // Installs a stand-in (not owned); nullptr goes back to the program's.
  static void Install(SystemCursor* cursor);
};

// The busy pointer (the hourglass) over all the program's windows, or back
// to what was shown before it: the program's test cursor when one is in
// force (whichever SystemCursor is installed, the busy pointer is the
// program's own).
void ShowBusyPointer(bool busy);

// The stand-in for tests: it records the calls and what is in force.
class RecordingSystemCursor : public SystemCursor {
 public:
  void Show(const QCursor& cursor) override;
  void Restore() override;
  bool overridden = false;
  int shows = 0;
  int restores = 0;
  QCursor last;
};

class SystemCursorScope {
 public:
  explicit SystemCursorScope(SystemCursor& c) { SystemCursor::Install(&c); }
  ~SystemCursorScope() { SystemCursor::Install(nullptr); }
};

}  // namespace gly
