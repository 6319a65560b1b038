#pragma once
// Helpers shared by the tests.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>

#include "TextPrinters.h"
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
// Runs the running test again, alone, in a child process of this test
// program (`wrapper` first, e.g. unshare, when given) with `env`; returns
// its exit code (-1 when it did not start or end in time) and its output in
// `out`.  `passed` tells whether the child ran the test and it passed.
int RunThisTestAgain(const QProcessEnvironment& env, QString& out, const QStringList& wrapper = {},
                     bool* passed = nullptr);
// Runs `body` in a forked child (which may unshare its mounts or drop its
// privileges without touching this process) and returns what it returned.
// A child that does not finish within a minute is killed.
std::string RunInChild(const std::function<std::string()>& body);
// The environment of a child under the fault preload (fsfault.so): from
// the moment `sticky` exists, every write-type call under `folder` fails,
// with ENOSPC until the child names another fault (fsfault_set_errno);
// the child pauses the preload (fsfault_pause) while it makes its own files.
QProcessEnvironment FaultPreloadEnvironment(const QString& folder, const QString& sticky);
// Set: a test that breaks a folder with a mount of its own takes the way of
// a machine without mount namespaces (a chroot, a container): the preload.
constexpr char kNoMounts[] = "GLYPHORA_TEST_NO_MOUNTS";
// The fault preload's controls in a child that runs under it (null where
// it is not loaded).
struct FaultPreload {
  void (*pause)(int) = nullptr;
  void (*setErrno)(int) = nullptr;
  // The times of files under a folder are cut to whole `step` seconds.
  void (*setCoarse)(const char* folder, long step) = nullptr;
  bool loaded() const { return pause && setErrno; }
};
FaultPreload LoadedFaultPreload();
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
