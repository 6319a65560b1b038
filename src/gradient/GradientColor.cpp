#include "gradient/GradientColor.h"

namespace gly {

GradientColorRecord& GradientColor() {
  static GradientColorRecord record;
  return record;
}

}  // namespace gly
