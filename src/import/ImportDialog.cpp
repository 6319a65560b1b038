/*
 * Brings pictures and extracted icons into slots. The preview helpers crop or scale a chosen
 * region and its mask, and ApplyImportMask makes the two agree. ImportPictureIntoSlot turns the
 * current slot into a 24-bit icon of the chosen size and stores the picture, its undo copies and
 * its thumbnail. LoadExtractedIcon opens one numbered icon from the IconTempPriv folder into the
 * current slot and records where it came from for Save Back. ImportSelectedIcons gives the
 * selected icons consecutive slots and counts those that did not come in.
 */
#include "import/ImportDialog.h"

#include <QFileInfo>
#include <algorithm>

#include "canvas/CanvasRedrawCalls.h"
#include "canvas/Preview.h"
#include "canvas/Refresh.h"
#include "colour/SizeChange.h"
#include "document/ComboSizeColor.h"
#include "document/CanvasFreeze.h"
#include "document/Caption.h"
#include "document/DocumentCalls.h"
#include "document/EditorControls.h"
#include "document/MenuState.h"
#include "document/ResumeNext.h"
#include "document/SettingsRecords.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/FileMenuState.h"
#include "iconfile/Gif.h"
#include "iconfile/IconExtract.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconReader.h"
#include "import/ImportState.h"
#include "platform/AppFolder.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

// Opaque Format_RGB32 pixels; in a mask black marks opaque and white transparent.
constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u;
constexpr uint32_t kThreshold = 0xF3F3F3u;  // RGB(243, 243, 243) as R + 256 G + 65536 B

// The colour value R + 256 G + 65536 B of a pixel.
uint32_t ValueOf(uint32_t pixel) { return static_cast<uint32_t>(FromQRgb(pixel)); }

QImage Blank(int width, int height, uint32_t colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  return image;
}

// The mask's top-left width x height pixels, opaque where it is smaller.
QImage CroppedMask(const QImage& mask, int width, int height) {
  // The flag is dropped: with dontResize true this is always a plain crop.
  bool unscaled = true;
  return RegionPreviewMask(mask, width, height, true, unscaled);
}

QString FoundFolder() { return AppFolder() + QStringLiteral("/IconTempPriv"); }

}  // namespace

// For example, left 3 with noFreeSlot gives "3 images were not imported: no free slot is left."
QString NotImportedText(int left, bool noFreeSlot) {
  const QString head = left == 1 ? QStringLiteral("1 image was not imported")
                                 : QString::number(left) + QStringLiteral(" images were not imported");
  return head + (noFreeSlot ? QStringLiteral(": no free slot is left.") : QStringLiteral("."));
}

namespace {

}  // namespace

// 256 x 256 gets the Vista option; a square matching one of the seven sides gets that side's
// index; any other size, non-square ones included, is custom.
int SizeOptionFor(int width, int height) {
  if (width == 256 && height == 256) return kVistaOption;
  for (int k = 0; k < 7; ++k)
    if (width == kImportOptionSides[k] && height == kImportOptionSides[k]) return k;
  return kCustomOption;
}

// Rebuilds only for a new selection more than 2 pixels across each way: (10,10)-(13,12) is 3 wide
// but only 2 high, so no rebuild.
bool RegionRebuilds(const PictureControl::Selection& s, const std::optional<PictureControl::Selection>& last) {
  if (last && *last == s) return false;
  return s.bottom - s.top > 2 && s.right - s.left > 2;
}

QImage RegionPreview(const QImage& region, int width, int height, bool dontResize) {
  if (region.isNull() || width < 1 || height < 1) return QImage();
  if (!dontResize) return ScaledPicture(region, width, height);
  // The region goes unscaled at the top-left; a 20 x 10 region in a 32 x 32 preview leaves rows 10
  // to 31 and columns 20 to 31 white.
  QImage out = Blank(width, height, kWhite);
  const QImage src = region.convertToFormat(QImage::Format_RGB32);
  const int w = std::min(width, src.width()), h = std::min(height, src.height());
  for (int y = 0; y < h; ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(src.constScanLine(y)), w, reinterpret_cast<uint32_t*>(out.scanLine(y)));
  return out;
}

