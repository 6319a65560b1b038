#include "effects/EffectsDialog.h"

#include <algorithm>

#include "canvas/CanvasRedrawCalls.h"
#include "canvas/CanvasView.h"
#include "canvas/FloatingBlock.h"
#include "canvas/Preview.h"
#include "canvas/Refresh.h"
#include "colour/Alpha.h"
#include "colour/MouseColours.h"
#include "colour/RgbSliders.h"
#include "document/HelpTopics.h"
#include "document/CanvasFreeze.h"
#include "document/ResumeNext.h"
#include "document/RunFlags.h"
#include "document/SharedProcs.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "effects/EffectsDialogState.h"
#include "effects/HammerAt.h"
#include "effects/PaletteAfterEffect.h"
#include "iconfile/CommonDialogs.h"
#include "platform/Numbers.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {

namespace {

constexpr int kHammer = 116;
constexpr int kReplace = 3, kExchange = 4;
// The borders of the dialog's window: its width and height include them.
constexpr int kFrameWidth = 6;

EffectsDialogCalls DefaultCalls() {
  EffectsDialogCalls c;
  c.Show = [] {};
  c.Changed = [] {};
  c.Unload = [] {};
  c.FocusOk = [] {};
  c.FocusText = [](int) {};
  c.FocusDialog = [] {};
  c.EditorRect = [] {
    const ScreenMetrics s = ScreenMetrics::Current();
    return QRect(0, 0, s.WidthTwips(), s.HeightTwips());
  };
  return c;
}

EffectsDialogCalls& CallStore() {
  static EffectsDialogCalls c = DefaultCalls();
  return c;
}

EffectsDialogState& D() { return Dialog2(); }
int Id() { return W().EffectID; }

int Tx() { return std::max(ScreenMetrics::Current().twipsPerPixelX, 1); }
int Ty() { return std::max(ScreenMetrics::Current().twipsPerPixelY, 1); }

int Nearest(double v) { return static_cast<int>(RoundHalfEven(v)); }

void RedrawIcon() {
  const Workspace& w = W();
  int x1 = 0, y1 = 0, x2 = w.Icon().Width - 1, y2 = w.Icon().Height - 1;
  RefreshRegion(x1, y1, x2, y2);
}

bool HasValueBoxes(int id) {
  switch (id) {
    case 0: case 1: case 107: case 116: case 200: case 205: case 220:
    case 241: case 243: case 244: case 245: case 252:
      return true;
    default:
      return false;
  }
}

// The one-slider rows of the set-up table.
struct SliderRow {
  const char* caption;
  int32_t min, max, small, large, tick, start;
};

SliderRow Row(int id) {
  const Workspace& w = W();
  const int width = w.Icon().Width, height = w.Icon().Height;
  switch (id) {
    case 9: return {"Radius:", 0, 10, 1, 1, 1, 1};
    case 10: return {" Depth:", 0, 300, 1, 5, 50, 50};
    case 11: return {" Depth:", 0, 200, 1, 5, 50, 100};
    case 12: return {" Depth:", 0, 400, 5, 100, 100, 100};
    case 21: return {" Depth:", 0, 200, 5, 10, 50, 75};
    case 27: return {" Depth:", 0, 100, 5, 10, 20, 100};
    case 30: return {" Depth:", 0, 200, 5, 10, 50, 125};
    case 107: return {"  Angle:", 0, 360, 1, 5, 90, 0};
    case 116: return {"  Radius:", 0, 2 * std::max(width, height), 1, 5, 10, width / 3};
    case 117: return {"Percent:", 0, 100, 1, 5, 10, 30};
    case 205: return {"  Gamma:", 1, 30, 1, 5, 5, 15};
    case 206: return {"Depth:", 0, 10, 1, 1, 1, 1};
    case 215: case 216: return {"Depth:", 5, 100, 1, 20, 20, 30};
    case 217: return {"Depth:", 5, 50, 1, 10, 10, 8};
    case 218: return {"Depth:", 1, 300, 1, 50, 50, 8};
    case 219: return {"Depth:", 1, 300, 1, 50, 50, 90};
    case 221: return {"Depth:", 0, 10, 1, 1, 1, 2};
    case 222: return {"Depth:", 0, 10, 1, 1, 1, 1};
    case 230: return {"Bits:", 1, 4, 1, 1, 1, 1};
    case 231: return {"Depth:", 1, 250, 1, 50, 50, 100};
    case 240: return {"Depth:", 0, width, 1, 4, 4, Nearest(width / 8.0)};
    case 250: case 251: return {"Depth:", 5, 100, 1, 10, 10, 50};
    default: break;
  }
  // Night and the codes no menu uses: 16, 19 to 200 but the rows above.
  if (id == 16 || (id >= 19 && id <= 200) || (id >= 201 && id <= 209)) return {" Depth:", 0, 200, 5, 10, 50, 100};
  if (id >= 210) return {"Depth:", 1, 20, 1, 1, 1, 1};  // Ripple and the unused codes above 209
  return {nullptr, 0, 0, 0, 0, 0, 0};  // 2, 5 to 8, 13 to 15, 17, 18: the common steps only
}

void ApplySliderRow(int i, const SliderRow& r) {
  SetSlider1Range(i, r.min, r.max);
  EffectSlider& s = D().Slider1[i];
  s.SmallChange = r.small;
  s.LargeChange = r.large;
  s.TickFrequency = r.tick;
  SetSlider1Value(i, r.start);
}

// The three-slider layout: Color Balance and Colorize.
void ThreeSliders(int id) {
  EffectsDialogState& d = D();
  d.Check2Box.Visible = true;
  SetCheck2(true);
  d.Label1[9].Visible = true;
  for (int i = 0; i < 3; ++i) {
    ApplySliderRow(i, {nullptr, -100, 100, 1, 5, 20, 0});
    d.Text1[i].Visible = true;
    SetText1(i, QStringLiteral("0"));
  }
  if (id == 200) {
    d.Label1[0].Left = 45;
    d.Label1[1].Left = 4;
    d.Label1[2].Left = 10;
    d.Label1[0].Caption = QStringLiteral("Hue");
    d.Label1[1].Caption = QStringLiteral("Saturation");
    d.Label1[2].Caption = QStringLiteral("Luminance");
    d.Check1Box.Enabled = d.Label1[5].Enabled = d.Check2Box.Enabled = d.Label1[9].Enabled = false;
    for (int i = 6; i <= 8; ++i) d.Label1[i].Visible = false;
    for (int i = 0; i < 3; ++i) {
      d.Slider1[i].Left = 70;
      d.Slider1[i].Width += 25;
    }
    d.Label1[4].Caption = QStringLiteral("      Levels:");
  } else {
    d.Label1[0].Caption = QStringLiteral("Cyan");
    d.Label1[1].Caption = QStringLiteral("Magenta");
    d.Label1[3].Visible = false;
  }
  d.Label1[0].Visible = d.Label1[2].Visible = true;
  d.Slider1[0].Visible = d.Slider1[2].Visible = true;
  d.Label1[4].Visible = true;
  d.Text1[0].Left = 118;
  d.Text1[0].Top = 66;
  d.Text1[1].Left = 164;
  d.Text1[1].Top = 66;
  d.Text1[0].Visible = d.Text1[1].Visible = true;
}

// The two-slider layout and the one slider with a value box.
void TwoSliders(int id) {
  EffectsDialogState& d = D();
  const Workspace& w = W();
  const int e = IsXpProfile() ? 10 * Ty() : 0;
  d.Height = 1360 + e;
  d.Width = 444;
  d.Check1Box.Left = (Dialog2InnerWidth() - d.Check1Box.Width) / 2 - 20;
  d.Check1Box.Top = 45;
  if (id <= 200) d.Check1Box.Visible = true;
  for (int i = 0; i < 3; ++i) {
    d.OKButton[i].Left = 370;
    d.Label1[i + 6].Visible = false;
  }
  d.Label1[8].Visible = false;
  for (int i = 0; i < 2; ++i) ApplySliderRow(i, {nullptr, -100, 100, 1, 5, 20, 0});
  d.Label1[0].Visible = true;
  d.Label1[0].Left = 2;
  d.Label1[1].Left = 14;
  d.Label1[2].Visible = d.Label1[3].Visible = d.Label1[4].Visible = false;
  auto captions = [&](const char* a, const char* b, int leftA, int leftB) {
    d.Label1[0].Caption = QString::fromUtf8(a);
    d.Label1[1].Caption = QString::fromUtf8(b);
    d.Label1[0].Left = leftA;
    d.Label1[1].Left = leftB;
  };
  switch (id) {
    case 1:
      d.Label1[0].Caption = QStringLiteral("Brightness");
      d.Label1[1].Caption = QStringLiteral("Contrast");
      d.Check1Box.Left = (Dialog2InnerWidth() - d.Check1Box.Width) / 2 - 72;
      d.Check1Box.Top = 55;
      d.Label1[5].Top = 55;
      d.Height = 1550 + e;
      break;
    case 220:
      captions("Scale", "Chaos", 20, 20);
      for (int i = 0; i < 2; ++i) {
        ApplySliderRow(i, {nullptr, 1, 20, 1, 5, 2, 5});
        SetText1(i, QStringLiteral("5"));
      }
      break;
    case 241: case 243: case 244: case 245:
      captions("Depth", "Weight", 20, 14);
      for (int i = 0; i < 2; ++i) {
        const int32_t max = i == 0 ? w.Icon().Height : w.Icon().Width;
        const int32_t start = Nearest(max / 8.0);
        ApplySliderRow(i, {nullptr, 0, max, 1, 4, 4, start});
        SetText1(i, QString::number(start));
      }
      break;
    case 252:
      d.Check1Box.Visible = d.Label1[5].Visible = false;
      captions("Width", "Height", 28, 23);
      for (int i = 0; i < 2; ++i) {
        ApplySliderRow(i, {nullptr, 2, 20, 1, 5, 5, 2});
        SetText1(i, QStringLiteral("2"));
      }
      break;
    default:
      break;
  }
  d.Slider1[0].Visible = d.Slider1[1].Visible = true;
  d.Slider1[0].Left = d.Slider1[1].Left = 68;
  d.Text1[0].Left = 330;
  d.Text1[0].Top = 0;
  d.Text1[1].Left = 330;
  d.Text1[1].Top = 18;
  d.Text1[0].Visible = d.Text1[1].Visible = true;
  d.Check2Box.Visible = false;
  if (id == 1 || id == 220) {
    for (int i = 0; i < 2; ++i) {
      d.Label1[i].Top = 15 + 18 * i;
      d.Slider1[i].Top = d.Label1[i].Top;
      d.Text1[i].Top = d.Label1[i].Top - 2;
    }
  } else if (id == 107 || id == kHammer || id == 205) {
    d.Check1Box.Visible = true;
    d.Label1[0].Visible = d.Slider1[0].Visible = d.Text1[0].Visible = false;
    d.Height = 1310 + e;
    d.Label1[3].Visible = true;
    d.Slider1[1].SmallChange = 1;
    const SliderRow r = Row(id);
    d.Label1[1].Caption = QString::fromUtf8(r.caption);
    ApplySliderRow(1, r);
    if (id == 107) d.Check1Box.Visible = d.Label1[5].Visible = false;
    if (id == kHammer) d.Check1Box.Left = d.Label1[5].Left - 16;
    if (id == 205) SetText1(1, QStringLiteral("15"));
    ChangeCaption(1);
  }
}

void ColourPair(int id) {
  EffectsDialogState& d = D();
  const Workspace& w = W();
  d.Check1Box.Visible = d.Label1[5].Visible = false;
  d.OKButton[0].Caption = QStringLiteral("Apply");
  d.OKButton[1].Caption = QStringLiteral("Quit");
  d.Label2[2].Caption = id == kReplace ? QStringLiteral(" ---- >") : QStringLiteral("< --- >");
  d.Label1[1].Visible = d.Slider1[1].Visible = false;
  d.Label2[0].Top = 16;
  d.Label2[2].Top = 22;
  d.Label2[1].Top = 16;
  d.Label2BackColor[0] = w.CurrentColors[0];
  d.Label2BackColor[1] = w.CurrentColors[1];
  for (int i = 0; i < 3; ++i) d.Label2[i].Visible = true;
}

void OneSlider(int id) {
  EffectsDialogState& d = D();
  const int e = IsXpProfile() ? 10 * Ty() : 0;
  d.Height = 1410 + e;
  d.Label1[5].Left = (Dialog2InnerWidth() - d.Label1[5].Width) / 2;
  d.Label1[5].Top = 48;
  d.Check1Box.Left = d.Label1[5].Left - 16;
  d.Check1Box.Top = d.Label1[5].Top - 3;
  d.Label1[3].Visible = true;
  d.Slider1[1].SmallChange = 1;
  const SliderRow r = Row(id);
  if (r.caption) {
    d.Label1[1].Caption = QString::fromUtf8(r.caption);
    ApplySliderRow(1, r);
  }
  if (id == 9 || id == 206 || id >= 210) {
    d.Check1Box.Visible = true;
    d.Label1[1].Left = 20;
  }
  if (id == 250 || id == 251) d.Check1Box.Visible = d.Label1[5].Visible = false;
  if (id == 117) d.Label1[5].Caption = QStringLiteral("Monochromatic");
  ChangeCaption(1);
}

bool PreviewFirst(int id) {
  return (id >= 9 && id <= 12) || id == 16 || (id >= 19 && id <= 30) || id == 114 || id == 117 || id > 200;
}

void PlaceHelpPicture(int id) {
  EffectsDialogState& d = D();
  const EffectControl& cancel = d.OKButton[1];
  const bool beside = id == 3 || id == 4 || id == 9 || id == 10 || id == 12 || id == 16 || (id >= 20 && id <= 29) ||
                      id == 107 || id == 114 || id == kHammer || id == 117 || (id >= 205 && id != 220);
  if (beside) {
    d.ImageHelp.Left = cancel.Left - 30;
    d.ImageHelp.Top = cancel.Top + 7;
  } else if (id == 0) {
    d.ImageHelp.Left = cancel.Left + 15;
    d.ImageHelp.Top = cancel.Top + 35;
  } else {
    d.ImageHelp.Left = cancel.Left + 15;
    d.ImageHelp.Top = cancel.Top + 18;
  }
}

void Changed() {
  Step([] { CallStore().Changed(); });
}

// The icon shows again what the dialog found (a reset, or the stored
// pictures put back without OK).  While the last undo level is the one the
// opening left, it holds just these pictures: the slot is not edited, so the
// next edit's level does not repeat it and every Undo shows a change.  A
// level taken since (a Hammer stroke's) holds other pictures: pixels taken
// back from it are an edit of their own.
void IconBackAsFound(bool changed) {
  Workspace& w = W();
  const UndoStateRecord& st = UndoState[w.CurIndex];
  const int start = D().StartLevel;
  if (start > 0 && st.CurLevel == start && st.TopLevel == start) w.EditedSinceUndo[w.CurIndex] = kFalse;
  else if (changed) MarkEditedSinceUndo();
}

bool ShowsOtherThan(const QImage& image, const QImage& mask, const QImage& alpha) {
  const Workspace& w = W();
  return w.Pic_Image.Image() != image || w.Pic_Mask.Image() != mask || w.Pic_TempXP.Image() != alpha;
}

// The canvas shows a preview over the slot's stored pictures.  Replace and
// Exchange Colors show what their Apply made, and the Hammer's strokes are
// the icon's own: neither is a preview.
bool PreviewOverStores() {
  const int id = Id();
  return D().Loaded && D().PreviewShown && id != kReplace && id != kExchange && id != kHammer;
}

// The working pictures and the alpha are the slot's stored ones again, and
// the hot spot is the stored picture's.
void ShowStores() {
  Workspace& w = W();
  w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
  w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
  SyncXpCopy(1);
  D().PreviewShown = false;
  D().PreviewHotSpot = D().StartHotSpot;
}

}  // namespace

