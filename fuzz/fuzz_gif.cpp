// GIF reader: decode in colours and as a mask, paint, and write what was
// decoded back as a GIF that must decode to the same picture.
#include <cstddef>
#include <cstdint>

#include "iconfile/Gif.h"

using namespace gly;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GIF gif;
  GifDib dib;
  bool transparent = false;
  // Painting is checked on pictures of a modest size; decoding on all.
  constexpr int64_t kPaintLimit = 4096;
  if (gif.ReadFileAlpha(data, size, dib, transparent) && int64_t{dib.width} * dib.height <= kPaintLimit) {
    Picture mask;
    PaintGifDib(dib, mask);
  }
  if (!gif.ReadFile(data, size, dib) || int64_t{dib.width} * dib.height > kPaintLimit) return 0;
  Picture pic;
  PaintGifDib(dib, pic);
  ByteArray out;
  if (!gif.EncodeGIF(GIF::IndexPicture(pic, kNoColour), false, out)) return 0;
  GifDib back;
  if (!gif.ReadFile(out.data(), out.size(), back)) __builtin_trap();
  Picture again;
  PaintGifDib(back, again);
  if (!(again == pic)) __builtin_trap();
  return 0;
}
