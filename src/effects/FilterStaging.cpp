/*
 * Moves the icon's working pictures into the picture control wpdlx2 and back around a filter,
 * keeping the mask in step with what the filter did. Start copies or keys the colour picture into
 * the control. End reads the control's picture back and rebuilds the mask from the key colour. Two
 * file-scope flags record an open stage, so an End or alpha take-back without its start fails.
 * RunOneShotFilter chains both stages with the filter, the alpha repair and the slot's stores.
 */
#include "effects/FilterStaging.h"

#include "canvas/ToolModel.h"
#include "colour/ColourValues.h"
#include "document/MenuState.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectsState.h"
#include "effects/FillTransparent.h"
#include "effects/PaletteAfterEffect.h"
#include "platform/PictureControl.h"

namespace gly {

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;

// Between a "Start" and its "End" (and an alpha "START" and its end) the
// control holds the picture that stage put in.
bool g_staged = false;
bool g_alphaStaged = false;

bool IsTransparentWord(uint32_t m) { return IsWhite(FromQRgb(m)); }

// True only for a non-empty picture of exactly the icon's size. The pixel loops size themselves by
// one picture but read another's rows, so both must pass.
bool IconSized(const Picture& p) {
  const Workspace& w = W();
  return !p.IsEmpty() && p.Width() == w.Icon().Width && p.Height() == w.Icon().Height;
}

bool IconSized(const QImage& p) {
  const Workspace& w = W();
  return !p.isNull() && p.width() == w.Icon().Width && p.height() == w.Icon().Height;
}

// The end of a stage that could not do its work.
bool Failed() {
  // Emptying the control and dropping its key means a later End cannot read back a stale picture.
  // The caller returns the false given here.
  PictureControl& pc = wpdlx2();
  pc.Clear();
  pc.SetKeyColour(std::nullopt);
  g_staged = false;
  SetBusyPointer(false);
  return false;
}

bool Start(bool transparent, bool style, bool noUndo) {
  Workspace& w = W();
  const int slot = w.CurIndex;
  // A one-shot filter takes its undo level and starts from the slot's stored pictures. With noUndo
  // the working pictures are used as they stand.
  if (!noUndo) {
    if (!IconSized(w.ImageImageTemp[slot]) || !IconSized(w.ImageMaskTemp[slot])) return Failed();
    SaveGetUndo(QStringLiteral("SAVE"), false, false);
    w.Pic_TempImage.Assign(w.ImageImageTemp[slot].Image());
    w.Pic_TempMask.Assign(w.ImageMaskTemp[slot].Image());
  }
  if (!IconSized(w.Pic_TempImage) || !IconSized(w.Pic_TempMask)) return Failed();
  if (!transparent) {
    for (int y = 0; y < w.Pic_TempImage.Height(); ++y) {
      uint32_t* img = w.Pic_TempImage.Row(y);
      const uint32_t* msk = w.Pic_TempMask.Row(y);
      for (int x = 0; x < w.Pic_TempImage.Width(); ++x)
        if (IsTransparentWord(msk[x])) img[x] = kWhite;
    }
  }
  // Only a Style filter that keeps transparency is keyed. FillTransparentWithUnusedColor replaces
  // Pic_TempImage with Pic_Image, with every transparent pixel painted in an unused colour, so End
  // can find where the filter moved them.
  const bool keyed = style && transparent;
  if (keyed) {
    if (!IconSized(w.Pic_Image) || !IconSized(w.Pic_Mask)) return Failed();
    FillTransparentWithUnusedColor(false);
  }
  PictureControl& pc = wpdlx2();
  pc.SetImage(w.Pic_TempImage.Image());
  pc.SetKeyColour(keyed ? std::optional<Rgb>(FillMarkColor) : std::nullopt);
  g_staged = true;
  SetBusyPointer(false);
  return true;
}

bool End(bool transparent, bool style, bool colour, bool noUndo) {
  Workspace& w = W();
  PictureControl& pc = wpdlx2();
  // The stage flag is cleared at once, so a second End without a new Start fails.
  if (!g_staged || !IconSized(pc.Image()) || !IconSized(w.Pic_TempMask)) return Failed();
  g_staged = false;
  pc.SetKeyColour(std::nullopt);
  const QImage filtered = pc.Image();
  if (style && transparent) {
    if (FilterReshapes) {
      if (!ApplyWpdFilterToMask() || !IconSized(w.Pic_TempMask)) return Failed();
    }
    w.Pic_TempImage.Assign(filtered);
    const uint32_t key = ToQRgb(FillMarkColor);
    for (int y = 0; y < w.Pic_TempImage.Height(); ++y) {
      uint32_t* img = w.Pic_TempImage.Row(y);
      uint32_t* msk = w.Pic_TempMask.Row(y);
      for (int x = 0; x < w.Pic_TempImage.Width(); ++x) {
        // A pixel ends transparent, with a white mask and black colour, where the key colour
        // survived, or, for a reshaping filter, where the re-filtered mask is white. Every other
        // pixel becomes opaque, including a transparent one the filter covered with colour.
        if (img[x] == key || (FilterReshapes && IsTransparentWord(msk[x]))) {
          msk[x] = kWhite;
          img[x] = kBlack;
        } else {
          msk[x] = kBlack;
        }
      }
    }
  } else {
    w.Pic_TempImage.Assign(filtered);
  }
  // A Color filter may have tinted transparent pixels; they go back to black under their white
  // mask.
  if (colour && transparent) {
    for (int y = 0; y < w.Pic_TempImage.Height(); ++y) {
      uint32_t* img = w.Pic_TempImage.Row(y);
      const uint32_t* msk = w.Pic_TempMask.Row(y);
      for (int x = 0; x < w.Pic_TempImage.Width(); ++x)
        if (IsTransparentWord(msk[x])) img[x] = kBlack;
    }
  }
  UpdatePicImage();
  if (!noUndo) {
    SetIconChanged(true);
    MarkEditedSinceUndo();
  }
  SetBusyPointer(false);
  FilterReshapes = false;
  return true;
}

}  // namespace

