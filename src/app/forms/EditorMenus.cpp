// The main window's Tools menu and Change Icon Size submenu, and the canvas
// popup menu: a stand-alone menu filled from the main menus at each opening.
#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "app/forms/Editor.h"
#include "app/forms/EditorProcs.h"
#include "canvas/OneStepTransforms.h"
#include "commands/EditMenuCommands.h"
#include "commands/PopupMenu.h"
#include "commands/ToolsMenu.h"
#include "document/ToolsMenuState.h"
#include "document/DocumentCalls.h"
#include "document/ResumeNext.h"

namespace gly {

std::function<void(QMenu&)>& PopupMenuRunner() {
  static std::function<void(QMenu&)> runner = [](QMenu& menu) { menu.exec(QCursor::pos()); };
  return runner;
}

namespace {

void (*PopupHandler(const QString& array))(int16_t) {
  if (array == QLatin1String("Menu_PopSelection")) return Menu_PopSelection_Click;
  if (array == QLatin1String("Menu_PopSelectionTools")) return Menu_PopSelectionTools_Click;
  if (array == QLatin1String("Menu_PopSelectionMove")) return Menu_PopSelectionMove_Click;
  if (array == QLatin1String("Menu_PopSelectionRotate")) return Menu_PopSelectionRotate_Click;
  if (array == QLatin1String("Menu_PopSelectionFilp")) return Menu_PopSelectionFilp_Click;
  if (array == QLatin1String("Menu_PopSelectionOpenSave")) return Menu_PopSelectionOpenSave_Click;
  return nullptr;
}

}  // namespace

void Editor::ConnectToolsAndSizeMenus() {
  const QString tools = QStringLiteral("Menu_ToolsSelection");
  connect(Menus[QStringLiteral("Menu_Tools")], &QMenu::aboutToShow, this, [this] {
    Step(Menu_Tools_Click);
    ApplyControls();
  });
  for (auto& [item, action] : MenuActions[tools]) {
    if (!action || action->isSeparator()) continue;
    const auto index = static_cast<int16_t>(item);
    connect(action, &QAction::triggered, this, [this, index] {
      Step([index] { Menu_ToolsSelection_Click(index); });
      ApplyControls();
    });
  }
  for (auto& [item, action] : MenuActions[QStringLiteral("mnChangeSize")]) {
    const auto index = static_cast<int16_t>(item);
    connect(action, &QAction::triggered, this, [this, index] {
      Step([index] { mnChangeSize_Click(index); });
      ApplyControls();
    });
  }
  DocCalls().ChooseSizeListEntry = [this](int entry) {
    // A person's choice: the list's click runs also for the entry it shows.
    if (ComboSize->currentIndex() == entry) ComboSize_Click();
    else ComboSize->setCurrentIndex(entry);
  };
  DocCalls().SetRotateToolButton = [](int16_t tool, bool enabled) { SetRotateToolButton(tool, enabled); };
  DocCalls().SetToolButtons = [this](bool flips, bool shifts) {
    for (int code : {18, 19})
      if (ImageDrawtool.count(code))
        ImageDrawtool.at(code)->setEnabled(flips);
    if (shifts)
      for (int k = 0; k < static_cast<int>(ImageMove.size()); ++k)
        ImageMove[k]->setEnabled(true);
  };
}

void Editor::BuildPopupMenu() {
  LoadPopupMenuDesign();
  MenuPop = new QMenu(this);
  MenuPop->setObjectName(QStringLiteral("Menu_Pop"));
  MenuPop->setTitle(QStringLiteral("PopMenu"));
  std::map<QString, QMenu*> menus{{QStringLiteral("Menu_PopSelection"), MenuPop}};
  for (const PopupRow& row : PopupDesign()) {
    const QString array = QString::fromLatin1(row.array);
    QMenu* menu = menus.at(array);
    QAction* a = nullptr;
    if (*row.submenu) {
      QMenu* sub = menu->addMenu(QString::fromUtf8(row.caption));
      sub->setObjectName(QString::fromLatin1(row.submenu));
      menus[QString::fromLatin1(row.submenu)] = sub;
      a = sub->menuAction();
    } else {
      a = menu->addAction(QString::fromUtf8(row.caption));
      const auto index = static_cast<int16_t>(row.index);
      void (*handler)(int16_t) = PopupHandler(array);
      const bool shift = array == QLatin1String("Menu_PopSelectionMove");
      connect(a, &QAction::triggered, this, [this, handler, index, shift] {
        // The shifts wrap round while Ctrl is held.
        if (shift)
          CtrlKeyState = (QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) ? kKeyHeld : 0;
        Step([handler, index] { handler(index); });
        ApplyControls();
      });
    }
    a->setObjectName(QStringLiteral("%1_%2").arg(array).arg(row.index));
    PopActions[array][row.index] = a;
  }
  ApplyPopupMenu();
  DocCalls().ShowPopupMenuAtPointer = [this] {
    ApplyPopupMenu();
    QPointer<QMenu> menu = MenuPop;
    PopupMenuRunner()(*MenuPop);
    if (menu) ApplyControls();
  };
}

void Editor::ApplyPopupMenu() {
  for (const auto& [array, items] : PopActions) {
    for (const auto& [index, a] : items) {
      const MenuItem& item = Ctl().Item(array, index);
      // A copied "-" makes the item a separator; a caption makes it a command again.
      const bool separator = item.Caption == QLatin1String("-");
      if (a->menu() == nullptr) a->setSeparator(separator);
      // A separator with a text would show it beside its line.
      const QString text = separator ? QString() : item.Caption;
      if (a->text() != text) a->setText(text);
      a->setEnabled(item.Enabled);
      a->setVisible(item.Visible);
      a->setCheckable(item.Checked || (array == QLatin1String("Menu_PopSelection") && index == 28));
      a->setChecked(item.Checked);
    }
  }
}

void Editor::ReleaseMenuHooks() {
  DocCalls().ChooseSizeListEntry = [](int) {};
  DocCalls().SetRotateToolButton = [](int16_t, bool) {};
  DocCalls().SetToolButtons = [](bool, bool) {};
  DocCalls().ShowPopupMenuAtPointer = [] {};
}

}  // namespace gly
