// The size change and the depth change of a 256 x 256 icon.
//   Resample: the colour picture, the thresholded mask and the alpha from
//   256 x 256 to 48 x 48 and back, beside Qt's scaled() of the same three
//   pictures alone (the floor).  bench/sizedepth_pillow.py times Pillow's
//   Image.resize(..., BILINEAR) on the same pictures.
//   Depth: 24 -> 8 bits of an icon of some thousand colours with the
//   too-many-colours answer "replace with the most frequent colours",
//   beside QImage::convertToFormat(Format_Indexed8) with the same colour
//   table (and Pillow's quantize(256) in the script).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>

#include "app/ConnectAreas.h"
#include "colour/DepthChange.h"
#include "colour/ShellServices.h"
#include "colour/SizeChange.h"
#include "colour/TooManyColours.h"
#include "document/ComboSizeColor.h"
#include "document/Workspace.h"
#include "platform/PictureControl.h"

namespace {

using namespace gly;

// The test pictures (the Pillow script makes the same ones): a round icon
// on a transparent ground, colours from a gradient (2704 colours), alpha
// falling toward the rim.
IconPictures MakePictures(int size) {
  IconPictures p{Picture(size, size, 0), Picture(size, size, 0), Picture(size, size, 0)};
  const double c = (size - 1) / 2.0, r = size * 0.45;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double d = std::hypot(x - c, y - c);
      const bool inside = d <= r;
      p.Image.Row(y)[x] = inside ? ToQRgb(RGB(x / 5 * 5, y / 5 * 5, 128)) : 0xFF000000u;
      p.Mask.Row(y)[x] = inside ? 0xFF000000u : 0xFFFFFFFFu;
      const int grey = inside ? static_cast<int>(255 * d / r) : 255;
      p.Alpha.Row(y)[x] = ToQRgb(RGB(grey, grey, grey));
    }
  return p;
}

void BM_ResampleIcon256To48AndBack(benchmark::State& state) {
  const IconPictures big = MakePictures(256);
  for (auto _ : state) {
    const IconPictures small = ResampleIconPictures(big, 48, 48, RGB(192, 192, 192));
    const IconPictures back = ResampleIconPictures(small, 256, 256, RGB(192, 192, 192));
    benchmark::DoNotOptimize(back.Alpha.Image().constBits());
  }
}
BENCHMARK(BM_ResampleIcon256To48AndBack)->Unit(benchmark::kMicrosecond);

// The floor: the scaler alone on the three pictures, both ways.
void BM_QtScaledOnly256To48AndBack(benchmark::State& state) {
  const IconPictures big = MakePictures(256);
  for (auto _ : state) {
    for (const Picture* p : {&big.Image, &big.Mask, &big.Alpha}) {
      const QImage small = p->Image().scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const QImage back = small.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      benchmark::DoNotOptimize(back.constBits());
    }
  }
}
BENCHMARK(BM_QtScaledOnly256To48AndBack)->Unit(benchmark::kMicrosecond);

void MakeTrueColourSlot() {
  Workspace& w = W();
  const IconPictures p = MakePictures(256);
  IconRecord& ic = w.Icon();
  ic.Width = ic.Height = 256;
  ic.BitCount = 24;
  ic.ColorsUsed = 0;
  ic.TooManyChoice = 0;
  w.Pic_Image = p.Image;
  w.Pic_Mask = p.Mask;
  w.ImageImageTemp[0] = p.Image;
  w.ImageMaskTemp[0] = p.Mask;
  Combos().ComboColorIndex = 3;
}

void BM_DepthChange24To8MostFrequent(benchmark::State& state) {
  Shell().SaveGetUndo = [](const QString&, bool, bool) {};
  Shell().RefreshRegion = [](int, int, int, int) {};
  Dialog3Runner() = [] { Dialog3OkQuit(1, false); };  // "replace with the most frequent colours"
  for (auto _ : state) {
    state.PauseTiming();
    MakeTrueColourSlot();
    Combos().ComboColorIndex = 2;  // 256 Colors
    state.ResumeTiming();
    ComboColor_Click();
    benchmark::DoNotOptimize(W().Pic_Image.Image().constBits());
  }
  if (W().Icon().BitCount != 8) state.SkipWithError("the depth did not change");
}
BENCHMARK(BM_DepthChange24To8MostFrequent)->Unit(benchmark::kMillisecond);

// The peer: Qt's conversion to an 8-bit picture with the table the change made.
void BM_QtConvertToIndexed8SameTable(benchmark::State& state) {
  Shell().SaveGetUndo = [](const QString&, bool, bool) {};
  Shell().RefreshRegion = [](int, int, int, int) {};
  Dialog3Runner() = [] { Dialog3OkQuit(1, false); };
  MakeTrueColourSlot();
  const QImage src = W().Pic_Image.Image();
  Combos().ComboColorIndex = 2;
  ComboColor_Click();
  QList<QRgb> table;
  for (int k = 0; k < W().Icon().ColorsUsed; ++k) table.push_back(ToQRgb(W().Palette()[kPaletteBase + k]));
  for (auto _ : state) {
    QImage out = src.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
    benchmark::DoNotOptimize(out.constBits());
  }
}
BENCHMARK(BM_QtConvertToIndexed8SameTable)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  gly::ResetWorkspace();
  gly::InitSlots();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
