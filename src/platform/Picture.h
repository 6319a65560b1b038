#pragma once
// Picture: the one image store and drawing surface of the program.
//
// A true-colour bitmap (QImage, Format_RGB32) with the drawing state and the
// operations of a picture box: single pixels, lines, boxes, ellipses, text,
// clearing, and block transfers with the raster operations copy, AND, OR and
// XOR.  Every pixel operation is our own loop on the colour bits, so results
// are exact: no antialiasing, no colour management.
#include <QFont>
#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

// Raster operations of block transfers (the Windows codes, so that values
// read from the original procedures can be passed unchanged).
enum Rop : uint32_t {
  SRCCOPY = 0x00CC0020,    // dest = src
  SRCPAINT = 0x00EE0086,   // dest = dest OR src
  SRCAND = 0x008800C6,     // dest = dest AND src
  SRCINVERT = 0x00660046,  // dest = dest XOR src
  NOTSRCCOPY = 0x00330008, // dest = NOT src
  DSTINVERT = 0x00550009,  // dest = NOT dest
};

// Drawing modes (pen mixing) of lines, boxes, ellipses and single pixels.
enum DrawModeValue : int {
  kDrawBlackness = 1,
  kDrawInvert = 6,      // dest = NOT dest: drawing the same figure twice erases it
  kDrawXorPen = 7,
  kDrawMaskPen = 9,     // dest AND pen
  kDrawNop = 11,
  kDrawCopyPen = 13,    // dest = pen (the default)
  kDrawMergePen = 15,   // dest OR pen
  kDrawWhiteness = 16,
};

enum DrawStyleValue : int { kStyleSolid = 0, kStyleDash = 1, kStyleDot = 2 };
enum FillStyleValue : int { kFillSolid = 0, kFillTransparent = 1 };

class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, Rgb back = 0xFFFFFF);
  explicit Picture(const QImage& image);

  int Width() const { return pending_ ? pendingWidth_ : img_.width(); }
  int Height() const { return pending_ ? pendingHeight_ : img_.height(); }
  bool IsEmpty() const { return !pending_ && img_.isNull(); }

  // Changes the size; the top-left content stays, new area is BackColor.
  void SetSize(int width, int height);
  // Replaces the content (assigning a picture); the size follows the image.
  void Assign(const QImage& image);
  // Empties the picture (assigning nothing).
  void Clear() {
    pending_ = false;
    img_ = QImage();
  }

  const QImage& Image() const {
    if (pending_) MakePixels();
    return img_;
  }
  QImage& Image() {
    if (pending_) MakePixels();
    return img_;
  }

  // Drawing state.
  Rgb ForeColor = 0;
  Rgb BackColor = 0xFFFFFF;
  Rgb FillColor = 0;
  int FillStyle = kFillTransparent;
  int DrawWidth = 1;
  int DrawStyle = kStyleSolid;
  int DrawMode = kDrawCopyPen;
  int CurrentX = 0;
  int CurrentY = 0;
  QFont Font;

  // Clears the whole surface to BackColor (and resets CurrentX/CurrentY).
  void Cls();

  // One pixel in the pen colour or the given colour, through DrawMode; a
  // DrawWidth above 1 sets a round dot of that diameter.
  void PSet(int x, int y) { PSet(x, y, ForeColor); }
  void PSet(int x, int y, Rgb colour);
  // The colour of one pixel; -1 outside the picture.
  Rgb Point(int x, int y) const;

  // Wide pens (DrawWidth n above 1), the same for lines, boxes and ellipses:
  // a round dot of diameter n is set centred on every pixel of the one-pixel
  // figure, so the stroke is centred on the outline and reaches n \ 2
  // pixels to either side of it (3: a full 3 x 3 square per point; 5 and
  // up: the square less its corners).  Every pixel of a figure is drawn
  // once, also where dots overlap.
  //
  // A pen-wide line from the first point up to, not including, the last:
  // the last point gets no dot of its own (a wide line reaches it through
  // its neighbour's dot), and a line from a point to itself draws nothing.
  void Line(int x1, int y1, int x2, int y2) { Line(x1, y1, x2, y2, ForeColor); }
  void Line(int x1, int y1, int x2, int y2, Rgb colour);
  // The lines from (x1, y1 + k) to (x2, y2 + k), k = 0 .. count - 1, drawn
  // one after the other in colour(k): each pixel ends in the colour of the
  // last line that reaches it.  With a one-pixel solid copy pen the result
  // is found column by column, whatever the number of lines.
  void ShiftedLines(int x1, int y1, int x2, int y2, long long count, const std::function<Rgb(long long)>& colour);
  // Box outline (B) or filled box (BF) in the colour; both corners included.
  void Box(int x1, int y1, int x2, int y2, Rgb colour, bool filled);
  // Ellipse around (cx, cy); r is the longer radius and aspect the vertical
  // radius divided by the horizontal one (0: a horizontal line).  Centre and
  // radius may be fractional: the ellipse inscribed in a dragged rectangle
  // has its centre between two pixels.  The outline is drawn in the colour
  // with the pen; the inside is filled with FillColor when FillStyle is solid.
  void Circle(double cx, double cy, double r, Rgb colour, double aspect = 1.0);
  // Text at CurrentX, CurrentY in Font and ForeColor, not antialiased, its
  // points turned into pixels at 96 DPI whatever the screen (so a text's
  // pixels are the same on every display).  Afterwards CurrentX is 0 and
  // CurrentY is on the next line.
  void Print(const QString& text);
  int TextWidth(const QString& text) const;
  int TextHeight(const QString& text) const;

  // One pixel set directly (no pen, no drawing mode), clipped.
  void SetPixel(int x, int y, Rgb colour) {
    if (x >= 0 && y >= 0 && x < Width() && y < Height()) Row(y)[x] = ToQRgb(colour);
  }

  // Raw rows for hot loops: 0xFFRRGGBB words.
  uint32_t* Row(int y) {
    if (pending_) MakePixels();
    return reinterpret_cast<uint32_t*>(img_.scanLine(y));
  }
  const uint32_t* Row(int y) const {
    if (pending_) MakePixels();
    return reinterpret_cast<const uint32_t*>(img_.constScanLine(y));
  }

  bool operator==(const Picture& o) const;

 private:
  friend class CoverageMask;
  void Plot(int x, int y, uint32_t pen);  // one pixel through DrawMode, clipped
  // A picture made, sized or cleared to one colour keeps only its size and
  // that colour until its pixels are first read or drawn on: the canvas's
  // working pictures are sized several times over (every zoom step, the
  // start, a slot switch) before one of them is drawn.  Whoever asks for
  // the pixels gets them filled, so the picture behaves as if it had been
  // filled at once.
  void Pend(int width, int height, uint32_t colour);
  void MakePixels() const;
  mutable QImage img_;
  mutable bool pending_ = false;
  int pendingWidth_ = 0, pendingHeight_ = 0;
  uint32_t pendingColour_ = 0;
};