QImage RegionPreviewMask(const QImage& regionMask, int width, int height, bool dontResize, bool& unscaled) {
  // Written before the null check, so the caller's flag is set even when an empty image is
  // returned.
  unscaled = dontResize || (regionMask.width() == width && regionMask.height() == height);
  if (regionMask.isNull()) return QImage();
  if (unscaled) {
    // A crop; the part the region does not cover is opaque.
    QImage out = Blank(width, height, kBlack);
    const QImage src = regionMask.convertToFormat(QImage::Format_RGB32);
    const int w = std::min(width, src.width()), h = std::min(height, src.height());
    for (int y = 0; y < h; ++y)
      std::copy_n(reinterpret_cast<const uint32_t*>(src.constScanLine(y)), w, reinterpret_cast<uint32_t*>(out.scanLine(y)));
    return out;
  }
  return ScaledPicture(regionMask, width, height);
}

void ApplyImportMask(QImage& image, QImage& mask, bool unscaled) {
  const int w = std::min(image.width(), mask.width()), h = std::min(image.height(), mask.height());
  for (int y = 0; y < h; ++y) {
    auto* img = reinterpret_cast<uint32_t*>(image.scanLine(y));
    auto* msk = reinterpret_cast<uint32_t*>(mask.scanLine(y));
    for (int x = 0; x < w; ++x) {
      // The alpha byte is forced on so that the comparisons look at colour alone.
      const uint32_t c = msk[x] | kBlack;
      if (unscaled) {
        if (c == kWhite) img[x] = kBlack;
        continue;
      }
      // Scaling leaves grey mask pixels; each becomes opaque, and a grey brighter than kThreshold
      // whitens its pixel. Grey 250 exceeds 243, so the pixel turns white; grey 100 keeps its
      // colour.
      if (c != kWhite && c != kBlack) {
        msk[x] = kBlack;
        if (ValueOf(c) > kThreshold) img[x] = kWhite;
      }
      // A transparent pixel's image goes black, which is the same rule the unscaled branch
      // applies.
      if (c == kWhite) img[x] = kBlack;
    }
  }
}

void ShowImportPreviewWindow(const QImage& preview, int width, int height, const QRect& dialog) {
  PreviewWindow& p = PreviewWindowState();
  const ScreenMetrics s = ScreenMetrics::Current();
  const int tppX = std::max(s.twipsPerPixelX, 1), tppY = std::max(s.twipsPerPixelY, 1);
  p.Caption = QStringLiteral(" ") + QString::number(width) + QStringLiteral(" x ") + QString::number(height);
  // Sizes are in twips. At 15 twips per pixel, a 32-pixel icon gives (32 + 85) * 15 = 1755, raised
  // to the 1875 minimum.
  p.Width = std::max((width + 85) * tppX, 1875);
  p.Height = (height + 60) * tppY;
  // Placed above the dialog with their right edges aligned, and clamped at 0 on the left and at
  // the top.
  p.Left = std::max(dialog.x() + dialog.width() - p.Width, 0);
  p.Top = std::max(dialog.y() - p.Height, 0);
  p.Picture1Width = width + 2;
  p.Picture1Height = height + 2;
  // Centres the picture: 1875 / 15 - 32 = 93, halved to 46, minus 4, gives 42.
  p.Picture1Left = static_cast<int>(RoundHalfEven(static_cast<double>(p.Width) / tppX - width)) / 2 - 4;
  p.Picture1Top = static_cast<int>(RoundHalfEven(static_cast<double>(p.Height) / tppY - height - 44)) / 2;
  p.Picture1Visible = true;
  p.Label1Left = p.Picture1Left + (p.Picture1Width - p.Label1Width) / 2;
  p.Label1Top = p.Picture1Top + p.Picture1Height + 5;
  p.Label1Visible = true;
  // A null preview shows a white blank of at least 1 x 1.
  PreviewPicture1() = Picture(preview.isNull() ? Blank(std::max(width, 1), std::max(height, 1), kWhite) : preview);
  if (PreviewHooks().WindowChanged) PreviewHooks().WindowChanged();
}

