#include "app/forms/SendOptionsMenus.h"

#include <QFileInfo>

#include "animation/forms/FormHotspot.h"
#include "app/forms/Dialog4.h"
#include "canvas/StopGrasp.h"
#include "commands/CommandFrame.h"
#include "document/CanvasFreeze.h"
#include "document/EditorControls.h"
#include "document/SharedProcs.h"
#include "document/Workspace.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"
#include "platform/forms/MainWindow.h"
#include "system/forms/Dialog6.h"
#include "system/forms/SendTargets.h"

namespace gly {

namespace {

MenuItem& SendItem(int index) { return Ctl().Item(QStringLiteral("mnSend"), index); }

bool UntouchedNewIcon() {
  const auto& file = W().File();
  return file.FileName == QLatin1String("Untitled") && !file.Changed;
}

}  // namespace

void mSend_Click() {
  const bool usable = !UntouchedNewIcon();
  for (int item : {0, 3, 5}) SendItem(item).Enabled = usable;
  Hooks().ControlsChanged();
}

QString DesktopIconName(const QString& slotName) {
  if (slotName == QLatin1String("Untitled")) return QStringLiteral("UNTITLED.ico");
  // The base name only: an icon opened as "pic.png" or "pic.cur" goes out as
  // "pic.ico", never over a file of its own kind.
  QString base = QFileInfo(slotName).completeBaseName();
  if (base.isEmpty()) base = QStringLiteral("UNTITLED");
  return base + QStringLiteral(".ico");
}

bool SendToDesktop() {
  const QString name = DesktopIconName(W().File().FileName);
  // The desktop folder as the user's XDG folders name it; a missing one is
  // named, not made.
  const QString folder = GetSpecialFolder(0);
  if (!QFileInfo(folder).isDir()) {
    MsgBox(QStringLiteral("Can't save the icon!\r\rThe desktop folder was not found: ") + folder, MsgButtons::Ok,
           MsgIcon::Exclamation);
    return false;
  }
  const QString path = folder + "/" + name;
  if (QFileInfo::exists(path) &&
      MsgBox(name + QStringLiteral(" already exists on the desktop. Replace it?"), MsgButtons::YesNo,
             MsgIcon::Question, QString(), 1) != MsgResult::Yes)
    return false;
  return SaveIconFile(path);
}

void mnSend_Click(int16_t index) {
  // The keys run the items without the menu opening: the same rule holds.
  mSend_Click();
  const bool allowed = SendItem(index).Enabled;
  for (int item : {0, 3, 5}) SendItem(item).Enabled = true;  // the keys stay live
  Hooks().ControlsChanged();
  if (!allowed) return;
  // Sending leaves the canvas: a floating block lands first, so that the
  // icon sent is the one the canvas shows.
  CopyPasteMoveEnd1(false);
  switch (index) {
    case 0: FindAimPreferences(); break;
    case 3: SendToMyFriendPics(); break;
    case 5: SendToDesktop(); break;
    default: break;
  }
}

void mOptions_Click(int16_t index) {
  StopGrasp(TimerGraspEnabled);
  switch (index) {
    case 0:
      // The hot-spot window leaves the canvas: a floating block lands first.
      CopyPasteMoveEnd1(false);
      HotSpotCommand();
      break;
    case 1: {
      if (QWidget* main = MainWindow()) {
        if (QWidget* canvas = main->findChild<QWidget*>(QStringLiteral("Pic_Edit"))) canvas->setFocus();
      }
      SetPic_EditP(false, true);
      QString mode = QStringLiteral("Font"), folder, drive, rest, name;
      Commdial(mode, QStringLiteral("Select Font"), folder, drive, rest, name);
      SetPic_EditP(false, false);
      break;
    }
    case 3: {
      SetPic_EditP(false, true);
      {
        Dialog4 dialog(MainWindow());
        if (Dialog4Runner()) Dialog4Runner()(dialog);
        else dialog.done(QDialog::Rejected);
      }
      SetPic_EditP(false, false);
      break;
    }
    case 5: ShowFileAssociations(); break;
    default: break;
  }
}

}  // namespace gly
