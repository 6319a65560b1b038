#pragma once
// The file associations of Dialog6 without its widgets: the sixteen slots,
// the memory of former openers in associateupdate.src and the Update that
// makes the program the opener of the checked types and gives the others
// back.  The desktop is reached through Associations (platform).
#include <QString>
#include <array>
#include <cstdint>

#include "platform/RecordFile.h"

namespace gly {

inline constexpr int kAssocSlots = 16;  // 15 fixed types and the custom one
inline constexpr int kAssocCustom = 15;

struct AssocType {
  QString caption;      // Check1(slot)
  QString extension;    // ".ico"
  QString description;  // "Icon"
  QString progId;       // "VovovozuRoredo.ico"
  QString defaultIcon;  // "%1", "shell32.dll,-154" ...
};
// The fixed table, slots 0 to 14; slot 15 from the custom text.
AssocType FixedAssocType(int slot);
AssocType CustomAssocType(const QString& text);

enum class CheckState : int16_t { Unchecked = 0, Checked = 1, Greyed = 2 };

// associateupdate.src in the program folder.
QString AssociateUpdatePath();
inline constexpr int kAssocRecordBytes = 50;
inline constexpr int kPrevProgIdChars = 48;

class AssociationDialog {
 public:
  // The load: the file opened (created with fifteen empty records when
  // shorter than 2 bytes), the check boxes from its flags, the custom slot
  // greyed, the info frame's captions set.  ModalFormOpen is set.
  void Form_Load();
  // The unload: the file closed, ModalFormOpen cleared.
  void Form_Unload();
  bool Loaded() const { return loaded_; }

  // Text1 changed: the custom slot follows; "COM" and "EXE" are cleared.
  // Returns the text as it then stands.
  QString Text1_Change(const QString& text);
  // Update (index 0): asks "Are you sure?" and processes every slot.
  void OKButton_Click(int index);

  void Associate00(int slot);
  void Associate0(int slot, const QString& progId, const QString& description, const QString& extension,
                  const QString& defaultIcon);
  // mode "SAVE" stores the extension's current ProgID; "GET" returns the
  // stored one ("" when none).
  QString SaveGetOldAss(const QString& mode, int slot, const QString& extension);
  bool Associate(const QString& progId, const QString& description, const QString& extension,
                 const QString& defaultIcon);
  bool Restore(const QString& extension, const QString& progId, int slot);
  static QString getstring(const QString& key);
  void DispAssociate0(int slot, const QString& extension);

  // The hover info: the pointer over check box `slot`, a tick of Timer1,
  // the pointer over the dialog itself, a click on the info frame.
  void Check1_MouseMove(int slot);
  void Timer1_Timer();
  void Form_MouseMove();
  void FrameDisp_Click();

  std::array<CheckState, kAssocSlots> Check1{};
  std::array<int16_t, kAssocSlots> SlotAssociated{};
  std::array<QString, kAssocSlots> ToolTip;
  QString Text1;
  QString LabelDisp[2];
  bool FrameDispVisible = false;
  int TimerInterval = 0;  // ms; 0 stopped
  uint16_t HoverTicks = 0;
  bool HoverShown = false;
  bool UpdateFailed = false;  // a write of the last Update failed

 private:
  QString CommandOfProgId(const QString& progId);
  RecordFile file_;
  bool loaded_ = false;
};

// The command a ProgID's open and edit verbs carry: the program, quoted.
QString AssociationCommand();

}  // namespace gly
