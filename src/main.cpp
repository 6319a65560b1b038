// Glyphora Editor: start-up.
#include <QApplication>

#include "app/SingleInstance.h"
#include "app/Workspace.h"
#include "app/forms/Editor.h"
#include "colour/Palettes.h"
#include "colour/forms/ColourForms.h"
#include "iconfile/HandOver.h"
#include "platform/AppFolder.h"
#include "platform/StreamPrompter.h"
#include "platform/forms/QtAdapters.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Glyphora Editor"));
  gly::QtPrompter prompter;
  gly::QtDialogs dialogs;
  gly::StreamPrompter testPrompter;  // under a test no one answers a box
  gly::Prompter::Install(qEnvironmentVariableIsSet("GLYPHORA_TEST_REPORT") ? static_cast<gly::Prompter*>(&testPrompter)
                                                                           : &prompter);
  gly::Dialogs::Install(&dialogs);

  gly::AppFolder();
  // A copy that is already running takes the file; this one ends.
  const QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
  if (gly::HandToRunningCopy(commandLine)) return 0;
  gly::ResetWorkspace();
  gly::InitSlots();
  gly::InitDefaultPalettes();
  gly::InstallColourForms();

  gly::Editor editor;
  editor.showMaximized();
  gly::StartListening([&editor] { editor.BringForward(); });
  // The file named on the command line opens into the first free slot.
  QString path = commandLine;
  gly::LoadExternalFile(path);
  const int rc = QApplication::exec();
  gly::StopListening();
  gly::Prompter::Install(nullptr);
  gly::Dialogs::Install(nullptr);
  return rc;
}
