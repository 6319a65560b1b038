#include "colour/Alpha.h"

#include "iconfile/PngGlue.h"

#include <QFile>
#include <QSaveFile>
#include <cmath>

#include "document/DocumentCalls.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/WorkingWrites.h"
#include "colour/ChannelTabs.h"
#include "colour/ColourValues.h"
#include "colour/PngAlphaSource.h"
#include "colour/RgbSliders.h"
#include "colour/ShellServices.h"
#include "document/MenuState.h"
#include "effects/EffectsState.h"
#include "gradient/Dialog3DState.h"
#include "import/ImportPreview.h"
#include "platform/AppFolder.h"
#include "platform/BmpFile.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {

namespace {

constexpr uint32_t kWhiteWord = 0x00FFFFFFu;

bool Is32Bit() { return W().Icon().BitCount == 32; }

// The channel view lying over Pic_Image, and the real colours it covers.
struct ChannelOverlay {
  bool on = false;
  int slot = -1;
  QImage real;  // Pic_Image before the view was laid over it
  QImage view;  // the view as it was laid
};
ChannelOverlay g_overlay;

// True while Pic_Image still holds the view that was laid over it (nothing
// has replaced or changed it since).
bool OverlayLaid() {
  if (!g_overlay.on) return false;
  const Workspace& w = W();
  if (g_overlay.slot != w.CurIndex) return false;
  const QImage& now = w.Pic_Image.Image();
  return now.cacheKey() == g_overlay.view.cacheKey() || now == g_overlay.view;
}

void DropOverlay() { g_overlay = ChannelOverlay{}; }

// The grey of the alpha picture for an alpha value, as a pixel word.
inline uint32_t GreyWord(int grey) {
  return 0xFF000000u | (static_cast<uint32_t>(grey) << 16) | (static_cast<uint32_t>(grey) << 8) |
         static_cast<uint32_t>(grey);
}

inline uint8_t BlendComponent(int t, int c) {
  return static_cast<uint8_t>(RoundHalfEven(c + t * (192.0 - c) / 255.0));
}

// Writes Pic_TempXP to the alpha file, keeps it in Imag_XpCopy(1) and loads
// the file back as Pic_TempXP's picture.  A file the folder could not take
// is not read back: it holds an older alpha, or none.
void KeepAlphaInFile() {
  Workspace& w = W();
  const QString path = AlphaFilePath();
  QFile::remove(path);
  const bool written = WriteBmp24(path, w.Pic_TempXP);
  NoteAlphaFileWrite(w.CurIndex, written, w.Pic_TempXP.Image());
  w.Imag_XpCopy[1].Assign(w.Pic_TempXP.Image());
  if (written) LoadBmpInto(path, w.Pic_TempXP);
}

void RestoreAlphaFromCopy() {
  Workspace& w = W();
  if (!w.Imag_XpCopy[1].IsEmpty()) w.Pic_TempXP.Assign(w.Imag_XpCopy[1].Image());
}

// Reads at most `limit` bytes of a file; nullopt when it cannot be opened.
std::optional<QByteArray> ReadFileBytes(const QString& path, qint64 from, qint64 limit) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  if (from > 0 && !f.seek(from)) return QByteArray();
  return f.read(limit);
}

}  // namespace

// ---------------------------------------------------------------- blend ----

void BlendToGray(int t, uint8_t& r, uint8_t& g, uint8_t& b) {
  r = BlendComponent(t, r);
  g = BlendComponent(t, g);
  b = BlendComponent(t, b);
}

void BlendWithAlpha(Rgb& result, Rgb alphaColour, Rgb colour) {
  uint8_t r, g, b;
  SplitRGB(colour & 0xFFFFFF, r, g, b);
  BlendToGray(RedOf(alphaColour), r, g, b);
  result = RGB(r, g, b);
}

// ---------------------------------------------------------------- files ----

QString AlphaFilePath() { return AlphaFileName(W().CurIndex); }

