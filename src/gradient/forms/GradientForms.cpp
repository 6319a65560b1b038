#include "gradient/forms/GradientForms.h"

#include "gradient/Effect3D.h"
#include "gradient/forms/Dialog3D.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "platform/forms/MainWindow.h"

namespace gly {

void InstallGradientForms() {
  DialogGradientRunner() = [](DialogGradient& d) { d.exec(); };
  DialogTextRunner() = [](DialogText& d) { d.exec(); };
  Dialog3DRunner() = [] {
    Dialog3D d(MainWindow());
    d.exec();
  };
}

}  // namespace gly
