#pragma once
// What a person meets of the main window's controls: each whole inside the
// client area and on top where it takes clicks, none over a control of
// another panel, and the coordinate read-outs of a Rectangle drag painted
// on no control.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "WindowKit.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/ToolModel.h"

namespace gly::test {

inline QRect InWindow(QWidget* w, QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

// The status area's controls other than the coordinate labels, as shown.
inline std::vector<QWidget*> AreaControls(Editor& e) {
  std::vector<QWidget*> out;
  for (QWidget* w : e.Pic_StatusArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w == e.LabelXY || w == e.LabeldXY[0] || w == e.LabeldXY[1] || !w->isVisible()) continue;
    out.push_back(w);
  }
  return out;
}

// The pixels of the status area on the screen that the coordinate labels
// make: those that change when the labels are hidden, in the area's own
// pixels (a scaled screen's device pixels mapped back).
inline std::vector<QPoint> ReadoutPixels(Editor& e) {
  const std::vector<QLabel*> labels{e.LabelXY, e.LabeldXY[0], e.LabeldXY[1]};
  const QImage with = OnScreen(e.Pic_StatusArea);
  std::vector<bool> shown;
  for (QLabel* l : labels) {
    shown.push_back(l->isVisible());
    l->hide();
  }
  const QImage without = OnScreen(e.Pic_StatusArea);
  for (size_t k = 0; k < labels.size(); ++k) labels[k]->setVisible(shown[k]);
  const double ratio = static_cast<double>(with.width()) / e.Pic_StatusArea->width();
  std::vector<QPoint> out;
  for (int y = 0; y < std::min(with.height(), without.height()); ++y)
    for (int x = 0; x < std::min(with.width(), without.width()); ++x)
      if (with.pixel(x, y) != without.pixel(x, y))
        out.emplace_back(static_cast<int>(x / ratio), static_cast<int>(y / ratio));
  return out;
}

// The labels' pixels on the screen lie on no other control of the area
// (also none that paints no ground of its own, where a label under it
// would show through); each label in `showing` puts pixels there.
inline void ExpectReadoutsClearOfControls(Editor& e, const std::vector<QLabel*>& showing) {
  const std::vector<QPoint> pixels = ReadoutPixels(e);
  for (QWidget* w : AreaControls(e)) {
    const auto on = std::count_if(pixels.begin(), pixels.end(), [w](QPoint p) { return w->geometry().contains(p); });
    EXPECT_EQ(on, 0) << "label pixels on " << w->objectName().toStdString();
  }
  for (QLabel* l : showing) {
    const auto own = std::count_if(pixels.begin(), pixels.end(), [l](QPoint p) { return l->geometry().contains(p); });
    EXPECT_GT(own, 0) << l->objectName().toStdString() << " (" << l->text().toStdString() << ") does not show";
  }
}

inline std::string NameOf(const QWidget* w) {
  return w->objectName().isEmpty() ? w->metaObject()->className() : w->objectName().toStdString();
}

// Whether a click at a widget's middle is meant to reach it: the controls
// a person works (buttons, sliders, boxes, lists, tabs, the strip's cells)
// and the labels that say something.
inline bool TakesClicks(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return !label->text().isEmpty();
  return qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSlider*>(w) || qobject_cast<QLineEdit*>(w) ||
         qobject_cast<QComboBox*>(w) || qobject_cast<QTabBar*>(w) || dynamic_cast<IconCell*>(w);
}

// Whether the user sees the whole of w: it lies whole inside the client
// area and inside every panel that holds it, and a click at its middle
// reaches it (the status area lies over none of it there).
inline bool WholeInSight(Editor& e, QWidget* w) {
  QWidget* central = e.centralWidget();
  const QRect whole = InWindow(w, central);
  for (QWidget* p = w->parentWidget(); p && p != central; p = p->parentWidget())
    if (!InWindow(p, central).contains(whole)) return false;
  if (!central->rect().contains(whole)) return false;
  QWidget* at = central->childAt(whole.center());
  return at == w || w->isAncestorOf(at);
}

// The controls Tab goes round in the main window, pressed from the canvas
// (the window has the keyboard) until a control comes again.
inline std::vector<QWidget*> TabRound(Editor& e) {
  e.Pic_Edit->setFocus();
  std::vector<QWidget*> round;
  for (int i = 0; i < 300 && QApplication::focusWidget(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* at = QApplication::focusWidget();
    if (!at || at == e.Pic_Edit || std::find(round.begin(), round.end(), at) != round.end()) break;
    round.push_back(at);
  }
  return round;
}

// The panel of the client area that holds w.
inline QWidget* PanelOf(Editor& e, QWidget* w) {
  while (w->parentWidget() != e.centralWidget()) w = w->parentWidget();
  return w;
}

// The controls the window shows, each with its place in the client area:
// what lies on a panel of the client area (the toolbar, the tool palette,
// the zoom slider, the viewport with the channel tabs, the status area, the
// colour palette, the alpha column), but the panels themselves, what
// scrolls with the canvas and the separator above the palette.
inline std::vector<std::pair<QWidget*, QRect>> ShownControls(Editor& e) {
  QWidget* central = e.centralWidget();
  QWidget* scrolled = e.PictureEdit00->viewport();
  auto holdsControls = [](QWidget* w) {
    for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (child->isVisible()) return true;
    return false;
  };
  std::vector<std::pair<QWidget*, QRect>> shown;
  for (QWidget* w : central->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->size().isEmpty() || w == e.FrameBottom || holdsControls(w)) continue;
    if (w == scrolled || scrolled->isAncestorOf(w)) continue;
    shown.emplace_back(w, InWindow(w, central));
  }
  return shown;
}

// No control lies over a control of another panel; a picture behind a
// panel's buttons (a label without text) may.
inline void ExpectNoControlOverAnother(Editor& e) {
  std::vector<std::pair<QWidget*, QRect>> shown = ShownControls(e);
  std::erase_if(shown, [](const std::pair<QWidget*, QRect>& s) {
    auto* label = qobject_cast<QLabel*>(s.first);
    return label && label->text().isEmpty();
  });
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t k = i + 1; k < shown.size(); ++k) {
      const auto& [a, ra] = shown[i];
      const auto& [b, rb] = shown[k];
      if (PanelOf(e, a) != PanelOf(e, b))
        EXPECT_FALSE(ra.intersects(rb)) << NameOf(a) << " of " << NameOf(PanelOf(e, a)) << " lies over "
                                        << NameOf(b) << " of " << NameOf(PanelOf(e, b));
    }
}

