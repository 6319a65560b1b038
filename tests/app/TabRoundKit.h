#pragma once
// Tab walked round a form as a person presses it, for the tests of the
// keyboard in forms that scroll: the first focus, the round of stops, and
// for each stop whether it is in sight, shows that it has the keyboard, and
// is one of the form's own controls (not the scroll area a form too large
// for the work area is shown in).
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <vector>

namespace gly::test {

// What Tab did in one form.
struct TabWalk {
  bool opened = false;
  bool scrolled = false;
  QString first;         // the control with the keyboard as the form opens
  QStringList round;     // the controls Tab goes round, from the first stop
  QStringList onScroll;  // stops on the scroll area or its parts
  QStringList unseen;    // stops out of the form's sight
  QStringList unframed;  // stops that look the same with the keyboard and without
};

inline QString TabName(const QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Tab pressed round `form` from the control that has the keyboard, until a
// control comes again.
inline void WalkTabRound(QWidget* form, TabWalk& walk) {
  auto* scroll = form->findChild<QScrollArea*>(QStringLiteral("glyphoraFitScroll"));
  walk.scrolled = scroll != nullptr;
  QWidget* at = QApplication::focusWidget();
  if (!at || !form->isAncestorOf(at)) return;
  walk.first = TabName(at);
  // Where the form shows its controls.
  auto sight = [&] {
    return scroll ? QRect(scroll->viewport()->mapTo(form, QPoint(0, 0)), scroll->viewport()->size()) : form->rect();
  };
  auto place = [&](const QWidget* w) { return QRect(w->mapTo(form, QPoint(0, 0)), w->size()); };
  if (!sight().contains(place(at))) walk.unseen << walk.first + QStringLiteral(" (first)");
  std::vector<QWidget*> seen;
  for (int i = 0; i < 80; ++i) {
    QTest::keyClick(at, Qt::Key_Tab);
    QWidget* next = QApplication::focusWidget();
    if (!next || !form->isAncestorOf(next)) {
      walk.round << QStringLiteral("(Tab left the form)");
      return;
    }
    if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
    seen.push_back(next);
    const QString name = TabName(next);
    walk.round << name;
    if (scroll && (next == scroll || (scroll->isAncestorOf(next) && !scroll->widget()->isAncestorOf(next))))
      walk.onScroll << name;
    if (!sight().contains(place(next)))
      walk.unseen << QStringLiteral("%1 at %2,%3 %4 x %5 (sight %6,%7 %8 x %9)")
                         .arg(name).arg(place(next).x()).arg(place(next).y()).arg(next->width()).arg(next->height())
                         .arg(sight().x()).arg(sight().y()).arg(sight().width()).arg(sight().height());
    // The stop with the keyboard, then once Tab has left it, and back.
    const QImage focused = next->grab().toImage();
    QTest::keyClick(next, Qt::Key_Tab);
    if (next->grab().toImage() == focused) walk.unframed << name;
    if (QWidget* left = QApplication::focusWidget()) QTest::keyClick(left, Qt::Key_Backtab);
    if (QApplication::focusWidget() != next) {
      walk.round << QStringLiteral("(Shift+Tab did not come back)");
      return;
    }
    at = next;
  }
  // Told from the first focus, where Tab passes it.
  const qsizetype from = walk.round.indexOf(walk.first);
  if (from > 0) walk.round = walk.round.mid(from) + walk.round.mid(0, from);
}

// The modal form `formName` that `action` opens, as the program opens it:
// once it has the keyboard (on the offscreen screen, which leaves
// activation to the program, the program gives it) Tab is walked round it,
// then the form is cancelled.  A form that never gets the keyboard within
// `boundMs` is cancelled with nothing walked.
inline TabWalk OpenAndWalkTab(QAction* action, const char* formName, int boundMs) {
  TabWalk walk;
  QElapsedTimer since;
  QTimer inside;  // turns in the form's own loop
  inside.setInterval(10);
  QObject::connect(&inside, &QTimer::timeout, [&] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!d || d->objectName() != QLatin1String(formName) || !d->isVisible()) return;
    if (!walk.opened) {
      walk.opened = true;
      since.start();
      d->activateWindow();
      if (QGuiApplication::platformName() == QLatin1String("offscreen")) QApplication::setActiveWindow(d);
    }
    const bool ready = QApplication::activeWindow() == d && QApplication::focusWidget() &&
                       d->isAncestorOf(QApplication::focusWidget());
    if (!ready && since.elapsed() < boundMs) return;
    inside.stop();
    if (ready) WalkTabRound(d, walk);
    d->reject();
  });
  inside.start();
  action->trigger();
  inside.stop();
  return walk;
}

}  // namespace gly::test
