#include "platform/Picture.h"

#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace gly {

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;

inline uint32_t Mix(int mode, uint32_t dest, uint32_t pen) {
  switch (mode) {
    case kDrawBlackness: return kOpaque;
    case kDrawInvert: return dest ^ 0x00FFFFFFu;
    case kDrawXorPen: return (dest ^ pen) | kOpaque;
    case kDrawMaskPen: return (dest & pen) | kOpaque;
    case kDrawNop: return dest;
    case kDrawMergePen: return dest | pen;
    case kDrawWhiteness: return 0xFFFFFFFFu;
    default: return pen;
  }
}

}  // namespace

// Collects the pixels of one figure so that each is drawn exactly once: a
// figure drawn in invert mode twice then leaves the picture as it was.
class CoverageMask {
 public:
  // The figure lies within the corners (in any order) widened by `margin`
  // on every side; only the part inside the picture is kept.
  CoverageMask(Picture& pic, int x1, int y1, int x2, int y2, int margin = 0) : CoverageMask(pic, x1, y1, x2, y2, margin, false) {}
  // A one-pixel figure in the copy pen needs no coverage: every pixel it
  // reaches takes the pen however often it is reached, so the pixels are
  // written at once (the figure's Apply then has nothing left to do).
  static CoverageMask Direct(Picture& pic, int x1, int y1, int x2, int y2, uint32_t pen) {
    CoverageMask m(pic, x1, y1, x2, y2, 0, true);
    m.pen_ = pen;
    return m;
  }
  static bool CanWriteDirectly(const Picture& pic, int width) { return width <= 1 && pic.DrawMode == kDrawCopyPen; }

 private:
  CoverageMask(Picture& pic, int x1, int y1, int x2, int y2, int margin, bool direct) : pic_(pic), direct_(direct) {
    const long long m = std::max(margin, 0);
    x0_ = static_cast<int>(std::max<long long>(0, std::min(x1, x2) - m));
    y0_ = static_cast<int>(std::max<long long>(0, std::min(y1, y2) - m));
    const int xe = static_cast<int>(std::min<long long>(pic.Width() - 1, std::max(x1, x2) + m));
    const int ye = static_cast<int>(std::min<long long>(pic.Height() - 1, std::max(y1, y2) + m));
    w_ = xe >= x0_ ? xe - x0_ + 1 : 0;
    h_ = ye >= y0_ ? ye - y0_ + 1 : 0;
    if (!direct_) bits_.assign(static_cast<size_t>(w_) * h_, 0);
  }

 public:
  bool Has(int x, int y) const {
    x -= x0_;
    y -= y0_;
    return x >= 0 && y >= 0 && x < w_ && y < h_ && bits_[static_cast<size_t>(y) * w_ + x];
  }
  // Marks the pixels xa..xb of row y that `other` does not hold.
  void SpanExcept(int xa, int xb, int y, const CoverageMask& other) {
    if (xa > xb) std::swap(xa, xb);
    xa = std::max(xa, x0_);
    xb = std::min(xb, x0_ + w_ - 1);
    for (int x = xa; x <= xb; ++x)
      if (!other.Has(x, y)) Set(x, y);
  }
  void Set(int x, int y) {
    x -= x0_;
    y -= y0_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    if (direct_) pic_.Row(y + y0_)[x + x0_] = pen_;
    else bits_[static_cast<size_t>(y) * w_ + x] = 1;
  }
  void Span(int xa, int xb, int y) {
    if (xa > xb) std::swap(xa, xb);
    y -= y0_;
    if (y < 0 || y >= h_) return;
    xa = std::max(xa - x0_, 0);
    xb = std::min(xb - x0_, w_ - 1);
    if (direct_) {
      uint32_t* row = pic_.Row(y + y0_) + x0_;
      for (int x = xa; x <= xb; ++x) row[x] = pen_;
      return;
    }
    for (int x = xa; x <= xb; ++x) bits_[static_cast<size_t>(y) * w_ + x] = 1;
  }
  // A round dot of diameter d centred on (cx, cy), as a wide pen leaves it.
  void Dot(int cx, int cy, int d) {
    if (d <= 1) { Set(cx, cy); return; }
    const double r = d / 2.0;
    const int lo = -(d / 2), hi = lo + d - 1;
    for (int dy = lo; dy <= hi; ++dy)
      for (int dx = lo; dx <= hi; ++dx) {
        const double fx = dx + 0.5 - (d % 2 ? 0.5 : 0.0), fy = dy + 0.5 - (d % 2 ? 0.5 : 0.0);
        if (fx * fx + fy * fy <= r * r + 0.25) Set(cx + dx, cy + dy);
      }
  }
  void Apply(uint32_t pen) {
    if (direct_) return;
    for (int y = 0; y < h_; ++y) {
      const uint8_t* b = &bits_[static_cast<size_t>(y) * w_];
      uint32_t* row = pic_.Row(y + y0_) + x0_;
      for (int x = 0; x < w_; ++x)
        if (b[x]) row[x] = Mix(pic_.DrawMode, row[x], pen);
    }
  }

