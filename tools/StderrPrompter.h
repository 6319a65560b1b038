#pragma once
// The message boxes of the small tools: each text goes to standard error as
// one line, every question is answered No (or Yes while `yes` is set), and
// the messages are counted.
#include <cstdio>

#include "platform/Prompter.h"

namespace gly {

class StderrPrompter : public Prompter {
 public:
  MsgResult Show(const MsgRequest& r) override {
    std::fprintf(stderr, "%s\n", r.text.toLocal8Bit().constData());
    ++shown;
    return yes && r.buttons == MsgButtons::YesNo ? MsgResult::Yes : MsgResult::No;
  }
  int shown = 0;
  bool yes = false;  // the next questions are answered Yes
};

}  // namespace gly
