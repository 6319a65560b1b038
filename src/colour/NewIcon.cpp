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
  if (w.Icon().BitCount == 1) {
    // A monochrome icon's palette is black and white, as one read from a
    // file or changed to monochrome has it.
    PaletteRow& row = w.Palette();
    for (int e = kPaletteBase; e <= 273; ++e) row[e] = kNoColour;
    row[kPaletteBase] = RGB(0, 0, 0);
    row[kPaletteBase + 1] = RGB(255, 255, 255);
    w.Icon().ColorsUsed = 2;
    Step([] { SetColorPalette(false, false); });
  }
  w.IconSource[w.CurIndex].Taken = 0;
  SetFileItemEnabled(10, false);
  SetFileItemEnabled(24, true);
  SlotDocumentBegins(w.CurIndex);
}

}  // namespace gly