void SaveGetAlphaFile(const QString& mode, bool noView) {
  if (!Is32Bit()) return;
  Workspace& w = W();
  const QString path = AlphaFilePath();
  if (mode == QLatin1String("GET")) {
    // A missing or unreadable file leaves Pic_TempXP as it was; the alpha
    // the file could not take stands in for it.
    if (const std::optional<QImage> kept = AlphaNotInFile(w.CurIndex)) w.Pic_TempXP.Assign(*kept);
    else LoadBmpInto(path, w.Pic_TempXP);
    SyncXpCopy(2);
    if (!noView) ApplyAlphaToView();
    return;
  }
  SyncXpCopy(1);
  // Written at every undo level: a working file read back after a crash,
  // which the new one replaces in one step.
  NoteAlphaFileWrite(w.CurIndex, CheckWorkingWrite(WriteScratchBmp24(path, w.Pic_TempXP), path, WorkingArea::Records),
                     w.Pic_TempXP.Image());
}

// The program's own PNG reader.
std::optional<PngAlphaImage> DecodePngAlphaOwn(const QByteArray& stream) {
  auto png = DecodePngStream(stream);
  if (!png) return std::nullopt;
  PngAlphaImage out;
  out.colorType = png->colourType;
  out.pixels = png->pixels;
  return out;
}

PngAlphaDecoder& PngAlphaSource() {
  static PngAlphaDecoder decoder;
  return decoder;
}

std::optional<PngAlphaImage> DecodePngAlphaWithQt(const QByteArray& stream) {
  static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
  if (stream.size() < 33 || !stream.startsWith(QByteArray(kSignature, 8)) || stream.mid(12, 4) != "IHDR")
    return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(stream.constData());
  const uint32_t width = (uint32_t(p[16]) << 24) | (uint32_t(p[17]) << 16) | (uint32_t(p[18]) << 8) | p[19];
  const uint32_t height = (uint32_t(p[20]) << 24) | (uint32_t(p[21]) << 16) | (uint32_t(p[22]) << 8) | p[23];
  PngAlphaImage out;
  out.colorType = p[25];
  if (out.colorType != 4 && out.colorType != 6) return out;
  // The stream of a 256 x 256 icon: anything larger is not decoded.
  if (width == 0 || height == 0 || width > 256 || height > 256) return std::nullopt;
  QImage img;
  if (!img.loadFromData(stream, "PNG")) return std::nullopt;
  out.pixels = img.convertToFormat(QImage::Format_ARGB32);
  return out;
}

void LoadPngAlphaPixels(const PngAlphaImage& image, bool previewMode, bool noFile, int16_t& bitCount) {
  const int ct = image.colorType;
  if (ct == 0 || ct == 2 || ct == 3) bitCount = 24;
  if (ct == 4 || ct == 6) bitCount = 32;
  if (ct != 4 && ct != 6) return;
  Workspace& w = W();
  const QImage pixels = image.pixels.format() == QImage::Format_ARGB32
                            ? image.pixels
                            : image.pixels.convertToFormat(QImage::Format_ARGB32);
  Picture& preview = ImportPreviewPicture();
  if (!previewMode) w.Pic_TempXP.SetSize(256, 256);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const int a = qAlpha(row[x]);
      if (!previewMode) {
        if (x < w.Pic_TempXP.Width() && y < w.Pic_TempXP.Height()) w.Pic_TempXP.Row(y)[x] = GreyWord(255 - a);
      } else if (a == 0 && x < preview.Width() && y < preview.Height()) {
        preview.Row(y)[x] = 0xFFFFFFFFu;
      }
    }
  }
  if (!previewMode && !noFile) KeepAlphaInFile();
}

