#include "app/LoadExternal.h"

#include <QFileInfo>

#include "animation/LoadAnimation.h"
#include "app/Settings.h"
#include "app/SlotSwitch.h"
#include "app/Workspace.h"
#include "commands/MenuState.h"
#include "iconfile/CursorFile.h"

namespace gly {

int ReceivingSlot() {
  const Workspace& w = W();
  for (int s = 0; s < kSlots; ++s)
    if (w.OpenFiles[s].FileName == QLatin1String("Untitled") && !w.OpenFiles[s].Changed) return s;
  return (w.CurIndex + 1) % kSlots;
}

void LoadExternalFile(QString& path) {
  if (!QFileInfo(path).isFile()) return;
  QString folder;
  CutPathFile(path, folder, path);
  Workspace& w = W();
  const int slot = ReceivingSlot();
  const bool free = w.OpenFiles[slot].FileName == QLatin1String("Untitled") && !w.OpenFiles[slot].Changed;
  // The receiving slot becomes current before anything is read, so that a
  // file that does not open leaves every slot with its own pictures.
  Pic_Icons_MouseDown(static_cast<int16_t>(slot), 1, 0, 0, 0);
  bool opened = false;
  if (path.right(4).toUpper() == QLatin1String(".ANI")) {
    LoadAnimation(folder, path, opened, false);
  } else {
    uint8_t kind = 0;
    opened = NowOpenIconFile(folder, path, kind);
  }
  if (opened && free) SetIconChanged(true);
}

}  // namespace gly
