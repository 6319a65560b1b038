#pragma once
// The hot-spot window's working parts: the text rules of its X and Y boxes,
// the test cursor files with a red cross at the hot spot, and the test
// cursor shown as the program's pointer while the window is open.
#include <QCursor>
#include <QImage>
#include <QString>
#include <QTimer>
#include <vector>

#include "platform/WorkingFile.h"

namespace gly {

// What an X or Y box holds after a change: "0" for text whose leading number
// is 0 or below (no number counts as 0), max for a number above it, else the
// text as typed.
QString HotSpotBoxText(const QString& text, int max);
// The spinner's value for a box's text: max - the leading number, rounded.
int HotSpotSpinnerValue(const QString& text, int max);

// The cross of the test image: arms of 7 pixels centred on (x, y), in red on
// the image and black on the mask, clipped to the pictures.
class Picture;
void DrawHotSpotCross(Picture& image, Picture& mask, int x, int y);

// AppFolder + "/TestHotSpot.*" removed (any case).
void RemoveTestHotSpotFiles();

// What the hot-spot window says when the program folder refuses its test
// cursor: "The hot spot could not be tried: the test cursor cannot be
// written in <program folder>: the folder is read-only."
QString TestCursorRefusalText(const WorkingWriteResult& why);

// GetNewCur: writes the test cursor of the current slot into the program
// folder, "TestHotSpot.cur" with the cross or, for an animation,
// "TestHotSpot.ani" of its frames, and returns the name written ("" when
// the write failed) and the picture with the cross as it shows over the
// window's ground (inverted pixels too).  The slot's pictures, depth, name
// and changed flag are as they were afterwards.  A folder that refuses the
// file is said once, as TestCursorRefusalText.
struct TestCursorFiles {
  QString name;
  QImage preview;
};
TestCursorFiles GetNewCur(QRgb ground);

// A test cursor file as pointers: one, or the frames of an animation with
// their times in ms (delay x 1000 / 60).  Empty for a file that does not read.
// A pointer cannot invert what lies under it: its inverted pixels show as
// they do over the ground (0xAARRGGBB), opaque.
struct TestCursorFrames {
  std::vector<QCursor> cursors;
  std::vector<int> milliseconds;
};
TestCursorFrames ReadTestCursor(const QString& path, QRgb ground);

// The test cursor in force while the hot-spot window is open: the first Use
// puts it over the program's pointers, later ones replace it, and Restore
// brings the pointers back once.  An animation's frames follow each other
// on a timer; Tick is what the timer runs.
class TestCursorInUse {
 public:
  TestCursorInUse();
  ~TestCursorInUse();
  // False (the pointer in force left as it is) when the file does not read.
  bool Use(const QString& path, QRgb ground);
  void Restore();
  void Tick();
  QTimer& Timer() { return timer_; }
  int Frame() const { return frame_; }

 private:
  TestCursorFrames frames_;
  QTimer timer_;
  int frame_ = 0;
  bool inForce_ = false;
};

}  // namespace gly