QImage FoundIconPicture(const QString& path, uint32_t backRgb, int* bitCount) {
  const auto icon = ReadSingleImageIcon(path);
  if (!icon || icon->colour.isNull()) return QImage();
  if (bitCount) *bitCount = icon->bitCount;
  const int w = icon->colour.width(), h = icon->colour.height();
  QImage out(w, h, QImage::Format_RGB32);
  const size_t n = static_cast<size_t>(w) * h;
  const bool hasAlpha = icon->alpha.size() == n, hasMask = icon->transparent.size() == n;
  const int br = qRed(backRgb), bg = qGreen(backRgb), bb = qBlue(backRgb);
  for (int y = 0; y < h; ++y) {
    const auto* in = reinterpret_cast<const uint32_t*>(icon->colour.constScanLine(y));
    auto* o = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < w; ++x) {
      const size_t k = static_cast<size_t>(y) * w + x;
      // A pixel that InvertedOver reports as inverted takes that colour and skips the blend.
      if (const std::optional<QRgb> inverted = InvertedOver(*icon, k, backRgb)) {
        o[x] = *inverted;
        continue;
      }
      // Uses the alpha channel when it covers every pixel, otherwise the transparency mask as 0 or
      // 255, otherwise fully opaque.
      const int a = hasAlpha ? icon->alpha[k] : (hasMask && icon->transparent[k] ? 0 : 255);
      const uint32_t c = in[x];
      // Rounded blend: fg 200 over bk 100 with a = 128 gives (25600 + 12700 + 127) / 255 = 150.
      auto mix = [a](int fg, int bk) { return (fg * a + bk * (255 - a) + 127) / 255; };
      o[x] = qRgb(mix(qRed(c), br), mix(qGreen(c), bg), mix(qBlue(c), bb));
    }
  }
  return out;
}

// Drops leading spaces: "  ab" becomes "ab", while a string made only of spaces stays as it was.
void KillSp1(QString& text) {
  qsizetype k = 0;
  while (k < text.size() && text.at(k) == QLatin1Char(' ')) ++k;
  if (k < text.size()) text = text.mid(k);
}

bool LoadGifMask(const QString& path, Picture& picture, bool& hasTransparency) {
  SetBusyPointer(true);
  GIF gif;
  const bool ok = gif.LoadGIFOnlyAlpha(path, picture, hasTransparency);
  SetBusyPointer(false);
  return ok;
}

// An empty name for any other bit count.
QString DepthName(int bitCount) {
  switch (bitCount) {
    case 1: return QStringLiteral("Monochrome");
    case 4: return QStringLiteral("16 Colors");
    case 8: return QStringLiteral("256 Colors");
    case 24: return QStringLiteral("True Colors");
    case 32: return QStringLiteral("32-Bit Colors");
    default: return QString();
  }
}

bool ImportPictureIntoSlot(const QImage& preview, const QImage& mask, bool maskUnscaled, int width, int height) {
  // Refuses a null preview or any side under 2, before the slot is touched.
  if (preview.isNull() || width < 2 || height < 2) return false;
  Workspace& w = W();
  SetBusyPointer(true);
  // The undo snapshot is taken before the size and depth change, so undo returns the slot's
  // previous icon.
  Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); });
  w.Icon().BitCount = 24;
  Step([&] { ChangeIconSize(width, height, 24, false); });
  // The icon's pixels: the preview's width x height from its top-left corner.
  QImage image = RegionPreview(preview, width, height, true);
  // Without a mask the whole icon is opaque.
  QImage m = mask.isNull() ? Blank(width, height, kBlack) : CroppedMask(mask, width, height);
  if (!mask.isNull()) ApplyImportMask(image, m, maskUnscaled);
  w.Pic_Image.Assign(image);
  w.Pic_Mask.Assign(m);
  // The undo images and the slot's temp copies take the imported picture, so an undo goes back to
  // it rather than to the pre-import state.
  w.ImageUndoImage = w.Pic_Image;
  w.ImageUndoMask = w.Pic_Mask;
  w.ImageImageTemp[w.CurIndex] = w.ImageUndoImage;
  w.ImageMaskTemp[w.CurIndex] = w.ImageUndoMask;
  ForceFrameRedraw = true;
  Step([&] {
    int x1 = 0, y1 = 0, x2 = width - 1, y2 = height - 1;
    DocCalls().RefreshRegion(x1, y1, x2, y2);
  });
  ForceFrameRedraw = false;
  SizeComboLock() = true;
  Step([] { DocCalls().SetComboSizeColor(); });
  SizeComboLock() = false;
  Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
  Step([] { DocCalls().UpdateIconImageThumb(); });
  SetIconChanged(true);
  // A picture of its own, which no file of the slot holds.
  SlotDocumentBegins(w.CurIndex, false);
  MarkEditedSinceUndo();
  ++ImportsLanded;
  SetBusyPointer(false);
  return true;
}

