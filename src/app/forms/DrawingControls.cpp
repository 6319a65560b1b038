#include "app/forms/DrawingControls.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <exception>
#include <vector>

#include "document/ResumeNext.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/StatusReadouts.h"
#include "colour/MouseColours.h"
#include "canvas/OneStepTransforms.h"
#include "commands/EffectsMenu.h"

namespace gly {

namespace {

// The coordinate labels of the status area, shown as StatusReadouts() holds
// them.
void BuildStatusLabels(Editor& e) {
  auto make = [&e](const QString& name) {
    auto* l = new QLabel(e.Pic_StatusArea);
    l->setObjectName(name);
    l->setFont(StatusLabelFont());
    l->setContentsMargins(0, 0, 0, 0);
    l->setMargin(0);
    l->hide();
    return l;
  };
  e.LabelXY = make(QStringLiteral("LabelXY"));
  for (int k = 0; k < 2; ++k) e.LabeldXY.push_back(make(QStringLiteral("LabeldXY%1").arg(k)));
  std::vector<QPointer<QLabel>> labels{e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]};
  auto show = [labels] {
    const StatusReadoutState& s = StatusReadouts();
    const StatusLabel* model[3] = {&s.LabelXY, &s.LabeldXY[0], &s.LabeldXY[1]};
    for (int k = 0; k < 3; ++k) {
      QLabel* l = labels[k];
      if (!l) continue;
      const StatusLabel& m = *model[k];
      if (l->text() != m.Caption) l->setText(m.Caption);
      l->setGeometry(m.Left, m.Top, m.Width, m.Height);
      // A label with no row of its own lies hidden under the area's
      // controls: most of them paint no ground of their own.
      l->setVisible(m.Visible && !m.Under);
    }
  };
  SetStatusReadoutsHook(show);
  show();
}

// The Ctrl key's state as the shift commands take it.
int32_t CtrlStateNow() {
  return (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? kKeyHeld : 0;
}

}  // namespace

void ConnectDrawingControls(Editor& e) {
  BuildStatusLabels(e);
  // The shift buttons beside the palette wrap the icon when Ctrl is held.
  for (int k = 0; k < static_cast<int>(e.ImageMove.size()); ++k) {
    QObject::connect(e.ImageMove[k], &QToolButton::clicked, &e, [&e, k] {
      CtrlKeyState = CtrlStateNow();
      Step([k] { ImageMove_Click(static_cast<int16_t>(k)); });
      e.ApplyControls();
    });
  }
  // The Effects menu.  The Ctrl state is taken when the menu opens, or when
  // a shortcut runs an item with the menu shut.
  if (QMenu* effects = e.Menus[QStringLiteral("Menu_Effects")]) {
    QObject::connect(effects, &QMenu::aboutToShow, &e, [] { Menu_Effects_Click(CtrlStateNow() == kKeyHeld); });
    for (auto& [item, action] : e.MenuActions[QStringLiteral("Menu_EffectsSelection")]) {
      if (!IsEffectsItem(item) || !action) continue;
      const auto index = static_cast<int16_t>(item);
      QPointer<QMenu> menu = effects;
      QObject::connect(action, &QAction::triggered, &e, [&e, index, menu] {
        if (!menu || !menu->isVisible()) Menu_Effects_Click(CtrlStateNow() == kKeyHeld);
        Step([index] { Menu_EffectsSelection_Click(index); });
        e.ApplyControls();
      });
    }
  }
  // The six Filters submenus.
  const std::pair<const char*, void (*)(int16_t)> filterMenus[] = {
      {"mColor", mColor_Click},         {"mOutline", mOutline_Click},     {"mDistort", mDistort_Click},
      {"mStylize", mStylize_Click},     {"mButtonize", mButtonize_Click}, {"mOthers", mOthers_Click}};
  for (const auto& [array, handler] : filterMenus) {
    const QString name = QString::fromUtf8(array);
    for (auto& [item, action] : e.MenuActions[name]) {
      if (!action || action->isSeparator()) continue;
      const auto index = static_cast<int16_t>(item);
      auto* click = handler;
      QObject::connect(action, &QAction::triggered, &e, [&e, index, click, name] {
        Step([index, click] { click(index); });
        e.ApplyControls();
      });
    }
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
