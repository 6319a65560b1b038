#pragma once
// The window build's message boxes and common dialogs, over Qt's widgets.
#include <QStringList>

#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {

class QtPrompter : public Prompter {
 public:
  MsgResult Show(const MsgRequest& request) override;
  void Beep() override;
};

class QtDialogs : public Dialogs {
 public:
  std::optional<FileDialogResult> File(const FileDialogRequest& request) override;
  std::optional<Rgb> Colour(Rgb initial) override;
  std::optional<Rgb> ColourTitled(Rgb initial, const QString& title) override;
  std::optional<FontChoice> Font(const FontChoice& initial, int minSize, int maxSize) override;
  std::optional<FontChoice> FontTitled(const FontChoice& initial, int minSize, int maxSize,
                                       const QString& title) override;
  bool PrintSetup() override;
  std::optional<QString> Folder(const QString& title) override;
  std::optional<FileDialogResult> OpenWithPreview(const FileDialogRequest& request,
                                                  const PreviewHook& selected) override;
  void EndOpenWithPreview() override;
};

// Converts a filter of the form "Icons|*.ico;*.cur|All|*.*" into Qt's form:
// each description followed by its patterns in parentheses, which the file
// dialogs use and do not show (the description is shown as it is).
QStringList QtFilters(const QString& filter);
// The suffix of the first pattern of filter entry `index` (0-based): "gif"
// for "*.gif"; empty for "*.*" or an index outside the filter.
QString FilterSuffix(const QString& filter, int index);

}  // namespace gly
