#include "canvas/CanvasView.h"

#include "app/Workspace.h"

namespace gly {

void SetPicSize(const QString& /*mode*/) {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  for (Picture* p : {&w.Pic_Image, &w.Pic_Mask, &w.Pic_TempImage, &w.Pic_TempMask, &w.Pic_Work,
                     &w.Pic_WorkMask}) {
    p->SetSize(iw, ih);
    p->Cls();
  }
  // The icon is erased and fully transparent: image black, mask white.
  for (Picture* p : {&w.Pic_Image, &w.Pic_TempImage}) p->Image().fill(ToQRgb(RGB(0, 0, 0)));
  for (Picture* p : {&w.Pic_Mask, &w.Pic_TempMask}) p->Image().fill(ToQRgb(RGB(255, 255, 255)));
  const int z = std::max(w.ZoomFactor, 1);
  w.Pic_Grid.SetSize(iw * z, ih * z);
  w.Pic_Grid.Cls();
  w.Pic_Edit.SetSize(iw * z, ih * z);
}

}  // namespace gly

namespace gly {

// The canvas procedures below are completed with the main window's canvas.
void RefreshEditArea(bool) {}
void SetZoom() {}
void SetXpCopySize() {
  Workspace& w = W();
  w.Pic_TempXP.SetSize(w.Icon().Width, w.Icon().Height);
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  w.Imag_XpCopy[0] = w.Pic_TempXP;
}
void UpdateIconThumb() {}
void UpdatePreview(bool, bool) {}
void RedrawEditFrame() {}
void DrawIconSelectFrame() {}

}  // namespace gly