bool ApplyWpdFilter(const QString& stage, bool transparent, const QString& kind, bool noUndo) {
  const bool start = stage.compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0;
  const bool end = stage.compare(QLatin1String("End"), Qt::CaseInsensitive) == 0;
  if (!start && !end) return false;
  const bool style = kind.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0;
  const bool colour = kind.compare(QLatin1String("Color"), Qt::CaseInsensitive) == 0;
  SetBusyPointer(true);
  if (start) return Start(transparent, style, noUndo);
  const bool done = End(transparent, style, colour, noUndo);
  // Cleared again because End's failing paths return before its own reset, so a reshape request
  // never carries over to the next filter.
  FilterReshapes = false;
  return done;
}

bool ApplyWpdFilterToMask() {
  Workspace& w = W();
  const int32_t p0 = Dialog2().Slider1Value[0], p1 = Dialog2().Slider1Value[1];
  // The mask filter starts from the slot's stored mask rather than the working one, so it is
  // filtered once from its unfiltered form.
  const Picture& stored = w.ImageMaskTemp[w.CurIndex];
  if (!IconSized(stored)) return false;
  w.Pic_TempMask.Assign(stored.Image());
  PictureControl& pc = wpdlx2();
  pc.SetImage(w.Pic_TempMask.Image());
  pc.SetKeyColour(std::nullopt);
  FilterArgs a;
  std::optional<FilterMethod> m;
  // For example, code 215 with slider 1 at 500 runs ShakeUpDown with f = 0.5. Code 225 with slider
  // 1 at 150 runs FishEye with f = 1.5.
  const int code = MaskFilterCode;
  switch (code) {
    case 17: m = FilterMethod::Tile1; a.i0 = p1; break;
    case 19: m = FilterMethod::Mosaic; a.i0 = p0; a.i1 = p1; break;
    case 22: m = FilterMethod::ReflectLeftRight; break;
    case 23: m = FilterMethod::ReflectUpDown; break;
    case 108: m = FilterMethod::MaskEllipse; a.colour = 0; break;
    case 210: m = FilterMethod::RippleSine; a.i0 = p1; break;
    case 211: m = FilterMethod::RippleTooth; a.i0 = p1; break;
    case 212: m = FilterMethod::RippleRandom; a.i0 = p1; break;
    case 213: m = FilterMethod::RippleTriangle; a.i0 = p1; break;
    case 215: m = FilterMethod::ShakeUpDown; a.f = static_cast<float>(p1 / 1000.0); break;
    case 216: m = FilterMethod::ShakeLeftRight; a.f = static_cast<float>(p1 / 1000.0); break;
    case 217: m = FilterMethod::StretchUpLeft; break;
    case 218: m = FilterMethod::StretchUpRight; break;
    case 219: m = FilterMethod::StretchDownLeft; break;
    case 220: m = FilterMethod::StretchDownRight; break;
    case 223: m = FilterMethod::Wind; a.i0 = p1; break;
    case 224: m = FilterMethod::Swirl; a.i0 = p1; break;
    case 225: m = FilterMethod::FishEye; a.f = static_cast<float>(p1 / 100.0); break;
    case 226: m = FilterMethod::TexturedGlass; a.f = static_cast<float>(p0); a.i0 = p1; break;
    case 240: m = FilterMethod::ButtonizeSmooth; a.i0 = p1; break;
    case 241: m = FilterMethod::ButtonizeSimple; a.i0 = p0; a.i1 = p1; break;
    case 243: m = FilterMethod::ButtonizeEllipse1; a.i0 = p0; a.i1 = p1; break;
    case 244: m = FilterMethod::ButtonizeEllipse2; a.i0 = p0; a.i1 = p1; break;
    case 245: m = FilterMethod::ButtonizeEllipse3; a.i0 = p0; a.i1 = p1; break;
    default: break;  // 18 (Tile2) and every unlisted code: no filter
  }
  if (m && !pc.Filter(*m, a)) return false;
  if (!IconSized(pc.Image())) return false;
  w.Pic_TempMask.Assign(pc.Image());
  return true;
}

