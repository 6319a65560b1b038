#include "animation/FrameOps.h"

#include <algorithm>
#include <vector>

#include "animation/FrameStore.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconFound.h"
#include "iconfile/IconWriter.h"
#include "iconfile/SaveAll.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"
#include "platform/WorkingFile.h"

namespace gly {

namespace {

// The working pictures of the current slot, kept while other slots' icons
// pass through them.
struct KeptPictures {
  KeptPictures() {
    Workspace& w = W();
    image = w.Pic_Image;
    mask = w.Pic_Mask;
    alpha = w.Pic_TempXP;
    alphaCopy = w.Imag_XpCopy[1];
    slot = w.WorkingSlot;
  }
  void PutBack() const {
    Workspace& w = W();
    w.Pic_Image = image;
    w.Pic_Mask = mask;
    w.Pic_TempXP = alpha;
    w.Imag_XpCopy[1] = alphaCopy;
    w.WorkingSlot = slot;
  }
  Picture image, mask, alpha, alphaCopy;
  decltype(Workspace::WorkingSlot) slot;
};

// The icon file with every directory entry's width, height and length
// taken from its image's own header (256 as 0), so that a cursor whose
// directory holds half the height, or lists fewer bytes than its image
// takes, becomes a frame that every reader takes.  Entries whose image
// cannot be read are left as they are.
QByteArray WithImageSizesInDirectory(QByteArray file) {
  if (file.size() < 6) return file;
  const int count = GetLE16(reinterpret_cast<const uint8_t*>(file.constData()) + 4);
  for (int k = 0; k < count && 6 + 16LL * (k + 1) <= file.size(); ++k) {
    const int at = 6 + 16 * k;
    const auto* entry = reinterpret_cast<const uint8_t*>(file.constData()) + at;
    const ImageProbe image = ProbeListedImage(file, GetLE32(entry + 12), GetLE32(entry + 8));
    if (!image.ok) continue;
    file[at] = static_cast<char>(image.width >= 256 ? 0 : image.width);
    file[at + 1] = static_cast<char>(image.height >= 256 ? 0 : image.height);
    PutLE32(file, at + 8, static_cast<uint32_t>(image.length));
  }
  return file;
}

}  // namespace

std::optional<QByteArray> FirstIconImage(const QByteArray& file) {
  if (file.size() < 22) return std::nullopt;
  const auto* p = reinterpret_cast<const uint8_t*>(file.constData());
  const int type = GetLE16(p + 2), count = GetLE16(p + 4);
  if (GetLE16(p) != 0 || (type != 1 && type != 2) || count < 1) return std::nullopt;
  const qint64 directoryEnd = 6 + 16LL * count;
  const qint64 offset = GetLE32(p + 18);
  if (directoryEnd > file.size() || offset < directoryEnd) return std::nullopt;
  // The image's own header says where it ends, as on every road that reads
  // an icon file's images.
  const ImageProbe image = ProbeListedImage(file, offset, GetLE32(p + 14));
  if (!image.ok) return std::nullopt;
  QByteArray one = file.left(22);
  PutLE16(one, 4, 1);
  PutLE32(one, 14, static_cast<uint32_t>(image.length));
  PutLE32(one, 18, 22);
  return one + file.mid(offset, image.length);
}

QImage IconFilePicture(const QByteArray& file, std::optional<QRgb> ground) {
  const std::optional<QByteArray> one = FirstIconImage(file);
  if (!one) return {};
  const std::optional<ParsedIcon> icon = ParseSingleImageIcon(*one);
  if (!icon) return {};
  QImage out = icon->colour.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x) {
      const size_t i = static_cast<size_t>(y) * out.width() + x;
      if (ground) {
        if (const std::optional<QRgb> shown = InvertedOver(*icon, i, *ground)) {
          row[x] = *shown;
          continue;
        }
      }
      const int a = icon->transparent[i] ? 0 : (icon->alpha.empty() ? 255 : icon->alpha[i]);
      row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), a);
    }
  }
  return out;
}

QImage IconFilePicture(const QString& path, std::optional<QRgb> ground) {
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kMaxIconFileBytes)) return {};
  return IconFilePicture(bytes, ground);
}

ExternalIconCheck CheckExternalIcon(const QByteArray& file) {
  ExternalIconCheck c;
  if (!FirstIconImage(file)) return c;
  // The first image's own header tells its size, as on opening: cursors of
  // many writers keep half the height in the directory.
  const auto* entry = reinterpret_cast<const uint8_t*>(file.constData()) + 6;
  const ImageProbe image = ProbeListedImage(file, GetLE32(entry + 12), GetLE32(entry + 8));
  if (!image.ok) return c;
  c.isIcon = true;
  c.width = image.width;
  c.height = image.height;
  return c;
}

QString NotIconFileText() {
  return QStringLiteral("This is not an icon file. Please use [File->Import from...] function.");
}

QString WrongSizeIconText(int width, int height) {
  const QChar cr(13);
  return QStringLiteral("This icon is ") + QString::number(width) + " x " + QString::number(height) +
         QStringLiteral(" in size. Animation cursors can only be 32x32.") + cr + cr +
         QStringLiteral("Do you want to choose another?");
}

bool SlotOffered(int slot) {
  if (slot < 0 || slot > 9) return false;
  const Workspace& w = W();
  const OpenFileRecord& f = w.OpenFiles[slot];
  const IconRecord& ic = w.IconInfo[slot + 1];
  return (f.FileName != QLatin1String("Untitled") || f.Changed) && ic.Width == 32 && ic.Height == 32;
}

