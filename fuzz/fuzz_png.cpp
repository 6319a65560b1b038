// PNG stream reader: decode, paint the result and the mask, and write what
// was decoded back as a stream that must decode to the same samples.
#include <cstddef>
#include <cstdint>

#include "iconfile/DrawPng.h"
#include "iconfile/Png.h"

using namespace gly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PNG png;
  ByteArray palette, pixels, alpha;
  if (!png.LoadPNGData(data, size, palette, pixels, alpha)) return 0;
  const int w = png.Width(), h = png.Height();
  Picture pic(std::min(w, 64), std::min(h, 64));
  const ByteArray& painted = PaintedAlpha(png, alpha);
  PaintPngPixelsIco(pic, palette, pixels, painted, png.TRNSLength(), png.ColorType(), w, h, true, 255, 255, 255);
  PaintPngPixels(pic, palette, pixels, painted, png.TRNSLength(), png.ColorType(), w, h, true, 0, 0, 0);

  if (pixels.size() == 1 || static_cast<int64_t>(w) * h > 65536) return 0;
  PNG writer;
  writer.SetWidth(w);
  writer.SetHeight(h);
  ByteArray stream;
  if (!writer.CreatePNGByteData(png.ColorType(), 255, palette, pixels, alpha, stream, png.Interlaced() == 1))
    __builtin_trap();
  PNG back;
  ByteArray p2, px2, a2;
  if (!back.LoadPNGData(stream, p2, px2, a2) || px2 != pixels) __builtin_trap();
  return 0;
}
