#pragma once
// Save all, Save all as Multi-Format Icon and Load All Icons Listed: the
// File-menu commands that work on every slot.  Completed with those
// commands; until then they save and reopen nothing.
#include <QString>
#include <cstdint>

namespace gly {

// Saves the slots worth saving; multi: as temporary one-image icons, each
// counted in count.
void SaveAllicons(bool multi, int16_t& count);
// Save all as Multi-Format Icon, after the user agreed.
void AllasMulti();
// Reopens every listed slot ("EDITOR"); animationLoaded reports whether the
// last slot examined loaded an animated cursor.
void OpenMultIcon(const QString& mode, bool& animationLoaded);

}  // namespace gly