// While the dialog stays open its preview is the canvas's alone.  A command
// of the main window (a paste, a lift, a text block, a stroke, any command
// that takes an undo level) starts from the picture the slot holds: the
// preview goes first, so that the level, and the one-step copy a block
// floats over, never hold it.  The dialog works the effect again on what
// the command left, at its next control or at OK.
void TakeOffEffectPreview() {
  if (!PreviewOverStores()) return;
  Step(ShowStores);
  // The one-step copy is what the canvas shows (and what a block made over
  // the preview lands on), whether or not a level follows.
  StoreWorkPictures(QStringLiteral("ImageUndoImage"));
  D().PreviewTakenOff = true;
  IconBackAsFound(false);
  Step(RedrawIcon);
}

void TakeOpeningLevel() {
  Workspace& w = W();
  EffectsDialogState& d = D();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  d.LevelTaken = true;
  // A level written now, or one skipped because nothing changed since the
  // last: either way the last level holds the icon as it is.
  d.StartLevel = w.EditedSinceUndo[w.CurIndex] ? 0 : UndoState[w.CurIndex].CurLevel;
}

EffectsDialogCalls& EffectsDialogHooks() { return CallStore(); }
void ResetEffectsDialogHooks() { CallStore() = DefaultCalls(); }

int Dialog2InnerWidth() { return D().Width - kFrameWidth; }

