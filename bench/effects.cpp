// The program's own effects on a 256 x 256 32-bit icon, as the effects
// dialog runs them at every slider move: the stored pictures back into the
// working and scratch pictures (RestoreTempPictures), then the effect with
// its redraw.  The table at the start gives each effect's median time beside
// a plain copy of the same pictures (colour, mask and alpha, QImage::copy),
// and the rotation by 90 also beside Pillow's transpose of the three
// pictures (bench/effects_pillow.py); then each effect as a Google
// Benchmark.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchIcon.h"
#include "BenchTiming.h"
#include "app/ConnectAreas.h"
#include "canvas/Refresh.h"
#include "effects/EffectsState.h"
#include "effects/RunEffect.h"

namespace {

using namespace gly;

constexpr int kSide = 256;

// A 256 x 256 32-bit icon: ramps and hard edges, a transparent border of 16
// pixels, an alpha ramp.
void MakeIcon() {
  MakeBenchIcon(kSide, 32, 2, false);
  Workspace& w = W();
  w.Pic_Image = Picture(kSide, kSide, 0);
  w.Pic_Mask = Picture(kSide, kSide, 0);
  w.Pic_TempXP = Picture(kSide, kSide, 0);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= 16 && y >= 16 && x < kSide - 16 && y < kSide - 16;
      w.Pic_Image.SetPixel(x, y, inside ? RGB((x * 37 + y * 11) % 256, (x * x + 3 * y) % 256, x % 56 + (x / 7 % 2) * 200) : 0);
      w.Pic_Mask.SetPixel(x, y, inside ? 0 : RGB(255, 255, 255));
      w.Pic_TempXP.SetPixel(x, y, inside ? RGB(x / 2, x / 2, x / 2) : RGB(255, 255, 255));
    }
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  w.CurrentColors[0] = w.Pic_Image.Point(100, 100);
  w.CurrentColors[1] = RGB(1, 2, 3);
}

struct Case {
  const char* name;
  int effect;  // EffectID
  double param;
  bool transparentBox;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"ColorBalance", 0, 40, true},     {"ColorBalanceAll", 0, 40, false}, {"BrightnessContrast", 1, 30, false},
      {"ReplaceColors", 3, 0, true},     {"ExchangeColors", 4, 0, true},    {"Sharpen", 10, 1.5, false},
      {"Emboss1", 11, 1, false},         {"Diffuse", 12, 1, false},         {"Heat", 19, 1, false},
      {"GrayScale", 16, 1, false},       {"Night", 20, 1, false},           {"Ice", 21, 1, false},
      {"Aqua", 22, 1, false},            {"Strange", 23, 1, false},         {"Darkness", 24, 1, false},
      {"Africa", 25, 1, false},          {"Rects", 27, 1, false},           {"Comic", 28, 1, false},
      {"CrazyLines", 29, 1, false},      {"BlackAndWhite", 30, 1.25, false}, {"Rotate45", 107, 45, true},
      {"Rotate90", 107, 90, true},       {"Wave", 114, 1, true},
  };
  return cases;
}

// One preview of the effect, as the dispatch runs it.
void RunOnce(const Case& c) {
  Workspace& w = W();
  w.EffectID = c.effect;
  Dialog2().Check1 = c.transparentBox;
  Dialog2().Check2 = true;
  RestoreTempPictures();
  int32_t a = static_cast<int32_t>(c.param), b = -20, d = 10;
  double p = c.param;
  switch (c.effect) {
    case 0: ColorBalance(a, b, d); break;
    case 1: BrightnessContrast(a, b); break;
    case 3:
    case 4: ReplaceColors(false, 0, 0, false); break;
    default: RunEffect(p); break;
  }
}

double PillowRotate90() {
  QTemporaryDir dir;
  const Workspace& w = W();
  const QStringList files{dir.filePath("image.png"), dir.filePath("mask.png"), dir.filePath("alpha.png")};
  if (!dir.isValid() || !w.ImageImageTemp[w.CurIndex].Image().save(files[0]) ||
      !w.ImageMaskTemp[w.CurIndex].Image().save(files[1]) || !w.Imag_XpCopy[1].Image().save(files[2]))
    return -1;
  const QString script = BenchFile(__FILE__, QStringLiteral("effects_pillow.py"));
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + files);
  if (!p.waitForFinished(120000) || p.exitCode() != 0) {
    std::fprintf(stderr, "effects_pillow.py failed: %s\n", p.readAllStandardError().constData());
    return -1;
  }
  const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
  return parts.size() == 2 ? parts[1].toDouble() : -1;
}

void PrintTable() {
  MakeIcon();
  const Workspace& w = W();
  const double copy = MedianUs(
      [&] {
        benchmark::DoNotOptimize(w.ImageImageTemp[w.CurIndex].Image().copy().constBits());
        benchmark::DoNotOptimize(w.ImageMaskTemp[w.CurIndex].Image().copy().constBits());
        benchmark::DoNotOptimize(w.Imag_XpCopy[1].Image().copy().constBits());
      },
      200);
  const double pillow = PillowRotate90();
  // The redraw that every effect ends with, alone.
  const double redraw = MedianUs([&] {
    RestoreTempPictures();
    int x1 = 0, y1 = 0, x2 = kSide - 1, y2 = kSide - 1;
    RefreshRegion(x1, y1, x2, y2);
  });
  std::printf("%-20s %10s %10s %8s\n", "effect", "ours_us", "copy_us", "ratio");
  std::printf("%-20s %10.1f %10.1f %8.2f\n", "(restore and redraw)", redraw, copy, copy / redraw);
  for (const Case& c : Cases()) {
    const double ours = MedianUs([&] { RunOnce(c); });
    std::printf("%-20s %10.1f %10.1f %8.2f\n", c.name, ours, copy, copy / ours);
  }
  if (pillow > 0) {
    const double ours = MedianUs([&] { RunOnce(Cases()[21]); });
    std::printf("%-20s %10.1f %10.1f %8.2f  (Pillow's transpose of the three pictures)\n", "Rotate90/Pillow", ours,
                pillow, pillow / ours);
  }
  std::fflush(stdout);
}

void BM_Effect(benchmark::State& state, const Case* c) {
  MakeIcon();
  for (auto _ : state) RunOnce(*c);
}

}  // namespace

int main(int argc, char** argv) {
  gly::ConnectAreas();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  PrintTable();
  for (const Case& c : Cases())
    benchmark::RegisterBenchmark((std::string("BM_") + c.name).c_str(), BM_Effect, &c)->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
