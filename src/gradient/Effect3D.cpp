/*
 * Reads and writes the 3D settings record and the button-edge tables, and draws button edges and a
 * drop shadow into the current icon's pictures. DrawButton picks a table from the option flags and
 * reads it from the settings file it is given. DrawShadow builds the opaque silhouette in
 * Pic_TempImage, scales it into Pic_TempMask, and lets Blur3D blur it back into Pic_TempImage. The
 * transparent icon pixels then take the shadow. Both drawers report palette overflow through a
 * flag they only ever set. Menu3DEffects runs the installed dialog between raising and releasing
 * the canvas cover.
 */
#include "gradient/Effect3D.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "colour/ColourValues.h"
#include "document/CanvasFreeze.h"
#include "document/DocumentCalls.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

// Offsets are 0-based into the array; the callers make sure the array is long enough.
int16_t Le16(const QByteArray& b, int at) {
  return static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}
int32_t Le32(const QByteArray& b, int at) {
  return static_cast<int32_t>(GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at));
}

// Offers a drawn colour to a palette slot's palette; only a colour that
// found no room sets the flag, so an earlier overflow is never forgotten.
void OfferColour(Rgb colour, bool& full) {
  bool isNew = false, noRoom = false;
  AddPaletteColor(colour, isNew, noRoom);
  if (noRoom) full = true;
}

// A 32-bit icon whose alpha picture covers it: the effects give the pixels
// they paint their alpha there.
bool HoldsAlpha(const Workspace& w) {
  // The alpha picture must be at least the icon's size, so that writing to it at icon coordinates
  // stays inside it.
  return w.Icon().BitCount == 32 && w.Pic_TempXP.Width() >= w.Icon().Width &&
         w.Pic_TempXP.Height() >= w.Icon().Height;
}

}  // namespace

Effect3DData ReadEffect3DData(RecordFile& file) {
  Effect3DData d;
  if (file.Length() < kEffect3DBytes) return d;
  // File positions are 1-based, so byte 0 of the record sits at position 1.
  const QByteArray b = file.ReadBytes(1, kEffect3DBytes);
  d.ButtonOn = Le16(b, 0);
  d.ShadowOn = Le16(b, 2);
  for (int i = 0; i < 6; ++i) d.OptionFlags[static_cast<size_t>(i)] = Le16(b, 4 + 2 * i);
  // The two single bytes sit at 16 and 17, right after the six option flags at 4 .. 15.
  d.EdgeWidth = static_cast<uint8_t>(b[16]);
  d.Reserved = static_cast<uint8_t>(b[17]);
  d.XOffset = Le16(b, 18);
  d.YOffset = Le16(b, 20);
  d.Transparency = Le16(b, 22);
  d.BlurDepth = Le16(b, 24);
  d.ShadowSize = Le16(b, 26);
  d.ShadowColor = Le32(b, 28);
  d.BackgroundColor = Le32(b, 32);
  return d;
}

QByteArray Effect3DBytes(const Effect3DData& d) {
  // Zero-filled first, so that all 36 bytes are set; the layout mirrors ReadEffect3DData offset
  // for offset.
  QByteArray b(kEffect3DBytes, '\0');
  PutLE16(b, 0, d.ButtonOn);
  PutLE16(b, 2, d.ShadowOn);
  for (int i = 0; i < 6; ++i) PutLE16(b, 4 + 2 * i, d.OptionFlags[static_cast<size_t>(i)]);
  b[16] = static_cast<char>(d.EdgeWidth);
  b[17] = static_cast<char>(d.Reserved);
  PutLE16(b, 18, d.XOffset);
  PutLE16(b, 20, d.YOffset);
  PutLE16(b, 22, d.Transparency);
  PutLE16(b, 24, d.BlurDepth);
  PutLE16(b, 26, d.ShadowSize);
  PutLE32(b, 28, d.ShadowColor);
  PutLE32(b, 32, d.BackgroundColor);
  return b;
}

bool WriteEffect3DData(RecordFile& file, const Effect3DData& d) { return file.WriteBytes(1, Effect3DBytes(d)); }

