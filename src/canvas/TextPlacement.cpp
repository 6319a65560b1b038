#include "canvas/TextPlacement.h"

#include "document/DocumentCalls.h"
#include "document/Undo.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/FloatingBlock.h"
#include "canvas/SelectionRect.h"
#include "canvas/ToolModel.h"
#include "colour/Alpha.h"
#include "document/FalseCheckTool.h"
#include "document/MenuState.h"
#include "document/Workspace.h"
#include "gradient/GradientColor.h"
#include "gradient/TextGradient.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

// Empties a scratch picture and makes it ready for the text: its size, its
// back and fore colours, the text's font, the drawing position at the
// insertion point.
void Prepare(Picture& pic, int width, int height, Rgb back, Rgb fore, int x1, int y1) {
  pic.Clear();
  pic.Font = TextFont();
  pic.BackColor = back;
  pic.SetSize(width, height);
  pic.Cls();
  pic.CurrentX = x1;
  pic.CurrentY = y1;
  pic.ForeColor = fore;
}

void PrintText(Picture& pic) { pic.Print(LastText); }

// The text's pixels take their colours from the text gradient.
void FillTextWithGradient(Rgb c, int x1, int y1, int sw, int sh) {
  Workspace& w = W();
  TextGradientColorRecord& g = TextGradientColor();
  TextBlockPlace& t = TextPlace();
  if (g.Group == 0) {
    g.Colors[0] = w.CurrentColors[0];
    g.Colors[1] = w.CurrentColors[1];
  }
  // The gradient is drawn on the colour picture's back colour (black).
  const Rgb gradientBack = w.Pic_TempImage.BackColor;
  GradientText(t.TextX2, t.TextY2, g.Angle, g.SizePercent, true);
  const Picture gradient = w.Pic_TempImage;
  const bool blackText = c == kBlack;
  Prepare(w.Pic_TempImage, sw, sh, blackText ? kWhite : kBlack, c, x1, y1);
  PrintText(w.Pic_TempImage);
  double offX = 0, offY = 0;
  if (g.Style != 21) {
    offX = (g.SizePercent / 100.0 - 1) * t.TextX2 / 2;
    offY = (g.SizePercent / 100.0 - 1) * t.TextY2 / 2;
  }
  // A sample off the gradient picture or on its back colour keeps the text
  // colour: the text never turns black where the gradient does not reach.
  FillTextFromGradient(w.Pic_TempImage, x1, y1, w.Icon().Width, w.Icon().Height, c, gradient, gradientBack,
                       g.OffsetX + offX, g.OffsetY + offY);
  // The block's mask: the text in black on white.
  Prepare(w.Pic_TempMask, sw, sh, kWhite, kBlack, x1, y1);
  PrintText(w.Pic_TempMask);
  // Black text was printed on white: the background goes back to black, and
  // only the background (a white gradient colour on the text stays white).
  if (blackText) {
    Picture& pic = w.Pic_TempImage;
    const Picture& mask = w.Pic_TempMask;
    for (int y = 0; y < pic.Height(); ++y) {
      uint32_t* row = pic.Row(y);
      const uint32_t* text = mask.Row(y);
      for (int x = 0; x < pic.Width(); ++x)
        if ((text[x] & 0x00FFFFFFu) != 0) row[x] = 0xFF000000u;
    }
  }
}

}  // namespace

TextBlockPlace& TextPlace() {
  static TextBlockPlace place;
  return place;
}

QFont& TextFont() {
  static QFont font = WindowTextFont();
  return font;
}

void ResetTextPlacement() {
  TextPlace() = TextBlockPlace{};
  TextFont() = WindowTextFont();
  LastText = QStringLiteral("Text");
  LastTextButton = 0;
}

void PutTextOnIcon(int16_t button) {
  Workspace& w = W();
  TextBlockPlace& t = TextPlace();
  // 1.
  if (LastText.isEmpty() || LastText == QLatin1String(" ")) {
    MsgBox(QStringLiteral("No Text."), MsgButtons::Ok, MsgIcon::Exclamation);
    return;
  }
  // 2.
  if (LastTextButton == 0) LastTextButton = 1;
  if (button == 0) button = LastTextButton;
  // 3, 4.
  ResetXpTab();
  TextBlockState = 0;
  if (w.ColorDialogColor == kNoColour) ResetMouseOptions();
  // 5. The Selection tool, so that the block can be dragged at once; the
  // Text item loses its check mark.
  FalseCheckTool();
  w.CurrentTool = kToolSelection;
  DocCalls().SelectDrawTool(kToolSelection);
  // 6, 7.
  const int z = w.ZoomFactor;
  SelectionDrag().DragX = t.TextX1 * z;
  SelectionDrag().DragY = t.TextY1 * z;
  const int x1 = t.TextX1 - 1, y1 = t.TextY1 - 1;
  // 8. Left, right and middle (4) buttons; another code counts as the left.
  const int colourIndex = (button >= 1 && button <= 4) ? button - 1 : 0;
  const Rgb c = w.CurrentColors[colourIndex];
  t.Colour = c;
  // 9 to 11.
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  const int sw = x1 + iw - 1, sh = y1 + ih - 1;
  Prepare(w.Pic_TempImage, sw, sh, kBlack, c, x1, y1);
  Prepare(w.Pic_TempMask, sw, sh, kWhite, kBlack, x1, y1);
  SetIconChanged(true);
  PrintText(w.Pic_TempImage);
  PrintText(w.Pic_TempMask);
  // 12 to 14.
  int xmax = 0, ymax = 0;
  TextPixelExtent(w.Pic_TempImage, c, xmax, ymax);
  ++xmax;
  ++ymax;
  w.SelX1 = x1 * z;
  w.SelY1 = y1 * z;
  w.SelX2 = xmax * z;
  w.SelY2 = ymax * z;
  w.SelOrgX1 = x1;
  w.SelOrgY1 = y1;
  w.SelOrgX2 = xmax;
  w.SelOrgY2 = ymax;
  t.TextX2 = static_cast<int16_t>(xmax - x1 + 1);
  t.TextY2 = static_cast<int16_t>(ymax - y1 + 1);
  // 15.
  if (TextGradientColor().GradientOn != 0) FillTextWithGradient(c, x1, y1, sw, sh);
  // 16 to 19.
  w.SelActive = w.SelMoving = w.PasteOn = kTrue;
  TextBlockState = 1;
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  EndPasteMove(0, 0, false, false, false);
  LastTextButton = button;
  MarkEditedSinceUndo();
}

}  // namespace gly
