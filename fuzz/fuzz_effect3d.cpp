// The 3D effects' settings file: the input serves as "Zuzarodate.dat",
// loaded as the dialog loads it (its numbers taken into the boxes' ranges),
// and both effects are drawn with it on a 16 x 16 palette icon and a 32-bit
// one.  No size or offset in the file may make the shadow's canvas grow
// beyond the icon's reach, and every drawn pixel stays inside the pictures.
#include <QDir>
#include <cstdint>

#include "FuzzRun.h"
#include "colour/Palettes.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "gradient/Effect3D.h"
#include "platform/AppFolder.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_effect3d");
  QDir().mkpath(gly::DataFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  static ScriptedPrompter quiet;  // the shadow's refusals are answered at once
  Prompter::Install(&quiet);
  quiet.shown.clear();
  fuzz::WriteFile(Effect3DFilePath(), reinterpret_cast<const char*>(data), size);
  for (int bits : {4, 32}) {
    ResetEditorControls();
    ResetWorkspace();
    InitSlots();
    InitDefaultPalettes();
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 16;
    w.Icon().BitCount = static_cast<int16_t>(bits);
    w.Pic_Image = Picture(16, 16, 0);
    w.Pic_Mask = Picture(16, 16, 0xFFFFFF);
    for (int y = 4; y < 12; ++y)
      for (int x = 3; x < 10; ++x) {
        w.Pic_Image.SetPixel(x, y, RGB(200, 30, 30));
        w.Pic_Mask.SetPixel(x, y, 0);
      }
    RecordFile& file = Effect3DFile();
    file.Close();
    file.Open(Effect3DFilePath());
    const Effect3DData d = ShownEffect3DData(ReadEffect3DData(file), 16, 16);
    bool full = false;
    DrawShadow(d, full);
    DrawButton(d, file, full);
    if (w.Pic_Image.Width() != 16 || w.Pic_Mask.Height() != 16) __builtin_trap();
    file.Close();
  }
  return 0;
}