 private:
  Picture& pic_;
  bool direct_ = false;
  uint32_t pen_ = 0;
  int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
  std::vector<uint8_t> bits_;
};

Picture::Picture(int width, int height, Rgb back) : BackColor(back) {
  Pend(width, height, ToQRgb(back));
  Font = IconFont();
}

void Picture::Pend(int width, int height, uint32_t colour) {
  img_ = QImage();
  pending_ = width > 0 && height > 0;
  pendingWidth_ = pending_ ? width : 0;
  pendingHeight_ = pending_ ? height : 0;
  pendingColour_ = colour;
}

void Picture::MakePixels() const {
  pending_ = false;
  img_ = QImage(pendingWidth_, pendingHeight_, QImage::Format_RGB32);
  img_.fill(pendingColour_);
}

Picture::Picture(const QImage& image) {
  Font = IconFont();
  Assign(image);
}

void Picture::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == Width() && height == Height()) return;
  // A one-colour picture stays one colour when it only shrinks or grows in
  // that colour; an empty one grows in BackColor.
  if (IsEmpty() || (pending_ && (pendingColour_ == ToQRgb(BackColor) ||
                                 (width <= pendingWidth_ && height <= pendingHeight_)))) {
    Pend(width, height, IsEmpty() ? ToQRgb(BackColor) : pendingColour_);
    return;
  }
  if (pending_) MakePixels();
  QImage next(width, height, QImage::Format_RGB32);
  next.fill(ToQRgb(BackColor));
  const int cw = std::min(width, Width()), ch = std::min(height, Height());
  for (int y = 0; y < ch; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(img_.constScanLine(y)), cw,
                reinterpret_cast<uint32_t*>(next.scanLine(y)));
  img_ = std::move(next);
}

void Picture::Assign(const QImage& image) {
  pending_ = false;
  if (image.isNull()) { img_ = QImage(); return; }
  img_ = image.format() == QImage::Format_RGB32 ? image : image.convertToFormat(QImage::Format_RGB32);
  // Keep the unused top byte at 0xFF so that whole words compare equal.  A
  // picture taken from another picture has it already and stays shared
  // (no copy is made until one of the two is drawn on).
  const int w = img_.width(), h = img_.height();
  int y = 0;
  for (; y < h; ++y) {
    // Whole rows at a time (a loop the compiler vectorises).
    const uint32_t* row = reinterpret_cast<const uint32_t*>(img_.constScanLine(y));
    uint32_t all = kOpaque;
    for (int x = 0; x < w; ++x) all &= row[x];
    if ((all & kOpaque) != kOpaque) break;
  }
  for (; y < h; ++y) {
    uint32_t* row = Row(y);
    for (int x = 0; x < w; ++x) row[x] |= kOpaque;
  }
}

void Picture::Cls() {
  // A picture whose pixels exist is filled in place (whoever holds its
  // image sees the change); one still waiting for them takes the colour.
  if (pending_) pendingColour_ = ToQRgb(BackColor);
  else if (!img_.isNull()) img_.fill(ToQRgb(BackColor));
  CurrentX = CurrentY = 0;
}

void Picture::Plot(int x, int y, uint32_t pen) {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return;
  uint32_t& p = Row(y)[x];
  p = Mix(DrawMode, p, pen);
}