bool ApplyWpdFilterToAlpha(const QString& stage) {
  Workspace& w = W();
  PictureControl& pc = wpdlx2();
  SetBusyPointer(true);
  bool done = false;
  // START opens the alpha stage only for an icon-sized Pic_TempXP. Any other stage copies back
  // only while that stage is open, then closes it.
  if (stage.compare(QLatin1String("START"), Qt::CaseInsensitive) == 0) {
    pc.SetKeyColour(std::nullopt);
    pc.SetImage(w.Pic_TempXP.Image());
    g_alphaStaged = done = IconSized(w.Pic_TempXP);
  } else if (g_alphaStaged && IconSized(pc.Image())) {
    w.Pic_TempXP.Assign(pc.Image());
    done = true;
    g_alphaStaged = false;
  }
  SetBusyPointer(false);
  return done;
}

void RestoreAlphaAfterFilter() {
  Workspace& w = W();
  if (w.Icon().BitCount != 32) return;
  const Picture& before = w.ImageImageTemp[w.CurIndex];
  if (!IconSized(before) || !IconSized(w.Pic_Image) || !IconSized(w.Pic_Mask) || !IconSized(w.Pic_TempXP)) return;
  w.Pic_TempImage.Assign(before.Image());
  const uint32_t draw = ToQRgb(w.AlphaDrawColor);
  for (int y = 0; y < w.Pic_Image.Height(); ++y) {
    const uint32_t* m = w.Pic_Mask.Row(y);
    const uint32_t* c = w.Pic_Image.Row(y);
    const uint32_t* c0 = w.Pic_TempImage.Row(y);
    uint32_t* a = w.Pic_TempXP.Row(y);
    for (int x = 0; x < w.Pic_Image.Width(); ++x) {
      // The mask test comes first, so a transparent pixel takes white alpha whatever the filter
      // did to its colour.
      if (IsTransparentWord(m[x])) a[x] = kWhite;
      else if (c[x] != c0[x] || ((m[x] & 0xFFFFFF) == 0 && a[x] == kWhite)) a[x] = draw;
    }
  }
  w.Pic_TempImage.Assign(w.Pic_Image.Image().copy());
}

bool RunOneShotFilter(FilterMethod method, const FilterArgs& args, const QString& kind) {
  Workspace& w = W();
  // EffectID 300 holds for the whole run and returns to -1 on every path, failure included.
  constexpr int kAtOnce = 300;
  w.EffectID = kAtOnce;
  bool done = ApplyWpdFilter(QStringLiteral("Start"), true, kind, false);
  if (done) {
    // The filter's own result is not checked; End decides success from the pictures it finds.
    wpdlx2().Filter(method, args);
    done = ApplyWpdFilter(QStringLiteral("End"), true, kind, false);
  }
  FilterReshapes = false;
  if (done) {
    if (kind.compare(QLatin1String("Style"), Qt::CaseInsensitive) == 0) RestoreAlphaAfterFilter();
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    UpdatePaletteAfterEffect(kAtOnce);
  }
  w.EffectID = -1;
  return done;
}

}  // namespace gly
