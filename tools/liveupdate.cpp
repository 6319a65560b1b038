// liveupdate ADDRESS [CAFILE]: shows the Live Update dialog, which no
// command of the main window opens, asking ADDRESS (https; ".txt" is put
// behind it) instead of the maker's server.  CAFILE (PEM) is trusted besides
// the system's authorities, for a test server of one's own.  Message boxes
// are real ones; the program folder is $GLYPHORA_HOME as for the editor.
#include <QApplication>
#include <QFile>
#include <cstdio>

#include "app/ConnectAreas.h"
#include "document/Workspace.h"
#include "platform/modules/NetworkFetch.h"
#include "platform/Prompter.h"
#include "platform/RuntimeFolder.h"
#include "platform/forms/QtAdapters.h"
#include "system/UpdateCheck.h"
#include "system/forms/Dialog7.h"

int main(int argc, char** argv) {
  gly::ConnectAreas();
  gly::EnsureRuntimeFolder();
  QApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: liveupdate ADDRESS [CAFILE]\n");
    return 1;
  }
  gly::QtPrompter prompter;
  gly::Prompter::Install(&prompter);
  gly::ResetWorkspace();
  gly::UpdateAddress() = QString::fromLocal8Bit(argv[1]);
  gly::NetworkFetch fetch;
  if (argc == 3) fetch.extraAuthorities = QSslCertificate::fromPath(QString::fromLocal8Bit(argv[2]));
  gly::HttpFetchScope scope(fetch);
  gly::Dialog7Runner() = [](gly::Dialog7& d) { d.exec(); };
  gly::ShowLiveUpdate();
  return 0;
}