void Picture::PSet(int x, int y, Rgb colour) {
  CurrentX = x;
  CurrentY = y;
  if (DrawWidth <= 1) {
    Plot(x, y, ToQRgb(colour));
    return;
  }
  CoverageMask m(*this, x, y, x, y, DrawWidth);
  m.Dot(x, y, DrawWidth);
  m.Apply(ToQRgb(colour));
}

Rgb Picture::Point(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return kNoColour;
  return FromQRgb(Row(y)[x]);
}

namespace {

// Walks the points of a line from (x1, y1) to (x2, y2) (Bresenham), the last
// point excluded, calling f(x, y, index).
template <typename F>
void WalkLine(int x1, int y1, int x2, int y2, F&& f) {
  // 64-bit error terms: the distances of far-apart points do not fit in int.
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = -std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  long long err = dx + dy;
  int x = x1, y = y1, i = 0;
  while (!(x == x2 && y == y2)) {
    f(x, y, i);
    i = (i + 1) % 8;  // the pen patterns repeat every 8 points
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += sx; }
    if (e2 <= dx) { err += dx; y += sy; }
  }
}

// The points of WalkLine's walk that lie inside [xmin, xmax] x [ymin, ymax],
// found without walking the rest: point i of the walk steps the major axis
// i times and the minor axis floor((2 i minor + major) / (2 major)) times.
// A line reaching far outside the picture thus costs only its visible part.
// Calls f(x, y, index) with the index the full walk would give.
template <typename F>
void WalkLineClipped(int x1, int y1, int x2, int y2, long long xmin, long long ymin, long long xmax, long long ymax,
                     F&& f) {
  using Big = __int128;
  const long long adx = std::llabs(static_cast<long long>(x2) - x1), ady = std::llabs(static_cast<long long>(y2) - y1);
  const long long n = std::max(adx, ady);  // points walked; the last is excluded
  if (n == 0) return;
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  const bool xMajor = adx >= ady;
  const long long major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
  // The bounds as step counts along each axis from the start.
  auto range = [](long long start, int step, long long lo, long long hi, long long& a, long long& b) {
    if (step > 0) { a = lo - start; b = hi - start; }
    else { a = start - hi; b = start - lo; }
  };
  long long majLo, majHi, minLo, minHi;
  if (xMajor) {
    range(x1, sx, xmin, xmax, majLo, majHi);
    range(y1, sy, ymin, ymax, minLo, minHi);
  } else {
    range(y1, sy, ymin, ymax, majLo, majHi);
    range(x1, sx, xmin, xmax, minLo, minHi);
  }
  long long first = std::max(0LL, majLo), last = std::min(n - 1, majHi);
  if (first > last) return;
  // The minor step count grows with i: the first i reaching minLo steps and
  // the last one within minHi steps.
  if (minor == 0) {
    if (minLo > 0 || minHi < 0) return;
  } else {
    auto ceilDiv = [](Big a, Big b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); };
    const Big twoMinor = Big(2) * minor;
    const Big lo = ceilDiv(Big(2) * major * minLo - major, twoMinor);
    const Big hi = ceilDiv(Big(2) * major * (Big(minHi) + 1) - major, twoMinor) - 1;
    if (lo > first) first = lo > Big(last) ? last + 1 : static_cast<long long>(lo);
    if (hi < last) last = hi < Big(first) ? first - 1 : static_cast<long long>(hi);
  }
  if (first > last) return;
  // From the first visible point on, the minor steps follow by remainders.
  const Big start = Big(2) * minor * first + major;
  long long m = static_cast<long long>(start / (Big(2) * major));
  long long rem = static_cast<long long>(start % (Big(2) * major));
  const long long twoMajor = 2 * major, twoMinor = 2 * minor;
  for (long long i = first; i <= last; ++i) {
    const long long x = xMajor ? x1 + sx * i : x1 + sx * m;
    const long long y = xMajor ? y1 + sy * m : y1 + sy * i;
    f(static_cast<int>(x), static_cast<int>(y), static_cast<int>(i % 8));
    rem += twoMinor;
    if (rem >= twoMajor) {
      rem -= twoMajor;
      ++m;
    }
  }
}

// Pen patterns: dotted and dashed pens draw only some points of a thin line.
bool PenOn(int style, int i) {
  switch (style) {
    case kStyleDot: return i % 2 == 0;
    case kStyleDash: return i % 8 < 5;
    default: return true;
  }
}

}  // namespace

