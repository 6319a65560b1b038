#include "canvas/PasteSize.h"

#include "canvas/ClipboardExchange.h"
#include "canvas/FloatingBlockFlags.h"
#include "colour/ColourValues.h"
#include "document/DocumentCalls.h"
#include "document/Workspace.h"
#include "platform/Numbers.h"
#include "platform/PictureControl.h"

namespace gly {

namespace {

constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

// No block was composed: the paste's flags go, so that the next finish
// merges nothing.
void AbandonPaste() {
  Workspace& w = W();
  w.PasteOn = kFalse;
  ClipPasteOn() = kFalse;
}

// The own copy's mask, resampled with its picture, made two-valued again:
// near-white is transparent (the picture white there, the paste's key),
// everything else opaque.  The alpha follows, fully transparent where the
// mask is.
void SettleFittedMask(Picture& alpha) {
  Workspace& w = W();
  Picture& mask = w.Pic_WorkMask;
  for (int y = 0; y < mask.Height(); ++y)
    for (int x = 0; x < mask.Width(); ++x) {
      if (IsWhite(mask.Point(x, y))) {
        mask.SetPixel(x, y, kWhite);
        w.Pic_Work.SetPixel(x, y, kWhite);
        alpha.SetPixel(x, y, kWhite);
      } else {
        mask.SetPixel(x, y, kBlack);
      }
    }
}

}  // namespace

PasteDialogState SetPasteDialog() {
  Workspace& w = W();
  w.ModalFormOpen = true;
  PasteDialogState d;
  d.LabelMsg[0] = QStringLiteral("The pasted image is larger than the current icon.");
  d.LabelMsg[1] = QStringLiteral("Pasted image: %1 x %2").arg(w.Pic_Work.Width()).arg(w.Pic_Work.Height());
  d.LabelMsg[2] = QStringLiteral("Current icon: %1 x %2").arg(w.Icon().Width).arg(w.Icon().Height);
  d.OptionSel = {false, false, false, true};
  d.CheckTran = !w.PasteOpaque;
  return d;
}

void PasteDialogButton(int index, const std::array<bool, 4>& options, bool transparent) {
  Workspace& w = W();
  w.PasteOpaque = VbBool(!transparent);
  w.ModalFormOpen = false;
  if (index == 0) FitPastedImage(options[0], options[1], options[2], options[3]);
  else AbandonPaste();
}

void FitSize(int pw, int ph, int w, int h, int& nw, int& nh) {
  if (pw > ph) {
    nw = w;
    nh = static_cast<int>(RoundHalfEven(ph * (static_cast<double>(w) / pw)));
  } else {
    nw = static_cast<int>(RoundHalfEven(pw * (static_cast<double>(h) / ph)));
    nh = h;
  }
}

void FitPastedImage(bool actual, bool fit, bool fill, bool import) {
  Workspace& w = W();
  if (import) {
    AbandonPaste();
    DocCalls().Menu_FileSelection_Click(8);
    return;
  }
  if (!actual && (fit || fill)) {
    const int pw = w.Pic_Work.Width(), ph = w.Pic_Work.Height();
    int nw = w.Icon().Width, nh = w.Icon().Height;
    if (fit) FitSize(pw, ph, w.Icon().Width, w.Icon().Height, nw, nh);
    nw = std::max(nw, 1);
    nh = std::max(nh, 1);
    // Whether the picture is the program's own is decided on the picture as
    // it came; the fitted one would match nothing.
    PasteDecision d = DecidePaste();
    w.Pic_Work.Assign(ScaledPicture(w.Pic_Work.Image(), nw, nh));
    if (!d.Foreign) {
      w.Pic_WorkMask.Assign(ScaledPicture(w.Pic_WorkMask.Image(), nw, nh));
      if (d.Alpha.IsEmpty()) {
        Picture unused(nw, nh, kWhite);
        SettleFittedMask(unused);
      } else {
        d.Alpha.Assign(ScaledPicture(d.Alpha.Image(), nw, nh));
        SettleFittedMask(d.Alpha);
      }
    }
    PendingPasteDecision() = d;
  }
  DocCalls().PasteEnd();
  PasteFollowsPointer() = kTrue;
  w.SelMoving = kTrue;
  w.SelActive = kTrue;
}

std::function<void()>& PasteSizeDialogRunner() {
  static std::function<void()> runner;
  return runner;
}

void ShowPasteSizeDialog() {
  if (PasteSizeDialogRunner()) {
    PasteSizeDialogRunner()();
    return;
  }
  AbandonPaste();
}

}  // namespace gly
