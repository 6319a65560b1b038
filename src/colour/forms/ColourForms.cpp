#include "colour/forms/ColourForms.h"

#include "app/forms/Editor.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/Dialog5.h"

namespace gly {

void InstallColourForms() {
  Dialog3Runner() = [] {
    Dialog3 d(Ed());
    d.exec();
  };
  Dialog5Runner() = [] {
    Dialog5 d(Ed());
    d.exec();
  };
}

}  // namespace gly
