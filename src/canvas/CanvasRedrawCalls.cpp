/*
 * Holds the preview window's real-size picture as one lazily built static Picture.
 */
#include "canvas/CanvasRedrawCalls.h"

namespace gly {

Picture& PreviewPicture1() {
  static Picture picture;
  return picture;
}

}  // namespace gly
