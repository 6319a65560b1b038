/*
 * Each runner builds its form on the stack, with the main window as parent, and runs it through
 * ExecModal. The form is destroyed when the runner returns, so its destructor's unload work runs
 * on every path.
 */
#include "colour/forms/ColourForms.h"

#include "platform/forms/MainWindow.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/Dialog5.h"
#include "colour/forms/FormNewIcon.h"
#include "colour/NewIcon.h"
#include "colour/forms/DialogHtml.h"
#include "colour/HtmlColour.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {

void InstallColourForms() {
  Dialog3Runner() = [] {
    Dialog3 d(MainWindow());
    ExecModal(d);
  };
  Dialog5Runner() = [] {
    Dialog5 d(MainWindow());
    ExecModal(d);
  };
  FormNewIconRunner() = [] {
    FormNewIcon d(MainWindow());
    ExecModal(d);
  };
  DialogHtmlRunner() = [] {
    DialogHtml d(MainWindow());
    ExecModal(d);
  };
}

}  // namespace gly
