#include "canvas/Capture.h"

#include <QGuiApplication>

#include "platform/Clipboard.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/ShellServices.h"
#include "colour/TooManyColours.h"
#include "document/EditMenuState.h"
#include "document/MenuState.h"
#include "document/DocumentCalls.h"
#include "document/ResumeNext.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenGrabber.h"

namespace gly {

namespace {

CaptureState g_state;

CaptureCalls DefaultCalls() {
  CaptureCalls c;
  c.ShowPreview = [] {};
  c.CaptureButtonBlank = [](bool) {};
  c.WindowState = [] { return 0; };
  c.SetWindowState = [](int) {};
  c.CaptureMode = [](bool) {};
  return c;
}

CaptureCalls& CallStore() {
  static CaptureCalls calls = DefaultCalls();
  return calls;
}

constexpr int kTickMs = 50;

const QString kPasteQuestion =
    QStringLiteral("Do you want to paste the picture you just captured into the current icon?");
const QString kCtrlNotice = QStringLiteral("Press the Ctrl key to capture the picture selected.");

// The captured icon goes to the user's clipboard, for a later Paste.
void CapturedIconToClipboard(const Picture& image) {
  Clipboard::SetImage(image.Image());
  ClipboardHasBitmap = true;
}

// Yes to the question: the captured block replaces the whole icon, opaque.
void PasteCapture() {
  Workspace& w = W();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  GraspPasteOn = true;
  w.Pic_Image.Assign(w.Pic_TempImage.Image());
  w.Pic_Mask.Box(0, 0, iw - 1, ih - 1, RGB(0, 0, 0), true);
  w.Pic_TempMask.Assign(w.Pic_Mask.Image());
  StoreWorkPictures(QStringLiteral("Pic_Icons"));
  SetIconChanged(true);
  w.PasteOpaque = kTrue;
  w.SelX1 = 0;
  w.SelY1 = 0;
  w.SelX2 = iw * w.ZoomFactor;
  w.SelY2 = ih * w.ZoomFactor;
  CapturedIconToClipboard(w.Pic_Image);
  MarkEditedSinceUndo();
  w.SelActive = w.SelMoving = kFalse;
  SelectAllOn = kFalse;
  GraspPasteOn = false;
  int x1 = 0, y1 = 0, x2 = iw - 1, y2 = ih - 1;
  RefreshRegion(x1, y1, x2, y2);
  w.Icon().PasteColorCheck = kTrue;
}

}  // namespace

CaptureState& Capture() { return g_state; }

void ResetCapture() {
  g_state = CaptureState{};
  SetTimerGrasp(false);
}

CaptureCalls& CaptureHooks() { return CallStore(); }

void ResetCaptureHooks() { CallStore() = DefaultCalls(); }

QTimer& TimerGrasp() {
  // Made at its first use (after the application object) and kept for the
  // whole run.
  static QTimer* timer = [] {
    auto* t = new QTimer;
    t->setInterval(kTickMs);
    QObject::connect(t, &QTimer::timeout, [] { Step(TimerGrasp_Timer); });
    return t;
  }();
  return *timer;
}

void SetTimerGrasp(bool on) {
  TimerGraspEnabled = on;
  if (!QCoreApplication::instance()) return;
  if (on) TimerGrasp().start(kTickMs);
  else TimerGrasp().stop();
}

void TimerGrasp_Timer() {
  CaptureState& s = g_state;
  if (++s.CaptureBlinkTicks >= 6) {
    s.CaptureBlinkOff = !s.CaptureBlinkOff;
    CaptureHooks().ShowPreview();
    CaptureHooks().CaptureButtonBlank(s.CaptureBlinkOff);
    s.CaptureBlinkTicks = 0;
  }
  GraspScreen();
}

void GraspScreen() {
  Workspace& w = W();
  ScreenGrabber& screen = ScreenGrabber::Current();
  CaptureState& s = g_state;
  s.CapturePoint = screen.PointerPos();
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  const int left = static_cast<int>(RoundHalfEven(s.CapturePoint.x() - iw / 2.0));
  const int top = static_cast<int>(RoundHalfEven(s.CapturePoint.y() - ih / 2.0));
  PreviewPicture1().Assign(screen.Grab(left, top, iw, ih));
  CaptureHooks().ShowPreview();
  // Ctrl counts once per press: a tick that sees it down after one that saw
  // it up takes the picture.
  const bool down = screen.CtrlDown();
  const bool pressed = down && !s.CtrlSeenDown;
  s.CtrlSeenDown = down;
  if (pressed) Grasp();
}

void Grasp() {
  if (!TimerGraspEnabled) return;
  Workspace& w = W();
  // Ctrl is down now: holding it on after No takes no second picture.
  g_state.CtrlSeenDown = true;
  Prompter::Current().Beep();
  SetTimerGrasp(false);
  // The picture shown last is the captured picture.
  const int iw = w.Icon().Width, ih = w.Icon().Height;
  const QImage shown = PreviewPicture1().Image();
  QImage block(iw, ih, QImage::Format_RGB32);
  block.fill(0xFF000000u);
  for (int y = 0; y < std::min(ih, shown.height()); ++y)
    std::copy_n(reinterpret_cast<const uint32_t*>(shown.constScanLine(y)), std::min(iw, shown.width()),
                reinterpret_cast<uint32_t*>(block.scanLine(y)));
  // The captured picture goes into the scratch pair a floating block lives
  // in: a block that still floats (a typed text block outlives the start of
  // the capture) lands first, where the canvas shows it.
  SettleFloatingBlock();
  w.Pic_TempImage.Assign(block);
  RefreshEditArea(false);
  RedrawEditFrame();
  Shell().SetPic_EditP(false, true);
  const MsgResult answer = MsgBox(kPasteQuestion, MsgButtons::YesNo, MsgIcon::Question);
  Shell().SetPic_EditP(false, false);
  if (answer != MsgResult::Yes) {
    SetTimerGrasp(true);
    CaptureHooks().ShowPreview();
    return;
  }
  CaptureHooks().SetWindowState(g_state.CaptureWindowState);
  RefreshEditArea(false);
  RedrawEditFrame();
  bool replaced = false;
  if (DocCalls().ConfirmDiscardChanges()) {
    PasteCapture();
    replaced = true;
  }
  SetEditMenuState(false, true);
  StopGrasp(true);
  if (w.Icon().PasteColorCheck) {
    UpdateIconImageThumb();
    // A palette icon takes the captured colours as a paste does: they join
    // the palette while they fit, else the too-many-colours step decides;
    // then the palette is fitted to the pixels.  The corners are exclusive.
    DocCalls().PasteAddColor(0, 0, static_cast<int16_t>(iw), static_cast<int16_t>(ih), false);
    if (w.Icon().BitCount <= 8) RebuildPallette(false);
    w.Icon().PasteColorCheck = kFalse;
  }
  if (replaced && w.Icon().BitCount == 32) {
    SyncXpCopy(1);
    w.Pic_TempXP.Box(0, 0, iw, ih, w.AlphaDrawColor, true);
    SyncXpCopy(2);
  }
  CaptureHooks().ShowPreview();
}

void MainToolbarCapture() {
  if (!TimerGraspEnabled && !ScreenGrabber::Current().Available()) {
    MsgBox(QStringLiteral("Screen capture is not available on this desktop."), MsgButtons::Ok,
           MsgIcon::Exclamation);
    return;
  }
  Workspace& w = W();
  CaptureState& s = g_state;
  Step(ResetXpTab);
  if (w.PasteOn || w.MoveOn) {
    EndPasteMove(0, 0, true, false, false);
    StoreWorkPictures(QStringLiteral("Pic_Icons"));
    CopyPasteMoveEnd(false);
  }
  if (!TimerGraspEnabled) {
    Shell().SetPic_EditP(false, true);
    ++s.CaptureNoticeCount;
    if (s.CaptureNoticeCount < 2) {
      MsgBox(kCtrlNotice, MsgButtons::Ok, MsgIcon::Exclamation);
    } else if (s.CaptureNoticeCount == 2) {
      const QString twoCr = QString(QChar(13)) + QChar(13);
      MsgBox(kCtrlNotice + twoCr + QStringLiteral("(This notice will not be shown next time.)"), MsgButtons::Ok,
             MsgIcon::Information);
    }
    Shell().SetPic_EditP(false, false);
  }
  SetTimerGrasp(!TimerGraspEnabled);
  if (TimerGraspEnabled) {
    s.CaptureBlinkTicks = 0;
    s.CaptureBlinkOff = false;
    s.CtrlSeenDown = ScreenGrabber::Current().CtrlDown();
    UpdatePreview(true, false);
    PreviewPicture1().Clear();
    CaptureHooks().CaptureMode(true);
    s.CaptureWindowState = static_cast<uint8_t>(CaptureHooks().WindowState());
    CaptureHooks().ShowPreview();
    CaptureHooks().SetWindowState(1);
  } else {
    StopGrasp(true);
    // Capture mode ends with the window as it was when it began.
    CaptureHooks().SetWindowState(s.CaptureWindowState);
  }
}

void Dialog1_KeyDown(int keyCode) {
  if (TimerGraspEnabled && keyCode == 17) Grasp();
}

}  // namespace gly