// ------------------------------------------------------------ assignments --

void SetSlider1Value(int index, int32_t value) {
  EffectsDialogState& d = D();
  const EffectSlider& s = d.Slider1[index];
  value = std::clamp(value, s.Min, std::max(s.Min, s.Max));
  if (d.Slider1Value[index] == value) return;
  d.Slider1Value[index] = value;
  if (index == 1) HammerRadius() = static_cast<int16_t>(value);
  Slider1_Change(index);
}

void SetSlider1Range(int index, int32_t min, int32_t max) {
  EffectSlider& s = D().Slider1[index];
  s.Min = min;
  s.Max = max;
  SetSlider1Value(index, D().Slider1Value[index]);
}

void SetText1(int index, const QString& text) {
  EffectControl& t = D().Text1[index];
  if (t.Caption == text) return;
  t.Caption = text;
  Text1_Change(index);
}

void SetCheck1(bool checked) {
  if (D().Check1 == checked) return;
  D().Check1 = checked;
  Check1_Click();
}

void SetCheck2(bool checked) {
  if (D().Check2 == checked) return;
  D().Check2 = checked;
  Check2_Click();
}

// ------------------------------------------------------------------- life --

bool Dialog2Loaded() { return D().Loaded; }

void Dialog2_Load() {
  if (D().Loaded) return;
  Dialog2() = DesignDialog2();
  D().Loaded = true;
  if (Exiting) return;
  EffectPreviewBusy = false;
  Step(ResetXpTab);
  CloseRefused = false;
}