void Picture::Line(int x1, int y1, int x2, int y2, Rgb colour) {
  const int w = std::max(DrawWidth, 1);
  const int style = w > 1 ? kStyleSolid : DrawStyle;  // wide pens are always solid
  // Only the part of the line that can reach the picture is walked, and the
  // coverage is kept for that part alone.
  const long long reach = w + 1;
  if (CoverageMask::CanWriteDirectly(*this, w)) {
    CoverageMask m = CoverageMask::Direct(*this, 0, 0, Width() - 1, Height() - 1, ToQRgb(colour));
    WalkLineClipped(x1, y1, x2, y2, 0, 0, Width() - 1, Height() - 1, [&](int x, int y, int i) {
      if (PenOn(style, i)) m.Set(x, y);
    });
    CurrentX = x2;
    CurrentY = y2;
    return;
  }
  std::vector<std::pair<int, int>> points;
  WalkLineClipped(x1, y1, x2, y2, -reach, -reach, Width() - 1 + reach, Height() - 1 + reach,
                  [&](int x, int y, int i) {
                    if (PenOn(style, i)) points.emplace_back(x, y);
                  });
  if (!points.empty()) {
    CoverageMask m(*this, points.front().first, points.front().second, points.back().first, points.back().second, w);
    for (const auto& [x, y] : points) m.Dot(x, y, w);
    m.Apply(ToQRgb(colour));
  }
  CurrentX = x2;
  CurrentY = y2;
}

void Picture::ShiftedLines(int x1, int y1, int x2, int y2, long long count,
                           const std::function<Rgb(long long)>& colour) {
  if (count <= 0) return;
  if (DrawWidth > 1 || DrawStyle != kStyleSolid || DrawMode != kDrawCopyPen) {
    for (long long k = 0; k < count; ++k) Line(x1, y1 + k, x2, y2 + k, colour(k));
    return;
  }
  // Line k is line 0 moved down k rows, so line k reaches (x, y) exactly
  // when line 0 reaches (x, y - k).  In each column line 0 covers one run
  // of rows [top, bottom]; the last line reaching (x, y) is then
  // k = min(y - top, count - 1), when that is at least max(y - bottom, 0).
  const int w = Width(), h = Height();
  if (w <= 0 || h <= 0) return;
  constexpr long long kFar = 1LL << 40;
  std::vector<long long> top(static_cast<size_t>(w), kFar), bottom(static_cast<size_t>(w), -kFar);
  WalkLineClipped(x1, y1, x2, y2, 0, -kFar, w - 1, kFar, [&](int x, int y, int) {
    top[static_cast<size_t>(x)] = std::min<long long>(top[static_cast<size_t>(x)], y);
    bottom[static_cast<size_t>(x)] = std::max<long long>(bottom[static_cast<size_t>(x)], y);
  });
  for (int y = 0; y < h; ++y) {
    uint32_t* row = Row(y);
    for (int x = 0; x < w; ++x) {
      const long long a = top[static_cast<size_t>(x)], b = bottom[static_cast<size_t>(x)];
      if (a > b) continue;
      const long long last = std::min(y - a, count - 1), first = std::max(y - b, 0LL);
      if (last >= first) row[x] = ToQRgb(colour(last));
    }
  }
  CurrentX = x2;
  CurrentY = static_cast<int>(std::clamp<long long>(y2 + count - 1, INT_MIN, INT_MAX));
}

void Picture::Box(int x1, int y1, int x2, int y2, Rgb colour, bool filled) {
  const int w = std::max(DrawWidth, 1);
  CoverageMask m = CoverageMask::CanWriteDirectly(*this, w)
                       ? CoverageMask::Direct(*this, x1, y1, x2, y2, ToQRgb(colour))
                       : CoverageMask(*this, x1, y1, x2, y2, w);
  // The pen ends at the second corner as given.
  CurrentX = x2;
  CurrentY = y2;
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (filled) {
    for (int y = std::max(y1, -1); y <= std::min(y2, Height()); ++y) m.Span(x1, x2, y);
  } else {
    const int style = w > 1 ? kStyleSolid : DrawStyle;
    int i = 0;
    auto edge = [&](int ax, int ay, int bx, int by) {
      WalkLine(ax, ay, bx, by, [&](int x, int y, int) {
        if (PenOn(style, i)) m.Dot(x, y, w);
        i = (i + 1) % 8;
      });
    };
    if (x1 == x2 || y1 == y2) {
      edge(x1, y1, x2, y2);
      if (PenOn(style, i)) m.Dot(x2, y2, w);
    } else {
      edge(x1, y1, x2, y1);
      edge(x2, y1, x2, y2);
      edge(x2, y2, x1, y2);
      edge(x1, y2, x1, y1);
    }
  }
  m.Apply(ToQRgb(colour));
}

