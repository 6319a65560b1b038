#include "gradient/GradientFlags.h"

namespace gly {

bool& BucketGradientOn() {
  static bool on = false;
  return on;
}
bool& TextGradientOn() {
  static bool on = false;
  return on;
}

}  // namespace gly