// Every control the window shows (ShownControls) lies whole inside the
// client area and inside every panel that holds it, what takes clicks is
// the one a click at its middle reaches (no panel lies over it), and no
// control lies over a control of another panel.
inline void ExpectEveryControlInside(Editor& e) {
  QWidget* central = e.centralWidget();
  const QRect client = central->rect();
  for (const auto& [w, r] : ShownControls(e)) {
    SCOPED_TRACE(NameOf(w));
    QRect inside = r & client;
    for (QWidget* p = w->parentWidget(); p && p != central; p = p->parentWidget())
      if (p != e.PictureToolBack) inside &= InWindow(p, central);  // the strip is wider than any window
    auto text = [](QRect b) {
      return std::to_string(b.x()) + "," + std::to_string(b.y()) + " " + std::to_string(b.width()) + "x" +
             std::to_string(b.height());
    };
    EXPECT_TRUE(inside == r) << "at " << text(r) << ", " << (inside.isEmpty() ? "none" : text(inside))
                             << " of it shown, in a client area of " << client.width() << "x" << client.height();
    if (!TakesClicks(w)) continue;
    QWidget* hit = central->childAt(r.center());
    EXPECT_TRUE(hit == w || w->isAncestorOf(hit)) << "a click at its middle reaches "
                                                  << (hit ? NameOf(hit) : "nothing");
  }
  ExpectNoControlOverAnother(e);
}

// A Rectangle drag on the canvas from icon pixel (4, 3) to (23, 23), and
// the pointer moved on without a button.
inline void DragRectangle(Editor& e) {
  e.ImageDrawtool.at(kToolRectangle)->click();
  SendToCanvas(e, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, 4, 3);
  for (int k = 5; k <= 23; ++k) SendToCanvas(e, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, k, k);
  SendToCanvas(e, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, 23, 23);
  SendToCanvas(e, QEvent::MouseMove, Qt::NoButton, Qt::NoButton, 25, 26);
  QApplication::processEvents();
}

}  // namespace gly::test