namespace {

// A coordinate for pixel loops: huge values are held far outside any picture.
int ToPixel(double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); }

}  // namespace

void Picture::Circle(double cx, double cy, double r, Rgb colour, double aspect) {
  if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(r) || r < 0) return;
  aspect = std::isnan(aspect) ? 1.0 : std::fabs(aspect);
  const double rx = aspect <= 1.0 ? r : r / aspect;
  const double ry = aspect <= 1.0 ? r * aspect : r;
  // The ellipse covers the pixels whose centres lie inside it grown by half
  // a pixel: the outline pixels then sit on the half-axes (a circle of
  // radius r reaches exactly r pixels from its centre) and an aspect of 0
  // gives a horizontal line.
  const double gx = rx + 0.5, gy = ry + 0.5;
  constexpr double kEps = 1e-9;
  const int top = ToPixel(std::ceil(cy - gy - kEps)), bottom = ToPixel(std::floor(cy + gy + kEps));
  auto span = [&](int y, int& left, int& right) {
    if (y < top || y > bottom) return false;
    const double t = (y - cy) / gy;
    const double hw = gx * std::sqrt(std::max(0.0, 1.0 - t * t));
    left = ToPixel(std::ceil(cx - hw - kEps));
    right = ToPixel(std::floor(cx + hw + kEps));
    return left <= right;
  };
  const int w = std::max(DrawWidth, 1);
  // Rows and columns beyond these cannot reach the picture.
  const int rowFirst = std::max(top, -w - 1), rowLast = std::min(bottom, Height() + w);
  const int colFirst = -w - 1, colLast = Width() + w;
  CoverageMask outline =
      FillStyle != kFillSolid && CoverageMask::CanWriteDirectly(*this, w)
          ? CoverageMask::Direct(*this, ToPixel(cx - gx) - 1, top, ToPixel(cx + gx) + 1, bottom, ToQRgb(colour))
          : CoverageMask(*this, ToPixel(cx - gx) - 1, top, ToPixel(cx + gx) + 1, bottom, w);
  for (int y = rowFirst; y <= rowLast; ++y) {
    int l, r2;
    if (!span(y, l, r2)) continue;
    // A pixel is on the outline when a neighbour above, below or beside it
    // lies outside the ellipse.
    int lu, ru, ld, rd;
    int leftEnd = r2, rightStart = l;
    if (span(y - 1, lu, ru) && span(y + 1, ld, rd)) {
      leftEnd = std::clamp(std::max(lu, ld) - 1, l, r2);
      rightStart = std::clamp(std::min(ru, rd) + 1, l, r2);
    }
    for (int x = std::max(l, colFirst); x <= std::min(leftEnd, colLast); ++x) outline.Dot(x, y, w);
    for (int x = std::max(rightStart, colFirst); x <= std::min(r2, colLast); ++x) outline.Dot(x, y, w);
  }
  if (FillStyle == kFillSolid) {
    // The inside is filled around the outline, so that in invert mode every
    // pixel of the figure is inverted once.
    CoverageMask fill(*this, ToPixel(cx - gx) - 1, top, ToPixel(cx + gx) + 1, bottom);
    for (int y = rowFirst; y <= rowLast; ++y) {
      int l, r2;
      if (span(y, l, r2)) fill.SpanExcept(l, r2, y, outline);
    }
    fill.Apply(ToQRgb(FillColor));
  }
  outline.Apply(ToQRgb(colour));
  CurrentX = ToPixel(cx);
  CurrentY = ToPixel(cy);
}