// n counts from 1 in the found folder; ok is false when there is no such file or nothing opened
// it.
void LoadExtractedIcon(int n, bool& ok) {
  Workspace& w = W();
  Step([] { SaveGetUndo(QStringLiteral("SAVE"), false, false); });
  const QString file = FoundIconPath(FoundFolder(), n);
  if (!QFileInfo(file).isFile()) {
    ok = false;
    return;
  }
  ok = true;
  const QFileInfo info(file);
  // A cursor found in a file opens as a cursor, with its hot spot.
  const int16_t slot = w.CurIndex;
  {
    // An import that does not happen leaves the slot's record as it was.
    SlotRecordKeeper keep;
    // Only a lower-case ".cur" name opens as a cursor.
    w.Icon().Kind = file.endsWith(QLatin1String(".cur")) ? 1 : 0;
    if (DocCalls().OpenIconFile) DocCalls().OpenIconFile(info.path() + QLatin1Char('/'), info.fileName(), ok);
    else ok = false;
  }
  // Nothing more is recorded when the open failed or moved to another slot.
  if (!ok || w.CurIndex != slot) return;
  Ctl().Slider_Zoom.SmallChange = std::max(w.Icon().Width, w.Icon().Height);
  IconSourceRecord& src = w.IconSource[w.CurIndex];
  if (!QFileInfo(ImportPath).isFile()) return;
  // Where the image lay in the source; an icon split out of an icon file
  // has no place there that Save Back could use.
  IconSourceRecord found;
  // Without a found place every number stays 0, and a Position of 0 fails Save Back's check on the
  // source.
  if (!FoundIconSource(FoundFolder(), n, ImportPath, found)) found = {kTrue, ImportPath, 0, 0, 0, 0, 0};
  src = found;
  src.Taken = kTrue;
  src.SourcePath = ImportPath;
  // The size and depth are taken from the icon as opened, so that Save Back compares against them.
  src.Width = w.Icon().Width;
  src.Height = w.Icon().Height;
  src.BitCount = w.Icon().BitCount;
  SetFileItemEnabled(10, true);
  SetFileItemEnabled(24, false);
}

void ResetSlotTitle() {
  Workspace& w = W();
  w.File().FileName = QStringLiteral("Untitled");
  w.File().FilePath.clear();
  // Slot menu entries count from 1 while CurIndex counts from 0.
  SetSlotMenuCaption(w.CurIndex + 1, SlotEntryCaption(w.CurIndex + 1, QStringLiteral("Untitled")));
  SetCaption();
}

// Imports one icon into the current slot and leaves it untitled and changed.
bool ImportChosenIcon(int n) {
  SetBusyPointer(true);
  bool ok = false;
  LoadExtractedIcon(n, ok);
  if (ok) {
    ResetSlotTitle();
    SetIconChanged(true);
    ++ImportsLanded;
  }
  SetBusyPointer(false);
  return ok;
}

int ImportSelectedIcons(const std::vector<bool>& selected) {
  Workspace& w = W();
  SetBusyPointer(true);
  const int start = w.CurIndex;
  // The number tried is capped by both the slots left from the current one and the found count.
  const int count = std::min<int>(kSlots - start, std::max<int>(ImportFoundCount, 0));
  int handled = 0, received = 0, lastSlot = start;
  for (size_t i = 0; i < selected.size() && handled < count; ++i) {
    if (!selected[i]) continue;
    // Each icon after the first clicks the next slot; when that slot does not become current, the
    // icon is skipped but still counted as handled.
    if (handled > 0 && w.CurIndex < kSlots - 1 && DocCalls().Pic_Icons_MouseDown)
      DocCalls().Pic_Icons_MouseDown(static_cast<int16_t>(start + handled), 1, 0, 0, 0);
    bool ok = false;
    if (w.CurIndex == start + handled) LoadExtractedIcon(static_cast<int>(i + 1), ok);
    if (ok) {
      ResetSlotTitle();
      SetIconChanged(true);
      lastSlot = w.CurIndex;
      ++received;
      ++ImportsLanded;
    }
    ++handled;
  }
  // The slot that received the last icon is current.
  if (w.CurIndex != lastSlot && DocCalls().Pic_Icons_MouseDown)
    DocCalls().Pic_Icons_MouseDown(static_cast<int16_t>(lastSlot), 1, 0, 0, 0);
  SetBusyPointer(false);
  // Every selected image that did not come in is counted, never dropped
  // silently: those beyond the last slot and those whose slot kept its
  // changes.
  const int left = static_cast<int>(std::count(selected.begin(), selected.end(), true)) - received;
  // Say 5 are selected but only 3 slots remain and all 3 load: left is 2 and received equals
  // handled, so the message says no free slot is left.
  if (left > 0) {
    SetPic_EditP(false, true);
    MsgBox(NotImportedText(left, received == handled), MsgButtons::Ok, MsgIcon::Information);
    SetPic_EditP(false, false);
  }
  return received;
}

}  // namespace gly
