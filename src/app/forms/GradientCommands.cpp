#include "app/forms/GradientCommands.h"

#include <QAction>

#include "app/forms/Editor.h"
#include "document/ResumeNext.h"
#include "gradient/GradientOptions.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"

namespace gly {

void ConnectGradientCommands(Editor& e) {
  DialogGradientShow() = [] { ShowDialogGradient(); };
  DialogTextShow() = [] { ShowDialogText(); };
  for (int item : {28, 32}) {
    QAction* action = e.Action(QStringLiteral("Menu_EffectsSelection"), item);
    if (!action) continue;
    QObject::connect(action, &QAction::triggered, &e, [&e, item] {
      Step([item] {
        if (item == 28) ShowGradientOptions();
        else ShowTextOptions();
      });
      e.ApplyControls();
    });
  }
}

}  // namespace gly
