/*
 * Sends every message box through one replaceable Prompter. MsgBox fills in the application title
 * when none is given and passes the request to the installed prompter, or to a built-in default
 * that answers the first button of the set. ScriptedPrompter records each request and pops queued
 * answers, and gives that same first-button answer once its queue is empty.
 */
#include "platform/Prompter.h"

namespace gly {

namespace {

// Maps a button set to its first button: for example, YesNoCancel gives Yes. Ok, and any set not
// listed here, gives Ok.
MsgResult FirstButton(MsgButtons b) {
  switch (b) {
    case MsgButtons::OkCancel: return MsgResult::Ok;
    case MsgButtons::AbortRetryIgnore: return MsgResult::Abort;
    case MsgButtons::YesNoCancel:
    case MsgButtons::YesNo: return MsgResult::Yes;
    case MsgButtons::RetryCancel: return MsgResult::Retry;
    default: return MsgResult::Ok;
  }
}

class DefaultPrompter : public Prompter {
 public:
  MsgResult Show(const MsgRequest& r) override { return FirstButton(r.buttons); }
};

DefaultPrompter g_default;
Prompter* g_current = nullptr;
QString g_title = QStringLiteral("Glyphora Editor");

}  // namespace

Prompter& Prompter::Current() { return g_current ? *g_current : g_default; }
void Prompter::Install(Prompter* prompter) { g_current = prompter; }

QString ApplicationTitle() { return g_title; }
void SetApplicationTitle(const QString& title) { g_title = title; }

MsgResult MsgBox(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 int defaultButton) {
  MsgRequest r{text, title.isEmpty() ? ApplicationTitle() : title, icon, buttons, defaultButton};
  return Prompter::Current().Show(r);
}

MsgResult ScriptedPrompter::Show(const MsgRequest& request) {
  shown.push_back(request);
  if (answers.empty()) return FirstButton(request.buttons);
  const MsgResult a = answers.front();
  answers.pop_front();
  return a;
}

}  // namespace gly
