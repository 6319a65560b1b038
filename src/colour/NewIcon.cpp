#include "colour/NewIcon.h"

#include "colour/ColourPanel.h"
#include "colour/SizeChange.h"
#include "document/ResumeNext.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/FileMenuState.h"
#include "platform/Numbers.h"

namespace gly {

const char* const kIconTooSmall = "The Icon Size is too small.";

std::function<void()>& FormNewIconRunner() {
  static std::function<void()> runner;
  return runner;
}

void ShowNewIconDialog() {
  if (FormNewIconRunner()) FormNewIconRunner()();
}

SizeBoxReading ReadSizeBox(const QString& text) {
  SizeBoxReading r;
  r.text = text;
  double v = Val(text);
  if (v <= 0) {
    v = 0;
    r.text = QStringLiteral("0");
  } else if (v > 255) {
    v = 255;
    r.text = QStringLiteral("255");
  }
  r.scroll = static_cast<int>(255 - RoundHalfEven(v));
  return r;
}

void MakeNewIcon(int width, int height, int bitCount) {
  if (width < kMinIconSide || height < kMinIconSide) return;
  Workspace& w = W();
  ChangeIconSize(width, height, bitCount, true);
  Step([] { ResetUndoLevels(false, false); });
  // A new palette icon starts with the default palette of its depth: the
  // icon the slot held before leaves none of its colours behind.
  const int bits = w.Icon().BitCount;
  if (bits == 1 || bits == 4 || bits == 8) {
    PaletteRow& row = w.Palette();
    const PaletteRow& defaults = w.PaletteTable[0];
    for (int e = kPaletteBase; e <= 273; ++e) row[e] = kNoColour;
    int used = 0;
    if (bits == 1) {
      // Black and white, as a monochrome icon read from a file has them.
      row[kPaletteBase] = RGB(0, 0, 0);
      row[kPaletteBase + 1] = RGB(255, 255, 255);
      used = 2;
    } else {
      for (; used < (1 << bits) && defaults[kPaletteBase + used] >= 0; ++used)
        row[kPaletteBase + used] = defaults[kPaletteBase + used];
    }
    w.Icon().ColorsUsed = used;
  }
  // The colour panel follows the new icon at once: its palette and the
  // Current option for a palette icon, the default colours without that
  // option for a true-colour one.
  Step([] { SetColorPalette(false, false); });
  w.IconSource[w.CurIndex].Taken = 0;
  SetFileItemEnabled(10, false);
  SetFileItemEnabled(24, true);
  SlotDocumentBegins(w.CurIndex);
}

}  // namespace gly