Effect3DData ShownEffect3DData(const Effect3DData& data, int width, int height) {
  Effect3DData d = data;
  // Integer halves: a 32 × 32 icon allows offsets of -16 .. 16 and a blur depth of 0 .. 16.
  const int h = width / 2, v = height / 2;
  auto clamp = [](int16_t& value, int low, int high) {
    value = static_cast<int16_t>(std::clamp<int>(value, low, high));
  };
  clamp(d.XOffset, -h, h);
  clamp(d.YOffset, -v, v);
  clamp(d.Transparency, 0, 99);
  clamp(d.ShadowSize, 0, 200);
  clamp(d.BlurDepth, 0, h);
  return d;
}

RecordFile& Effect3DFile() {
  static RecordFile file;
  return file;
}

QString Effect3DFilePath() { return DataFolder() + QStringLiteral("/") + QString::fromLatin1(kEffect3DFileName); }

int EdgeLineCount(int style, int edge) {
  // Lines per edge width, indexed by edge - 1; the largest count, 24, stays within the 25 lines a
  // table holds.
  static const int kRaised[5] = {4, 4, 6, 10, 14};
  static const int kSunken[5] = {8, 12, 16, 20, 24};
  if (edge < 1 || edge > 5) return 0;
  if (style == 1) return kRaised[edge - 1];
  if (style == 2) return kSunken[edge - 1];
  return 0;
}

ButtonEdgeTable ParseEdgeTable(const QByteArray& raw) {
  // Cut or zero-padded to 300 bytes, so a short read leaves the missing lines at zero.
  QByteArray b = raw.left(kEdgeTableBytes);
  if (b.size() < kEdgeTableBytes) b.append(QByteArray(kEdgeTableBytes - b.size(), '\0'));
  ButtonEdgeTable t;
  for (int i = 0; i < kEdgeLines; ++i) {
    const size_t k = static_cast<size_t>(i);
    t.X[k][0] = Le16(b, 2 * i);
    t.X[k][1] = Le16(b, 50 + 2 * i);
    t.Y[k][0] = Le16(b, 100 + 2 * i);
    t.Y[k][1] = Le16(b, 150 + 2 * i);
    t.C[k] = Le32(b, 200 + 4 * i);
  }
  return t;
}

QByteArray EdgeTableBytes(const ButtonEdgeTable& t) {
  QByteArray b(kEdgeTableBytes, '\0');
  for (int i = 0; i < kEdgeLines; ++i) {
    const size_t k = static_cast<size_t>(i);
    PutLE16(b, 2 * i, t.X[k][0]);
    PutLE16(b, 50 + 2 * i, t.X[k][1]);
    PutLE16(b, 100 + 2 * i, t.Y[k][0]);
    PutLE16(b, 150 + 2 * i, t.Y[k][1]);
    PutLE32(b, 200 + 4 * i, t.C[k]);
  }
  return b;
}

void DrawButton(const Effect3DData& data, RecordFile& file, bool& full) {
  Workspace& w = W();
  const int width = w.Icon().Width, height = w.Icon().Height;
  int style = 0;
  // Protrudent wins when both style flags are set, and the first direction flag set wins.
  if (data.OptionFlags[0]) style = 1;
  else if (data.OptionFlags[1]) style = 2;
  int direction = 0;
  for (int i = 0; i < 4 && !direction; ++i)
    if (data.OptionFlags[static_cast<size_t>(2 + i)]) direction = i + 1;
  const int edge = data.EdgeWidth;
  const int n = (style && direction) ? EdgeLineCount(style, edge) : 0;
  // Nothing is read or drawn when the style, the direction or the edge width is unset or out of
  // range.
  if (n == 0) return;
  const int k = EdgeTableNumber(style, direction, edge);
  // Example: style 1, direction 2, edge 3 gives table 0 + 5 + 3 = 8, read as three 100-byte pieces
  // from position 8000.
  const int64_t at = 1000LL * k;
  QByteArray bytes = file.ReadBytes(at, 100);
  bytes += file.ReadBytes(at + 100, 100);
  bytes += file.ReadBytes(at + 200, 100);
  const ButtonEdgeTable t = ParseEdgeTable(bytes);

  // One-pixel solid lines, both ends included, as the line tool draws them.
  auto line = [](Picture& pic, int x1, int y1, int x2, int y2, Rgb colour) {
    // The pen settings are saved and restored, so the picture's drawing state is the same after
    // each line.
    const int width0 = pic.DrawWidth, style0 = pic.DrawStyle, mode0 = pic.DrawMode;
    pic.DrawWidth = 1;
    pic.DrawStyle = kStyleSolid;
    pic.DrawMode = kDrawCopyPen;
    pic.Line(x1, y1, x2, y2, colour);
    pic.PSet(x2, y2, colour);
    pic.DrawWidth = width0;
    pic.DrawStyle = style0;
    pic.DrawMode = mode0;
  };
  // A coordinate above 10 is measured from the right or bottom edge of a 32-pixel layout. On a
  // 48-wide icon x 30 becomes 46, while x 5 stays 5.
  auto moved = [](int v, int size) { return v > 10 ? v + size - 32 : v; };
  for (int i = 0; i < n; ++i) {
    const size_t k2 = static_cast<size_t>(i);
    const int x1 = moved(t.X[k2][0], width), x2 = moved(t.X[k2][1], width);
    const int y1 = moved(t.Y[k2][0], height), y2 = moved(t.Y[k2][1], height);
    // Only the low 24 bits are the colour; a mask value of 0 is an opaque pixel.
    line(w.Pic_Image, x1, y1, x2, y2, t.C[k2] & 0xFFFFFF);
    line(w.Pic_Mask, x1, y1, x2, y2, 0);
    // The lines are solid: on a 32-bit icon fully opaque in the alpha too.
    if (HoldsAlpha(w)) line(w.Pic_TempXP, x1, y1, x2, y2, 0);
  }
  // Colours are offered only after every line is drawn, and the same colour may be offered more
  // than once.
  for (int i = 0; i < n; ++i) OfferColour(t.C[static_cast<size_t>(i)] & 0xFFFFFF, full);
}

