/*
 * Answers message boxes without a user: it prints "title: text" to the standard output and returns
 * the request's default button.
 */
#include "platform/StreamPrompter.h"

#include <cstdio>

namespace gly {

namespace {

// The buttons of a box in their order, as the original toolkit numbers them.
std::vector<MsgResult> Buttons(MsgButtons b) {
  switch (b) {
    case MsgButtons::Ok: return {MsgResult::Ok};
    case MsgButtons::OkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgButtons::AbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgButtons::YesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgButtons::YesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgButtons::RetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
  }
  // Reached only for a value outside the listed cases, which then answers as a lone Ok box.
  return {MsgResult::Ok};
}

}  // namespace

MsgResult StreamPrompter::Show(const MsgRequest& request) {
  const QString title = request.title.isEmpty() ? ApplicationTitle() : request.title;
  std::fprintf(stdout, "%s: %s\n", title.toUtf8().constData(), request.text.toUtf8().constData());
  // Flushed at once, so the line appears in order even when the standard output is a pipe.
  std::fflush(stdout);
  const std::vector<MsgResult> buttons = Buttons(request.buttons);
  // defaultButton is an index into the button order: for YesNoCancel, 1 picks No. An index past
  // the end, such as 2 for YesNo, answers the first button.
  const size_t pick = static_cast<size_t>(request.defaultButton);
  return pick < buttons.size() ? buttons[pick] : buttons.front();
}

}  // namespace gly
