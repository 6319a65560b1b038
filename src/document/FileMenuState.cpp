/*
 * Keeps the File menu's thirty items in two layers: a fixed design, built once from the form's
 * captions, shortcuts and help numbers, and the live enabled states kept in Ctl() under
 * "Menu_FileSelection". FileMenuItemAt joins the two layers, taking slot entry captions from
 * SlotMenu and checking the entry of W().CurIndex. Each change of an enabled state made here goes
 * through Changed, which notifies Hooks() first and then the hook set by SetFileMenuHook.
 */
#include "document/FileMenuState.h"

#include "document/EditorControls.h"
#include "document/Workspace.h"

namespace gly {

namespace {

std::array<FileMenuItem, kFileMenuItems> MakeDesign() {
  std::array<FileMenuItem, kFileMenuItems> d;
  // Items start enabled and unchecked; captions and shortcuts are Latin-1, and a help number of 0
  // means no help context.
  auto set = [&](int i, const char* caption, const char* shortcut = "", int help = 0, bool enabled = true) {
    d[static_cast<size_t>(i)] = FileMenuItem{QString::fromLatin1(caption), QString::fromLatin1(shortcut), help, enabled, false};
  };
  set(0, "&New", "Ctrl+N", 1101);
  set(1, "&Open...", "Ctrl+O", 1102);
  set(2, "&Save", "Ctrl+S", 1103);
  set(3, "Save &as...", "F2", 1104);
  set(4, "Sa&ve all", "F3");
  set(5, "Save all as Multi-Format Icon...", "F4");
  set(6, "-");
  set(7, "&Import from Files...");
  set(8, "Import from System &Clipboard...");
  set(9, "-");
  set(10, "Sav&e Back...", "", 0, false);
  set(11, "-");
  // Items 12 to 21 are the slot entries, numbered 1 to 9 and then 0 for the tenth, each with
  // "Untitled" as its design text.
  for (int s = 0; s < 10; ++s)
    d[static_cast<size_t>(FileMenuSlotBase + s)] =
        FileMenuItem{SlotEntryCaption(s + 1, QStringLiteral("Untitled")), QString(), 0, true, false};
  set(22, "-");
  set(23, "&Load All Icons Listed", "F7");
  set(24, "&Reload Current Icon", "F8");
  set(25, "-");
  set(26, "&Print");
  set(27, "Prin&ter Setup");
  set(28, "-");
  set(29, "E&xit", "Ctrl+Q", 1105);
  return d;
}

const QString kMenuArray = QStringLiteral("Menu_FileSelection");

bool IsSlotEntry(int index) { return index >= FileMenuSlotBase && index < FileMenuSlotBase + kSlots; }

struct MenuState {
  std::function<void(int)> hook;
};

MenuState& State() {
  static MenuState state;
  return state;
}

void Changed(int index) {
  Hooks().ControlsChanged();
  if (State().hook) State().hook(index);
}

}  // namespace

const std::array<FileMenuItem, kFileMenuItems>& FileMenuDesign() {
  static const std::array<FileMenuItem, kFileMenuItems> design = MakeDesign();
  return design;
}

FileMenuItem FileMenuItemAt(int index) {
  // An index out of range gives a default item: empty caption, enabled, unchecked.
  if (index < 0 || index >= kFileMenuItems) return FileMenuItem{};
  FileMenuItem item = FileMenuDesign()[static_cast<size_t>(index)];
  if (IsSlotEntry(index)) {
    const int slot = index - FileMenuSlotBase;
    item.Caption = SlotMenu(slot + 1).Caption;
    // The check mark shows which slot is being edited.
    item.Checked = slot == W().CurIndex;
  }
  // Only Enabled comes from the control model; an item that has no entry there yet keeps the
  // design's enabled state.
  const auto menu = Ctl().Menus.find(kMenuArray);
  if (menu != Ctl().Menus.end()) {
    const auto it = menu->second.find(index);
    if (it != menu->second.end()) item.Enabled = it->second.Enabled;
  }
  return item;
}

void SetFileItemEnabled(int index, bool enabled) {
  if (index < 0 || index >= kFileMenuItems) return;
  Ctl().Item(kMenuArray, index).Enabled = enabled;
  Changed(index);
}

void ResetFileMenu() {
  for (int i = 0; i < kFileMenuItems; ++i) {
    const FileMenuItem& d = FileMenuDesign()[static_cast<size_t>(i)];
    MenuItem& item = Ctl().Item(kMenuArray, i);
    // Slot entries keep their current captions, which list the slots' files; only their enabled
    // state goes back to the design.
    if (!IsSlotEntry(i)) item.Caption = d.Caption;
    item.Enabled = d.Enabled;
  }
  ClipboardCopies = 0;
  NewFromPreview = 0;
  DropOpenOn = 0;
  DropFolder.clear();
  DropFile.clear();
  // An index of -1 tells the hook that any item may have changed.
  Changed(-1);
}

void SetFileMenuHook(std::function<void(int)> hook) { State().hook = std::move(hook); }

}  // namespace gly
