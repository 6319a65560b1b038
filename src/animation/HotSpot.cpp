/*
 * Supports the hot-spot window: it clamps the X and Y box text and draws a red cross into the
 * slot's working pictures. GetNewCur writes a test cursor (.cur, or .ani for an animation) into
 * the program folder and builds a preview of it. Afterwards it puts back the pictures, depth and
 * changed flag it altered. ReadTestCursor turns such a file into one QCursor, or into frames with
 * their times in ms. TestCursorInUse shows those cursors through SystemCursor, steps through
 * animation frames with a single-shot timer that each Tick restarts, and Restore hands the pointer
 * back only once.
 */
#include "animation/HotSpot.h"

#include <QFile>
#include <QPixmap>
#include <cmath>

#include "animation/AniFiles.h"
#include "animation/AniFormat.h"
#include "animation/FrameOps.h"
#include "document/WorkingWrites.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/AppFolder.h"
#include "platform/Numbers.h"
#include "platform/Picture.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"
#include "platform/SafeFile.h"
#include "platform/SystemCursor.h"
#include "platform/WorkingFile.h"

namespace gly {

QString HotSpotBoxText(const QString& text, int max) {
  // Val gives the leading number of the text; with max 31, "40" becomes "31", "-2" becomes "0",
  // and "12" is returned unchanged.
  const double v = Val(text);
  if (v <= 0) return QStringLiteral("0");
  if (v > max) return QString::number(max);
  return text;
}

// The spinner counts down from max, so with max 31 the box text "5" gives the value 26.
int HotSpotSpinnerValue(const QString& text, int max) { return static_cast<int>(RoundHalfEven(max - Val(text))); }

void DrawHotSpotCross(Picture& image, Picture& mask, int x, int y) {
  const Rgb red = RGB(255, 0, 0), black = RGB(0, 0, 0);
  // Each d adds one point to the horizontal arm and one to the vertical arm, so each arm is 7
  // pixels long; the centre is set twice.
  for (int d = -3; d <= 3; ++d) {
    for (const auto& [px, py] : {std::pair{x + d, y}, std::pair{x, y + d}}) {
      if (px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) continue;
      image.PSet(px, py, red);
      mask.PSet(px, py, black);
    }
  }
}

void RemoveTestHotSpotFiles() { DeleteMatching(AppFolder(), QStringLiteral("TestHotSpot.*")); }

QString TestCursorRefusalText(const WorkingWriteResult& why) {
  return WorkingRefusalText(QStringLiteral("The hot spot could not be tried"),
                            QStringLiteral("the test cursor cannot be written"), AppFolder(), why);
}

TestCursorFiles GetNewCur(QRgb ground) {
  // Old test files are removed first, so a failed write leaves no earlier test file behind under
  // the returned name.
  RemoveTestHotSpotFiles();
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  const int16_t bitCount = ic.BitCount;
  ic.BitCount = 24;
  // The cross goes on the working pictures for the writes only; copies
  // taken first bring back every pixel, also those not yet stored.
  const Picture image = w.Pic_Image, mask = w.Pic_Mask;
  DrawHotSpotCross(w.Pic_Image, w.Pic_Mask, ic.HotSpotX, ic.HotSpotY);
  TestCursorFiles out;
  const QString name = ic.Kind != 2 ? QStringLiteral("TestHotSpot.cur") : QStringLiteral("TestHotSpot.ani");
  const QString path = AppFolder() + QLatin1Char('/') + name;
  std::optional<WorkingWriteResult> written;
  if (ic.Kind != 2) {
    written = WriteScratchFile(path, BuildCursorFileBytes());
  } else {
    // The changed flag is saved around the .ani write so that writing the test file does not mark
    // the document as changed.
    const int16_t changed = w.File().Changed;
    written = WriteAniWorkingFile(path);
    w.File().Changed = changed;
  }
  // The name stays empty both when no result came back and when the write was refused.
  if (written && *written) out.name = name;
  // The preview is built even when the write failed; it still shows the cross, because the
  // pictures are restored only after this line.
  out.preview = IconFilePicture(BuildIconFileBytes(), ground);
  w.Pic_Image = image;
  w.Pic_Mask = mask;
  ic.BitCount = bitCount;
  // A folder that cannot take the file is said as what was not done, and
  // why, with the slot as it was.
  if (written && !*written) MsgBox(TestCursorRefusalText(*written), MsgButtons::Ok, MsgIcon::Exclamation);
  return out;
}

namespace {

// A null picture gives no cursor. Otherwise the hot spot is clamped into the picture, so a 32-wide
// picture with hotX 40 uses 31.
std::optional<QCursor> CursorOf(const QByteArray& file, int hotX, int hotY, QRgb ground) {
  const QImage picture = IconFilePicture(file, ground);
  if (picture.isNull()) return std::nullopt;
  return QCursor(QPixmap::fromImage(picture), std::min(hotX, picture.width() - 1),
                 std::min(hotY, picture.height() - 1));
}

}  // namespace

TestCursorFrames ReadTestCursor(const QString& path, QRgb ground) {
  TestCursorFrames out;
  QByteArray bytes;
  if (!ReadWholeFile(path, bytes, kMaxIconFileBytes)) return out;
  if (path.endsWith(QLatin1String(".ani"), Qt::CaseInsensitive)) {
    const std::optional<AniContent> ani = ParseAniFile(bytes);
    if (!ani) return out;
    for (size_t k = 0; k < ani->frames.size(); ++k) {
      const QByteArray& f = ani->frames[k];
      const std::optional<QCursor> c =
          CursorOf(f, static_cast<uint8_t>(f.at(10)), static_cast<uint8_t>(f.at(12)), ground);
      // One frame that yields no cursor empties the whole result, including the frames already
      // collected.
      if (!c) return {};
      out.cursors.push_back(*c);
      const int delay = k < ani->delays.size() ? ani->delays[k] : 10;
      // A missing delay counts as 10, which gives 10 × 1000 / 60 ≈ 166.7, rounded to 167 ms; a
      // delay of 0 gives 0 and is raised to 1 ms.
      out.milliseconds.push_back(std::max(1, static_cast<int>(RoundHalfEven(delay * 1000.0 / 60.0))));
    }
    return out;
  }
  // A 6-byte header plus one 16-byte entry needs 22 bytes, and a type field other than 2 is
  // rejected.
  if (bytes.size() < 22 || GetLE16(reinterpret_cast<const uint8_t*>(bytes.constData()) + 2) != 2) return out;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
  const std::optional<QCursor> c = CursorOf(bytes, GetLE16(p + 10), GetLE16(p + 12), ground);
  if (c) out.cursors.push_back(*c);
  return out;
}

TestCursorInUse::TestCursorInUse() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
}

