#pragma once
// Shared procedures that act on the main window's controls.
#include <QPixmap>
#include <QRect>
#include <cstdint>

#include "document/EditorControls.h"
#include "platform/Rgb.h"

class QWidget;

namespace gly {

// A place or size of the control model in whole pixels, halves to even.
int R(double v);
QRect RectOf(const ControlBox& b);
// A panel's own background colour.
void SetBackground(QWidget* w, Rgb colour);

// Enables or disables toolbar button `index` (1..14) and shows its normal
// picture (ImageList2 image index) or its greyed one (index + 20).
void SetToolbarButton(int16_t index, bool enabled);
// The rotate buttons 16 (Rotate 90 Right: 37 / 38) and 17 (Rotate 90 Left:
// 35 / 36); only the picture changes, never the enabled state.
void SetRotateToolButton(int16_t tool, bool enabled);
// Both rotate buttons normal on a square icon, greyed otherwise.
void RefreshRotateButtons();
// The gradient tool's button shows style picture ImageGradBut(k), k 0 .. 4
// for the styles 21 .. 25 (GradToolPicture()); -1 leaves it as it is.
void ShowGradToolButton();
// The five style pictures, 16 x 16: linear, rectangular, filled
// rectangular, radial and filled radial.
QPixmap ImageGradBut(int k);

}  // namespace gly