void Blur3D(const Effect3DData& data, int depth, const Picture& canvas, Picture& out, std::vector<uint8_t>* alphaOut) {
  const Rgb bc = data.BackgroundColor & 0xFFFFFF, sc = data.ShadowColor & 0xFFFFFF;
  const int b[3] = {RedOf(bc), GreenOf(bc), BlueOf(bc)};
  const int s[3] = {RedOf(sc), GreenOf(sc), BlueOf(sc)};
  // Example: transparency 75 gives t 0.75 and u 0.25, and a background channel of 192 contributes
  // tc 144.
  const float t = static_cast<float>(data.Transparency) / 100.0f;
  const float u = 1.0f - t;
  int tc[3];
  for (int c = 0; c < 3; ++c) tc[c] = static_cast<int>(RoundHalfEven(static_cast<double>(t) * b[c]));
  // The radius is half the depth, rounded half up: depth 2 gives r 1 and a 3 × 3 window, and depth
  // 3 gives r 2.
  const int r = static_cast<int>(Int(depth / 2.0 + 0.5));
  const int cw = canvas.Width(), ch = canvas.Height();
  const int mx = cw - 1, my = ch - 1;
  const int ax = std::abs(static_cast<int>(data.XOffset)), ay = std::abs(static_cast<int>(data.YOffset));
  // An empty canvas leaves out and alphaOut as they were.
  if (cw <= 0 || ch <= 0) return;

  // Shadow samples counted through a summed-area table: every window then
  // costs four reads, whatever the depth.
  const QRgb shadowPixel = ToQRgb(sc) & 0xFFFFFFu;
  // The table is one larger each way, with a zero first row and column. at(x + 1, y + 1) counts
  // the shadow pixels in columns 0 .. x of rows 0 .. y.
  std::vector<int32_t> sum(static_cast<size_t>(cw + 1) * static_cast<size_t>(ch + 1), 0);
  auto at = [&](int x, int y) -> int32_t& { return sum[static_cast<size_t>(y) * static_cast<size_t>(cw + 1) + static_cast<size_t>(x)]; };
  for (int y = 0; y < ch; ++y) {
    const uint32_t* row = canvas.Row(y);
    int32_t runningRow = 0;
    for (int x = 0; x < cw; ++x) {
      // Only the RGB bits are compared, so the picture's top byte never changes the count.
      runningRow += (row[x] & 0xFFFFFFu) == shadowPixel ? 1 : 0;
      at(x + 1, y + 1) = at(x + 1, y) + runningRow;
    }
  }
  // The divisor is always the full window, even where the window is clipped at the canvas edge.
  // The samples off the canvas therefore weigh in as background.
  const int count = (2 * r + 1) * (2 * r + 1);
  // The result of a window with k shadow samples, for every possible k.
  std::vector<uint32_t> shade(static_cast<size_t>(count) + 1);
  for (int k = 0; k <= count; ++k) {
    if (k == 0) {
      // No shadow in reach: the background itself, never written.
      shade[0] = ToQRgb(bc);
      continue;
    }
    int res[3];
    for (int c = 0; c < 3; ++c) {
      // The integer mean of k shadow and count - k background samples is faded by u with tc added.
      // Example: shadow 0, background 192, k 9 of 9 gives a 0 and v 144.
      const long long total = static_cast<long long>(k) * s[c] + static_cast<long long>(count - k) * b[c];
      const long long a = total / count;
      const double v = static_cast<double>(u) * static_cast<double>(a) + tc[c];
      long long value = v == b[c] ? a : RoundHalfEven(v);
      res[c] = static_cast<int>(std::clamp<long long>(value, 0, 255));
    }
    // With every count's result precomputed, each pixel costs one lookup.
    shade[static_cast<size_t>(k)] = ToQRgb(RGB(res[0], res[1], res[2]));
  }
  // The shadow's own alpha for k samples: full alpha less the transparency,
  // in the share of the window the shadow covers.  Laid over the background
  // colour it gives the colour above.
  std::vector<uint8_t> alphaOf(static_cast<size_t>(count) + 1, 0);
  // Example: u 0.25 and a full window give 255 × 0.25 = 63.75, which rounds to 64; alphaOf[0]
  // stays 0.
  for (int k = 1; k <= count; ++k)
    alphaOf[static_cast<size_t>(k)] = static_cast<uint8_t>(
        std::clamp<long long>(RoundHalfEven(255.0 * static_cast<double>(u) * k / count), 0, 255));
  // Pixels the loop below skips keep alpha 0.
  if (alphaOut) alphaOut->assign(static_cast<size_t>(out.Width()) * static_cast<size_t>(std::max(out.Height(), 0)), 0);
  SetBusyPointer(true);
  // Only pixels at least |offset| from each edge are written; the others keep what out held. For a
  // 40-wide canvas with offset 2, x runs 2 .. 37.
  for (int y = ay; y <= my - ay; ++y) {
    if (y < 0 || y >= out.Height()) continue;
    uint32_t* o = out.Row(y);
    const int y0 = std::max(y - r, 0), y1 = std::min(y + r, my);
    for (int x = ax; x <= mx - ax; ++x) {
      if (x < 0 || x >= out.Width()) continue;
      const int x0 = std::max(x - r, 0), x1 = std::min(x + r, mx);
      // The window is clipped to the canvas, and the four-corner difference counts shadow pixels
      // in the inclusive rectangle x0 .. x1, y0 .. y1.
      const int k = (y0 > y1 || x0 > x1) ? 0 : at(x1 + 1, y1 + 1) - at(x0, y1 + 1) - at(x1 + 1, y0) + at(x0, y0);
      o[x] = shade[static_cast<size_t>(k)];
      if (alphaOut) (*alphaOut)[static_cast<size_t>(y) * static_cast<size_t>(out.Width()) + static_cast<size_t>(x)] = alphaOf[static_cast<size_t>(k)];
    }
  }
  SetBusyPointer(false);
}

