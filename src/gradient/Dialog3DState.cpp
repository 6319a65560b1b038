#include "gradient/Dialog3DState.h"

namespace gly {

Dialog3DControls& Dialog3D() {
  static Dialog3DControls s;
  return s;
}

}  // namespace gly
