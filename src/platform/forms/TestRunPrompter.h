#pragma once
// The program's prompter when it runs under a test ($GLYPHORA_TEST_REPORT
// set): every message is written to the standard output and answered with
// its default button, as StreamPrompter does.
//
// With $GLYPHORA_TEST_HOLD naming a file as well, the program waits as a
// user who has not answered yet: each message also shows as a real modal
// box, and every modal window (a box, the animation builder, a dialog) stays
// open until that file exists.  Each one held writes "held: " and its class
// name on a line of its own; once the file exists, a box takes the button
// the file names ("Yes" or "No"), else its default button, and any other
// modal window is closed.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "platform/StreamPrompter.h"
#include "platform/forms/QtAdapters.h"

namespace gly {

class TestRunPrompter : public QObject, public Prompter {
 public:
  TestRunPrompter();
  MsgResult Show(const MsgRequest& request) override;

 private:
  void Tick();
  StreamPrompter stream_;
  QtPrompter box_;
  QString holdFile_;
  QTimer timer_;
  QPointer<QWidget> held_;
};

}  // namespace gly
