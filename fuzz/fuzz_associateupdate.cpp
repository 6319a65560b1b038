// associateupdate.src: the association dialog's memory of each type's
// former opener and its flags, and the update check's start-up choice at
// positions 1000 to 1003.  The input is the file; the dialog loads it, shows
// the info of every type, runs an Update, and the update check reads and
// writes its record.
#include <cstdint>

#include "FuzzRun.h"
#include "document/Workspace.h"
#include "platform/Associations.h"
#include "platform/Prompter.h"
#include "system/Associate.h"
#include "system/UpdateCheck.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_associateupdate");
  gly::ResetWorkspace();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  // The desktop as a table: one type taken by the program, one by another.
  static MemoryAssociations desktop;
  desktop.keys = {{".ico", "VovovozuRoredo.ico"},
                  {".cur", "curfile"},
                  {"curfile\\shell\\edit\\command", "/usr/bin/other \"%1\""},
                  {"VovovozuRoredo.ico\\shell\\open\\command", "/opt/glyphora/glyphora %1"}};
  Associations::Install(&desktop);
  static ScriptedPrompter prompter;
  Prompter::Install(&prompter);
  prompter.shown.clear();
  prompter.answers = {MsgResult::Yes};

  fuzz::WriteFile(AssociateUpdatePath(), reinterpret_cast<const char*>(data), size);
  AssociationDialog dialog;
  dialog.Form_Load();
  for (int slot = 0; slot < kAssocCustom; ++slot) {
    dialog.DispAssociate0(slot, FixedAssocType(slot).extension);
    (void)dialog.SaveGetOldAss(QStringLiteral("GET"), slot, FixedAssocType(slot).extension);
  }
  dialog.Text1_Change(QStringLiteral("png"));
  dialog.OKButton_Click(0);
  dialog.Form_Unload();

  const bool check = ReadCheckAtStartup();
  WriteCheckAtStartup(!check);
  if (ReadCheckAtStartup() == check) __builtin_trap();  // the choice is written where it is read

  Prompter::Install(nullptr);
  Associations::Install(nullptr);
  return 0;
}
