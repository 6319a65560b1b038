#include "gradient/forms/GradientForms.h"

#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"

namespace gly {

void InstallGradientForms() {
  DialogGradientRunner() = [](DialogGradient& d) { d.exec(); };
  DialogTextRunner() = [](DialogText& d) { d.exec(); };
}

}  // namespace gly
