#pragma once
// A prompter that writes each message to the standard output instead of
// showing a box, answering its default button.  The program installs it
// when it runs under a test ($GLYPHORA_TEST_REPORT set), where no one could
// answer a box.
#include "platform/Prompter.h"

namespace gly {

class StreamPrompter : public Prompter {
 public:
  MsgResult Show(const MsgRequest& request) override;
};

}  // namespace gly
