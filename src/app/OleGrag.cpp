/*
 * Opens icon, cursor and animation files dropped on the window. OleGrag skips names not ending in
 * .ico, .cur or .ani. A drop on the canvas opens only the first such file, into the current slot.
 * A drop elsewhere makes each slot from index onward current in turn and opens one file into each.
 * SetPic_EditP brackets the loop with true, then false.
 */
#include "app/OleGrag.h"

#include <QFileInfo>

#include "animation/LoadAnimation.h"
#include "app/CanvasFreeze.h"
#include "app/SlotSwitch.h"
#include "app/Workspace.h"
#include "iconfile/CursorFile.h"

namespace gly {

namespace {

// When set, this receives every dropped file's folder and name in place of the built-in opening.
std::function<void(const QString&, const QString&)> g_opener;

void OpenDropped(const QString& folder, const QString& name) {
  if (g_opener) {
    g_opener(folder, name);
    return;
  }
  if (name.endsWith(QLatin1String(".ani"), Qt::CaseInsensitive)) {
    bool loaded = false;
    LoadAnimation(folder, name, loaded, false);
    return;
  }
  // The current icon's kind is passed in, and the slot is activated only when the open succeeds.
  uint8_t kind = W().Icon().Kind;
  if (NowOpenIconFile(folder, name, kind)) ActivateIconSlot(true, folder + name);
}

bool IsIconName(const QString& name) {
  for (const char* ext : {".ico", ".cur", ".ani"})
    if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace

void SetDroppedFileOpener(std::function<void(const QString&, const QString&)> opener) {
  g_opener = std::move(opener);
}

void OleGrag(int index, const QString& sourceName, const QStringList& paths) {
  if (paths.isEmpty()) return;
  const bool canvas = sourceName == QLatin1String("Pic_Edit");
  SetPic_EditP(false, true);
  int slot = index;
  for (const QString& path : paths) {
    const QFileInfo fi(path);
    const QString name = fi.fileName();
    if (!IsIconName(name)) continue;
    if (!canvas) {
      // Only slots that exist are used: with index 2 and three files, slots 2, 3 and 4. Files left
      // over once the slots run out are not opened.
      if (slot > kSlots - 1) break;
      Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
    }
    OpenDropped(fi.absolutePath() + QLatin1Char('/'), name);
    // A canvas drop stops after the first icon file, so it replaces only the current slot.
    if (canvas) break;
    ++slot;
  }
  SetPic_EditP(false, false);
}

}  // namespace gly
