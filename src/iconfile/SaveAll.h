#pragma once
// Save all, Save all as Multi-Format Icon and Load All Icons Listed: the
// File-menu commands that work on every slot.  Each makes the slots current
// in turn (the writers and readers work on the current slot) and ends by
// making one slot current again through the ordinary activation.
#include <QString>
#include <QStringList>
#include <cstdint>

namespace gly {

// Saves the slots worth saving (named, or untitled and changed).  Normal
// mode: each through Save ("Save All : <name> ( #<n> )"; an untitled slot
// asks for its name), an animated cursor through the animated-cursor
// writer.  Multi mode: each still icon as AppFolder/SaveMulti-<slot>.ico,
// counted in count.  The slot current before is current again afterwards.
void SaveAllicons(bool multi, int16_t& count);
// Save all as Multi-Format Icon, after the user agreed: the still icons
// joined into one icon file chosen in the Save dialog.
void AllasMulti();
// Reopens every slot whose File-menu entry lists an existing file ("EDITOR";
// any other mode reopens nothing); at the end it names, in one message, the
// listed files it did not find.  animationLoaded reports whether the last
// slot examined loaded an animated cursor.
void OpenMultIcon(const QString& mode, bool& animationLoaded);
// That message: a line per file ("Icon No.3: <path>"), then what is wrong.
QString LoadAllMissingText(const QStringList& missing);

// The working pictures of the current slot go to its stores and a 32-bit
// slot's alpha to its alpha file, so that a walk over the slots can take
// them back (also the icon library's walk).
void KeepCurrentSlot();
// The working pictures take the current slot's stored pictures (and a
// 32-bit slot's alpha from its alpha file), without redrawing.
void TakeStoredPictures();

// The message when fewer than two still icons are there to join.
QString MultiFormatTooFewText();

}  // namespace gly
