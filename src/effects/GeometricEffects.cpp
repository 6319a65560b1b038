#include "effects/GeometricEffects.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/Workspace.h"
#include "effects/EffectPixels.h"
#include "effects/EffectsState.h"
#include "platform/Numbers.h"

namespace gly {

namespace {

constexpr double kPi = 3.14159265359;

int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

}  // namespace

namespace {

// The turned offset (u, v) of every step (i, j) of a rotation, i and j from
// -2 to reach + 2, i outer.  The three pictures of an icon turn by the same
// geometry, so the last table is kept.
struct TurnTable {
  int reach = -1;
  float angle = 0;
  std::vector<std::pair<int, int>> turned;
};

const TurnTable& TurnedOffsets(int reach, float angle, float t) {
  static TurnTable table;
  if (table.reach == reach && table.angle == angle) return table;
  table.reach = reach;
  table.angle = angle;
  table.turned.clear();
  for (int i = -2; i <= reach + 2; ++i)
    for (int j = -2; j <= reach + 2; ++j) {
      // The direction of (i, j) without its quadrant: the arctangent alone.
      const float a = i == 0 ? static_cast<float>(kPi / 2) : static_cast<float>(std::atan(static_cast<double>(j) / i));
      const int d = Nearest(std::sqrt(static_cast<double>(i) * i + static_cast<double>(j) * j));
      const float turned = a + t;
      table.turned.emplace_back(Nearest(d * std::cos(static_cast<double>(turned))),
                                Nearest(d * std::sin(static_cast<double>(turned))));
    }
  return table;
}

}  // namespace

Rotation RotationOf(QSize source, QSize dest, float angle) {
  const int wd = dest.width(), hd = dest.height();
  Rotation r;
  r.from = QPoint(Nearest(source.width() / 2.0), Nearest(source.height() / 2.0));
  r.to = QPoint(Nearest(wd / 2.0), Nearest(hd / 2.0));
  // Three exact angles move the destination centre by a pixel, which makes
  // the quarter turns of even-sized pictures exact.
  if (angle == 180) r.to = QPoint(Nearest(wd / 2.0 - 1), Nearest(hd / 2.0 - 1));
  else if (angle == 90) r.to.setY(Nearest(hd / 2.0 - 1));
  else if (angle == 270) r.to.setX(Nearest(wd / 2.0 - 1));
  r.radians = static_cast<float>(static_cast<double>(angle) * kPi / 180);
  return r;
}

void RotateImage(const Picture& source, Picture& dest, float angle) {
  const int ws = source.Width(), hs = source.Height();
  const int wd = dest.Width(), hd = dest.Height();
  const Rotation turn = RotationOf(QSize(ws, hs), QSize(wd, hd), angle);
  const int xs = turn.from.x(), ys = turn.from.y(), xd = turn.to.x(), yd = turn.to.y();
  const int reach = Nearest(std::max(wd, hd) / 2.0 - 1);
  const TurnTable& table = TurnedOffsets(reach, angle, turn.radians);
  std::vector<const uint32_t*> from(static_cast<size_t>(std::max(hs, 0)));
  for (int y = 0; y < hs; ++y) from[y] = source.Row(y);
  std::vector<uint32_t*> to(static_cast<size_t>(std::max(hd, 0)));
  for (int y = 0; y < hd; ++y) to[y] = dest.Row(y);
  // A read outside the source gives nothing to write; a write outside the
  // destination does nothing.
  auto read = [&](int x, int y, uint32_t& word) {
    if (x < 0 || y < 0 || x >= ws || y >= hs) return false;
    word = from[y][x];
    return true;
  };
  auto write = [&](int x, int y, uint32_t word) {
    if (x >= 0 && y >= 0 && x < wd && y < hd) to[y][x] = word;
  };
  size_t k = 0;
  for (int i = -2; i <= reach + 2; ++i)
    for (int j = -2; j <= reach + 2; ++j, ++k) {
      const auto [u, v] = table.turned[k];
      uint32_t c1 = 0, c2 = 0, c3 = 0, c4 = 0;
      const bool has1 = read(xs + u, ys + v, c1), has2 = read(xs - u, ys - v, c2);
      const bool has3 = read(xs + v, ys - u, c3), has4 = read(xs - v, ys + u, c4);
      if (has1) write(xd + i, yd + j, c1);
      if (has2) write(xd - i, yd - j, c2);
      if (has3) write(xd + j, yd - i, c3);
      if (has4) write(xd - j, yd + i, c4);
    }
}

void WaveEffect(double& p, int x1, int y1, int x2, int y2) {
  Workspace& w = W();
  Picture& image = w.Pic_TempImage;
  Picture& mask = w.Pic_TempMask;
  Picture& alpha = w.Pic_TempXP;
  const bool boxChecked = Dialog2().Check1;
  const int width = std::min(image.Width(), mask.Width());
  const int height = std::min(image.Height(), mask.Height());
  // A 32-bit icon's alpha moves with its pixels.
  const bool withAlpha = w.Icon().BitCount == 32 && alpha.Width() >= width && alpha.Height() >= height;
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, width - 1);
  y2 = std::min(y2, height - 1);
  if (x1 > x2 || y1 > y2) return;
  std::vector<uint32_t*> imageRows(height), maskRows(height), alphaRows(height, nullptr);
  for (int y = 0; y < height; ++y) {
    imageRows[y] = image.Row(y);
    maskRows[y] = mask.Row(y);
    if (withAlpha) alphaRows[y] = alpha.Row(y);
  }
  const int rows = y2 - y1 + 1;
  // What each pixel carries, taken before any is written: its colour, its
  // mask and its alpha.  With "Transparent" checked a transparent pixel
  // stays transparent where it lands; unchecked, every pixel lands opaque,
  // one that was transparent with the drawing alpha.
  struct Carried {
    uint32_t colour, mask, alpha;
  };
  std::vector<Carried> carried(static_cast<size_t>(x2 - x1 + 1) * rows);
  const uint32_t drawAlpha = ToQRgb(w.AlphaDrawColor);
  for (int x = x1; x <= x2; ++x)
    for (int y = y1; y <= y2; ++y) {
      const bool clear = MaskWordIsWhite(maskRows[y][x]);
      Carried& c = carried[static_cast<size_t>(x - x1) * rows + (y - y1)];
      c.colour = imageRows[y][x];
      c.mask = boxChecked ? maskRows[y][x] : kOpaqueMaskWord;
      c.alpha = withAlpha ? (clear && !boxChecked ? drawAlpha : alphaRows[y][x]) : 0;
    }
  for (int x = x1; x <= x2; ++x) {
    const double shift = p * (6 * std::sin(static_cast<double>(x)));
    for (int y = y1; y <= y2; ++y) {
      // The row in single precision, to the nearest whole row; a row outside
      // the picture is neither written nor read.
      const float row = static_cast<float>(shift + p * (y - 3));
      if (!(std::fabs(row) < 1e6f)) continue;
      const int to = Nearest(row);
      if (to < 0 || to >= height) continue;
      const Carried& c = carried[static_cast<size_t>(x - x1) * rows + (y - y1)];
      imageRows[to][x] = c.colour;
      maskRows[to][x] = c.mask;
      if (withAlpha) alphaRows[to][x] = c.alpha;
    }
  }
}

}  // namespace gly