void Picture::Print(const QString& text) {
  if (pending_) MakePixels();
  if (img_.isNull()) return;
  QPainter p(&img_);
  const QFont f = PixelFont(Font);
  p.setFont(f);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QColor::fromRgb(ToQRgb(ForeColor)));
  const QFontMetrics fm(f);
  p.drawText(CurrentX, CurrentY + fm.ascent(), text);
  p.end();
  CurrentX = 0;
  CurrentY += fm.height();
}

int Picture::TextWidth(const QString& text) const {
  return QFontMetrics(PixelFont(Font)).horizontalAdvance(text);
}

int Picture::TextHeight(const QString& text) const {
  const int lines = std::max<int>(1, text.count('\n') + 1);
  return QFontMetrics(PixelFont(Font)).height() * lines;
}

bool Picture::operator==(const Picture& o) const {
  if (Width() != o.Width() || Height() != o.Height()) return false;
  for (int y = 0; y < Height(); ++y)
    for (int x = 0; x < Width(); ++x)
      if ((Row(y)[x] ^ o.Row(y)[x]) & 0x00FFFFFFu) return false;
  return true;
}

namespace {

// The rows never overlap (a transfer within one picture goes through a
// copy), so the loops may run on whole vectors.
template <uint32_t R>
inline void RopRow(uint32_t* __restrict d, const uint32_t* __restrict s, int n) {
  for (int i = 0; i < n; ++i) {
    if constexpr (R == SRCCOPY) d[i] = s[i];
    else if constexpr (R == SRCAND) d[i] = d[i] & s[i];
    else if constexpr (R == SRCPAINT) d[i] = d[i] | s[i];
    else if constexpr (R == SRCINVERT) d[i] = (d[i] ^ s[i]) | kOpaque;
    else if constexpr (R == NOTSRCCOPY) d[i] = ~s[i] | kOpaque;
    else d[i] = d[i] ^ 0x00FFFFFFu;
  }
}

void ApplyRop(uint32_t rop, uint32_t* d, const uint32_t* s, int n) {
  switch (rop) {
    case SRCAND: RopRow<SRCAND>(d, s, n); break;
    case SRCPAINT: RopRow<SRCPAINT>(d, s, n); break;
    case SRCINVERT: RopRow<SRCINVERT>(d, s, n); break;
    case NOTSRCCOPY: RopRow<NOTSRCCOPY>(d, s, n); break;
    case DSTINVERT: RopRow<DSTINVERT>(d, s, n); break;
    default: RopRow<SRCCOPY>(d, s, n); break;
  }
}

}  // namespace

void BitBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, uint32_t rop) {
  // Clip against both surfaces.
  if (x < 0) { sx -= x; w += x; x = 0; }
  if (y < 0) { sy -= y; h += y; y = 0; }
  if (sx < 0) { x -= sx; w += sx; sx = 0; }
  if (sy < 0) { y -= sy; h += sy; sy = 0; }
  w = std::min({w, dst.Width() - x, src.Width() - sx});
  h = std::min({h, dst.Height() - y, src.Height() - sy});
  if (w <= 0 || h <= 0) return;
  if (&dst == &src) {
    // Overlapping transfer within one picture: go through a copy.
    const Picture copy = src;
    BitBlt(dst, x, y, w, h, copy, sx, sy, rop);
    return;
  }
  for (int r = 0; r < h; ++r) ApplyRop(rop, dst.Row(y + r) + x, src.Row(sy + r) + sx, w);
}

namespace {
// The source indices that land on each of n destination indices when m
// source indices are stretched over them: one each (the nearest) when
// enlarging, every index j with j * n / m == i when reducing.
std::vector<std::pair<int, int>> LandingRanges(int n, int m) {
  std::vector<std::pair<int, int>> r(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (m <= n) {
      const int j = static_cast<int>(static_cast<long long>(i) * m / n);
      r[static_cast<size_t>(i)] = {j, j};
    } else {
      // first j with j * n >= i * m, last j with j * n < (i + 1) * m
      const long long first = (static_cast<long long>(i) * m + n - 1) / n;
      const long long last = ((static_cast<long long>(i) + 1) * m + n - 1) / n - 1;
      r[static_cast<size_t>(i)] = {static_cast<int>(first), static_cast<int>(last)};
    }
  }
  return r;
}
}  // namespace