void GetImageMask() { TakeStoredPictures(); }

void InsertFrame(bool blank, bool duplicate, const ChosenCells& chosen, const QString& externalPath, int16_t delay) {
  Workspace& w = W();
  const int16_t s = w.CurIndex;
  IconRecord& ic = w.IconInfo[s + 1];
  int c = 1;
  if (!blank && !duplicate) {
    c = 0;
    for (bool b : chosen) c += b ? 1 : 0;
  }
  // Each new frame is a new file; the store takes them all, after the
  // current frame, in one step once every one is whole.
  const QString folder = AniFrameFolder(s) + QLatin1Char('/');
  std::vector<AniFrameEntry> added;
  for (int j = 0; j < c; ++j) added.push_back({NewAniStoreId(), NewAniFrameFileName(s), delay});
  // The new files are written without a word: a folder that refuses one
  // says once that the frames were not inserted.
  WorkingWriteResult written;
  bool read = true;
  const KeptPictures kept;
  if (duplicate) {
    QByteArray bytes;
    read = ReadWholeFile(AniFrameFile(s, ic.AniFrame), bytes, kMaxIconFileBytes);
    if (read) written = WriteScratchFile(folder + added[0].file, bytes);
  } else if (blank) {
    // Black image, white mask: every pixel transparent; a 32-bit frame's
    // alpha is emptied too (white is alpha 0), or its pixels would show.
    w.Pic_Image = Picture(ic.Width, ic.Height, RGB(0, 0, 0));
    w.Pic_Mask = Picture(ic.Width, ic.Height, RGB(255, 255, 255));
    w.Pic_TempXP = Picture(ic.Width, ic.Height, RGB(255, 255, 255));
    written = WriteScratchFile(folder + added[0].file, BuildIconFileBytes());
  } else {
    size_t j = 0;
    for (int cell = 0; cell <= kExternalCell && read && written; ++cell) {
      if (!chosen[cell]) continue;
      const QString target = folder + added[j++].file;
      if (cell == kExternalCell) {
        QByteArray bytes;
        read = ReadWholeFile(externalPath, bytes, kMaxIconFileBytes);
        if (read) written = WriteScratchFile(target, WithImageSizesInDirectory(bytes));
        continue;
      }
      w.CurIndex = static_cast<int16_t>(cell);
      // The builder's own slot writes what it shows; another slot its store.
      if (cell == s) kept.PutBack();
      else GetImageMask();
      written = WriteScratchFile(target, BuildIconFileBytes());
      w.CurIndex = s;
    }
  }
  w.CurIndex = s;
  kept.PutBack();
  if (c > 0) {
    std::vector<AniFrameEntry> frames = AniFrameEntries(s);
    frames.insert(frames.begin() + std::clamp<int>(ic.AniFrame, 0, static_cast<int>(frames.size())), added.begin(),
                  added.end());
    // A frame that could not be written leaves the animation as it was (the
    // files written go with the store's next change).
    if (read && written) written = WriteAniFrameList(s, std::move(frames));
    if (!read || !written) {
      if (!written)
        SayFrameRefusal(c == 1 ? QStringLiteral("The frame was not inserted") : QStringLiteral("The frames were not inserted"),
                        written);
      return;
    }
    ic.AniFrames = static_cast<int16_t>(ic.AniFrames + c);
  }
  if (ic.AniFrame == 0 && ic.AniFrames > 0) ic.AniFrame = 1;
  w.File().Changed = kTrue;
}

void DeleteFrame() {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (ic.AniFrame < 1) return;
  std::vector<AniFrameEntry> frames = AniFrameEntries(w.CurIndex);
  if (ic.AniFrame <= static_cast<int>(frames.size())) frames.erase(frames.begin() + (ic.AniFrame - 1));
  if (!CommitFrames(std::move(frames), QStringLiteral("The frame was not deleted"))) return;
  ic.AniFrames = static_cast<int16_t>(ic.AniFrames - 1);
  if (ic.AniFrame > ic.AniFrames) ic.AniFrame = ic.AniFrames;
  if (ic.AniFrames <= 0) ic.AniFrames = ic.AniFrame = 0;
  w.File().Changed = kTrue;
}

FrameMove MoveFrame(bool right, int16_t firstFrame) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  if (ic.AniFrames < 1 || ic.AniFrame < 1) return FrameMove::Refused;
  if (!right && ic.AniFrame == firstFrame) return FrameMove::Refused;
  if (right && (ic.AniFrame == firstFrame + 9 || ic.AniFrame >= ic.AniFrames)) return FrameMove::Refused;
  const int16_t cur = ic.AniFrame, j = static_cast<int16_t>(right ? cur + 1 : cur - 1);
  // The two frames trade places in the store, files and delays with them:
  // no file is renamed.
  std::vector<AniFrameEntry> frames = AniFrameEntries(w.CurIndex);
  if (std::max(cur, j) > static_cast<int>(frames.size())) return FrameMove::Refused;
  std::swap(frames[static_cast<size_t>(cur - 1)], frames[static_cast<size_t>(j - 1)]);
  if (!CommitFrames(std::move(frames), QStringLiteral("The frame was not moved"))) return FrameMove::NotKept;
  ic.AniFrame = j;
  // A moved frame is a change of the animation that Save and the exit
  // question must know about.
  w.File().Changed = kTrue;
  return FrameMove::Moved;
}

}  // namespace gly
