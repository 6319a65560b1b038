// Glyphora Editor: start-up.
#include <QApplication>

#include "app/Workspace.h"
#include "app/forms/Editor.h"
#include "colour/Palettes.h"
#include "colour/forms/ColourForms.h"
#include "platform/AppFolder.h"
#include "platform/forms/QtAdapters.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Glyphora Editor"));
  gly::QtPrompter prompter;
  gly::QtDialogs dialogs;
  gly::Prompter::Install(&prompter);
  gly::Dialogs::Install(&dialogs);

  gly::AppFolder();
  gly::ResetWorkspace();
  gly::InitSlots();
  gly::InitDefaultPalettes();
  gly::InstallColourForms();

  gly::Editor editor;
  editor.showMaximized();
  const int rc = QApplication::exec();
  gly::Prompter::Install(nullptr);
  gly::Dialogs::Install(nullptr);
  return rc;
}
