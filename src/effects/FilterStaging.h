#pragma once
// The staging of the picture control's filters: the icon's colour picture
// goes into the control (wpdlx2) and back, handed over in memory (the
// control is the program's own, so no staging file is written); the mask
// follows what the filter did, a filter that reshapes the icon runs once
// more on the mask and, for 32-bit icons, on the alpha picture, and the
// alpha picture is repaired afterwards.
//
// One filter: ApplyWpdFilter("Start", ...), the filter (once or repeated),
// ApplyWpdFilter("End", ...) with the same flags and kind.
#include <QString>
#include <cstdint>

#include "platform/PictureFilters.h"

namespace gly {

// Set by a caller before a filter whose result the mask must follow; read
// and cleared by ApplyWpdFilter "End".
inline bool FilterReshapes = false;
// Which filter ApplyWpdFilterToMask runs on the mask: the Effects menu
// index for Effects items, index + 210 for Distort items, index + 240 for
// Buttonize items, 108 for Mask Ellipse.
inline uint8_t MaskFilterCode = 0;

// Stage "Start" or "End", kind "Color" or "Style", both without regard to
// case; any other stage does nothing and gives false.  `transparent` keeps
// the transparent pixels transparent (false: the filter sees them white and
// the mask stays as it was); `noUndo` is true when the caller keeps its own
// undo levels and changed state (the effects dialog's preview), false for a
// one-shot filter, whose "Start" takes an undo level from the slot's stored
// pictures and whose "End" marks the icon changed.
//
// A stage that cannot do its work (a missing picture or one of another size
// than the icon, an "End" without its "Start") gives false and leaves the
// icon as it was, unmarked; the control is emptied, so no earlier picture of
// it can reach the icon.
bool ApplyWpdFilter(const QString& stage, bool transparent, const QString& kind, bool noUndo);

// Re-runs the filter of MaskFilterCode, with the effects dialog's slider
// values, on the mask before the effect; Pic_TempMask takes the result.
// An unlisted code runs no filter (the stored mask comes back).  False at a
// failing step, Pic_TempMask then as far as it got.
bool ApplyWpdFilterToMask();

// "START" (any case) puts the alpha picture Pic_TempXP into the control; any
// other stage takes it back (when the control holds a picture of its size).
bool ApplyWpdFilterToAlpha(const QString& stage);

// For a 32-bit icon: after a filter, a transparent pixel gets alpha 0, and
// an opaque one whose colour the filter changed, or one that was opaque
// black over a fully transparent alpha, gets AlphaDrawColor; Pic_TempImage
// ends as Pic_Image.  Any other depth: nothing.
void RestoreAlphaAfterFilter();

// A filter that runs at once, without the effects dialog (EffectID 300):
// "Start" with the transparency flag and an undo level of its own, the
// filter, "End", for kind "Style" the alpha repair, the slot's stores, the
// palette.  The caller sets FilterReshapes and MaskFilterCode first where
// the filter reshapes the icon.  False, with the icon as it was, when a
// stage could not work.
bool RunOneShotFilter(FilterMethod method, const FilterArgs& args, const QString& kind);

}  // namespace gly
