#pragma once
// Files dragged from the desktop onto the canvas or the open-icon strip.
#include <QString>
#include <QStringList>
#include <functional>

namespace gly {

// Opens the dropped files whose names end in ".ico", ".cur" or ".ani" (in
// any case), in their order, with the canvas frozen meanwhile.  For the
// source "Pic_Edit" only the first such file is opened, into the current
// slot; for the open-icon strip the first goes into slot `index` and each
// further one into the next slot, up to slot 9.  Other files are ignored.
void OleGrag(int index, const QString& sourceName, const QStringList& paths);

// How one dropped file is opened into the current slot (File > Open without
// its dialog).  The default opens an icon or cursor file into the slot and
// activates it, and hands an animated cursor to the animation reader; the
// window build may point it at the File menu's own open.
void SetDroppedFileOpener(std::function<void(const QString& folder, const QString& name)> opener);

}  // namespace gly