void Dialog2_Unload() {
  EffectsDialogState& d = D();
  if (!d.Loaded) return;
  d.Loaded = false;
  d.Visible = false;
  if (Exiting) {
    Step([] { CallStore().Unload(); });
    return;
  }
  Workspace& w = W();
  EffectPreviewBusy = false;
  // The close box too: a block made meanwhile lands, on the slot's picture.
  LandBlockMadeMeanwhile();
  d.PreviewShown = d.PreviewTakenOff = false;
  if (w.EffectID == kReplace || w.EffectID == kExchange) {
    Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
    Step([&] { UpdatePaletteAfterEffect(w.EffectID); });
  } else {
    const QImage image = w.Pic_Image.Image(), mask = w.Pic_Mask.Image(), alpha = w.Pic_TempXP.Image();
    Step([&] {
      w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
      w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
    });
    // The alpha picture that a preview changed goes back too; the hot spot
    // a rotation preview turned never left the dialog.
    Step([] { SyncXpCopy(1); });
    Step([&] { IconBackAsFound(ShowsOtherThan(image, mask, alpha)); });
  }
  w.EffectID = -1;
  // The window goes before the preview window is laid out again.
  Step([] { CallStore().Unload(); });
  Step([&] {
    PreviewWindow& p = PreviewWindowState();
    p.Picture0Visible = false;
    p.Label0Visible = false;
    p.LaidOut = false;
    UpdatePreview(true, false);
    p.Left = d.PreviewLeft;
    p.Top = d.PreviewTop;
    PreviewHooks().WindowChanged();
  });
  Step(RedrawIcon);
  Step([&] {
    if (w.SelActive) DrawSelectionRect(false);
  });
  SetBusyPointer(false);
  CloseRefused = true;
}

