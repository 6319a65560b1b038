// iconcheck IN OUT: opens IN (.ico or .cur, one image) into slot 0 through the
// program's own open path and saves slot 0 as OUT through the program's own
// save path, chosen by OUT's extension.  Exit 0 when both succeed, 2 with the
// program's message on standard error when the program refuses the file.
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

#include "app/Workspace.h"
#include "colour/Palettes.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"

namespace {
class StderrPrompter : public gly::Prompter {
 public:
  gly::MsgResult Show(const gly::MsgRequest& r) override {
    std::fprintf(stderr, "%s\n", r.text.toLocal8Bit().constData());
    ++shown;
    return gly::MsgResult::No;
  }
  int shown = 0;
};

QString Folder(const QFileInfo& fi) { return fi.absolutePath() + "/"; }
}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: iconcheck IN OUT\n");
    return 1;
  }
  StderrPrompter prompter;
  gly::Prompter::Install(&prompter);
  gly::AppFolder();
  gly::ResetWorkspace();
  gly::InitSlots();
  gly::InitDefaultPalettes();

  const QFileInfo in(QString::fromLocal8Bit(argv[1]));
  const QFileInfo out(QString::fromLocal8Bit(argv[2]));
  uint8_t kind = 0;
  if (!gly::NowOpenIconFile(Folder(in), in.fileName(), kind)) return 2;
  const QString ext = out.suffix().toLower();
  bool saved = false;
  if (ext == QLatin1String("ico")) saved = gly::SaveIconFile(out.absoluteFilePath());
  else if (ext == QLatin1String("cur")) saved = gly::WriteCursor(Folder(out), out.fileName());
  else {
    std::fprintf(stderr, "iconcheck: no save path for .%s\n", ext.toLocal8Bit().constData());
    return 1;
  }
  return saved ? 0 : 2;
}