void LoadPngAlpha(const QString& path, bool previewMode, bool noFile, int16_t& bitCount) {
  // The stream follows the file's 22-byte header; an icon file of the program
  // is far below this limit.
  constexpr qint64 kLimit = 64 << 20;
  const auto bytes = ReadFileBytes(path, 22, kLimit);
  if (!bytes || bytes->isEmpty()) return;
  const PngAlphaDecoder& source = PngAlphaSource();
  const std::optional<PngAlphaImage> image = source ? source(*bytes) : DecodePngAlphaOwn(*bytes);
  if (!image) return;
  LoadPngAlphaPixels(*image, previewMode, noFile, bitCount);
}

QByteArray XpPreviewIconBytes(const QByteArray& source, int w, int h, bool previewMode,
                              std::vector<uint8_t>* alphaOut) {
  w = std::clamp(w, 0, 256);
  h = std::clamp(h, 0, 256);
  const int s24 = (3 * w + 3) / 4 * 4;
  const int sm = (w + 31) / 32 * 4;
  const int c24 = s24 * h, m = sm * h;
  const int srcPixels = 4 * w * h;
  // The source as far as it is needed; missing bytes count as zero.
  QByteArray src = source.left(62 + srcPixels + m);
  if (src.size() < 62 + srcPixels + m) src.append(QByteArray(62 + srcPixels + m - src.size(), '\0'));
  const auto* s = reinterpret_cast<const uint8_t*>(src.constData());

  QByteArray out(62 + c24 + m, '\0');
  out.replace(0, 62, src.left(62));
  PutLE16(out, 10, 1);
  PutLE16(out, 12, 24);
  PutLE32(out, 14, 40 + c24 + m);
  PutLE16(out, 36, 24);
  PutLE32(out, 42, c24 + m);
  auto* o = reinterpret_cast<uint8_t*>(out.data());
  if (alphaOut) alphaOut->assign(static_cast<size_t>(w) * h, 0);
  for (int row = 0; row < h; ++row) {  // rows from the bottom
    const uint8_t* in = s + 62 + row * 4 * w;
    uint8_t* to = o + 62 + row * s24;
    for (int x = 0; x < w; ++x) {
      uint8_t b = in[4 * x], g = in[4 * x + 1], r = in[4 * x + 2];
      const uint8_t a = in[4 * x + 3];
      if (alphaOut) (*alphaOut)[static_cast<size_t>(h - 1 - row) * w + x] = a;
      if (previewMode) {
        if (a == 0) r = g = b = 255;
        else BlendToGray(255 - a, r, g, b);
      }
      to[3 * x] = b;
      to[3 * x + 1] = g;
      to[3 * x + 2] = r;
    }
  }
  out.replace(62 + c24, m, src.mid(62 + srcPixels, m));
  return out;
}

bool MakeXpPreviewIcon(const QString& path, bool previewMode, bool noFile) {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  const QString target = AppFolder() + "/Xptemp.ico";
  QFile::remove(target);
  const int need = 62 + 4 * iw * ih + (iw + 31) / 32 * 4 * ih;
  const auto source = ReadFileBytes(path, 0, need);
  if (!source || source->size() < 62 || iw < 1 || ih < 1 || iw > 256 || ih > 256) return false;

  std::vector<uint8_t> alpha;
  const QByteArray bytes = XpPreviewIconBytes(*source, iw, ih, previewMode, &alpha);
  w.Pic_TempXP.BackColor = 0xFFFFFF;
  w.Pic_TempXP.SetSize(iw, ih);
  w.Pic_TempXP.Cls();
  if (!previewMode) {
    for (int y = 0; y < ih; ++y) {
      uint32_t* row = w.Pic_TempXP.Row(y);
      for (int x = 0; x < iw; ++x) row[x] = GreyWord(255 - alpha[static_cast<size_t>(y) * iw + x]);
    }
    if (!noFile) KeepAlphaInFile();
  }
  QFile f(target);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  return f.write(bytes) == bytes.size();
}

// ---------------------------------------------------------------- views ----

bool ChannelViewShown() { return OverlayLaid(); }

