/*
 * Decides which Dialogs object answers the program's requests and implements the scripted one that
 * tests use. Current() returns the installed object, or else a fallback whose every dialog
 * cancels, so callers always get a usable reference. ScriptedDialogs takes one queued answer per
 * call through Next and records the requests and titles as it goes. An empty queue reads as
 * Cancel.
 */
#include "platform/Dialogs.h"

namespace gly {

namespace {
// Every dialog here gives no value or false, the same as the user pressing Cancel.
class CancellingDialogs : public Dialogs {
 public:
  std::optional<FileDialogResult> File(const FileDialogRequest&) override { return std::nullopt; }
  std::optional<Rgb> Colour(Rgb) override { return std::nullopt; }
  std::optional<FontChoice> Font(const FontChoice&, int, int) override { return std::nullopt; }
  bool PrintSetup() override { return false; }
  std::optional<FileDialogResult> OpenWithPreview(const FileDialogRequest&, const PreviewHook&) override {
    return std::nullopt;
  }
};
CancellingDialogs g_cancel;
Dialogs* g_dialogs = nullptr;

template <typename T>
T Next(std::deque<T>& q, T none) {
  // A test that queues too few answers gets `none` (Cancel) here instead of reading an empty
  // deque.
  if (q.empty()) return none;
  T v = q.front();
  q.pop_front();
  return v;
}
}  // namespace

QString ReplaceQuestion(const QString& fileName) {
  // The two sentences are separated by a lone carriage return (character 13), not a newline.
  return fileName + QStringLiteral(" already exists.") + QChar(13) + QStringLiteral("Do you want to replace it?");
}

Dialogs& Dialogs::Current() { return g_dialogs ? *g_dialogs : g_cancel; }
void Dialogs::Install(Dialogs* dialogs) { g_dialogs = dialogs; }

std::optional<FileDialogResult> ScriptedDialogs::File(const FileDialogRequest& request) {
  fileRequests.push_back(request);
  return Next<std::optional<FileDialogResult>>(files, std::nullopt);
}
std::optional<Rgb> ScriptedDialogs::Colour(Rgb) { return Next<std::optional<Rgb>>(colours, std::nullopt); }
std::optional<Rgb> ScriptedDialogs::ColourTitled(Rgb initial, const QString& title) {
  // Records the request, then answers from the same colour queue as the untitled call, so titled
  // and untitled dialogs share one script.
  colourRequests.emplace_back(initial, title);
  return Colour(initial);
}
std::optional<FontChoice> ScriptedDialogs::Font(const FontChoice&, int, int) {
  return Next<std::optional<FontChoice>>(fonts, std::nullopt);
}
std::optional<FontChoice> ScriptedDialogs::FontTitled(const FontChoice& initial, int minSize, int maxSize,
                                                      const QString& title) {
  fontTitles.push_back(title);
  return Font(initial, minSize, maxSize);
}
std::optional<QString> ScriptedDialogs::Folder(const QString& title) {
  folderTitles.push_back(title);
  return Next<std::optional<QString>>(folders, std::nullopt);
}
std::optional<FileDialogResult> ScriptedDialogs::OpenWithPreview(const FileDialogRequest& request,
                                                                 const PreviewHook& selected) {
  previewRequests.push_back(request);
  if (previewScripts.empty()) return std::nullopt;
  const PreviewScript script = previewScripts.front();
  previewScripts.pop_front();
  // Cleared for each dialog, so an EndOpenWithPreview left over from an earlier script cannot
  // cancel this one; the hook or `during` may set it to end the dialog early.
  ended = false;
  for (const QString& path : script.selections) {
    // A pane is recorded only when a hook was given; if the hook called EndOpenWithPreview, the
    // remaining selections are skipped and the dialog ends with no result.
    if (selected) panes.push_back(selected(path));
    if (ended) return std::nullopt;
  }
  if (script.during) script.during();
  if (ended || !script.open) return std::nullopt;
  // An Open always reports filter index 1.
  return FileDialogResult{*script.open, 1};
}

bool ScriptedDialogs::PrintSetup() {
  // The callback runs before the answer is taken, as it would while the real dialog is still open.
  if (duringPrintSetup) duringPrintSetup();
  return Next<bool>(printSetups, false);
}

}  // namespace gly
