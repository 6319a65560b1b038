/*
 * Holds the three gradient switches as function-local statics, each false or 0 until something
 * sets it through the returned reference.
 */
#include "gradient/GradientFlags.h"

namespace gly {

bool& BucketGradientOn() {
  static bool on = false;
  return on;
}
uint8_t& BucketGradientDirection() {
  static uint8_t direction = 0;
  return direction;
}
bool& TextGradientOn() {
  static bool on = false;
  return on;
}

}  // namespace gly
