// The import road's hot paths beside Qt alone: loading and showing a
// 1920 x 1080 PNG and JPEG in the picture control (peer: QImageReader
// alone), and rebuilding the import preview of a 1024 x 768 region at
// 256 x 256 and 32 x 32 (peer: QImage::scaled); and the import window's
// list of found icons filled at 1,000 and 10,000 icons (peer: a bare
// QListWidget given the same items and pictures at once).  A summary gives
// the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <map>
#include <string>

#include "BenchSummary.h"
#include "BenchIcon.h"
#include "app/ConnectAreas.h"
#include "iconfile/IconExtract.h"
#include "import/ImportDialog.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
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

// An icon file of `count` 16 x 16 32-bit images, each of its own colours.
QString ManyImageIcon(int count) {
  const QString path = Dir().path() + QStringLiteral("/many%1.ico").arg(count);
  constexpr int kBytes = 40 + 16 * 16 * 4 + 16 * 4;
  QByteArray file(6 + 16 * count + kBytes * count, '\0');
  auto* p = reinterpret_cast<uchar*>(file.data());
  qToLittleEndian<uint16_t>(1, p + 2);
  qToLittleEndian<uint16_t>(static_cast<uint16_t>(count), p + 4);
  for (int k = 0; k < count; ++k) {
    uchar* e = p + 6 + 16 * k;
    e[0] = e[1] = 16;
    qToLittleEndian<uint16_t>(1, e + 4);
    qToLittleEndian<uint16_t>(32, e + 6);
    qToLittleEndian<uint32_t>(kBytes, e + 8);
    const uint32_t at = 6 + 16 * count + kBytes * k;
    qToLittleEndian<uint32_t>(at, e + 12);
    uchar* d = p + at;
    qToLittleEndian<uint32_t>(40, d);
    qToLittleEndian<uint32_t>(16, d + 4);
    qToLittleEndian<uint32_t>(32, d + 8);
    qToLittleEndian<uint16_t>(1, d + 12);
    qToLittleEndian<uint16_t>(32, d + 14);
    for (int px = 0; px < 256; ++px) {
      uchar* c = d + 40 + 4 * px;
      c[0] = static_cast<uchar>(k & 255);
      c[1] = static_cast<uchar>(k >> 8);
      c[2] = static_cast<uchar>(px);
      c[3] = 255;
    }
  }
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(file);
  return path;
}

// The import window's list of `count` found icons, from its coming to its
// last item laid out: the window's first step, then each step of its timer
// with the list laid out again after each, as the event loop runs them.
void BM_ImportListFill(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  MakeBenchIcon(32, 24, 1, false);
  ImportPath = ManyImageIcon(count);
  ImportKind = 2;
  if (LoadIconsOfFile(0) != IconListing::Listed || ImportFoundCount != count) {
    state.SkipWithError("the icons were not listed");
    return;
  }
  for (auto _ : state) {
    DialogImp d;
    d.show();
    while (d.Filling()) QApplication::processEvents();
    QListWidget* list = d.LEADImgListImp;
    QApplication::processEvents();
    // The last item's place: the list's layout is done.
    benchmark::DoNotOptimize(list->visualItemRect(list->item(list->count() - 1)));
    if (list->count() != count) state.SkipWithError("the list is not whole");
    d.OKButton[1]->click();
  }
}
BENCHMARK(BM_ImportListFill)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The peer: a bare list in icon mode given the same items, each with its
// picture made at once, and laid out once.
void BM_ImportListFill_BareList(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  for (auto _ : state) {
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    list.setMovement(QListView::Static);
    list.setResizeMode(QListView::Adjust);
    list.setIconSize(QSize(256, 256));
    list.resize(520, 320);
    list.show();
    for (int k = 0; k < count; ++k) {
      auto* item = new QListWidgetItem(QStringLiteral("16 x 16 - 32bitColors"));
      picture.setPixel(0, 0, static_cast<QRgb>(k));
      item->setIcon(QIcon(QPixmap::fromImage(picture)));
      list.addItem(item);
    }
    QApplication::processEvents();
    benchmark::DoNotOptimize(list.visualItemRect(list.item(count - 1)));
  }
}
BENCHMARK(BM_ImportListFill_BareList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The found icons are written into the program folder: a fresh one.
  QTemporaryDir home;
  qputenv("GLYPHORA_HOME", home.path().toLocal8Bit());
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
  for (const char* n : {"1000", "10000"})
    std::printf("  import list of %s icons: %.0f ms (%.2fx a bare list given them at once)\n", n,
                rec.Time(std::string("BM_ImportListFill/") + n),
                ratio(std::string("BM_ImportListFill/") + n, std::string("BM_ImportListFill_BareList/") + n));
  std::printf("  (aim: a tenfold list within about ten times the time; 10,000 icons within a few seconds)\n");
  return 0;
}
