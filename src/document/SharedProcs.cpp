#include "document/SharedProcs.h"

#include <QCursor>
#include <QGuiApplication>

#include "document/Workspace.h"
#include "platform/ScreenMetrics.h"
#include "platform/SpecialFolders.h"

namespace gly {

namespace {
bool g_busy = false;
}

void SetBusyPointer(bool busy) {
  g_busy = busy;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (busy) {
    if (QGuiApplication::overrideCursor()) QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    else QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }
}

bool IsBusyPointer() { return g_busy; }

namespace {
bool g_xpProfile = false;
}

bool IsXpProfile() { return g_xpProfile; }

void SetXpProfileForTest(bool on) { g_xpProfile = on; }

QString GetSpecialFolder(int32_t folderId) {
  if (folderId == 0) return DesktopFolder();
  return QString();
}

float GetTpp() { return static_cast<float>(ScreenMetrics::Current().twipsPerPixelX); }
float GetTppScale() { return static_cast<float>(ScreenMetrics::Current().twipsPerPixelX) / 15.0f; }

}  // namespace gly
