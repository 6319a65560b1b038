#include "effects/RunEffect.h"

#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "document/ResumeNext.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "effects/EditRect.h"
#include "effects/EffectsState.h"
#include "effects/GeometricEffects.h"
#include "effects/OpaqueAlpha.h"
#include "effects/PixelEffects.h"

namespace gly {

namespace {

constexpr int kSharpen = 10, kEmboss = 11, kDiffuse = 12, kHeat = 19, kFamilyFrom = 16;
constexpr int kRotation = 107, kWave = 114;

// The picture takes a blank image of the size in one colour (its drawing
// state stays).
void Blank(Picture& pic, int width, int height, Rgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(ToQRgb(colour));
  pic.Assign(image);
}

// The rotation: the stored pictures turned into the scratch pictures, and a
// 32-bit icon's alpha picture turned through the colour scratch picture.
void RotateIcon(float angle) {
  Workspace& w = W();
  const int width = w.Icon().Width, height = w.Icon().Height;
  Blank(w.Pic_TempImage, width, height, RGB(0, 0, 0));
  Blank(w.Pic_TempMask, width, height, RGB(255, 255, 255));
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  RotateImage(w.Pic_Image, w.Pic_TempImage, angle);
  RotateImage(w.Pic_Mask, w.Pic_TempMask, angle);
  if (w.Icon().BitCount != 32) return;
  SyncXpCopy(1);
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  // The alpha that no sample reaches is fully transparent, as its mask is.
  Blank(w.Pic_TempImage, width, height, RGB(255, 255, 255));
  RotateImage(w.Pic_TempXP, w.Pic_TempImage, angle);
  w.Pic_TempXP.Assign(w.Pic_TempImage.Image());
  w.Pic_TempImage.Assign(w.Pic_Image.Image());
}

void RunRoutine(double& param, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  switch (W().EffectID) {
    case kSharpen: SharpenEffect(param, x1, y1, x2, y2); return;
    case kEmboss: EmbossEffect(param, x1, y1, x2, y2); return;
    case kDiffuse:
      if (param < 0.5) param = 0.5;
      DiffuseEffect(param, x1, y1, x2, y2);
      return;
    case kHeat: HeatEffect(param, x1, y1, x2, y2); return;
    case kWave: WaveEffect(param, x1, y1, x2, y2); return;
    case kRotation: RotateIcon(static_cast<float>(param)); return;
    default:
      if (W().EffectID >= kFamilyFrom) PixelEffects(param, x1, y1, x2, y2);
      return;
  }
}

}  // namespace

void RunEffect(double& effectParam) {
  Workspace& w = W();
  SetBusyPointer(true);
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  Step([&] { GetEditRect(x1, y1, x2, y2); });
  if (effectParam == 0) {
    w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
    w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  } else {
    Step([&] { RunRoutine(effectParam, x1, y1, x2, y2); });
    w.Pic_Image.Assign(w.Pic_TempImage.Image());
    w.Pic_Mask.Assign(w.Pic_TempMask.Image());
    if (w.EffectID != kRotation) Step(GiveAlphaWhereMadeOpaque);
  }
  // The hot spot turns with the picture, from where it was before the first
  // preview; the angle 0 puts it back.  It stays the preview's until OK: the
  // slot keeps the one of the picture it stores.
  if (w.EffectID == kRotation) {
    const QSize size(w.Icon().Width, w.Icon().Height);
    const Rotation turn = RotationOf(size, size, static_cast<float>(effectParam));
    IconRecord turned = w.Icon();
    SwingHotSpot(turned, Dialog2().StartHotSpot, turn.from, turn.to, turn.radians);
    Dialog2().PreviewHotSpot = QPoint(turned.HotSpotX, turned.HotSpotY);
  }
  int rx1 = 0, ry1 = 0, rx2 = w.Icon().Width - 1, ry2 = w.Icon().Height - 1;
  Step([&] { RefreshRegion(rx1, ry1, rx2, ry2); });
  if (w.SelActive == kTrue) Step([] { DrawSelectionRect(); });
  SetBusyPointer(false);
}

}  // namespace gly