// ------------------------------------------------------------------ set-up --

void LoadDialog2() {
  // A dialog loaded hidden starts from a fresh form all the same.
  if (D().Loaded && !D().Visible) D().Loaded = false;
  Dialog2_Load();
  EffectsDialogState& d = D();
  const Workspace& w = W();
  const int id = w.EffectID;
  // 1, 2.
  d.Building = true;
  if (id < 0) return;
  d.LevelTaken = false;
  d.AppliedOnce = false;
  d.StartHotSpot = d.PreviewHotSpot = QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY);
  d.PreviewShown = d.PreviewTakenOff = false;
  // 3.
  const int e = IsXpProfile() ? 10 * Ty() : 0;
  // 4. First sizing.
  if (id == 0 || id == 200) {
    d.Height = 1870 + e;
    d.Width = 428;
    d.Label1[5].Left = 270;
    d.Label1[5].Top = 61;
    d.Check1Box.Left = d.Label1[5].Left - 16;
    d.Check1Box.Top = d.Label1[5].Top - 3;
    for (int i = 0; i < 3; ++i) {
      d.OKButton[i].Left = 370;
      d.Label1[i + 6].Visible = true;
      d.Text1[i].Visible = true;
    }
  } else {
    d.Height = 1390 + e;
    d.Width = 390;
    d.Label1[5].Left = (Dialog2InnerWidth() - d.Label1[5].Width) / 2;
    d.Label1[5].Top = 45;
    d.Check1Box.Left = d.Label1[5].Left - 16;
    d.Check1Box.Top = d.Label1[5].Top - 3;
    for (int i = 0; i < 3; ++i) {
      d.OKButton[i].Left = 332;
      d.OKButton[i].Visible = true;
      d.Label1[i + 6].Visible = false;
    }
  }
  // 5.
  SetCheck1(true);
  d.Check1Box.Visible = true;
  d.Label1[4].Visible = false;
  d.Label1[5].Visible = true;
  d.Check2Box.Visible = false;
  d.Label1[9].Visible = false;
  // 6. Title.
  if (EffectGroupName == QLatin1String("Effects")) d.Caption = QStringLiteral("Effects - ") + EffectCaption;
  else d.Caption = QStringLiteral("Filters - ") + EffectGroupName + QStringLiteral(" - ") + EffectCaption;
  // 7.
  Step(SetDialog1);
  // 8. The one-slider defaults.
  d.Label1[0].Visible = false;
  d.Label1[0].Left = 22;
  d.Label1[1].Visible = true;
  d.Label1[1].Left = 4;
  d.Label1[2].Visible = d.Label1[3].Visible = false;
  d.Slider1[0].Visible = false;
  d.Slider1[0].Left = 56;
  d.Slider1[2].Visible = false;
  d.Slider1[1].Visible = true;
  d.Slider1[1].Left = 56;
  d.OKButton[0].Caption = QStringLiteral("OK");
  // 9.
  for (int i = 0; i < 3; ++i) {
    SetSlider1Value(i, 0);
    SetText1(i, QStringLiteral("0"));
    d.Label2[i].Top = 125;
    d.Label2[i].Visible = false;
    d.Text1[i].Visible = false;
  }
  // 10, 11.
  if (id > 200) d.Check1Box.Visible = d.Label1[5].Visible = false;
  d.OKButton[0].Caption = QStringLiteral("OK");
  d.OKButton[1].Caption = QStringLiteral("Cancel");
  d.OKButton[2].Enabled = false;
  // 12. The layout and the effect's row.
  if (id == 0 || id == 200) ThreeSliders(id);
  else if (id == 1 || id == 107 || id == kHammer || id == 205 || id == 220 || id == 241 || (id >= 243 && id <= 245) ||
           id == 252)
    TwoSliders(id);
  else if (id == kReplace || id == kExchange) {
    d.Height = 1390 + e;
    ColourPair(id);
  } else
    OneSlider(id);
  // 13. Placement just left of the preview window.
  const PreviewWindow& p = PreviewWindowState();
  d.Top = p.Top;
  d.Left = p.Left - d.Width * Tx() - 30;
  // 14, 15.
  if (id > 200) d.Check1Box.Visible = d.Label1[5].Visible = false;
  if (d.Label1[3].Visible)
    d.Label1[3].Left = d.Slider1[1].Left + (d.Slider1[1].Width - d.Label1[3].Width) / 2;
  // 16, 17.
  PlaceHelpPicture(id);
  // 18, 19.
  d.Visible = true;
  Step([] { CallStore().Show(); });
  CloseRefused = false;
  // 20. The first step.
  if (PreviewFirst(id)) {
    UpdateEffects();
  } else {
    if (id == 107) Step([] { CopyPasteMoveEnd(); });
    TakeOpeningLevel();
  }
  // 21.
  d.Building = false;
  d.StartValue = static_cast<int16_t>(d.Slider1Value[1]);
  Changed();
}

