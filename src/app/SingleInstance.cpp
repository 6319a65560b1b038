#include "app/SingleInstance.h"

namespace gly {

// Until the hand-over between copies is in place every copy runs on its own.
bool SecondCopyMustEnd(const QString& /*commandLine*/) { return false; }

}  // namespace gly
