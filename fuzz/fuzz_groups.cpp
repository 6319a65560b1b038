// The colour-group files of the gradient dialogs: the input is the user's
// group file; every record is read, its name taken and shown, its slots
// unmasked, and a record written back over a copy.
#include <QDir>
#include <cstdint>

#include "FuzzRun.h"
#include "gradient/ColourGroups.h"
#include "platform/AppFolder.h"

using gly::fuzz::WriteFile;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  gly::fuzz::StartFuzzRun(argc, argv, "fuzz_groups");
  QDir().mkpath(gly::DataFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gly;
  WriteFile(DataFolder() + "/" + kGradientGroupFile, reinterpret_cast<const char*>(data), size);
  int readable = 0;
  for (int k = -1; k <= kGroupCount; ++k) {
    const auto g = ReadGroup(kGradientGroupFile, k);
    if (!g) continue;
    ++readable;
    const QString shown = GroupShownName(k, GroupNameText(g->GroupName));
    int on = 0;
    for (int32_t stored : g->StoredColors) on += GroupColourOf(stored) ? 1 : 0;
    GradientGroup copy = *g;
    copy.GroupName = GroupNameField(shown);
    if (GroupRecordBytes(copy).size() != kGroupRecordBytes || on > 8) std::abort();
    if (k == 0) WriteGroup(kGradientGroupFile, 0, copy);
  }
  if (readable > static_cast<int>(size / kGroupRecordBytes) + 1) std::abort();
  return 0;
}
