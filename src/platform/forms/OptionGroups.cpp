/*
 * Turns the loose option buttons of a program's dialog into one exclusive QButtonGroup per parent
 * widget, so that Tab stops once in each group. An application-wide event filter calls
 * GroupOptions on each program form as it shows. Each group keeps its one Tab stop on the chosen
 * option by running TabStopAtChoice again whenever an option toggles. ClearOption lifts
 * exclusivity for the moment it unchecks an option, because an exclusive group or an
 * auto-exclusive button will not uncheck its chosen one.
 */
#include "platform/forms/OptionGroups.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QEvent>
#include <QRadioButton>
#include <map>
#include <vector>

namespace gly {

namespace {

// One Tab stop in the group: its chosen option, else its first.
void TabStopAtChoice(QButtonGroup* group) {
  const QList<QAbstractButton*> options = group->buttons();
  if (options.isEmpty()) return;
  QAbstractButton* stop = group->checkedButton() ? group->checkedButton() : options.first();
  // Only the TabFocus bit changes and the other bits stay, so a click still focuses an option that
  // Tab skips.
  for (QAbstractButton* b : options) {
    const Qt::FocusPolicy p = b->focusPolicy();
    b->setFocusPolicy(b == stop ? Qt::FocusPolicy(p | Qt::TabFocus) : Qt::FocusPolicy(p & ~Qt::TabFocus));
  }
}

class OptionGrouper : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Returns false for every event, so the Show still reaches the dialog. A dialog shown again is
  // grouped again, which adds nothing, because GroupOptions passes over options already in a
  // group.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
      auto* w = static_cast<QWidget*>(watched);
      if (w->isWindow() && qobject_cast<QDialog*>(w) && IsProgramForm(w)) GroupOptions(w);
    }
    return false;
  }
};

}  // namespace

// inherits() also matches subclasses, so a form derived from QFileDialog counts as Qt's own and is
// not grouped.
bool IsProgramForm(const QWidget* w) {
  if (!w) return false;
  for (const char* own : {"QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog", "QInputDialog",
                          "QProgressDialog", "QErrorMessage", "QWizard", "QAbstractPrintDialog", "QPageSetupDialog",
                          "QPrintPreviewDialog"})
    if (w->inherits(own)) return false;
  return true;
}

void GroupOptions(QWidget* form) {
  if (!form) return;
  // The options of each parent, in the order they were made.
  std::map<QWidget*, std::vector<QRadioButton*>> byParent;
  // Keeps the parents in the order they were first found; the map alone would order them by
  // pointer.
  std::vector<QWidget*> parents;
  for (QRadioButton* option : form->findChildren<QRadioButton*>()) {
    // Skips options already grouped, those that are not auto-exclusive, and those in a window
    // nested inside the form.
    if (option->group() || !option->autoExclusive() || option->window() != form) continue;
    QWidget* parent = option->parentWidget();
    if (byParent.find(parent) == byParent.end()) parents.push_back(parent);
    byParent[parent].push_back(option);
  }
  for (QWidget* parent : parents) {
    auto* group = new QButtonGroup(parent);
    group->setExclusive(true);
    for (QRadioButton* option : byParent[parent]) group->addButton(option);
    TabStopAtChoice(group);
    // buttonToggled fires for the option turned off and for the one turned on; both calls
    // recompute from checkedButton, so the last call wins.
    QObject::connect(group, &QButtonGroup::buttonToggled, group, [group] { TabStopAtChoice(group); });
  }
}

void ClearOption(QAbstractButton* option) {
  if (!option->isChecked()) return;
  // Once GroupOptions has grouped the option, unchecking it here also fires buttonToggled, and the
  // Tab stop falls back to the group's first option.
  if (QButtonGroup* group = option->group(); group && group->exclusive()) {
    group->setExclusive(false);
    option->setChecked(false);
    group->setExclusive(true);
  } else if (option->autoExclusive()) {
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
  } else {
    option->setChecked(false);
  }
}

void KeepOptionGroupsByKeyboard() {
  static OptionGrouper* grouper = nullptr;
  // A call made before qApp exists installs nothing, and a later call tries again.
  if (grouper || !qApp) return;
  grouper = new OptionGrouper(qApp);
  qApp->installEventFilter(grouper);
}

}  // namespace gly
