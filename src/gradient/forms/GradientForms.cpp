#include "gradient/forms/GradientForms.h"

#include "gradient/Effect3D.h"
#include "gradient/forms/Dialog3D.h"
#include "platform/forms/MainWindow.h"

namespace gly {

void InstallGradientForms() {
  Dialog3DRunner() = [] {
    Dialog3D d(MainWindow());
    d.exec();
  };
}

}  // namespace gly
