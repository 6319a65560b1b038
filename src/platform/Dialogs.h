#pragma once
// Dialogs: the common dialogs (open, save, colour, font, print set-up).
// The window build installs one over Qt's dialogs; tests install
// ScriptedDialogs.  Every answer is optional: no value means Cancel.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

struct FileDialogRequest {
  bool save = false;
  QString title;
  // Filter in the original form: "Description|*.ico;*.cur|Other|*.bmp".
  QString filter;
  int filterIndex = 1;  // 1-based
  QString initDir;
  QString fileName;
  // Save dialogs: a name typed without an extension takes the extension of
  // the type chosen in the dialog, or this one where that type has none
  // ("*.*").  Open dialogs: the extension given to such a name.
  QString defaultExt;
  int flags = 0;
  // Where the dialog goes, in screen pixels (empty: where the toolkit puts it).
  QRect geometry;
};

// What the preview pane of the import's Open dialog shows for a selection:
// a picture at its own size, or else a text (both empty: an empty pane).
struct PreviewPane {
  QImage picture;
  QString text;
  // The selection was not examined (a folder, a pipe): the pane stays as it was.
  bool keep = false;
};
using PreviewHook = std::function<PreviewPane(const QString& path)>;

struct FileDialogResult {
  QString path;         // full path as chosen
  int filterIndex = 1;  // the filter chosen, 1-based
};

struct FontChoice {
  QFont font;
  Rgb colour = 0;
};

// The question a Save dialog asks before it replaces the file `fileName`
// (the name alone): "<name> already exists.", a carriage return, "Do you
// want to replace it?".
QString ReplaceQuestion(const QString& fileName);

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual std::optional<FileDialogResult> File(const FileDialogRequest& request) = 0;
  virtual std::optional<Rgb> Colour(Rgb initial) = 0;
  // The colour dialog under a title of its own.
  virtual std::optional<Rgb> ColourTitled(Rgb initial, const QString& title) {
    (void)title;
    return Colour(initial);
  }
  virtual std::optional<FontChoice> Font(const FontChoice& initial, int minSize, int maxSize) = 0;
  // The font dialog under a title of its own.
  virtual std::optional<FontChoice> FontTitled(const FontChoice& initial, int minSize, int maxSize,
                                               const QString& title) {
    (void)title;
    return Font(initial, minSize, maxSize);
  }
  virtual bool PrintSetup() = 0;
  // A folder picker (non-native) with a title; no value when cancelled.
  virtual std::optional<QString> Folder(const QString& title) {
    (void)title;
    return std::nullopt;
  }
  // The Open dialog with a preview pane below its file list: `selected` runs
  // for every file the user selects in the list, with its full path, and
  // tells what the pane shows.  The result is the file chosen with "Open".
  virtual std::optional<FileDialogResult> OpenWithPreview(const FileDialogRequest& request,
                                                          const PreviewHook& selected) = 0;
  // Ends such a dialog that is open, as cancelled; nothing when none is.
  virtual void EndOpenWithPreview() {}

  static Dialogs& Current();
  static void Install(Dialogs* dialogs);  // not owned; nullptr: every dialog cancels
};

// Stand-in for tests: answers from queues (Cancel when a queue is empty) and
// records every file-dialog request.
class ScriptedDialogs : public Dialogs {
 public:
  std::optional<FileDialogResult> File(const FileDialogRequest& request) override;
  std::optional<Rgb> Colour(Rgb initial) override;
  std::optional<Rgb> ColourTitled(Rgb initial, const QString& title) override;
  std::optional<FontChoice> Font(const FontChoice& initial, int minSize, int maxSize) override;
  std::optional<FontChoice> FontTitled(const FontChoice& initial, int minSize, int maxSize,
                                       const QString& title) override;
  bool PrintSetup() override;
  std::optional<QString> Folder(const QString& title) override;
  // Plays the selections of the next script in order (each through the
  // preview hook, recorded in `panes`), then answers with its path (Open)
  // or cancels.
  std::optional<FileDialogResult> OpenWithPreview(const FileDialogRequest& request,
                                                  const PreviewHook& selected) override;
  void EndOpenWithPreview() override { ended = true; }

  struct PreviewScript {
    std::vector<QString> selections;
    std::optional<QString> open;  // none: Cancel
    // Runs after the selections, while the dialog is still up.
    std::function<void()> during;
  };
  std::deque<PreviewScript> previewScripts;
  std::vector<PreviewPane> panes;
  std::vector<FileDialogRequest> previewRequests;
  bool ended = false;

  std::deque<std::optional<QString>> folders;
  std::vector<QString> folderTitles;
  std::deque<std::optional<FileDialogResult>> files;
  std::deque<std::optional<Rgb>> colours;
  std::deque<std::optional<FontChoice>> fonts;
  std::deque<bool> printSetups;
  // Runs while the printer set-up dialog is up (a test changes the printer here).
  std::function<void()> duringPrintSetup;
  std::vector<FileDialogRequest> fileRequests;
  // The initial colour and title of every titled colour dialog.
  std::vector<std::pair<Rgb, QString>> colourRequests;
  // The title of every titled font dialog.
  std::vector<QString> fontTitles;
};

class DialogsScope {
 public:
  explicit DialogsScope(Dialogs& d) { Dialogs::Install(&d); }
  ~DialogsScope() { Dialogs::Install(nullptr); }
};

}  // namespace gly
