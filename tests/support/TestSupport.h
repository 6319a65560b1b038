#pragma once
// Helpers shared by the tests.
#include <QString>
#include <functional>

#include "platform/Picture.h"

namespace gly::test {

// The fresh program folder of the running test ($GLYPHORA_HOME).
QString Home();
// Builds an empty run: fresh workspace, slots at their start values and the
// default palettes.
void StartRun();
// A picture from rows of characters: each character picks a colour from
// `legend` ("k" black, "w" white, "r" red ... as given).
Picture FromRows(const std::vector<std::string>& rows, const std::vector<std::pair<char, Rgb>>& legend);
// The picture as rows of characters through the same legend ('?' for others).
std::vector<std::string> ToRows(const Picture& pic, const std::vector<std::pair<char, Rgb>>& legend);
// Runs a program and returns its exit code (-1 when it could not start);
// its standard output and error go to `out` when given.
int RunProgram(const QString& program, const QStringList& args, QString* out = nullptr, int timeoutMs = 60000);
// The system's Python 3 (/usr/bin/python3), which has the Debian modules the
// cross-checks use (PIL, gi); a python3 found first on the PATH may lack them.
QString Python3();
// The permission bits of a file or folder (-1 when it is missing).
int ModeOf(const QString& path);

// The bound of a test's wait for another thread, another process, the
// window manager or the X server: only a guard against a wait that never
// ends, generous enough for a busy two-core machine.
constexpr int kWaitGuardMs = 30000;
// Turns the event loop until `done` holds (looking again at least every
// few milliseconds, without spinning); false when guardMs passed first.
bool TurnUntil(const std::function<bool()>& done, int guardMs = kWaitGuardMs);

// Sets an environment variable for one scope (unsets it for nullptr) and puts
// the old value back.
class EnvScope {
 public:
  EnvScope(const char* name, const QByteArray* value) : name_(name), had_(qEnvironmentVariableIsSet(name)) {
    old_ = qgetenv(name);
    if (value) qputenv(name, *value);
    else qunsetenv(name);
  }
  ~EnvScope() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

}  // namespace gly::test
