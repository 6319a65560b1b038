/*
 * Checks the custom width and height; a side below 2 brings a message box, shown between two
 * SetPic_EditP calls.
 */
#include "colour/CustomSize.h"

#include "app/EditorControls.h"
#include "app/Layout.h"
#include "platform/Prompter.h"

namespace gly {

void CommandSize_Click() {
  const EditorControls& c = Ctl();
  if (c.CustomWidth < 2 || c.CustomHeight < 2) {
    SetPic_EditP(false, true);
    MsgBox(QStringLiteral("The Icon Size is too small."), MsgButtons::Ok, MsgIcon::Information);
    SetPic_EditP(false, false);
  }
}

}  // namespace gly
