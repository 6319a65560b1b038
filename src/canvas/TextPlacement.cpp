#include "canvas/TextPlacement.h"

namespace gly {

TextBlockPlace& TextPlace() {
  static TextBlockPlace place;
  return place;
}

void PutTextOnIcon(int16_t) {}

}  // namespace gly