void ForgetChannelView() { DropOverlay(); }

void SettleChannelView() {
  if (OverlayLaid()) W().Pic_Image.Assign(g_overlay.real);
  DropOverlay();
}

void ShowChannel(uint8_t channel, bool commit) {
  if (!Is32Bit()) return;
  Workspace& w = W();
  SetBusyPointer(true);
  // The colours under the view: what Pic_Image holds now, or what an earlier
  // view still covers.
  const QImage real = OverlayLaid() ? g_overlay.real : w.Pic_Image.Image();
  const bool effectsShown = Dialog2().Visible;
  switch (channel) {
    case 0:
      // The 3D dialog works on the working pictures in place until its OK:
      // its tries are what the canvas shows meanwhile.
      if (!effectsShown && w.EffectID < 0 && !Dialog3DState().Visible)
        w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
      else w.Pic_Image.Assign(real);
      DropOverlay();
      break;
    case 1: {
      const Picture& alpha = effectsShown ? w.Pic_TempXP : w.Imag_XpCopy[1];
      w.Pic_Image.Assign(alpha.Image());
      for (int y = 0; y < w.Pic_Image.Height(); ++y) {
        uint32_t* row = w.Pic_Image.Row(y);
        for (int x = 0; x < w.Pic_Image.Width(); ++x)
          if (((row[x] >> 16) & 0xFF) == 255) row[x] = 0xFF000000u;
      }
      break;
    }
    case 2:
      ApplyAlphaToView();
      w.Pic_Image.Assign(w.Imag_XpCopy[0].Image());
      break;
    default:
      SetBusyPointer(false);
      return;
  }
  if (commit) {
    w.ImageImageTemp[w.CurIndex].Assign(w.Pic_Image.Image());
    DropOverlay();
  } else if (channel != 0) {
    g_overlay = ChannelOverlay{true, w.CurIndex, real, w.Pic_Image.Image()};
  }
  SetBusyPointer(false);
}

void ApplyAlphaToView() {
  if (!Is32Bit()) return;
  Workspace& w = W();
  SetBusyPointer(true);
  if (!Dialog2().Visible) RestoreAlphaFromCopy();
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  const Picture& alpha = w.Pic_TempXP;
  const int cw = std::min(w.Pic_Image.Width(), alpha.Width());
  const int ch = std::min(w.Pic_Image.Height(), alpha.Height());
  for (int y = 0; y < ch; ++y) {
    uint32_t* row = w.Pic_Image.Row(y);
    const uint32_t* a = alpha.Row(y);
    for (int x = 0; x < cw; ++x) {
      if ((a[x] & kWhiteWord) == kWhiteWord) {
        row[x] = 0xFF000000u;
        continue;
      }
      Rgb blended;
      BlendWithAlpha(blended, FromQRgb(a[x]), FromQRgb(row[x]));
      row[x] = ToQRgb(blended);
    }
  }
  w.Imag_XpCopy[0].Assign(w.Pic_Image.Image());
  StoreXpPictures(false, false, true, false);
  SetBusyPointer(false);
}

void StoreXpPictures(bool keepImage, bool keepMask, bool restoreImage, bool restoreMask) {
  if (!Is32Bit()) return;
  Workspace& w = W();
  const int i = w.CurIndex;
  // A view over Pic_Image is never kept as the slot's colours.
  if (keepImage) w.ImageImageTemp[i].Assign(OverlayLaid() ? g_overlay.real : w.Pic_Image.Image());
  if (keepMask) w.ImageMaskTemp[i].Assign(w.Pic_Mask.Image());
  if (restoreImage) {
    w.Pic_Image.Assign(w.ImageImageTemp[i].Image());
    DropOverlay();
  }
  if (restoreMask) w.Pic_Mask.Assign(w.ImageMaskTemp[i].Image());
}

