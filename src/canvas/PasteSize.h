#pragma once
// The paste-size choice: a clipboard picture larger than the icon is pasted
// at its own size, fitted to the icon keeping its proportions, stretched to
// the icon's size, or handed to File > "Import from System Clipboard...".
// The form Dialog (canvas/forms) shows the choice; the logic is here.
#include <QString>
#include <array>
#include <functional>

namespace gly {

// What Dialog shows when it loads.
struct PasteDialogState {
  std::array<QString, 3> LabelMsg;
  // OptionSel(0..3): actual size, fit, fill, import.
  std::array<bool, 4> OptionSel{false, false, false, true};
  // "Transparent": not PasteOpaque.
  bool CheckTran = true;
};

// Fills the dialog from Pic_Work, the icon and PasteOpaque; the dialog is
// loaded (ModalFormOpen).
PasteDialogState SetPasteDialog();
// A button of the dialog (0 OK, 1 Cancel) with the options and the box as
// they are: PasteOpaque follows the box, the dialog unloads; OK carries out
// the choice; Cancel pastes nothing.
void PasteDialogButton(int index, const std::array<bool, 4>& options, bool transparent);
// Carries out the choice (exactly one argument true).
void FitPastedImage(bool actual, bool fit, bool fill, bool import);
// The size Fit gives a pw x ph picture on a w x h icon.
void FitSize(int pw, int ph, int w, int h, int& nw, int& nh);

// Shows Dialog modally; the program installs the form, tests a scripted
// answer.  Without a runner the dialog counts as cancelled.
std::function<void()>& PasteSizeDialogRunner();
void ShowPasteSizeDialog();

}  // namespace gly
