/*
 * Keeps the status area's readout labels: the pointer position in row 0, the drag's end points in
 * row 1 and, for Selection and the two rectangle tools, the drag's size in row 2. PlaceReadoutRows
 * works out where the three rows go from the area's height, the bottom of the controls and a free
 * band; RowsNow feeds it the current area and label font. Changes are passed to the hook from
 * SetStatusReadoutsHook, which ShowStatusXY calls only when a caption changed.
 */
#include "canvas/StatusReadouts.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

#include "document/EditorControls.h"
#include "document/Workspace.h"
#include "canvas/CanvasMouse.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/ToolModel.h"
#include "platform/Numbers.h"

namespace gly {

namespace {
StatusReadoutState g_state;
std::function<void()> g_hook;

void Changed() {
  if (g_hook) g_hook();
}

// The sign is dropped and short numbers are padded: -3 and 3 both give "03", while 123 stays
// "123".
QString TwoDigits(int v) { return QString::number(std::abs(v)).rightJustified(2, QLatin1Char('0')); }

bool ShowsDragTexts(int tool) {
  return tool == kToolSelection || (tool >= kToolLine && tool <= kToolFilledEllipse) || tool == kToolGradient;
}

bool ShowsDragSize(int tool) {
  return tool == kToolSelection || tool == kToolRectangle || tool == kToolFilledRectangle;
}

// An autosized label takes its caption's size; it is centred in the status
// area, 5 pixels left of the middle.
void SetCentred(StatusLabel& label, const QString& caption) {
  const QFontMetrics fm(StatusLabelFont());
  label.Caption = caption;
  label.Width = fm.horizontalAdvance(caption);
  label.Height = fm.height();
  const double area = Ctl().Pic_StatusArea.Width;
  // Example: area 201 wide, caption 40 wide: 80.5 - 5 = 75.5, rounded half to even to 76.
  label.Left = static_cast<int>(RoundHalfEven((area - label.Width) / 2.0 - 5));
}

// The rows of the labels in the status area as it is now.
ReadoutRows RowsNow() {
  const int height = static_cast<int>(RoundHalfEven(Ctl().Pic_StatusArea.Height));
  return PlaceReadoutRows(height, g_state.ContentBottom, QFontMetrics(StatusLabelFont()).height(), g_state.FreeTop,
                          g_state.FreeBottom);
}

void PutInRow(StatusLabel& label, const ReadoutRows& rows, int row) {
  label.Top = rows.Top[row];
  label.Under = rows.Under[row];
}

}  // namespace

ReadoutRows PlaceReadoutRows(int areaHeight, int contentBottom, int rowHeight, int freeTop, int freeBottom) {
  // A row height of zero or less counts as 1, so no division below is by zero.
  rowHeight = std::max(rowHeight, 1);
  const int room = areaHeight - contentBottom;
  ReadoutRows rows;
  // All three rows fit below the controls, at a pitch of kReadoutRowsHeight / 3 or, with less
  // room, room / 3: room 45 gives tops at areaHeight - 45, - 30 and - 15.
  if (room >= 3 * rowHeight) {
    const int pitch = room >= kReadoutRowsHeight ? kReadoutRowsHeight / 3 : room / 3;
    for (int k = 0; k < 3; ++k) rows.Top[k] = areaHeight - (3 - k) * pitch;
    return rows;
  }
  // The last rows, as many as fit below the controls.
  const int below = std::max(room, 0) / rowHeight;
  // Example: room 30 with rows 13 high fits 2 rows, rows 1 and 2, at areaHeight - 30 and - 15;
  // with below 0 the loop is empty, so room / below is never reached.
  for (int k = 3 - below; k < 3; ++k) rows.Top[k] = areaHeight - (3 - k) * (room / below);
  // The rows before them, as many as fit in the free band.
  const int band = freeBottom - freeTop;
  // The band takes at most the rows still unplaced, centred in it: band 40 with one row 13 high
  // puts that row at freeTop + 13.
  const int inBand = std::min(std::max(band, 0) / rowHeight, 3 - below);
  const int first = 3 - below - inBand;
  if (inBand > 0) {
    const int pitch = std::min(kReadoutRowsHeight / 3, band / inBand);
    const int start = freeTop + (band - (inBand - 1) * pitch - rowHeight) / 2;
    for (int k = first; k < first + inBand; ++k) rows.Top[k] = start + (k - first) * pitch;
  }
  // The rest lie under the controls, just above the rows below them.
  for (int k = 0; k < first; ++k) {
    rows.Top[k] = contentBottom - (first - k) * rowHeight;
    rows.Under[k] = true;
  }
  return rows;
}

StatusReadoutState& StatusReadouts() { return g_state; }

void ResetStatusReadouts() { g_state = StatusReadoutState{}; }

void SetStatusReadoutsHook(std::function<void()> hook) { g_hook = std::move(hook); }

QFont StatusLabelFont() {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(11);
  return f;
}

void ShowStatusXY(int x, int y) {
  const QString text = TwoDigits(x) + QLatin1Char(' ') + TwoDigits(y);
  bool changed = false;
  if (g_state.LabelXY.Caption != text) {
    // Above the drag texts.
    SetCentred(g_state.LabelXY, text);
    PutInRow(g_state.LabelXY, RowsNow(), 0);
    changed = true;
  }
  const Workspace& w = W();
  const int tool = w.CurrentTool;
  // The drag texts follow the pointer only while a mouse button is held, with TextBlockState 0, no
  // floating block and a tool that shows them.
  if (TextBlockState == 0 && Stroke().StrokeButton != 0 && !w.SelMoving && ShowsDragTexts(tool)) {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    SelectionCoords(true, x1, y1, x2, y2, false);
    const QString ends = QStringLiteral("(%1,%2) - (%3,%4)").arg(x1).arg(y1).arg(x).arg(y);
    if (g_state.LabeldXY[0].Caption != ends) {
      SetCentred(g_state.LabeldXY[0], ends);
      changed = true;
    }
    if (ShowsDragSize(tool)) {
      // The size counts both end pixels: from 2 to 5 is 4.
      int sw = std::abs(x - x1) + 1, sh = std::abs(y - y1) + 1;
      // Selection measures the marquee in canvas pixels, rounded to whole icon pixels: z = 8 and a
      // marquee 36 wide give (36 + 4) / 8 = 5.
      if (tool == kToolSelection) {
        const long long z = w.ZoomFactor;
        sw = static_cast<int>(IntDiv(RoundHalfEven(std::abs(w.MarqueeX2 - w.MarqueeX1) + z / 2.0), z));
        sh = static_cast<int>(IntDiv(RoundHalfEven(std::abs(w.MarqueeY2 - w.MarqueeY1) + z / 2.0), z));
      }
      const QString size = QStringLiteral("[%1 x %2]").arg(sw).arg(sh);
      if (g_state.LabeldXY[1].Caption != size) {
        SetCentred(g_state.LabeldXY[1], size);
        changed = true;
      }
    }
  }
  if (changed) Changed();
}

void dispLabdXY(bool show) {
  if (!show) return;
  const int tool = W().CurrentTool;
  if (!ShowsDragTexts(tool)) return;
  const ReadoutRows rows = RowsNow();
  StatusLabel& ends = g_state.LabeldXY[0];
  // Each shown drag starts with empty captions; ShowStatusXY fills them as the pointer moves.
  SetCentred(ends, QString());
  PutInRow(ends, rows, 1);
  ends.Visible = true;
  StatusLabel& size = g_state.LabeldXY[1];
  if (ShowsDragSize(tool)) {
    SetCentred(size, QString());
    PutInRow(size, rows, 2);
    size.Visible = true;
  } else {
    size.Visible = false;
  }
  Changed();
}

int ReadoutAreaNeeds(int contentBottom, int rowHeight, int freeTop, int freeBottom) {
  // At three rows below the controls every row shows; fewer may do where
  // the free band takes the first.
  int height = contentBottom + 3 * std::max(rowHeight, 1);
  // Shrinks the height one pixel at a time while one pixel less still keeps every row out from
  // under the controls, stopping at contentBottom.
  while (height > contentBottom) {
    const ReadoutRows rows = PlaceReadoutRows(height - 1, contentBottom, rowHeight, freeTop, freeBottom);
    if (rows.Under[0] || rows.Under[1] || rows.Under[2]) break;
    --height;
  }
  return height;
}

int ReadoutAreaNeeds() {
  return ReadoutAreaNeeds(g_state.ContentBottom, QFontMetrics(StatusLabelFont()).height(), g_state.FreeTop,
                          g_state.FreeBottom);
}

// Puts the three labels in the rows the area has now, leaving captions and visibility as they are.
void PlaceStatusLabelRows() {
  const ReadoutRows rows = RowsNow();
  PutInRow(g_state.LabelXY, rows, 0);
  PutInRow(g_state.LabeldXY[0], rows, 1);
  PutInRow(g_state.LabeldXY[1], rows, 2);
  Changed();
}

void HideDragLabels() {
  g_state.LabeldXY[0].Visible = false;
  g_state.LabeldXY[1].Visible = false;
  Changed();
}

}  // namespace gly
