/*
 * Program-wide flags live in file-local state; each procedure reads or sets one value or asks the
 * platform, with no required call order.
 */
#include "document/SharedProcs.h"

#include "document/Workspace.h"
#include "platform/ScreenMetrics.h"
#include "platform/UserFolders.h"
#include "platform/SystemCursor.h"

namespace gly {

namespace {
bool g_busy = false;
}

void SetBusyPointer(bool busy) {
  g_busy = busy;
  ShowBusyPointer(busy);
}

bool IsBusyPointer() { return g_busy; }

namespace {
bool g_xpProfile = false;
}

bool IsXpProfile() { return g_xpProfile; }

void SetXpProfileForTest(bool on) { g_xpProfile = on; }

QString GetSpecialFolder(int32_t folderId) {
  // Any other id gives an empty string.
  if (folderId == 0) return DesktopFolder();
  return QString();
}

float GetTpp() { return static_cast<float>(ScreenMetrics::Current().twipsPerPixelX); }
// For example, 20 twips per pixel gives 20 / 15 ≈ 1.33.
float GetTppScale() { return static_cast<float>(ScreenMetrics::Current().twipsPerPixelX) / 15.0f; }

}  // namespace gly