TestCursorInUse::~TestCursorInUse() { Restore(); }

bool TestCursorInUse::Use(const QString& path, QRgb ground) {
  TestCursorFrames frames = ReadTestCursor(path, ground);
  if (frames.cursors.empty()) return false;
  // The timer is stopped before the frames are swapped, so a tick still pending for the old
  // animation cannot step through the new frames.
  timer_.stop();
  frames_ = std::move(frames);
  frame_ = 0;
  SystemCursor::Current().Show(frames_.cursors[0]);
  inForce_ = true;
  // A single cursor needs no timer; an animation starts with frame 0's own time.
  if (frames_.cursors.size() > 1) timer_.start(frames_.milliseconds[0]);
  return true;
}

void TestCursorInUse::Tick() {
  if (!inForce_ || frames_.cursors.size() < 2) return;
  // The frame index wraps around: with 3 frames, frame 2 moves on to 0.
  frame_ = (frame_ + 1) % static_cast<int>(frames_.cursors.size());
  SystemCursor::Current().Show(frames_.cursors[frame_]);
  timer_.start(frames_.milliseconds[frame_]);
}

void TestCursorInUse::Restore() {
  // The timer stops even when nothing is in force. Clearing inForce_ before Restore makes a second
  // call, such as the destructor's, do nothing.
  timer_.stop();
  if (!inForce_) return;
  inForce_ = false;
  SystemCursor::Current().Restore();
}

}  // namespace gly
