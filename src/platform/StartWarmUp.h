#pragma once

#include <thread>

namespace gly {

// Reads fontconfig's configuration and font cache on a second thread while
// the application connects to the display: the first text the main window
// lays out would otherwise read them on the main thread (a few milliseconds
// of XML parsing before the first paint).  fontconfig takes whichever
// configuration was ready first, so nothing the program shows depends on it.
// Made first thing in main; the thread is joined when this goes.
class StartWarmUp {
 public:
  StartWarmUp();
  ~StartWarmUp();
  StartWarmUp(const StartWarmUp&) = delete;
  StartWarmUp& operator=(const StartWarmUp&) = delete;

 private:
  std::thread thread_;
};

}  // namespace gly
