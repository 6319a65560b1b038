// Used by the tests: runs of the program that end without their exit, and
// the runs after them.
//
//   settings_crash crash       a start, edits in four slots (one of them an
//                              icon opened from a file) with undo levels,
//                              then the process kills itself
//   settings_crash restore     a start that must ask the restore question;
//                              Yes must bring every slot back as it was at
//                              its last undo level (exit code 0 when it does),
//                              the one whose file changed since untitled,
//                              and say so
//   settings_crash discard     a start (the restore refused), an edit, then
//                              the exit with the undo data discarded
//   settings_crash exit        the same with the undo data kept
//   settings_crash startkill   a start that writes no undo level, then killed
//   settings_crash quiet       a start that must ask nothing (exit code 0)
//
// Every run works in the program folder $GLYPHORA_HOME.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <csignal>
#include <cstdio>

#include "app/Background.h"
#include "app/ConnectAreas.h"
#include "app/Exit.h"
#include "app/OpenIcon.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "app/SlotSwitch.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "document/MenuState.h"
#include "document/SlotRecord.h"
#include "iconfile/IconWriter.h"
#include "commands/RecentFiles.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Prompter.h"

using namespace gly;

namespace {

struct Plan {
  int slot, width, height, bits, edits;
};
const Plan kPlans[] = {{0, 16, 16, 24, 3}, {3, 24, 20, 32, 5}, {8, 16, 16, 24, 2}, {9, 40, 12, 8, 1}};
int LastId(const Plan& p) { return p.slot * 10 + p.edits; }

// The pictures of edit `id` at a size.
struct Pictures {
  Picture image, mask, alpha;
};
Pictures Paint(int id, int w, int h) {
  Pictures p{Picture(w, h), Picture(w, h), Picture(w, h)};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      p.image.SetPixel(x, y, RGB((x * 11 + id * 37) & 255, (y * 13 + id * 5) & 255, (id * 71) & 255));
      p.mask.SetPixel(x, y, (x + y + id) % 4 ? RGB(0, 0, 0) : RGB(255, 255, 255));
      const int g = (x * 7 + y * 3 + id * 17) & 255;
      p.alpha.SetPixel(x, y, RGB(g, g, g));
    }
  return p;
}

// An edit of the current slot as the editing commands make it.
void Edit(int id, int w, int h, int bits) {
  Workspace& ws = W();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  IconRecord& ic = ws.Icon();
  ic.Width = static_cast<int16_t>(w);
  ic.Height = static_cast<int16_t>(h);
  ic.BitCount = static_cast<int16_t>(bits);
  SetPicSize(QStringLiteral("3"));
  SetXpCopySize();
  const Pictures p = Paint(id, w, h);
  ws.Pic_Image = p.image;
  ws.Pic_Mask = p.mask;
  ws.Pic_TempXP = p.alpha;
  ws.Imag_XpCopy[1] = p.alpha;
  ws.Palette()[kPaletteBase + 1] = RGB(id, 2 * id, 3);
  ic.ColorsUsed = id + 2;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  ws.EditedSinceUndo[ws.CurIndex] = kTrue;
  SetIconChanged(true);
}

// The start-up as the main window's load runs it, as far as the settings go.
void Start() {
  ResetWorkspace();
  ResetUndoStore();
  ResetSettingsState();
  ResetRecentFiles();
  ResetBackground();
  AppFolder();
  InitSlots();
  InitDefaultPalettes();
  Workspace& w = W();
  w.IsLoading = true;
  Pic_Icons_MouseDown(1, 1, 1, 255, 255);
  Pic_Icons_MouseDown(0, 1, 1, 255, 255);
  QDir().mkpath(UndoFolder());
  SetOptions(true);
  GetIconFileList();
  SetFileList(true, QString(), false);
  w.IsLoading = false;
}

[[noreturn]] void Die() {
  QCoreApplication::processEvents();  // the program's idle after the last edit
  std::printf("written\n");
  std::fflush(stdout);
  std::raise(SIGKILL);
  std::abort();
}

QString IconPath() { return AppFolder() + QStringLiteral("/on-disk.ico"); }

// Writes an .ico of edit `id` through slot 9, which is left as it was, as
// another program would.
void WriteIcon(int id) {
  Workspace& w = W();
  const int16_t keep = w.CurIndex;
  const IconRecord rec = w.IconInfo[10];
  const Picture img = w.ImageImageTemp[9], msk = w.ImageMaskTemp[9];
  w.CurIndex = 9;
  const Pictures p = Paint(id, 16, 16);
  w.Icon().Width = w.Icon().Height = 16;
  w.Icon().BitCount = 24;
  SetPicSize(QStringLiteral("3"));
  w.Pic_Image = p.image;
  w.Pic_Mask = p.mask;
  // As another program writes it: no slot hears of it.
  SetFileReplacedObserver(nullptr);
  SaveIconFile(IconPath());
  SetFileReplacedObserver(SlotFileReplaced);
  w.IconInfo[10] = rec;
  w.ImageImageTemp[9] = img;
  w.ImageMaskTemp[9] = msk;
  w.CurIndex = keep;
  ActivateIconSlot(false, QString());
}

