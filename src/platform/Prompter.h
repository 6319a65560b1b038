#pragma once
// Prompter: message boxes.  The program shows its texts through the current
// prompter; the window build installs one over QMessageBox, and tests install
// a ScriptedPrompter that answers from a queue and records what was shown.
#include <QString>
#include <deque>
#include <vector>

namespace gly {

enum class MsgIcon { None, Critical, Question, Exclamation, Information };
enum class MsgButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// The answers, numbered as the original toolkit numbers them.
enum class MsgResult { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MsgRequest {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
  int defaultButton = 0;  // 0 first, 1 second, 2 third button
};

class Prompter {
 public:
  virtual ~Prompter() = default;
  virtual MsgResult Show(const MsgRequest& request) = 0;
  // A short beep (a refused action).
  virtual void Beep() {}

  static Prompter& Current();
  // Installs a prompter (not owned); nullptr goes back to the default, which
  // answers the first button and records nothing.
  static void Install(Prompter* prompter);
};

// The application title (App.Title) every untitled message box carries.
QString ApplicationTitle();
void SetApplicationTitle(const QString& title);

// Shows a message through the current prompter; an empty title means the
// application title.
MsgResult MsgBox(const QString& text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString& title = QString(), int defaultButton = 0);

// The stand-in used by tests: answers from a queue (the first button when the
// queue is empty) and records every request.
class ScriptedPrompter : public Prompter {
 public:
  MsgResult Show(const MsgRequest& request) override;
  void Beep() override { ++beeps; }
  std::deque<MsgResult> answers;
  std::vector<MsgRequest> shown;
  int beeps = 0;
};

// Installs a prompter for the lifetime of a scope.
class PrompterScope {
 public:
  explicit PrompterScope(Prompter& p) { Prompter::Install(&p); }
  ~PrompterScope() { Prompter::Install(nullptr); }
};

}  // namespace gly