void SyncXpCopy(int mode) {
  if (!Is32Bit()) return;
  Workspace& w = W();
  if (OverlayLaid()) {
    // An edit or a store begins: the real colours come back under the view.
    // A store that has just taken the view as the slot's colours takes the
    // real ones instead.
    Picture& store = w.ImageImageTemp[w.CurIndex];
    if (mode != 1 && store.Image() == g_overlay.view) store.Assign(g_overlay.real);
    w.Pic_Image.Assign(g_overlay.real);
  }
  DropOverlay();
  if (mode == 1) RestoreAlphaFromCopy();
  else w.Imag_XpCopy[1].Assign(w.Pic_TempXP.Image());
}

// ------------------------------------------------- commands and controls ----

void ResetXpTab() {
  Workspace& w = W();
  if (!Is32Bit() || TabStripXP().SelectedItem() == 1) return;
  TabStripXP().Select(1);
  Shell().RefreshRegion(0, 0, w.Icon().Width - 1, w.Icon().Height - 1);
}

void ShowXpControls() {
  const bool show = Is32Bit();
  TabStripXP().SetVisible(show);
  SliderGroup().AlphaControlsVisible = show;
  if (show) TabStripXP().Follow(W().Icon().Channel + 1);
  SliderGroupChanged();
  if (DocCalls().FitAlphaControls) DocCalls().FitAlphaControls();
}

void ChangeAllAlphaData() {
  Workspace& w = W();
  RgbSliderGroup& sliders = SliderGroup();
  const int v = sliders.SliderRGB[5];
  if (v == 0) return;
  const uint8_t channel = w.Icon().Channel;
  const MsgResult answer =
      MsgBox(QStringLiteral("All Alpha will be changed. Are you sure?"), MsgButtons::YesNo, MsgIcon::Question);
  Shell().SetPic_EditP(false, true);
  DocCalls().RefreshAllControls(true);
  if (answer == MsgResult::Yes) {
    Shell().SaveGetUndo(QStringLiteral("SAVE"), false, false);
    SyncXpCopy(1);
    const double shift = v * 255 / 100.0;
    Picture& alpha = w.Pic_TempXP;
    const int cw = std::min(alpha.Width(), w.Pic_Mask.Width());
    const int ch = std::min(alpha.Height(), w.Pic_Mask.Height());
    for (int y = 0; y < ch; ++y) {
      uint32_t* row = alpha.Row(y);
      const uint32_t* mask = w.Pic_Mask.Row(y);
      for (int x = 0; x < cw; ++x) {
        if ((mask[x] & kWhiteWord) == kWhiteWord) continue;
        const long long g = RoundHalfEven(static_cast<double>((row[x] >> 16) & 0xFF) + shift);
        row[x] = GreyWord(static_cast<int>(std::clamp<long long>(g, 0, 254)));
      }
    }
    SyncXpCopy(2);
    MarkEditedSinceUndo();
    SetIconChanged(true);
  }
  Shell().SetPic_EditP(false, false);
  w.Icon().Channel = channel;
  TabStripXP().Select(channel + 1);
  sliders.SliderRGB[5] = 0;
  sliders.TextRGB[5] = QStringLiteral("0");
  sliders.TextRGBFontSize[5] = 8;
  SliderGroupChanged();
}

void TabStripXP_Click() {
  Workspace& w = W();
  // What floats lands where the canvas shows it, with its alpha, wherever
  // it hangs: a press beside the canvas would count as one inside a block
  // that reaches past its top or left edge, and drag it instead.
  if (w.MoveOn || w.PasteOn) DocCalls().SettleFloatingBlock();
  w.Icon().Channel = static_cast<uint8_t>(std::max(TabStripXP().SelectedItem() - 1, 0));
  w.SelActive = 0;
  DocCalls().CopyPasteMoveEnd1(true);
}

void Dialog5Convert(uint8_t chosenChannel) {
  ShowChannel(chosenChannel, true);
  W().ModalFormOpen = false;
}

}  // namespace gly