int Crash() {
  Start();
  WriteIcon(99);
  for (const Plan& p : kPlans) {
    Pic_Icons_MouseDown(static_cast<int16_t>(p.slot), 1, 0, 0, 0);
    if (p.slot == 8) {
      bool opened = false;
      OpenIconFile(AppFolder() + "/", QStringLiteral("on-disk.ico"), opened);
      if (!opened) return 4;
    }
    for (int k = 1; k <= p.edits; ++k) Edit(p.slot * 10 + k, p.width, p.height, p.bits);
    SaveGetUndo(QStringLiteral("SAVE"), false, false);  // the level the next edit would take
  }
  WriteIcon(55);  // the listed file changes on disk after its levels were taken
  Die();
}

int Restore() {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  prompter.answers = {MsgResult::Yes};
  Start();
  int bad = 0;
  // Slot 8's file was written after the slot read it: its edits come back
  // untitled, and the file is named.
  const QString changedSince = RestoredUntitledMessage({{8, 0, IconPath()}});
  if (prompter.shown.size() != 2 || prompter.shown[0].text != kRestoreQuestion ||
      prompter.shown[1].text != changedSince) {
    std::printf("restore question not asked as expected (%d boxes)\n", static_cast<int>(prompter.shown.size()));
    for (const MsgRequest& m : prompter.shown) std::printf("  %s\n", qPrintable(m.text));
    ++bad;
  }
  Workspace& w = W();
  if (w.CurIndex != 0) {
    std::printf("slot %d current after the restore\n", w.CurIndex);
    ++bad;
  }
  for (const Plan& p : kPlans) {
    Pic_Icons_MouseDown(static_cast<int16_t>(p.slot), 1, 0, 0, 0);
    const Pictures want = Paint(LastId(p), p.width, p.height);
    const IconRecord& ic = w.Icon();
    bool same = ic.Width == p.width && ic.Height == p.height && ic.BitCount == p.bits &&
                w.Pic_Image == want.image && w.Pic_Mask == want.mask &&
                w.Palette()[kPaletteBase + 1] == RGB(LastId(p), 2 * LastId(p), 3) &&
                ic.ColorsUsed == LastId(p) + 2;
    if (p.bits == 32) {
      const auto alpha = ReadBmp(AlphaFileName(p.slot));
      same = same && alpha && *alpha == want.alpha.Image();
    }
    if (p.slot == 8) same = same && w.File().FileName == QLatin1String("Untitled");
    const UndoStateRecord& st = UndoState[p.slot];
    same = same && st.CurLevel == st.TopLevel &&
           !QFileInfo::exists(UndoBaseName(p.slot, st.TopLevel + 1) + QStringLiteral("-Img.bmp"));
    if (!same) {
      std::printf("slot %d is not as at its last level\n", p.slot);
      ++bad;
    }
  }
  if (bad == 0) std::printf("every slot back\n");
  return bad == 0 ? 0 : 1;
}

// A start (the restore refused) and the exit; keep: the undo data is kept
// without asking, else the undo question is answered No.
int Exit(bool keep) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  prompter.answers = {MsgResult::No};
  Start();
  // The refused restore left no level: this run takes one, and quits with
  // its change.
  Edit(7, 16, 16, 24);
  AutoSaveUndo = keep;
  prompter.answers = {MsgResult::Yes, MsgResult::No};
  bool cancel = true;
  Form_Unload(cancel);
  const bool empty = QDir(UndoFolder()).entryList(QDir::Files).isEmpty();
  const bool asked = !prompter.shown.empty() && prompter.shown.back().text == kSaveUndoQuestion;
  std::printf("%s, %s\n", empty ? "undo data discarded" : "undo data kept", asked ? "asked" : "not asked");
  return !cancel && empty != keep && asked != keep ? 0 : 1;
}

int Quiet() {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  prompter.answers = {MsgResult::No};
  Start();
  for (const MsgRequest& r : prompter.shown) std::printf("asked: %s\n", qPrintable(r.text));
  return prompter.shown.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  QCoreApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (mode == QLatin1String("crash")) return Crash();
  if (mode == QLatin1String("restore")) return Restore();
  if (mode == QLatin1String("discard")) return Exit(false);
  if (mode == QLatin1String("exit")) return Exit(true);
  if (mode == QLatin1String("startkill")) {
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    prompter.answers = {MsgResult::No};
    Start();
    Die();
  }
  if (mode == QLatin1String("quiet")) return Quiet();
  std::fprintf(stderr, "usage: settings_crash crash|restore|discard|exit|startkill|quiet\n");
  return 2;
}