void SetDialog1() {
  EffectsDialogState& d = D();
  PreviewWindow& p = PreviewWindowState();
  const int tx = Tx(), ty = Ty();
  // 1, 2.
  d.PreviewLeft = p.Left;
  d.PreviewTop = p.Top;
  if (p.Loaded) p.Visible = true;
  // 3, 4.
  const int pw = p.Picture0Width, ph = p.Picture0Height;  // outer sizes: the icon and its border
  const int innerW = std::max(pw - 2, 0);
  p.Width = (2 * pw + 15) * tx;
  p.Height = (ph + 50) * ty + 10 * ty;
  const QRect editor = CallStore().EditorRect();
  p.Left = editor.x() + editor.width() - p.Width - 65 * tx;
  // 5.
  int g = 15;
  const int labels = p.Label0Width + p.Label1Width;
  if (p.Width < (3 * g + labels) * tx) {
    p.Width = (3 * g + labels) * tx;
    g = (p.Width / tx - 2 * innerW) / 3;
  }
  // 6, 7.
  p.Picture0Left = g;
  p.Picture0Top = p.Picture1Top;
  p.Picture0Image = PreviewPicture1().Image().copy();
  p.Picture0Visible = true;
  p.Picture1Left = 2 * g + innerW;
  p.Picture1Visible = true;
  // 8, 9.
  p.Label0Left = p.Picture0Left + (pw - p.Label0Width) / 2 - 2;
  p.Label0Top = p.Picture0Top + ph + 5;
  p.Label0Visible = true;
  p.Label1Left = p.Picture1Left + (p.Picture1Width - p.Label1Width) / 2;
  p.Label1Top = p.Label0Top;
  p.Label1Visible = true;
  // 10, 11.
  p.Width = std::max(p.Width, (p.Picture1Left + p.Picture1Width + g + 5) * tx);
  p.Height = std::max(p.Height, (p.Label0Top + 12 + 25) * ty);
  // Right-aligned inside the main window it would lie over the strip, whose
  // cells then take no clicks: it keeps clear of it as a laid-out preview does.
  KeepPreviewOnScreen(p, ScreenMetrics::Current());
  Step([] { PreviewHooks().WindowChanged(); });
}

// ------------------------------------------------------------------ buttons --

// The dialog does not hold the main window: a block pasted, lifted or typed
// there while it is open lands where the canvas shows it, with a level of
// its own, before the dialog's next control (a value, a slider, a check box,
// its Undo, Cancel, OK, Apply, Quit, its close box) does anything, and the
// effect is worked on the picture that holds it: the whole icon, as a
// filter meets a pasted picture, for the block's rectangle is no selection
// the dialog was opened on.  The block lands on the slot's picture, never
// on a preview.  Nothing else writes the scratch pair the block lives in
// (Pic_TempImage, Pic_TempMask) while it floats: every preview starts here.
// False while nothing floats.
bool LandBlockMadeMeanwhile() {
  if (!BlockToSettle()) return false;
  Workspace& w = W();
  EffectsDialogState& d = D();
  // A block made over a preview floats over the slot's picture.
  TakeOffEffectPreview();
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  if (BlockToSettle()) Step(SettleFloatingBlock);
  w.SelX2 = w.SelX1;
  w.SelY2 = w.SelY1;
  SelectAllOn = kFalse;
  w.SelActive = kFalse;
  // The level just taken holds the icon as the dialog's answers start from.
  if (!w.EditedSinceUndo[w.CurIndex]) d.StartLevel = UndoState[w.CurIndex].CurLevel;
  return true;
}