void DrawShadow(const Effect3DData& data, bool& full) {
  Workspace& w = W();
  const int width = w.Icon().Width, height = w.Icon().Height;
  const int size = data.ShadowSize;
  // The shadow is skipped when it would scale below 4 pixels either way. Example: a 16-pixel icon
  // at 20 % gives 320, which is under 400.
  if (width * size < 400 || height * size < 400) return;

  bool anyOpaque = false, anyClear = false;
  // Scanning stops at the first row by which both an opaque (mask 0) and a transparent pixel have
  // been seen.
  for (int y = 0; y < height && !(anyOpaque && anyClear); ++y)
    for (int x = 0; x < width; ++x) {
      if (w.Pic_Mask.Point(x, y) == 0) anyOpaque = true;
      else anyClear = true;
    }
  if (!anyOpaque) {
    MsgBox(QStringLiteral("No icon data found, 3D Shadow invalid."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }
  if (!anyClear) {
    MsgBox(QStringLiteral("No transparent area found, 3D Shadow invalid."), MsgButtons::Ok, MsgIcon::Information);
    return;
  }

  const Rgb bc = data.BackgroundColor & 0xFFFFFF, sc = data.ShadowColor & 0xFFFFFF;
  const int ax = std::abs(static_cast<int>(data.XOffset)), ay = std::abs(static_cast<int>(data.YOffset));
  Picture& silhouette = w.Pic_TempImage;
  Picture& canvas = w.Pic_TempMask;

  // The silhouette: the opaque pixels in the shadow colour on the background.
  silhouette.BackColor = bc;
  silhouette.SetSize(width, height);
  // Cls fills with BackColor, so the silhouette starts all background.
  silhouette.Cls();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (w.Pic_Mask.Point(x, y) == 0) silhouette.SetPixel(x, y, sc);

  // Scaled by the shadow size into the middle of a margin of twice the offsets.
  const int sw = static_cast<int>(RoundHalfEven(width * size / 100.0));
  const int sh = static_cast<int>(RoundHalfEven(height * size / 100.0));
  // Example: a 32-pixel icon at 100 % with offset 2 gives a 40-pixel canvas, with the silhouette
  // placed at 4.
  const int cw = sw + 4 * ax, ch = sh + 4 * ay;
  canvas.BackColor = bc;
  canvas.Clear();
  canvas.SetSize(cw, ch);
  canvas.Cls();
  StretchCopyAnd(canvas, 2 * ax, 2 * ay, sw, sh, silhouette, 0, 0, width, height);

  // The silhouette picture is reused at canvas size as Blur3D's output.
  silhouette.Clear();
  silhouette.SetSize(cw, ch);
  silhouette.Cls();
  // A 32-bit icon keeps the shadow as the shadow colour with its alpha, not
  // mixed into the background colour: the file then shows it over any
  // surface, and over the background colour as the mixed colour.
  const bool alpha = HoldsAlpha(w);
  std::vector<uint8_t> shadowAlpha;
  Blur3D(data, data.BlurDepth, canvas, silhouette, alpha ? &shadowAlpha : nullptr);

  // Every transparent pixel the shadow reaches, in other than the
  // background colour, takes the shadow's colour and turns opaque.
  std::vector<Rgb> offered;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      // An icon pixel maps back to the canvas by taking away the signed offset and adding the
      // margin. With offset 2, icon pixel (5, 5) reads canvas (7, 7), which is silhouette pixel
      // (3, 3), so the shadow shifts by +2.
      const int sx = x - data.XOffset + 2 * ax, sy = y - data.YOffset + 2 * ay;
      if (sx < 0 || sy < 0 || sx > cw - 1 || sy > ch - 1) continue;
      const Rgb c = silhouette.Point(sx, sy);
      // The background colour means no shadow reached the pixel, and opaque icon pixels keep their
      // own colour.
      if (c == bc || w.Pic_Mask.Point(x, y) == 0) continue;
      if (alpha) {
        // A shadow too faint for any alpha stays transparent.
        const int a = shadowAlpha[static_cast<size_t>(sy) * static_cast<size_t>(cw) + static_cast<size_t>(sx)];
        if (a == 0) continue;
        w.Pic_Image.SetPixel(x, y, sc);
        // The alpha picture takes the grey level 255 - a: alpha 64 is stored as grey 191.
        w.Pic_TempXP.SetPixel(x, y, RGB(255 - a, 255 - a, 255 - a));
      } else {
        w.Pic_Image.SetPixel(x, y, c);
      }
      w.Pic_Mask.SetPixel(x, y, 0);
      offered.push_back(c);
    }
  }
  const int bits = w.Icon().BitCount;
  // Only icons that are not 24- or 32-bit offer the shadow colours to the palette.
  if (bits != 24 && bits != 32)
    for (Rgb c : offered) OfferColour(c, full);

  // The work pictures are left at icon size, the silhouette black and the canvas white.
  silhouette.BackColor = 0;
  silhouette.Clear();
  silhouette.SetSize(width, height);
  silhouette.Cls();
  canvas.BackColor = 0xFFFFFF;
  canvas.Clear();
  canvas.SetSize(width, height);
  canvas.Cls();
}

std::function<void()>& Dialog3DRunner() {
  static std::function<void()> runner;
  return runner;
}

void Menu3DEffects() {
  // A floating block is committed before the cover goes up. The cover is raised and released even
  // when no runner is installed.
  DocCalls().CopyPasteMoveEnd1(false);
  SetPic_EditP(false, true);
  if (Dialog3DRunner()) Dialog3DRunner()();
  SetPic_EditP(false, false);
}

}  // namespace gly
