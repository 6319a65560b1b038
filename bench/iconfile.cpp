// Reading and writing icon files: the program's own reader and writer beside
// Qt's ICO plugin on the same image.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>

#include "app/ConnectAreas.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/Alpha.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconLibraryFormat.h"
#include "iconfile/IconWriter.h"
#include "iconfile/MultiIcon.h"

namespace {

// A 32-bit slot of the given size with soft alpha.
void MakeSlot(int size) {
  // Each call starts by resetting the workspace and undo store, so when TenIcons calls it ten
  // times in a row, every icon is built from fresh state and not from the previous size.
  gly::ResetWorkspace();
  gly::ResetUndoStore();
  gly::InitSlots();
  gly::Workspace& w = gly::W();
  w.Icon().Width = w.Icon().Height = static_cast<int16_t>(size);
  w.Icon().BitCount = 32;
  gly::SetPicSize(QStringLiteral("3"));
  w.Pic_TempXP = gly::Picture(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      w.Pic_Image.SetPixel(x, y, gly::RGB(x, y, (x * y) & 255));
      w.Pic_Mask.SetPixel(x, y, 0);
      // The alpha level wraps through & 255, so at (200, 100) a is 300 & 255 = 44, and the grey
      // stored in Pic_TempXP is 255 - 44 = 211.
      const int a = (x + y) & 255;
      w.Pic_TempXP.SetPixel(x, y, gly::RGB(255 - a, 255 - a, 255 - a));
    }
  gly::SyncXpCopy(2);
}

// The peer picture holds the same colours as MakeSlot, with the alpha byte set directly to (x + y)
// & 255 in ARGB32.
QImage QtImage(int size) {
  QImage img(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) img.setPixel(x, y, qRgba(x, y, (x * y) & 255, (x + y) & 255));
  return img;
}

void OurWrite(benchmark::State& state) {
  MakeSlot(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(gly::BuildIconFileBytes());
}

void OurRead(benchmark::State& state) {
  MakeSlot(static_cast<int>(state.range(0)));
  // The file is built once, before the timed loop, so the loop times only the parsing.
  const QByteArray file = gly::BuildIconFileBytes();
  for (auto _ : state) benchmark::DoNotOptimize(gly::ParseSingleImageIcon(file));
}

void QtWrite(benchmark::State& state) {
  const QImage img = QtImage(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // A new byte array and buffer in each iteration makes every write start from empty; building
    // the writer is timed as well.
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    QImageWriter(&buf, "ico").write(img);
    benchmark::DoNotOptimize(b);
  }
}

void QtRead(benchmark::State& state) {
  const QImage img = QtImage(static_cast<int>(state.range(0)));
  // The ICO bytes are written once; each iteration opens a new read-only QBuffer over them, so
  // every read starts at offset zero.
  QByteArray b;
  QBuffer out(&b);
  out.open(QIODevice::WriteOnly);
  QImageWriter(&out, "ico").write(img);
  for (auto _ : state) {
    QBuffer in(&b);
    in.open(QIODevice::ReadOnly);
    benchmark::DoNotOptimize(QImageReader(&in, "ico").read());
  }
}

// Ten one-image icons, 16 to 256 pixels, joined into a Multi-Format Icon
// and into an icon library.
const std::vector<QByteArray>& TenIcons() {
  // The lambda runs only on the first call, and it leaves the workspace slot at 256 x 256 after
  // its last MakeSlot.
  static const std::vector<QByteArray> icons = [] {
    std::vector<QByteArray> v;
    for (int size : {16, 24, 32, 40, 48, 64, 72, 80, 128, 256}) {
      MakeSlot(size);
      v.push_back(gly::BuildIconFileBytes());
    }
    return v;
  }();
  return icons;
}

void JoinMultiFormat(benchmark::State& state) {
  const auto& icons = TenIcons();
  for (auto _ : state) benchmark::DoNotOptimize(gly::BuildMultiFormatIcon(icons));
}

void JoinLibrary(benchmark::State& state) {
  const auto& icons = TenIcons();
  const std::vector<QString> names(icons.size(), QStringLiteral("Icon"));
  for (auto _ : state) benchmark::DoNotOptimize(gly::BuildIconLibrary(icons, names));
}

}  // namespace

BENCHMARK(JoinMultiFormat)->Unit(benchmark::kMicrosecond);
BENCHMARK(JoinLibrary)->Unit(benchmark::kMicrosecond);
// Each Arg becomes state.range(0), the icon side in pixels: 32, then 256.
BENCHMARK(OurWrite)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtWrite)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(OurRead)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);
BENCHMARK(QtRead)->Arg(32)->Arg(256)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  gly::ConnectAreas();
  // The offscreen platform is set only when QT_QPA_PLATFORM is unset or empty, so a platform the
  // caller chose is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
