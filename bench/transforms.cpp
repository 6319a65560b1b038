// The one-step transforms on a 256 x 256 32-bit icon: the pixel work of a
// quarter turn, a flip and a one-pixel shift on its three pictures (colour
// image, mask, alpha), without the undo level and the redraw, beside Qt's
// QImage::transformed and QImage::mirrored of the same three pictures.
#include <benchmark/benchmark.h>

#include <QPainter>
#include <QTransform>

#include "canvas/OneStepTransforms.h"
#include "platform/Picture.h"

namespace {

using namespace gly;

constexpr int kIcon = 256;

struct Icon {
  Picture pics[3] = {Picture(kIcon, kIcon), Picture(kIcon, kIcon), Picture(kIcon, kIcon)};
  Icon() {
    for (int k = 0; k < 3; ++k)
      for (int y = 0; y < kIcon; ++y) {
        uint32_t* row = pics[k].Row(y);
        for (int x = 0; x < kIcon; ++x) row[x] = 0xFF000000u | ((x * 0x010203u + y * 0x030100u) ^ (k * 0x405060u));
      }
  }
};

void BM_RotateThreePictures(benchmark::State& state) {
  Icon icon;
  for (auto _ : state) {
    for (Picture& p : icon.pics) {
      const Picture source = p;  // the scratch copy the turn reads from
      TurnRegion(source, p, 0, 0, kIcon, kIcon, true);
    }
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_RotateThreePictures)->Unit(benchmark::kMicrosecond);

void BM_QtRotateThreePictures(benchmark::State& state) {
  Icon icon;
  const QTransform quarter = QTransform().rotate(90);
  for (auto _ : state) {
    for (Picture& p : icon.pics) p.Assign(p.Image().transformed(quarter));
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_QtRotateThreePictures)->Unit(benchmark::kMicrosecond);

void BM_FlipThreePictures(benchmark::State& state) {
  Icon icon;
  for (auto _ : state) {
    for (Picture& p : icon.pics) MirrorRegion(p, 0, 0, kIcon, kIcon, true);
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_FlipThreePictures)->Unit(benchmark::kMicrosecond);

void BM_QtMirrorThreePictures(benchmark::State& state) {
  Icon icon;
  for (auto _ : state) {
    for (Picture& p : icon.pics) p.Assign(p.Image().mirrored(true, false));
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_QtMirrorThreePictures)->Unit(benchmark::kMicrosecond);

void BM_ShiftThreePictures(benchmark::State& state) {
  Icon icon;
  for (auto _ : state) {
    for (Picture& p : icon.pics) {
      const Picture source = p;
      ShiftPicture(source, p, kIcon, kIcon, -1, 0, true, 0xFF000000u);
    }
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_ShiftThreePictures)->Unit(benchmark::kMicrosecond);

// Qt has no shift; its nearest peer is a whole-picture transform, the
// vertical mirror (a copy of whole rows).
void BM_QtMirrorVerticalThreePictures(benchmark::State& state) {
  Icon icon;
  for (auto _ : state) {
    for (Picture& p : icon.pics) p.Assign(p.Image().mirrored(false, true));
    benchmark::DoNotOptimize(icon.pics[2].Row(kIcon - 1)[kIcon - 1]);
  }
}
BENCHMARK(BM_QtMirrorVerticalThreePictures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
