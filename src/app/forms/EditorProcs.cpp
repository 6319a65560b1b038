/*
 * Turns the control model into widget state. R and RectOf round model boxes to whole pixels, and
 * SetBackground repaints a panel only when its colour changes. The toolbar, rotate and gradient
 * helpers pick button pictures from the editor's ImageList2 or the shipped gradient pictures. Each
 * button helper reaches the window through Ed().
 */
#include "app/forms/EditorProcs.h"

#include <QToolButton>
#include <algorithm>
#include <stdexcept>
#include <string>

#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "gradient/GradientColor.h"
#include "platform/Numbers.h"
#include "platform/ShippedPictures.h"

namespace gly {

int R(double v) { return static_cast<int>(RoundHalfEven(v)); }

// Halves round to even and negative sizes clamp to 0: a Width of 2.5 gives 2, and one of -3 gives
// 0.
QRect RectOf(const ControlBox& b) { return QRect(R(b.Left), R(b.Top), std::max(R(b.Width), 0), std::max(R(b.Height), 0)); }

void SetBackground(QWidget* w, Rgb colour) {
  // The window asks for its panels' colours after every command: a panel
  // that has its colour already is left alone.
  static const char* const kSet = "backgroundSet";
  const QColor want(ToQRgb(colour));
  // Skips only when all three hold: a fill is on, the flag was set here, and the colour already
  // matches.
  if (w->autoFillBackground() && w->property(kSet).toBool() && w->palette().color(QPalette::Window) == want) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, want);
  w->setPalette(pal);
  w->setAutoFillBackground(true);
  w->setProperty(kSet, true);
}

namespace {
void ShowPicture(QToolButton* b, int number) {
  Editor* e = Ed();
  b->setIcon(QIcon(e->ImageList2.at(number)));
  b->setProperty("pictureNumber", number);
}
}  // namespace

void SetToolbarButton(int16_t index, bool enabled) {
  Editor* e = Ed();
  if (!e) return;
  QToolButton* b = e->ImageTool.at(index);
  // Slot 0 holds no button. ImageTool.at also throws for an index past 14.
  if (!b) throw std::out_of_range("no toolbar button " + std::to_string(index));  // member 0
  const bool shown = enabled;
  b->setEnabled(shown);
  // A disabled button shows picture index + 20; for example, button 3 shows 23.
  ShowPicture(b, shown ? index : index + 20);
  // The greyed picture as drawn: the disabled button does not lighten it once more.
  if (!shown) {
    QIcon icon = b->icon();
    icon.addPixmap(e->ImageList2.at(index + 20), QIcon::Disabled);
    b->setIcon(icon);
  }
}

void SetRotateToolButton(int16_t tool, bool enabled) {
  Editor* e = Ed();
  if (!e) return;
  if (tool == 16) ShowPicture(e->ImageDrawtool.at(16), enabled ? 37 : 38);
  else if (tool == 17) ShowPicture(e->ImageDrawtool.at(17), enabled ? 35 : 36);
}

void RefreshRotateButtons() {
  const IconRecord& ic = W().Icon();
  const bool square = ic.Width == ic.Height;
  SetRotateToolButton(16, square);
  SetRotateToolButton(17, square);
}

QPixmap ImageGradBut(int k) {
  return QPixmap::fromImage(ShippedPicture(QStringLiteral("ImageGradBut/%1").arg(k)));
}

void ShowGradToolButton() {
  Editor* e = Ed();
  const int k = GradToolPicture();
  // A style outside 0..4, such as -1, or a missing button 21 leaves the button unchanged.
  if (!e || k < 0 || k > 4 || !e->ImageDrawtool.count(21)) return;
  QToolButton* b = e->ImageDrawtool.at(21);
  b->setIcon(QIcon(ImageGradBut(k)));
  b->setProperty("gradStyle", k);
}

}  // namespace gly
