#include "app/forms/DrawingControls.h"

#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <exception>
#include <vector>

#include "document/ResumeNext.h"
#include "app/forms/Editor.h"
#include "colour/MouseColours.h"
#include "commands/EditMenuState.h"
#include "commands/NotBuilt.h"
#include "commands/ToolPalette.h"
#include "commands/ToolsMenu.h"

namespace gly {


void ConnectDrawingControls(Editor& e) {
  for (auto& [code, button] : e.ImageDrawtool) {
    const auto tool = static_cast<int16_t>(code);
    QObject::connect(button, &QToolButton::clicked, &e, [&e, tool] {
      // A tool that is not built is not selected: it says so.
      if (RefuseNotBuilt(QStringLiteral("ImageDrawtool"), tool)) return;
      Step([tool] {
        ImageDrawtool_Click(tool);
        if (tool <= 11) {
          Menu_Edit_Click();
          Menu_Tools_Click();
        }
      });
      e.ApplyControls();
    });
  }
  if (e.ImageExchmousecolor)
    QObject::connect(e.ImageExchmousecolor, &QToolButton::clicked, &e, [&e] {
      Step([] { ImageExchmousecolor_Click(); });
      e.ApplyControls();
    });

  // The two small option buttons beside the indicator: Opt_Mouse(0), the
  // button colours, and Opt_Mouse(1), the transparent and inverted colours.
  QWidget* panel = e.PictureMouse ? e.PictureMouse->parentWidget() : nullptr;
  std::vector<QPointer<QRadioButton>> options;
  if (panel) {
    const QRect m = e.PictureMouse->geometry();
    for (int k = 0; k < 2; ++k) {
      auto* o = new QRadioButton(panel);
      o->setObjectName(QStringLiteral("Opt_Mouse%1").arg(k));
      o->setGeometry(m.right() + 4, m.top() + 14 + 14 * k, 14, 14);
      o->setFocusPolicy(Qt::NoFocus);
      o->setChecked(OptMouse(k));
      QObject::connect(o, &QRadioButton::toggled, &e, [k](bool on) {
        if (on) SelectOptMouse(k);
      });
      options.push_back(o);
    }
  }
  QPointer<QWidget> indicator = e.PictureMouse;
  SetMouseColoursHook([indicator, options] {
    if (indicator) indicator->update();
    for (int k = 0; k < static_cast<int>(options.size()); ++k)
      if (options[k] && options[k]->isChecked() != OptMouse(k)) options[k]->setChecked(OptMouse(k));
  });
  Step([] { ShowMouseColors(); });
}

}  // namespace gly
