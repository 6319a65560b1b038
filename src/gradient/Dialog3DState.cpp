/*
 * Keeps one shared set of 3D dialog controls, built on first use.
 */
#include "gradient/Dialog3DState.h"

namespace gly {

Dialog3DControls& Dialog3DState() {
  static Dialog3DControls s;
  return s;
}

}  // namespace gly
