#include "iconfile/HandOver.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <exception>

#include "document/DocumentCalls.h"
#include "animation/LoadAnimation.h"
#include "canvas/FloatingBlock.h"
#include "document/ResumeNext.h"
#include "document/SettingsRecords.h"
#include "document/ShownSlots.h"
#include "document/SharedProcs.h"
#include "document/SlotRecord.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconReader.h"
#include "iconfile/ImportFlow.h"
#include "platform/AppFolder.h"

namespace gly {

namespace {

bool FreeSlot(int s) {
  const OpenFileRecord& f = W().OpenFiles[s];
  return f.FileName == QLatin1String("Untitled") && !f.Changed;
}

}  // namespace

int ReceivingSlot() {
  for (int s = 0; s < kSlots; ++s)
    if (FreeSlot(s)) return s;
  return (W().CurIndex + 1) % kSlots;
}

bool OpenByExtension(const QString& folder, const QString& name, bool& animationLoaded, uint8_t& kind) {
  const QString ext = name.right(4).toUpper();
  if (ext == QLatin1String(".ANI")) {
    LoadAnimation(folder, name, animationLoaded, false);
    return animationLoaded;
  }
  if (ext == QLatin1String(".CUR") || ext == QLatin1String(".ICO")) return NowOpenIconFile(folder, name, kind);
  return ShowImpportForm00(folder, name);
}

void OpenGivenFile(const QString& folder, const QString& name) {
  Workspace& w = W();
  auto firstSteps = [&w] {
    Step([] { DocCalls().ClikTool(QString()); });
    Step([] { DocCalls().CopyPasteMoveEnd1(false); });
    const bool marquee = w.SelActive != 0;
    w.SelActive = kFalse;
    if (marquee) Step([] { DrawSelectionRect(); });
  };
  // The open asks before it changes the slot: a block that floats stays
  // floating through a No, and the open's first level lands it when it goes
  // ahead.  An animation's frame goes into the animation before its
  // questions, so its block lands first.
  const bool held = BlockToSettle() && w.Icon().Kind != 2;
  if (!held) firstSteps();
  // An open that does not happen puts the slot's record back itself.
  uint8_t kind = w.Icon().Kind;
  bool animationLoaded = false;
  Step([&] { OpenByExtension(folder, name, animationLoaded, kind); });
  if (held && !ShowBlockStillFloating()) firstSteps();
  Step([] { SetEditMenuState(false, false); });
  SetBusyPointer(false);
}

void LoadExternalFile(QString& path) {
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists() || !info.isFile()) return;
  QString folder, name;
  CutPathFile(path, folder, name);
  path = name;
  Workspace& w = W();
  const int receiving = ReceivingSlot();
  const bool free = FreeSlot(receiving);
  // The receiving slot becomes current through the slot switch, so that the
  // open's undo level holds its own pictures and the slot being left keeps
  // its own.
  Step([&] { DocCalls().Pic_Icons_MouseDown(static_cast<int16_t>(receiving), 1, 0, 0, 0); });
  if (w.CurIndex != receiving) return;
  uint8_t kind = w.Icon().Kind;
  bool animationLoaded = false;
  bool received = false;
  const uint32_t writes = SlotOwnFileWrites(receiving);
  Step([&] { received = OpenByExtension(folder, name, animationLoaded, kind); });
  Step([&] { DocCalls().ImageIcon_MouseDown(static_cast<int16_t>(receiving), 1, 0, 0, 0); });
  // A free slot that receives a file counts as changed, unless the open
  // itself wrote the slot's file (the animation builder's Save).  A file
  // that did not open, or whose import window took nothing, left the slot
  // as it was: a free slot stays free.
  if (free && received && w.CurIndex == receiving && SlotOwnFileWrites(receiving) == writes)
    Step([] { SetIconChanged(true); });
  // Several files of one start or hand-over open without an event between
  // them: each slot is kept as it shows now, not once they are all open.
  Step(WriteShownSlots);
}

int16_t GetSendFileN(const QString& prefix) {
  for (int n = 0; n <= 500; ++n)
    if (!QFileInfo::exists(prefix + QLatin1Char('-') + QString::number(n) + QStringLiteral(".ico")))
      return static_cast<int16_t>(n);
  return 0;
}

bool PickUpSiblingFile() {
  const QString folder = AppFolder();
  const QString handed = folder + QLatin1Char('/') + kSiblingFileName;
  const QFileInfo info(handed);
  if (!info.exists() && !info.isSymLink()) return false;
  // Only a plain file holding one icon image is taken.
  const bool usable = !info.isSymLink() && info.isFile() && ReadSingleImageIcon(handed).has_value();
  if (!usable) {
    QFile::remove(handed);
    return false;
  }
  const QString prefix = folder + QStringLiteral("/FromMyFriendPics");
  const int16_t n = GetSendFileN(prefix);
  QString copy = prefix + QLatin1Char('-') + QString::number(n) + QStringLiteral(".ico");
  QFile::remove(copy);
  const bool copied = QFile::copy(handed, copy);
  QFile::remove(handed);
  if (!copied) return false;
  LoadExternalFile(copy);
  return true;
}

void ReceiveHandedOverPath(const QString& path) {
  QString p = path;
  LoadExternalFile(p);
  ReportSlots();
}

void ReportSlots() {
  const QString target = qEnvironmentVariable("GLYPHORA_TEST_REPORT");
  if (target.isEmpty()) return;
  const Workspace& w = W();
  QByteArray text;
  for (int s = 0; s < kSlots; ++s) {
    const OpenFileRecord& f = w.OpenFiles[s];
    text += QString::number(s).toUtf8() + '\t' + (s == w.CurIndex ? "*" : "") + '\t' + (f.Changed ? "1" : "0") +
            '\t' + f.FilePath.toUtf8() + '\t' + f.FileName.toUtf8() + '\n';
  }
  QSaveFile out(target);
  if (out.open(QIODevice::WriteOnly)) {
    out.write(text);
    out.commit();
  }
}

}  // namespace gly
