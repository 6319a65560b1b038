#include "animation/FrameStore.h"

#include <QFile>

#include "animation/AniFormat.h"
#include "animation/AniMenus.h"
#include "animation/RemoveAniTemp.h"
#include "document/AniEditState.h"
#include "document/AniFrameIds.h"
#include "document/CanvasFreeze.h"
#include "document/DocumentCalls.h"
#include "document/MenuState.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/RecordFile.h"

namespace gly {

void GetAniFramePath(QString& folder, QString& file, int16_t frame) {
  folder = AniTempFolder() + QLatin1Char('/') + QString::number(W().CurIndex);
  file = folder + QLatin1Char('/') + QString::number(frame) + QStringLiteral(".ico");
}

void FrameDelay(const QString& mode, int16_t& delay, int16_t frame) {
  if (frame <= 0) return;
  QString folder, file;
  GetAniFramePath(folder, file, 0);
  QFile f(folder + QStringLiteral("/Delay.dat"));
  const qint64 at = 2 * (qint64(frame) - 1);
  if (mode.toUpper() == QLatin1String("SAVE")) {
    if (!f.open(QIODevice::ReadWrite)) return;
    // A gap before the entry reads as zeros, as a seek past the end leaves it.
    if (f.size() < at && !f.resize(at)) return;
    QByteArray entry(2, '\0');
    PutLE16(entry, 0, delay);
    if (f.seek(at)) f.write(entry);
    return;
  }
  delay = kDefaultFrameDelay;
  if (!f.open(QIODevice::ReadOnly) || f.size() < at + 2 || !f.seek(at)) return;
  const QByteArray entry = f.read(2);
  if (entry.size() == 2) delay = static_cast<int16_t>(GetLE16(reinterpret_cast<const uint8_t*>(entry.constData())));
}

bool KeepCanvasInFrame() {
  Workspace& w = W();
  const int frame = AniFrameNumber(w.CurIndex, CanvasFrameId(w.CurIndex));
  if (w.Icon().Kind != 2 || frame < 1) return true;
  QString folder, file;
  GetAniFramePath(folder, file, static_cast<int16_t>(frame));
  return SaveIconFile(file);
}

MsgResult FrozenMsgBox(const QString& text, MsgButtons buttons, MsgIcon icon) {
  SetPic_EditP(false, true);
  const MsgResult answer = MsgBox(text, buttons, icon);
  SetPic_EditP(false, false);
  return answer;
}

std::function<void()>& AniBuilderWindow() {
  static std::function<void()> window;
  return window;
}

void CloseAniBuilder() {
  Workspace& w = W();
  const int16_t changed = w.File().Changed;
  // With every frame deleted there is no frame to open.
  if (w.Icon().AniFrames > 0) {
    // Another frame takes the canvas: a level keeps what the canvas shows,
    // with its frame, so that Undo can bring it back into that frame (the
    // builder itself takes no levels).
    const int64_t shown = CanvasFrameId(w.CurIndex);
    if (shown != 0 && AniFrameNumber(w.CurIndex, shown) != w.Icon().AniFrame) {
      AniEditing = false;
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
      AniEditing = true;
    }
    QString folder, file;
    GetAniFramePath(folder, file, w.Icon().AniFrame);
    bool opened = false;
    AniFrameOpen = true;
    DocCalls().OpenIconFile(folder + QLatin1Char('/'), QString::number(w.Icon().AniFrame) + QStringLiteral(".ico"),
                            opened);
    AniFrameOpen = false;
    if (opened) CanvasShowsFrame(w.CurIndex, w.Icon().AniFrame);
  }
  AniEditing = false;
  // The frame's open cleared the flag and the Save items with it; both
  // follow what the builder left.
  SetIconChanged(changed != 0);
}

void RunAniBuilder() {
  AniEditing = true;
  SetPic_EditP(false, true);
  if (AniBuilderWindow()) AniBuilderWindow()();
  else CloseAniBuilder();
  SetPic_EditP(false, false);
  EnableAniMenus();
}

}  // namespace gly
