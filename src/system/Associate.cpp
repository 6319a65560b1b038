/*
 * Keeps up to sixteen file-type slots (fifteen fixed types and one custom extension) and, on
 * Update, makes this program the opener of each checked type or gives each unchecked type back to
 * its former opener. Each slot's state lives in a record file of 50-byte records: a 16-bit flag
 * (-1 associated, 0 not) followed by 48 characters naming the ProgID that opened the type before.
 * Form_Load must run first, because it opens that file. OKButton_Click then runs Associate00 and
 * Associate0 for every slot, which read and write the desktop through Associations and the record
 * through SaveGetOldAss. The hover handlers fill the info frame and tooltips through
 * DispAssociate0.
 */
#include "system/Associate.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include "document/Workspace.h"
#include "platform/AppFolder.h"
#include "platform/Associations.h"
#include "platform/Prompter.h"

namespace gly {

namespace {

// Four backslash characters end the ProgID stored in a record; SaveGetOldAss reads up to the first
// occurrence.
const QString kFourBackslashes = QStringLiteral("\\\\\\\\");
// The record text for "no former opener", written by Form_Load and Restore.
const QString kNone = QStringLiteral("none") + kFourBackslashes;

// File positions here start at 1, so slot 0's flag is at 1, slot 2's at 101.
int64_t FlagPos(int slot) { return static_cast<int64_t>(kAssocRecordBytes) * slot + 1; }
// The former-ProgID text follows the 2-byte flag, so slot 2's starts at 103.
int64_t PrevPos(int slot) { return static_cast<int64_t>(kAssocRecordBytes) * slot + 3; }

// A command without its file argument, as the info frame shows it.
QString WithoutFileArgument(QString command) {
  // chop(5) drops the space and the quoted "%1" that AssociationCommand appends; chop(3) drops a
  // space and a bare %1.
  if (command.endsWith(QLatin1String("\"%1\""))) command.chop(5);
  else if (command.endsWith(QLatin1String("%1"))) command.chop(3);
  return command;
}

// The program's file name in a command: after its last "/" (or "\"), ""
// when it has none, "none" for "none".
QString ProgramName(const QString& command) {
  // "none" is what CommandOfProgId returns when a ProgID has no command, so it passes through
  // unchanged.
  if (command == QLatin1String("none")) return command;
  QString first;
  if (command.startsWith(QLatin1Char('"'))) {
    const int end = static_cast<int>(command.indexOf(QLatin1Char('"'), 1));
    // With no closing quote, end is -1 and the rest of the string after the opening quote is
    // taken; e.g. "/usr/bin/viewer" "%1" gives /usr/bin/viewer.
    first = command.mid(1, end < 0 ? -1 : end - 1);
  } else {
    first = command.section(QLatin1Char(' '), 0, 0);
  }
  // Whichever separator comes last wins, so /usr/bin/viewer gives viewer; a bare name with neither
  // separator gives "".
  const int cut = static_cast<int>(std::max(first.lastIndexOf(QLatin1Char('/')), first.lastIndexOf(QLatin1Char('\\'))));
  return cut < 0 ? QString() : first.mid(cut + 1);
}

}  // namespace

AssocType FixedAssocType(int slot) {
  struct Row {
    const char* caption;
    const char* ext;
    const char* description;
    const char* icon;
  };
  static const Row kRows[15] = {
      {"Icon (*.ico)", ".ico", "Icon", "%1"},
      {"Cursor (*.cur)", ".cur", "Cursor", "%1"},
      {"Animated Cursor (*.ani)", ".ani", "Animated Cursor", "%1"},
      {"Icon Library (*.icl)", ".icl", "Icon Library", "%1"},
      {"Icon Library (*.il)", ".il", "Icon Library", "%1"},
      {"Icon Library (*.nil)", ".nil", "Icon Library", "%1"},
      {"Application Extension (*.dll)", ".dll", "Application Extension", "shell32.dll,-154"},
      {"ActiveX Control (*.ocx)", ".ocx", "ActiveX Control", "shell32.dll,-154"},
      {"Device Driver (*.drv)", ".drv", "Device Driver", "shell32.dll,-154"},
      {"Bitmap Image (*.bmp)", ".bmp", "Bitmap Image", "shimgvw.dll,1"},
      {"GIF Image (*.gif)", ".gif", "GIF Image", "shimgvw.dll,2"},
      {"JPEG Image (*.jpg)", ".jpg", "JPEG Image", "shimgvw.dll,3"},
      {"WMF Image (*.wmf)", ".wmf", "WMF Image", "shimgvw.dll,2"},
      {"TIF Image (*.tif)", ".tif", "TIF Image", "shimgvw.dll,4"},
      {"PCX Image Document (*.pcx)", ".pcx", "PCX Image Document", "shimgvw.dll,2"},
  };
  // A slot outside 0..14, including the custom slot 15, gets an all-empty AssocType.
  if (slot < 0 || slot >= 15) return {};
  const Row& r = kRows[slot];
  const QString ext = QString::fromLatin1(r.ext);
  // The ProgID is the prefix plus the extension without its dot, e.g. ".ico" gives the prefix
  // followed by ico.
  return {QString::fromLatin1(r.caption), ext, QString::fromLatin1(r.description),
          QLatin1String(kOwnProgIdPrefix) + ext.mid(1), QString::fromLatin1(r.icon)};
}

AssocType CustomAssocType(const QString& text) {
  // For text "abc" the extension is ".abc", the description "abc Files" and the ProgID the prefix
  // followed by abc.
  return {QStringLiteral("Custom  (*."), QLatin1Char('.') + text, text + QStringLiteral(" Files"),
          QLatin1String(kOwnProgIdPrefix) + text, QStringLiteral("%1")};
}

QString AssociateUpdatePath() { return AppFolder() + QStringLiteral("/associateupdate.src"); }

QString AssociationCommand() {
  // The result is the quoted program path, a space and a quoted %1, the form WithoutFileArgument
  // strips back to the program.
  return QLatin1Char('"') + QCoreApplication::applicationFilePath() + QStringLiteral("\" \"%1\"");
}

void AssociationDialog::Form_Load() {
  W().ModalFormOpen = true;
  loaded_ = true;
  file_.Close();
  file_.Open(AssociateUpdatePath());
  SlotAssociated.fill(0);
  Check1.fill(CheckState::Unchecked);
  // A file of 0 or 1 bytes counts as new. Only then are the fifteen records laid out, and every
  // box starts unchecked.
  if (file_.Length() > 1) {
    for (int s = 0; s < 15; ++s) {
      SlotAssociated[s] = file_.ReadInt16(FlagPos(s));
      // A stored -1 means the program holds the type; any other value leaves the box unchecked.
      Check1[s] = SlotAssociated[s] == -1 ? CheckState::Checked : CheckState::Unchecked;
    }
  } else {
    QByteArray records;
    for (int s = 0; s < 15; ++s) {
      QByteArray r(2, '\0');
      // Each record is two zero flag bytes followed by kNone padded to 48 characters: 50 bytes,
      // matching kAssocRecordBytes.
      r += FixedAnsi(kNone, kPrevProgIdChars);
      records += r;
    }
    file_.WriteBytes(1, records);
  }
  // The custom slot starts greyed whatever its stored flag, so Update leaves it alone until
  // Text1_Change accepts a text.
  Check1[kAssocCustom] = CheckState::Greyed;
  LabelDisp[0] = QStringLiteral(" Current associating program: ");
  LabelDisp[1] = QStringLiteral(" Former associating program: ");
}

void AssociationDialog::Form_Unload() {
  // loaded_ makes a second unload, or one without a load, do nothing.
  if (!loaded_) return;
  loaded_ = false;
  file_.Close();
  TimerInterval = 0;
  W().ModalFormOpen = false;
}

QString AssociationDialog::Text1_Change(const QString& text) {
  // The text goes into file, MIME and XML names: ASCII letters, digits, "-"
  // and "_" only; anything else greys the slot as a "." does.
  static const QRegularExpression kPlain(QStringLiteral("^[A-Za-z0-9_-]+$"));
  Text1 = text;
  Check1[kAssocCustom] = kPlain.match(Text1).hasMatch() ? CheckState::Checked : CheckState::Greyed;
  const QString upper = Text1.toUpper();
  // "COM" and "EXE" in any letter case are handled as an empty text: the slot greys and "" is
  // returned.
  if (upper == QLatin1String("COM") || upper == QLatin1String("EXE")) return Text1_Change(QString());
  return Text1;
}

void AssociationDialog::OKButton_Click(int index) {
  if (index != 0) return;
  if (MsgBox(QStringLiteral("Are you sure?"), MsgButtons::YesNo, MsgIcon::Question) != MsgResult::Yes) return;
  UpdateFailed = false;
  // Each slot is processed even after an earlier failure; UpdateFailed only collects the outcome
  // for the closing message.
  for (int s = 0; s < kAssocSlots; ++s) Associate00(s);
  if (UpdateFailed)
    MsgBox(QStringLiteral("The file associations could not all be updated."), MsgButtons::Ok, MsgIcon::Exclamation);
  else
    MsgBox(QStringLiteral("The associations updated successfully"), MsgButtons::Ok, MsgIcon::Exclamation);
}

void AssociationDialog::Associate00(int slot) {
  if (slot < 0 || slot >= kAssocSlots) return;
  // The custom slot is built from Text1 as it stands at Update.
  const AssocType t = slot == kAssocCustom ? CustomAssocType(Text1) : FixedAssocType(slot);
  Associate0(slot, t.progId, t.description, t.extension, t.defaultIcon);
}

void AssociationDialog::Associate0(int slot, const QString& progId, const QString& description,
                                   const QString& extension, const QString& defaultIcon) {
  switch (Check1[slot]) {
    case CheckState::Checked:
      // The current opener is recorded before Associate overwrites it, so that unchecking later
      // can restore it.
      SaveGetOldAss(QStringLiteral("SAVE"), slot, extension);
      if (!Associate(progId, description, extension, defaultIcon)) UpdateFailed = true;
      // The flag becomes -1 even when a write failed; the failure shows only through UpdateFailed.
      SlotAssociated[slot] = -1;
      break;
    case CheckState::Unchecked:
      if (getstring(extension).startsWith(QLatin1String(kOwnProgIdPrefix))) {
        QString previous = SaveGetOldAss(QStringLiteral("GET"), slot, extension);
        // With no stored opener, the restored ProgID is the extension without its dot plus "file",
        // e.g. ".ico" gives icofile.
        if (previous.isEmpty()) previous = extension.mid(1) + QStringLiteral("file");
        if (!Restore(extension, previous, slot)) UpdateFailed = true;
      } else if (!Associations::Current().Release(extension)) {
        // The user gave the type to another opener since: that choice
        // stands, and whatever else of the type the program holds goes.
        UpdateFailed = true;
      }
      SlotAssociated[slot] = 0;
      break;
    // A greyed slot keeps its flag, but the unchanged flag is still written back below.
    case CheckState::Greyed:
      break;
  }
  // The flag is written for every slot state, so a failed write counts as a failed update even for
  // a greyed slot.
  if (!file_.WriteInt16(FlagPos(slot), SlotAssociated[slot])) UpdateFailed = true;
}

QString AssociationDialog::SaveGetOldAss(const QString& mode, int slot, const QString& extension) {
  const QString record = file_.ReadString(PrevPos(slot), kPrevProgIdChars);
  if (mode == QLatin1String("SAVE")) {
    const QString current = getstring(extension);
    // A foreign opener is always stored. The program's own ProgID is stored only while the record
    // still reads "none", so a real former opener once recorded is not overwritten by a repeated
    // Update.
    if (!current.isEmpty() && (!current.startsWith(QLatin1String(kOwnProgIdPrefix)) ||
                               record.left(6) == QStringLiteral("none\\\\"))) {
      if (!file_.WriteString(PrevPos(slot), kPrevProgIdChars, current + kFourBackslashes)) UpdateFailed = true;
    }
    return QString();
  }
  const int end = static_cast<int>(record.indexOf(kFourBackslashes));
  // A record without the four-backslash terminator gives "", as does a stored "none".
  if (end < 0) return QString();
  const QString stored = record.left(end);
  return stored == QLatin1String("none") ? QString() : stored;
}

bool AssociationDialog::Associate(const QString& progId, const QString& description, const QString& extension,
                                  const QString& defaultIcon) {
  Associations& a = Associations::Current();
  const QString command = AssociationCommand();
  // Each SetString call stands before "&& ok", so all five writes are attempted even after one
  // fails.
  bool ok = a.SetString(progId, description);
  ok = a.SetString(extension, progId) && ok;
  ok = a.SetString(progId + QStringLiteral("\\shell\\open\\command"), command) && ok;
  ok = a.SetString(progId + QStringLiteral("\\shell\\edit\\command"), command) && ok;
  ok = a.SetString(progId + QStringLiteral("\\DefaultIcon"), defaultIcon) && ok;
  return ok;
}

bool AssociationDialog::Restore(const QString& extension, const QString& progId, int slot) {
  const bool ok = Associations::Current().SetString(extension, progId);
  // The record is reset to kNone even when pointing the extension back failed; both results are
  // combined.
  return file_.WriteString(PrevPos(slot), kPrevProgIdChars, kNone) && ok;
}

QString AssociationDialog::getstring(const QString& key) { return Associations::Current().GetString(key); }

QString AssociationDialog::CommandOfProgId(const QString& progId) {
  // The opener by the name the desktop gives it, where it gives one.
  const QString name = progId.isEmpty() ? QString() : Associations::Current().OpenerName(progId);
  if (!name.isEmpty()) return name;
  QString command = getstring(progId + QStringLiteral("\\shell\\edit\\command"));
  // The edit verb's command is preferred; the open verb is used only when edit has none.
  if (command.isEmpty()) command = getstring(progId + QStringLiteral("\\shell\\open\\command"));
  return command.isEmpty() ? QStringLiteral("none") : WithoutFileArgument(command);
}

void AssociationDialog::DispAssociate0(int slot, const QString& extension) {
  const QString currentId = getstring(extension);
  const QString current = CommandOfProgId(currentId);
  const QString previousId = SaveGetOldAss(QStringLiteral("GET"), slot, extension);
  // With no stored former ProgID the frame shows "none" without a lookup.
  const QString previous = previousId.isEmpty() ? QStringLiteral("none") : CommandOfProgId(previousId);
  LabelDisp[0] = QStringLiteral(" Currently Associated with: ") + current;
  LabelDisp[1] = QStringLiteral(" Previously Associated with: ") + previous;
  const QString named = currentId.isEmpty() ? QString() : Associations::Current().OpenerName(currentId);
  // E.g. ".ico" gives "ICO associated with " and then the desktop's name for the opener, or else
  // the program file name taken from the current command.
  ToolTip[slot] = extension.mid(1).toUpper() + QStringLiteral(" associated with ") +
                  (named.isEmpty() ? ProgramName(current) : named);
}

void AssociationDialog::Check1_MouseMove(int slot) {
  // Hovering starts the 10 ms timer, whose ticks count in HoverTicks.
  TimerInterval = 10;
  const bool fixed = slot >= 0 && slot < kAssocCustom;
  // The info is refreshed only in the first five ticks of a hover and while the frame is hidden,
  // so it is not reread on every move.
  if (HoverTicks < 5 && !FrameDispVisible && fixed) DispAssociate0(slot, FixedAssocType(slot).extension);
  if (slot == kAssocCustom) {
    FrameDispVisible = false;
    return;
  }
  if (!fixed) return;
  // Within the first five ticks a frame already shown once is not shown again.
  if (HoverTicks < 5 && HoverShown) return;
  FrameDispVisible = true;
  HoverShown = true;
  // A count past 1000 restarts, so a long hover gets the early-tick window again.
  if (HoverTicks > 1000) HoverTicks = 0;
}

void AssociationDialog::Timer1_Timer() {
  // The count stops at 65535 instead of wrapping to 0.
  if (HoverTicks < UINT16_MAX) ++HoverTicks;
}

void AssociationDialog::Form_MouseMove() {
  FrameDispVisible = false;
  // Moving over the dialog itself hides the frame, stops the timer and restarts the count.
  HoverTicks = 0;
  TimerInterval = 0;
}

void AssociationDialog::FrameDisp_Click() { FrameDispVisible = false; }

}  // namespace gly