void OKButton_Click(int16_t index) {
  Workspace& w = W();
  EffectsDialogState& d = D();
  if (index < 0 || index > 2) return;
  const int id = w.EffectID;
  if (id == kReplace || id == kExchange) {
    if (index == 0) {
      // Each Apply after the first keeps the one before as an undo level
      // (a block landed now takes that level).
      if (!LandBlockMadeMeanwhile() && d.AppliedOnce) SaveGetUndo(QStringLiteral("SAVE"), false, false);
      d.AppliedOnce = true;
      Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
      UpdateEffects();
      Step([id] { UpdatePaletteAfterEffect(id); });
    } else if (index == 2) {
      // A block made since the Apply lands on the picture before it.
      if (BlockToSettle()) {
        Step(ShowStores);
        StoreWorkPictures(QStringLiteral("ImageUndoImage"));
        LandBlockMadeMeanwhile();
      }
      SaveGetUndo(QStringLiteral("SAVE"), false, false);
      const bool differ = w.Pic_Image.Image() != w.ImageImageTemp[w.CurIndex].Image() ||
                          w.Pic_Mask.Image() != w.ImageMaskTemp[w.CurIndex].Image();
      w.Pic_Image.Assign(w.ImageImageTemp[w.CurIndex].Image());
      w.Pic_Mask.Assign(w.ImageMaskTemp[w.CurIndex].Image());
      // Pictures that now differ from the level just taken are an edit: the
      // next edit keeps them as a level of their own, and Edit > Undo finds
      // the last Apply.
      if (differ) MarkEditedSinceUndo();
      Step(RedrawIcon);
    } else {
      Dialog2_Unload();
    }
    Changed();
    return;
  }
  if (index == 0) {
    // OK keeps the preview shown; a block landed now, or a preview a
    // command took off, has the effect worked on the picture the slot holds.
    if (LandBlockMadeMeanwhile() || d.PreviewTakenOff) UpdateEffects();
    // The hot spot now belongs to the stored picture.
    if (id == 107) {
      w.Icon().HotSpotX = static_cast<uint8_t>(d.PreviewHotSpot.x());
      w.Icon().HotSpotY = static_cast<uint8_t>(d.PreviewHotSpot.y());
    }
    d.PreviewShown = false;
    Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
    d.StartHotSpot = QPoint(w.Icon().HotSpotX, w.Icon().HotSpotY);
    Step([id] { UpdatePaletteAfterEffect(id); });
    Step([] { StoreWorkPictures(QStringLiteral("Pic_Icons")); });
    // The icon keeps the effect: it is an edit since the opening's level.
    d.StartLevel = 0;
    Dialog2_Unload();
    return;
  }
  d.Resetting = true;
  const QImage image = w.Pic_Image.Image(), mask = w.Pic_Mask.Image(), alpha = w.Pic_TempXP.Image();
  UpdateEffects();
  IconBackAsFound(ShowsOtherThan(image, mask, alpha));
  for (int i = 0; i < 3; ++i) {
    const EffectSlider& s = d.Slider1[i];
    const int32_t v = s.Min < 1 && s.Max >= 1 ? 0 : d.StartValue;
    SetSlider1Value(i, v);
    d.Text1[i].Caption = QString::number(d.Slider1Value[i]);
  }
  ChangeCaption(index);
  d.Resetting = false;
  if (index == 1) Dialog2_Unload();
  else Changed();
}

// ------------------------------------------------------------------ handlers --

void ChangeCaption(int16_t index) {
  EffectsDialogState& d = D();
  const int id = Id();
  if (index < 0 || index > 2) return;
  const int32_t v = d.Slider1Value[index];
  const QString w1 = QString::number(d.Slider1Value[1]);
  if (HasValueBoxes(id)) {
    QString text;
    if (v < 0) text = QString::number(v);
    else if (v == 0) text = QStringLiteral("0");
    else text = (d.Slider1[index].Min < 0 ? QStringLiteral("+") : QString()) + QString::number(v);
    // The lone minus of a negative number being typed stands while the
    // value is 0.
    const bool typingMinus = d.InTextChange && v == 0 && d.Text1[index].Caption == QLatin1String("-");
    if (!typingMinus) SetText1(index, text);
    if (id == 107) d.Label1[3].Caption = QStringLiteral("Degree: ") + w1;
    else if (id == kHammer) d.Label1[3].Caption = w1 + QStringLiteral(" Pixels");
    else if (id == 205) d.Label1[3].Caption = w1 + QStringLiteral(" %");
    else d.Label1[3].Caption = w1;
  } else if (id == 9) {
    d.Label1[3].Caption = w1 + QStringLiteral(" Pixels");
  } else if (id > 200) {
    d.Label1[3].Caption = w1;
  } else if (id == 10 || id == 11 || id == 12 || id == 16 || id == 114 || id == 117 || (id >= 19 && id <= 200)) {
    d.Label1[3].Caption = w1 + QStringLiteral(" %");
  }
  if (d.Label1[3].Visible)
    d.Label1[3].Left = d.Slider1[1].Left + (d.Slider1[1].Width - d.Label1[3].Width) / 2;
}