// Block transfer of a w x h block, clipped to both pictures.
void BitBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, uint32_t rop);
// Stretched transfer (nearest pixel).  A negative destination or source extent
// mirrors: StretchBlt(d, w-1, 0, -w, h, s, 0, 0, w, h, SRCCOPY) flips.
void StretchBlt(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw,
                int sh, uint32_t rop);
// Stretched copy in a device context's default stretch mode: an enlarged
// axis repeats pixels, and where an axis is reduced each destination pixel
// is the AND of every source pixel that lands on it (a black shape on white
// stays whole).  Positive extents only; clipped to both pictures.
void StretchCopyAnd(Picture& dst, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw, int sh);
// Fills with `fill` the 4-connected area of pixels that have exactly the
// colour `surface`, starting at (x, y); nothing when that pixel has another
// colour or lies outside.
void ExtFloodFill(Picture& pic, int x, int y, Rgb surface, Rgb fill);
// The same area as ExtFloodFill finds, kept as a map of the reached pixels
// instead of being painted: the 4-connected pixels of exactly the colour of
// (x, y).  Empty when (x, y) lies outside.  Callers that must tell the area
// from the rest of the picture use it instead of a marker colour, which the
// picture might already hold.  With a second picture of the same size (a
// mask), a pixel belongs to the area only when it also has the colour of
// (x, y) there: the area keeps to one colour of both pictures.
class FloodArea {
 public:
  FloodArea(const Picture& pic, int x, int y, const Picture* also = nullptr);
  bool Has(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && !reached_.empty() &&
           reached_[static_cast<size_t>(y) * width_ + x];
  }
  // The reached flags of row y (width bytes, 1 reached); null when empty.
  const uint8_t* Row(int y) const {
    return reached_.empty() ? nullptr : &reached_[static_cast<size_t>(y) * width_];
  }
  long long Count() const { return count_; }

 private:
  int width_ = 0, height_ = 0;
  long long count_ = 0;
  std::vector<uint8_t> reached_;
};
// The nearest colour the surface shows: every colour on a true-colour surface.
Rgb GetNearestColor(const Picture& pic, Rgb colour);
// Inverts every pixel of the rectangle (x1, y1)-(x2, y2), right and bottom
// edges excluded.
void InvertRect(Picture& pic, int x1, int y1, int x2, int y2);

// The DejaVu Sans font without antialiasing: text drawn into icons must be
// the same on every machine.
QFont IconFont(int pointSize = 8, bool bold = false);
// The main window's font (8.25 points, bold), DejaVu Sans without
// antialiasing: the text tool's font until the user chooses one.
QFont WindowTextFont();
// A font as pictures draw it: its size in points fixed to pixels at 96 DPI,
// antialiasing off.
QFont PixelFont(const QFont& font);

}  // namespace gly
