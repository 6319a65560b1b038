// The paint bucket on a 256 x 256 32-bit icon whose whole area is one
// colour: the flood and the carry-over into the colour, mask and alpha
// pictures (PaintBucketFill as the canvas mouse-up calls it, without the
// undo level and the redraw around it), with a button colour and with the
// transparent and inverted colours (the pair fill).  Each iteration changes
// every pixel: the fills alternate between two colours.
//
// Peers: QImage::fill of the same pixels (one picture, and the three that
// the fill writes) as the floor, and, where Magick++ is installed,
// ImageMagick's floodFillColor of one 256 x 256 picture.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#ifdef GLYPHORA_HAVE_MAGICKPP
#include <Magick++.h>
#endif

#include "BenchIcon.h"
#include "app/ConnectAreas.h"
#include "canvas/PaintBucket.h"
#include "colour/MouseColours.h"

namespace {

using namespace gly;

constexpr int kSide = 256;
constexpr int kZoom = 3;

void MakeIcon() {
  static bool made = false;
  if (made) return;
  made = true;
  MakeBenchIcon(kSide, 32, kZoom, false);
  Workspace& w = W();
  ToolClick(kToolPaintBucket);
  w.AlphaDrawColor = RGB(40, 40, 40);
}

// The canvas position of the centre of icon pixel v.
double At(int v) { return v * W().ZoomFactor + W().ZoomFactor / 2.0; }

void Fill(int16_t button) {
  int x2 = 0, y2 = 0;
  bool paletteCheck = false;
  Stroke().StrokeButton = button;
  SetStrokeColor(button);
  PaintBucketFill(At(kSide / 2), At(kSide / 2), x2, y2, paletteCheck);
  Stroke().StrokeButton = 0;
}

void BM_BucketFill(benchmark::State& state) {
  MakeIcon();
  Workspace& w = W();
  SelectOptMouse(0);
  w.CurrentColors[0] = RGB(200, 30, 40);
  w.CurrentColors[1] = RGB(20, 90, 200);
  int16_t button = 1;
  for (auto _ : state) {
    Fill(button);
    button = static_cast<int16_t>(3 - button);
    benchmark::DoNotOptimize(w.Pic_Image.Row(0));
  }
  state.SetLabel("256x256 32-bit, every pixel, button colours");
}

void BM_BucketFillTransparent(benchmark::State& state) {
  MakeIcon();
  Workspace& w = W();
  // Transparent (black image) and inverted (white image) in turn: the pair
  // fill of the transparent and the inverted colour.
  SelectOptMouse(1);
  int16_t button = 2;
  for (auto _ : state) {
    Fill(button);
    button = static_cast<int16_t>(3 - button);
    benchmark::DoNotOptimize(w.Pic_Image.Row(0));
  }
  SelectOptMouse(0);
  state.SetLabel("256x256 32-bit, every pixel, transparent and inverted colours");
}

void BM_QImageFill(benchmark::State& state) {
  const int pictures = static_cast<int>(state.range(0));
  std::vector<QImage> images(pictures, QImage(kSide, kSide, QImage::Format_RGB32));
  uint32_t colour = 0xFF102030u;
  for (auto _ : state) {
    for (QImage& image : images) image.fill(colour);
    colour ^= 0x00FFFFFFu;
    benchmark::DoNotOptimize(images[0].constBits());
  }
  state.SetLabel("floor: QImage::fill of 256x256, " + std::to_string(pictures) + " picture(s)");
}

BENCHMARK(BM_BucketFill)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BucketFillTransparent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QImageFill)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

#ifdef GLYPHORA_HAVE_MAGICKPP
void BM_MagickFloodFillColor(benchmark::State& state) {
  Magick::Image image(Magick::Geometry(kSide, kSide), Magick::Color("rgb(200,30,40)"));
  const Magick::Color colours[2] = {Magick::Color("rgb(20,90,200)"), Magick::Color("rgb(200,30,40)")};
  int k = 0;
  for (auto _ : state) {
    image.floodFillColor(kSide / 2, kSide / 2, colours[k]);
    k ^= 1;
    benchmark::DoNotOptimize(image.constImageInfo());
  }
  state.SetLabel("peer: Magick++ floodFillColor of 256x256, one picture");
}
BENCHMARK(BM_MagickFloodFillColor)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
#ifdef GLYPHORA_HAVE_MAGICKPP
  Magick::InitializeMagick(argv[0]);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  CloseIconFileList();
  return 0;
}
