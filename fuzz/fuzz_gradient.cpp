// The gradient settings files: the input serves as both "GradientColor.src"
// and "TextGradientColor.src"; SetupGradColor reads them, and every style is
// then drawn on a 16 x 16 palette icon and a 32-bit one, by the gradient
// tool and the bucket, with drags inside and outside the icon.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdint>
#include <cstdlib>

#include "FuzzRun.h"
#include "canvas/CanvasView.h"
#include "colour/Palettes.h"
#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "gradient/ApplyGradient.h"
#include "gradient/GradientColor.h"
#include "platform/AppFolder.h"

using gly::fuzz::WriteFile;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_gradient");
  QDir().mkpath(gly::DataFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  const auto* bytes = reinterpret_cast<const char*>(data);
  WriteFile(DataFolder() + "/GradientColor.src", bytes, size);
  WriteFile(DataFolder() + "/TextGradientColor.src", bytes, size);
  for (int bits : {4, 32}) {
    ResetEditorControls();
    ResetCanvasState();
    ResetWorkspace();
    ResetGradientRecords();
    InitSlots();
    InitDefaultPalettes();
    Workspace& w = W();
    w.Icon().Width = w.Icon().Height = 16;
    w.Icon().BitCount = static_cast<int16_t>(bits);
    Ctl().PictureEdit00.Width = Ctl().PictureEdit00.Height = 200;
    Ctl().Slider_Zoom.Max = Ctl().Slider_Zoom.Value = 64;
    SetPicSize(QStringLiteral("3"));
    SetXpCopySize();
    SetupGradColor();
    const uint8_t fileStyle = GradientColor().Style;
    const double drags[][4] = {{0, 0, 15, 15}, {12.5, 3, 2, 14.7}, {-40, 7, 60, 8}, {5, 5, 5, 5}, {8, 20, 8, -4}};
    for (int style : {static_cast<int>(fileStyle), 21, 22, 23, 24, 25}) {
      GradientColor().Style = static_cast<uint8_t>(style);
      for (const auto& d : drags) {
        bool tooMany = false;
        ApplyGradient(d[0], d[1], d[2], d[3], tooMany, false, false);
        BucketGradientFill(d[0], d[1], d[2], d[3], tooMany, false, false);
        ApplyGradient(d[0], d[1], d[2], d[3], tooMany, true, true);
      }
    }
  }
  return 0;
}
