#pragma once
// Screen capture: while capture mode runs, the TimerGrasp timer copies the
// screen block under the pointer, as large as the icon, into the preview
// window's picture every 50 ms and blinks the Capture button; Ctrl takes the
// picture (Grasp), and Yes to the question puts it into the icon.  Capture
// mode runs exactly while TimerGraspEnabled (canvas/StopGrasp.h) is set.
#include <QPoint>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "canvas/StopGrasp.h"

namespace gly {

struct CaptureState {
  QPoint CapturePoint;             // the pointer at the last tick, screen pixels
  int16_t CaptureBlinkTicks = 0;   // ticks since the Capture button last changed
  bool CaptureBlinkOff = false;    // the button shows no picture
  uint8_t CaptureWindowState = 0;  // the main window's state when capture began
  int CaptureNoticeCount = 0;      // the Ctrl notice shown this run
  bool CtrlSeenDown = false;       // Ctrl was down at the last tick
};
CaptureState& Capture();
void ResetCapture();

// What capture asks of the windows.
struct CaptureCalls {
  // Dialog1 shown (modeless, owned by the main window) and repainted.
  std::function<void()> ShowPreview;
  // The Capture button's picture: none (blank) or its normal one.
  std::function<void(bool blank)> CaptureButtonBlank;
  // The main window's state: 0 normal, 1 minimised, 2 maximised.
  std::function<int()> WindowState;
  std::function<void(int)> SetWindowState;
  // Capture mode on: the capture key reaches the main window and the
  // preview window before their controls (key preview), and the preview
  // window stands on its own so that it stays while the main window is
  // minimised.  Off: both back to normal.
  std::function<void(bool on)> CaptureMode;
};
CaptureCalls& CaptureHooks();
void ResetCaptureHooks();

// The main window's capture timer (50 ms while capture runs).  Its tick is
// TimerGrasp_Timer, which tests call instead of waiting.
QTimer& TimerGrasp();
// Switches capture mode: the timer on with its 50 ms interval, or off.
void SetTimerGrasp(bool on);

// One timer tick: the blink every 6 ticks, then GraspScreen.
void TimerGrasp_Timer();
// One capture: the block centred on the pointer into the preview picture;
// Ctrl pressed since the last tick takes it.
void GraspScreen();
// The capture key (Ctrl): takes the picture while capture mode runs.
void Grasp();
// The Capture button (toolbar button 4, after the command's first step):
// a floating block is committed; capture mode starts, with the Ctrl notice
// the first two times in a run, and the main window is minimised, or it
// ends and the window takes back its state from the start of capture.
// Where the desktop gives no screen copy it says so and starts nothing.
void MainToolbarCapture();
// Dialog1's key-down: Ctrl (17) takes the picture while capture runs.
void Dialog1_KeyDown(int keyCode);

}  // namespace gly