void Check1_Click() {
  // The Hammer's strokes are the icon's state: re-running the effect would
  // throw them away.
  if (!D().Building && Id() != kHammer) UpdateEffects();
}

void Check2_Click() {
  if (!D().Building) UpdateEffects();
}

void Slider1_Scroll(int) {
  EffectsDialogState& d = D();
  if (d.Building || d.Resetting) return;
  Step([] { CallStore().FocusOk(); });
  if (Id() != kHammer && !d.PreviewRan) {
    if (Id() == 9) EffectPreviewBusy = true;
    UpdateEffects();
    // A Blur drag leaves nothing busy behind it.
    EffectPreviewBusy = false;
  }
  d.PreviewRan = false;
  Changed();
}

void Slider1_Change(int index) {
  EffectsDialogState& d = D();
  ChangeCaption(static_cast<int16_t>(index));
  if (d.Building || EffectPreviewBusy) return;
  EffectPreviewBusy = true;
  Step([] { CallStore().FocusOk(); });
  if (Id() != kHammer) UpdateEffects();
  else d.PreviewRan = false;
  EffectPreviewBusy = false;
  // No mouse-up follows a keyboard or typed change: the canvas shows the
  // result now.
  if (Id() != kHammer && Id() != -1) Step(RedrawIcon);
  Changed();
}

void Slider1_MouseUp(int) {
  if (!D().Loaded) return;
  Step(RedrawIcon);
}

void Text1_Change(int index) {
  EffectsDialogState& d = D();
  if (d.InTextChange || d.Resetting) return;
  d.InTextChange = true;
  EffectControl& t = d.Text1[index];
  const EffectSlider& s = d.Slider1[index];
  // A minus typed into a box that holds only a zero (the "0" an emptied box
  // is given) starts a negative number.
  if (ZeroWithMinus(t.Caption)) t.Caption = QStringLiteral("-");
  double v = Val(t.Caption);
  if (v == 0 && !t.Caption.startsWith(QLatin1Char('-'))) t.Caption = QStringLiteral("0");
  if (s.Min <= v && v <= s.Max) {
    SetSlider1Value(index, static_cast<int32_t>(RoundHalfEven(v)));
  } else {
    Prompter::Current().Beep();
    if (v <= s.Min) t.Caption = QString::number(s.Min);
    if (Val(t.Caption) >= s.Max) t.Caption = QString::number(s.Max);
    SetSlider1Value(index, static_cast<int32_t>(RoundHalfEven(Val(t.Caption))));
  }
  if (t.Visible) Step([index] { CallStore().FocusText(index); });
  d.InTextChange = false;
  Changed();
}

void Text1_KeyUp(int index, int keyCode) {
  if ((index == 0 || index == 1) && keyCode == 13 && D().Text1[index + 1].Enabled)
    Step([index] { CallStore().FocusText(index + 1); });
}

void Label2_Click(int index) {
  if (index != 0 && index != 1) return;
  Workspace& w = W();
  w.ColorDialogColor = w.CurrentColors[index];
  SetPic_EditP(true, false);
  Step([] {
    QString mode = QStringLiteral("Color"), folder, drive, rest, name;
    Commdial(mode, QStringLiteral("Color Palette"), folder, drive, rest, name);
  });
  SetPic_EditP(false, false);
  w.CurrentColors[index] = w.ColorDialogColor;
  Step(ShowMouseColors);
  if (index == 0) Step(SetSlider);
  Changed();
}

QString EffectHelpAnchor(const QString& group, int i) {
  if (group == QLatin1String("Effects")) return i == 7 ? QStringLiteral("e2") : i < 21 ? QStringLiteral("e3") : QStringLiteral("e4");
  if (group == QLatin1String("Color")) return i < 5 ? QStringLiteral("co1") : i <= 9 ? QStringLiteral("co2") : QStringLiteral("co3");
  if (group == QLatin1String("Outline")) return i < 4 ? QStringLiteral("ou1") : QStringLiteral("ou2");
  if (group == QLatin1String("Distort")) return i < 4 ? QStringLiteral("di1") : i <= 11 ? QStringLiteral("di2") : QStringLiteral("di3");
  if (group == QLatin1String("Stylize")) return i < 4 ? QStringLiteral("st1") : i <= 12 ? QStringLiteral("st2") : QStringLiteral("st3");
  if (group == QLatin1String("Buttonize")) return i < 2 ? QStringLiteral("bu1") : QStringLiteral("bu2");
  if (group == QLatin1String("Others")) return QStringLiteral("ot1");
  return QString();
}

void ImageHelp_Click() {
  const QString topic = QStringLiteral("2-1.htm#") + EffectHelpAnchor(EffectGroupName, EffectMenuIndex);
  Step([&] { RunHtmlHelp(topic); });
}

}  // namespace gly
