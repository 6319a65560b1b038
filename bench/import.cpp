// The import road's hot paths beside Qt alone: loading and showing a
// 1920 x 1080 PNG and JPEG in the picture control (peer: QImageReader
// alone), and rebuilding the import preview of a 1024 x 768 region at
// 256 x 256 and 32 x 32 (peer: QImage::scaled).  A summary gives the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>

#include "BenchSummary.h"
#include "app/ConnectAreas.h"
#include "import/ImportDialog.h"
#include "platform/forms/PictureControlWidget.h"

using namespace gly;

namespace {

QTemporaryDir& Dir() {
  static QTemporaryDir dir;
  return dir;
}

QImage Photo(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < w; ++x) row[x] = qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, ((x ^ y) * 5) & 0xFF);
  }
  return image;
}

QString PicturePath(const char* ext) {
  const QString path = Dir().path() + "/photo." + ext;
  static std::map<QString, bool> made;
  if (!made[path]) made[path] = Photo(1920, 1080).save(path, nullptr, 90);
  return path;
}

void BM_LoadShow_Control(benchmark::State& state, const char* ext) {
  const QString path = PicturePath(ext);
  PictureControlWidget widget;
  widget.resize(800, 600);
  for (auto _ : state) {
    widget.Control().Load(path);
    widget.Refresh();
    QImage shown(widget.Surface()->size(), QImage::Format_RGB32);
    widget.Surface()->render(&shown);
    benchmark::DoNotOptimize(shown.constBits());
  }
}
void BM_Load_QImageReader(benchmark::State& state, const char* ext) {
  const QString path = PicturePath(ext);
  for (auto _ : state) {
    QImageReader reader(path);
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK_CAPTURE(BM_LoadShow_Control, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load_QImageReader, png, "png")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadShow_Control, jpg, "jpg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Load_QImageReader, jpg, "jpg")->Unit(benchmark::kMillisecond);

const QImage& Region() {
  static const QImage region = Photo(1024, 768);
  return region;
}
void BM_Preview_Ours(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QImage preview = RegionPreview(Region(), side, side, false);
    benchmark::DoNotOptimize(preview.constBits());
  }
}
void BM_Preview_QtScaled(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  for (auto _ : state) {
    QImage preview = Region().scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    benchmark::DoNotOptimize(preview.constBits());
  }
}
BENCHMARK(BM_Preview_Ours)->Arg(256)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Preview_QtScaled)->Arg(256)->Arg(32)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  gly::SummaryRecorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  auto ratio = [&](const std::string& a, const std::string& b) { return rec.Ratio(a, b); };
  std::printf("\nSummary (aim: load and show within 1.2x of the reader alone; a preview well under 16 ms):\n");
  for (const char* ext : {"png", "jpg"})
    std::printf("  %s 1920x1080 load and show / QImageReader: %.2fx\n", ext,
                ratio(std::string("BM_LoadShow_Control/") + ext, std::string("BM_Load_QImageReader/") + ext));
  for (const char* side : {"256", "32"})
    std::printf("  preview of 1024x768 at %s: %.2f ms (%.2fx QImage::scaled)\n", side,
                rec.Time(std::string("BM_Preview_Ours/") + side),
                ratio(std::string("BM_Preview_Ours/") + side, std::string("BM_Preview_QtScaled/") + side));
  return 0;
}
