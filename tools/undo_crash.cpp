// Used by the tests: a run that writes undo levels and is then killed, and a
// next run that takes them back.
//
//   undo_crash write   writes 12 levels of slot 2 (and 3 of slot 7) into the
//                      program folder ($GLYPHORA_HOME), then kills itself
//   undo_crash check   starts a new run on the same folder, reads the undo
//                      index and undoes through every level, comparing each
//                      with what the first run wrote; exit code 0 when all match
#include <QCoreApplication>
#include <QTextStream>
#include <csignal>
#include <cstdio>

#include "app/ConnectAreas.h"
#include "document/SettingsFile.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "colour/Alpha.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "document/EditMenuState.h"
#include "platform/AppFolder.h"

using namespace gly;

namespace {

struct Plan {
  int slot, levels;
};
const Plan kPlans[] = {{2, 12}, {7, 3}};

// The shape and content of level k of a slot.
void Shape(int slot, int k) {
  Workspace& w = W();
  w.Icon().Width = static_cast<int16_t>(8 + (k * 5 + slot) % 24);
  w.Icon().Height = static_cast<int16_t>(8 + (k * 3) % 17);
  w.Icon().BitCount = static_cast<int16_t>(k % 4 == 1 ? 24 : 32);
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  w.Pic_TempXP.SetSize(iw, ih);
  for (int y = 0; y < ih; ++y)
    for (int x = 0; x < iw; ++x) {
      w.Pic_Image.PSet(x, y, RGB((x * 9 + k) & 255, (y * 7 + slot) & 255, (k * 31) & 255));
      w.Pic_Mask.PSet(x, y, (x + y + k) % 5 ? RGB(0, 0, 0) : RGB(255, 255, 255));
      const int g = (x * y + k * 11) & 255;
      w.Pic_TempXP.PSet(x, y, RGB(g, g, g));
    }
  SyncXpCopy(2);  // an edit keeps the alpha picture's copy
  w.Palette()[18 + k] = RGB(k, slot, 200);
  w.Icon().ColorsUsed = k + slot;
  w.EditedSinceUndo[slot] = kTrue;
}

void StartFreshRun() {
  ResetWorkspace();
  ResetUndoStore();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  OpenIconFileList();
}

int Write() {
  StartFreshRun();
  for (const Plan& p : kPlans) {
    W().CurIndex = static_cast<int16_t>(p.slot);
    for (int k = 1; k <= p.levels; ++k) {
      Shape(p.slot, k);
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
    }
  }
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  return 3;  // not reached
}

int Check() {
  StartFreshRun();
  UndoIndexFile(QStringLiteral("Get"), 0, 9);
  ResetUndoLevels(true, true);
  int bad = 0;
  for (const Plan& p : kPlans) {
    Workspace& w = W();
    w.CurIndex = static_cast<int16_t>(p.slot);
    if (UndoState[p.slot].TopLevel != p.levels) {
      std::printf("slot %d: top level %d, want %d\n", p.slot, UndoState[p.slot].TopLevel, p.levels);
      ++bad;
      continue;
    }
    auto compare = [&](int k) {
      const Picture img = w.Pic_Image, msk = w.Pic_Mask, alp = w.Pic_TempXP;
      const IconRecord ic = w.Icon();
      const int32_t entry = w.Palette()[18 + k], count = ic.ColorsUsed;
      const int cur = UndoState[p.slot].CurLevel;
      Shape(p.slot, k);  // what the first run wrote at level k
      const bool same = cur == k && img == w.Pic_Image && msk == w.Pic_Mask &&
                        (ic.BitCount != 32 || alp == w.Pic_TempXP) && ic.Width == w.Icon().Width &&
                        ic.Height == w.Icon().Height && ic.BitCount == w.Icon().BitCount &&
                        entry == w.Palette()[18 + k] && count == w.Icon().ColorsUsed;
      if (!same) {
        std::printf("slot %d level %d differs\n", p.slot, k);
        ++bad;
      }
      // Put the restored state back so that the next step starts from it.
      w.Pic_Image = img;
      w.Pic_Mask = msk;
      w.Pic_TempXP = alp;
      w.Icon() = ic;
      SyncXpCopy(2);
      w.EditedSinceUndo[p.slot] = kFalse;
    };
    for (int k = p.levels - 1; k >= 1; --k) {
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
      SaveGetUndo(QStringLiteral("GET"), false, false);
      compare(k);
    }
    for (int k = 2; k <= p.levels; ++k) {
      SaveGetUndo(QStringLiteral("GET"), true, false);
      compare(k);
    }
  }
  if (bad == 0) std::printf("all levels back\n");
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  QCoreApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("write")) return Write();
  if (mode == QLatin1String("check")) return Check();
  std::fprintf(stderr, "usage: undo_crash write|check\n");
  return 2;
}
