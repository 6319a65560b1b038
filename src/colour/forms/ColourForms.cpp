#include "colour/forms/ColourForms.h"

#include "platform/forms/MainWindow.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/Dialog5.h"
#include "colour/forms/FormNewIcon.h"
#include "colour/NewIcon.h"
#include "colour/forms/DialogHtml.h"
#include "colour/HtmlColour.h"

namespace gly {

void InstallColourForms() {
  Dialog3Runner() = [] {
    Dialog3 d(MainWindow());
    d.exec();
  };
  Dialog5Runner() = [] {
    Dialog5 d(MainWindow());
    d.exec();
  };
  FormNewIconRunner() = [] {
    FormNewIcon d(MainWindow());
    d.exec();
  };
  DialogHtmlRunner() = [] {
    DialogHtml d(MainWindow());
    d.exec();
  };
}

}  // namespace gly
