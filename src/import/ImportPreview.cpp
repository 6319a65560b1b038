/*
 * Holds the one 256 x 256 preview picture, made on its first use.
 */
#include "import/ImportPreview.h"

namespace gly {

Picture& ImportPreviewPicture() {
  static Picture p(256, 256, 0);
  return p;
}

}  // namespace gly
