// The records the restore after a crash reads back: what a slot showed
// (LastShown/<slot>.dat), the file of an undo level ("-Src.dat", "SRC1" to
// "SRC4") and the number of a slot's picture ("-Doc.dat").  The input is
// each: it is read by the parsers, then the restore runs over it as slot
// 0's record beside small kept pictures, and as the source of slot 1's only
// level and slot 1's picture number.
#include <QDir>
#include <QFile>
#include <cstdint>
#include <cstdlib>

#include "FuzzRun.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "document/ShownSlots.h"
#include "document/Undo.h"
#include "document/UndoSource.h"
#include "document/Workspace.h"
#include "platform/BmpFile.h"
#include "platform/Picture.h"
#include "platform/Prompter.h"

using gly::fuzz::WriteFile;

namespace {

gly::ScriptedPrompter g_prompter;

// A 16 x 16 picture file of one colour.
void WritePicture(const QString& path, gly::Rgb colour) { gly::WriteBmp24(path, gly::Picture(16, 16, colour)); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_shownslots");
  gly::Prompter::Install(&g_prompter);
  gly::ResetWorkspace();
  gly::InitSlots();
  QDir().mkpath(gly::UndoFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  (void)ParseShownSlot(bytes);
  (void)ParseUndoSource(bytes);

  // The start of a run after a crash, as far as the restore reads it.
  CloseIconFileList();
  EndShownSlots(true);
  QDir().mkpath(ShownBase(0).section(QLatin1Char('/'), 0, -2));
  WriteFile(ShownBase(0) + ".dat", bytes.constData(), size);
  WritePicture(ShownBase(0) + "-Img.bmp", RGB(200, 30, 30));
  WritePicture(ShownBase(0) + "-Msk.bmp", RGB(0, 0, 0));
  const QString level = UndoBaseName(1, 1);
  WritePicture(level + "-Img.bmp", RGB(30, 200, 30));
  WritePicture(level + "-Msk.bmp", RGB(0, 0, 0));
  WriteFile(level + "-Src.dat", bytes.constData(), size);
  WriteFile(UndoFolder() + "1-Doc.dat", bytes.constData(), size);
  ResetUndoStore();
  UndoState[1] = {1, 1, -1, 0, -1};
  UndoLevel[1][1] = {24, 16, 16};
  OpenIconFileList();
  g_prompter.shown.clear();
  RestoreAllIcons();
  (void)ReadUndoSource(level + "-Src.dat");
  return 0;
}