void StretchCopyAnd(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw, int sh) {
  if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  const auto cols = LandingRanges(w, sw), rows = LandingRanges(h, sh);
  std::vector<uint32_t> acc(static_cast<size_t>(w));
  for (int r = 0; r < h; ++r) {
    const int dy = y + r;
    if (dy < 0 || dy >= dst.Height()) continue;
    std::fill(acc.begin(), acc.end(), 0xFFFFFFFFu);
    std::vector<bool> any(static_cast<size_t>(w), false);
    for (int j = rows[static_cast<size_t>(r)].first; j <= rows[static_cast<size_t>(r)].second; ++j) {
      const int syy = sy + j;
      if (syy < 0 || syy >= src.Height()) continue;
      const uint32_t* s = src.Row(syy);
      for (int c = 0; c < w; ++c) {
        for (int i = cols[static_cast<size_t>(c)].first; i <= cols[static_cast<size_t>(c)].second; ++i) {
          const int sxx = sx + i;
          if (sxx < 0 || sxx >= src.Width()) continue;
          acc[static_cast<size_t>(c)] &= s[sxx];
          any[static_cast<size_t>(c)] = true;
        }
      }
    }
    uint32_t* d = dst.Row(dy);
    for (int c = 0; c < w; ++c) {
      const int dx = x + c;
      if (dx < 0 || dx >= dst.Width() || !any[static_cast<size_t>(c)]) continue;
      d[dx] = acc[static_cast<size_t>(c)] | 0xFF000000u;
    }
  }
}

void StretchBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw,
                int sh, uint32_t rop) {
  if (w == 0 || h == 0 || sw == 0 || sh == 0) return;
  if (w == sw && h == sh && w > 0 && h > 0) {
    BitBlt(dst, x, y, w, h, src, sx, sy, rop);
    return;
  }
  if (&dst == &src) {
    const Picture copy = src;
    StretchBlt(dst, x, y, w, h, copy, sx, sy, sw, sh, rop);
    return;
  }
  const int aw = std::abs(w), ah = std::abs(h), asw = std::abs(sw), ash = std::abs(sh);
  // Destination column i (counted from x in the direction of w) takes source
  // column j = i * |sw| / |w| (counted from sx in the direction of sw).
  std::vector<int> dcol, scol;
  dcol.reserve(aw);
  scol.reserve(aw);
  for (int i = 0; i < aw; ++i) {
    const int dx = w > 0 ? x + i : x - i;
    const long long j = static_cast<long long>(i) * asw / aw;
    const int srcx = sw > 0 ? sx + static_cast<int>(j) : sx - static_cast<int>(j);
    if (dx < 0 || dx >= dst.Width() || srcx < 0 || srcx >= src.Width()) continue;
    dcol.push_back(dx);
    scol.push_back(srcx);
  }
  if (dcol.empty()) return;
  const bool contiguous = w > 0 && dcol.back() - dcol.front() + 1 == static_cast<int>(dcol.size());
  std::vector<uint32_t> line(dcol.size());
  int lineOf = -1;  // the source row `line` was gathered from
  for (int r = 0; r < ah; ++r) {
    const int dy = h > 0 ? y + r : y - r;
    const long long j = static_cast<long long>(r) * ash / ah;
    const int srcy = sh > 0 ? sy + static_cast<int>(j) : sy - static_cast<int>(j);
    if (dy < 0 || dy >= dst.Height() || srcy < 0 || srcy >= src.Height()) continue;
    uint32_t* d = dst.Row(dy);
    // A zoomed source row serves several destination rows: gather it once.
    if (srcy != lineOf) {
      const uint32_t* s = src.Row(srcy);
      for (size_t k = 0; k < scol.size(); ++k) line[k] = s[scol[k]];
      lineOf = srcy;
    }
    if (contiguous) {
      ApplyRop(rop, d + dcol.front(), line.data(), static_cast<int>(line.size()));
    } else {
      for (size_t k = 0; k < dcol.size(); ++k) ApplyRop(rop, d + dcol[k], &line[k], 1);
    }
  }
}

