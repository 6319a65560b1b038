// The desktop files the association dialog reads back, which other programs
// write too: the user's mimeapps.list, the program's desktop entry and its
// MIME types file.  The input holds the three, parted by form feeds; the
// program then reads a type's opener and command, takes the type and gives
// it back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzRun.h"
#include "platform/Associations.h"

namespace {

std::string g_config, g_data;

void Put(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  gly::fuzz::WriteFile(path, bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The user's own folders, made before Qt reads them.
  g_config = "/tmp/fuzz_desktopfiles_configXXXXXX";
  g_data = "/tmp/fuzz_desktopfiles_dataXXXXXX";
  if (mkdtemp(g_config.data())) setenv("XDG_CONFIG_HOME", g_config.c_str(), 1);
  if (mkdtemp(g_data.data())) setenv("XDG_DATA_HOME", g_data.c_str(), 1);
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_desktopfiles");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QList<QByteArray> parts = input.split('\f');
  const QString config = QString::fromStdString(g_config), home = QString::fromStdString(g_data);
  Put(config + "/mimeapps.list", parts.value(0));
  Put(home + "/applications/" + QLatin1String(kDesktopId), parts.value(1));
  Put(home + "/mime/packages/glyphora.xml", parts.value(2));
  if (parts.size() < 2) QFile::remove(home + "/applications/" + QLatin1String(kDesktopId));
  if (parts.size() < 3) QFile::remove(home + "/mime/packages/glyphora.xml");

  XdgAssociations desktop(QStringLiteral("/opt/glyphora/glyphora"));
  const QString opener = desktop.GetString(QStringLiteral(".ico"));
  desktop.GetString(opener + QStringLiteral("\\shell\\open\\command"));
  desktop.GetString(QStringLiteral("VovovozuRoredo.ico\\shell\\edit\\command"));
  (void)XdgAssociations::DefaultFor(QStringLiteral("image/png"));
  // Take the type, then give it back to the opener it had.
  desktop.SetString(QStringLiteral("VovovozuRoredo.ico"), QStringLiteral("Icon"));
  desktop.SetString(QStringLiteral(".ico"), QStringLiteral("VovovozuRoredo.ico"));
  desktop.GetString(QStringLiteral(".ico"));
  desktop.SetString(QStringLiteral(".ico"), opener.isEmpty() ? QStringLiteral("icofile") : opener);
  return 0;
}
