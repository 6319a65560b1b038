#pragma once
// Dialogs: the common dialogs (open, save, colour, font, print set-up).
// The window build installs one over Qt's dialogs; tests install
// ScriptedDialogs.  Every answer is optional: no value means Cancel.
#include <QFont>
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
  QString defaultExt;
  // Save dialogs: a typed name without an extension takes the extension of
  // the filter selected (so that the overwrite question asks about the file
  // that will be written).
  bool filterExtension = false;
  int flags = 0;
};

struct FileDialogResult {
  QString path;         // full path as chosen
  int filterIndex = 1;  // the filter chosen, 1-based
};

struct FontChoice {
  QFont font;
  Rgb colour = 0;
};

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
  virtual bool PrintSetup() = 0;
  // A folder picker (non-native) with a title; no value when cancelled.
  virtual std::optional<QString> Folder(const QString& title) {
    (void)title;
    return std::nullopt;
  }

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
  bool PrintSetup() override;
  std::optional<QString> Folder(const QString& title) override;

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
};

class DialogsScope {
 public:
  explicit DialogsScope(Dialogs& d) { Dialogs::Install(&d); }
  ~DialogsScope() { Dialogs::Install(nullptr); }
};

}  // namespace gly