namespace {

// The one flood of the program: walks the 4-connected area of pixels for
// which inArea(x, y) holds, from (x, y), a row span at a time, and hands
// each span to take(left, right, y).  take must make inArea false for the
// pixels it is given, so that the walk ends.
template <typename InArea, typename Take>
void FloodSpans(int w, int h, int x, int y, InArea&& inArea, Take&& take) {
  if (x < 0 || y < 0 || x >= w || y >= h || !inArea(x, y)) return;
  std::vector<std::pair<int, int>> stack{{x, y}};
  while (!stack.empty()) {
    auto [px, py] = stack.back();
    stack.pop_back();
    if (!inArea(px, py)) continue;
    int l = px, r = px;
    while (l > 0 && inArea(l - 1, py)) --l;
    while (r + 1 < w && inArea(r + 1, py)) ++r;
    take(l, r, py);
    for (int ny : {py - 1, py + 1}) {
      if (ny < 0 || ny >= h) continue;
      for (int i = l; i <= r; ++i)
        if (inArea(i, ny) && (i == l || !inArea(i - 1, ny))) stack.emplace_back(i, ny);
    }
  }
}

// Only the colour bits count: the unused top byte of a pixel is ignored.
constexpr uint32_t kColourBits = 0x00FFFFFFu;

}  // namespace

void ExtFloodFill(Picture& pic, int x, int y, Rgb surface, Rgb fill) {
  if (pic.Point(x, y) != (surface & 0xFFFFFF)) return;
  const uint32_t from = ToQRgb(surface) & kColourBits, to = ToQRgb(fill);
  if (from == (to & kColourBits)) return;
  FloodSpans(
      pic.Width(), pic.Height(), x, y, [&](int px, int py) { return (pic.Row(py)[px] & kColourBits) == from; },
      [&](int l, int r, int py) { std::fill(pic.Row(py) + l, pic.Row(py) + r + 1, to); });
}

FloodArea::FloodArea(const Picture& pic, int x, int y, const Picture* also)
    : width_(pic.Width()), height_(pic.Height()) {
  const Rgb start = pic.Point(x, y);
  if (start < 0) return;
  if (also && (also->Width() < width_ || also->Height() < height_ || also->Point(x, y) < 0)) return;
  reached_.assign(static_cast<size_t>(width_) * height_, 0);
  const uint32_t from = ToQRgb(start) & kColourBits;
  // Row addresses once: the walk tests every pixel several times.
  const auto* bits = pic.Image().constBits();
  const qsizetype stride = pic.Image().bytesPerLine();
  auto reachable = [&](int px, int py) {
    const auto* row = reinterpret_cast<const uint32_t*>(bits + py * stride);
    return !reached_[static_cast<size_t>(py) * width_ + px] && (row[px] & kColourBits) == from;
  };
  auto take = [&](int l, int r, int py) {
    uint8_t* row = &reached_[static_cast<size_t>(py) * width_];
    std::fill(row + l, row + r + 1, uint8_t{1});
    count_ += r - l + 1;
  };
  if (!also) {
    FloodSpans(width_, height_, x, y, reachable, take);
    return;
  }
  const uint32_t alsoFrom = ToQRgb(also->Point(x, y)) & kColourBits;
  const auto* alsoBits = also->Image().constBits();
  const qsizetype alsoStride = also->Image().bytesPerLine();
  FloodSpans(
      width_, height_, x, y,
      [&](int px, int py) {
        const auto* row = reinterpret_cast<const uint32_t*>(alsoBits + py * alsoStride);
        return reachable(px, py) && (row[px] & kColourBits) == alsoFrom;
      },
      take);
}

Rgb GetNearestColor(const Picture&, Rgb colour) { return colour < 0 ? colour : colour & 0xFFFFFF; }

void InvertRect(Picture& pic, int x1, int y1, int x2, int y2) {
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, pic.Width());
  y2 = std::min(y2, pic.Height());
  for (int y = y1; y < y2; ++y) {
    uint32_t* row = pic.Row(y);
    for (int x = x1; x < x2; ++x) row[x] ^= 0x00FFFFFFu;
  }
}

QFont IconFont(int pointSize, bool bold) {
  QFont f(QStringLiteral("DejaVu Sans"), pointSize, bold ? QFont::Bold : QFont::Normal);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont WindowTextFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

QFont PixelFont(const QFont& font) {
  QFont f = font;
  if (f.pointSizeF() > 0) f.setPixelSize(std::max(1, static_cast<int>(std::nearbyint(f.pointSizeF() * 96 / 72))));
  f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return f;
}

}  // namespace gly
