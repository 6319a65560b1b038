/*
 * Keeps the viewport's background, either a colour or a picture, and the View menu's skin item in
 * file-level state, and reports each change to the listeners set through the Set...Hook functions.
 * SetBackSkin runs its steps through Step. On save it writes the view record, optionally applies
 * the background, and resets the undo levels. On load it reads the record, applies the background,
 * offers a restore, keeps the slot documents, then marks a run in progress and writes the record
 * back.
 */
#include "app/Background.h"

#include "document/EditorControls.h"

#include <QFileInfo>
#include <exception>
#include <optional>

#include "document/ResumeNext.h"
#include "document/SlotRecord.h"
#include "app/Settings.h"
#include "document/Undo.h"
#include "canvas/TileBackground.h"
#include "platform/Picture.h"
#include "platform/PictureControl.h"

namespace gly {

namespace {

ViewportBackground g_viewport;
std::function<void(const ViewportBackground&)> g_viewportHook;
std::function<QSize()> g_viewportSize;
SkinMenuItem g_skinItem;
std::function<void(const SkinMenuItem&)> g_skinItemHook;
std::function<Rgb()> g_panelColour;
std::function<void(Rgb)> g_applyCompColour;

void NotifyViewport() {
  // The shared control state gets the colour first, and the listeners are told after.
  Ctl().ViewportBackColor = g_viewport.BackColor;
  Hooks().ViewportChanged();
  if (g_viewportHook) g_viewportHook(g_viewport);
}

// Read as the picture control reads pictures: a BMP through our own reader
// alone, the other types through Qt's.
std::optional<QImage> LoadPicture(const QString& path) {
  PictureControl control;
  if (!control.Load(path)) return std::nullopt;
  return control.Image();
}

}  // namespace

const ViewportBackground& PictureEdit00() { return g_viewport; }
void SetViewportBackgroundHook(std::function<void(const ViewportBackground&)> hook) { g_viewportHook = std::move(hook); }
void SetViewportSizeQuery(std::function<QSize()> query) { g_viewportSize = std::move(query); }

const SkinMenuItem& ViewMenuSkinItem() { return g_skinItem; }
void SetViewMenuSkinItemHook(std::function<void(const SkinMenuItem&)> hook) { g_skinItemHook = std::move(hook); }

void SetCompBackColorHooks(std::function<Rgb()> panelColour, std::function<void(Rgb)> apply) {
  g_panelColour = std::move(panelColour);
  g_applyCompColour = std::move(apply);
}

void ResetBackground() {
  DefaultBackColor = RGB(20, 60, 120);
  g_viewport = ViewportBackground{};
  g_skinItem = SkinMenuItem{};
  Pic_back().Clear();
}

void SetBackSkin(bool load, const QString& modeText) {
  const QString mode = modeText.toUpper();
  if (load) Step([] { ReadViewRecord(); });
  else Step([] { WriteViewRecord(); });
  // On load the background is always applied. On save it is applied only for mode "SETBACK",
  // matched after upper-casing, so any letter case works.
  if (mode == QLatin1String("SETBACK") || load) Step([] { Setback(); });
  if (!load) {
    // A save ends here once the undo levels are reset.
    Step([] { ResetUndoLevels(true, true); });
    return;
  }
  Step([] { OfferRestore(); });
  // What this run knows of each slot's picture replaces what the last run
  // kept for its restore.
  Step([] { KeepSlotDocuments(); });
  ViewSettings& v = ViewRecord();
  // The record is marked as a run under way and not closed properly, and it is written at once.
  v.ClosedProperly = kFalse;
  v.RunInProgress = kTrue;
  Step([] { WriteViewRecord(); });
}

void Setback() {
  const ViewSettings& v = ViewRecord();
  if (v.BackPictureOn) {
    const auto path = v.BackPicturePath();
    // A picture setting with no path, an empty path or a missing file falls back to
    // kNoBackgroundColour.
    if (path && !path->isEmpty() && QFileInfo(*path).isFile()) PutBackPict(*path);
    else SetBackColor(kNoBackgroundColour);
  } else if (v.BackColorOn) {
    SetBackColor(v.BackColor);
  } else {
    SetBackColor(kNoBackgroundColour);
  }
}

void SetBackColor(Rgb color) {
  ViewSettings& v = ViewRecord();
  // The picture is cleared and the record's flags are switched, so the colour is left as the only
  // background.
  g_viewport.Picture = QImage();
  v.BackPictureOn = kFalse;
  v.BackColorOn = kTrue;
  v.BackColor = color;
  g_viewport.BackColor = color;
  NotifyViewport();
}

void PutBackPict(const QString& path) {
  // A missing file changes nothing. A file that will not load falls back to the no-background
  // colour.
  if (!QFileInfo(path).isFile()) return;
  const auto img = LoadPicture(path);
  if (!img) {
    SetBackColor(kNoBackgroundColour);
    return;
  }
  Picture& back = Pic_back();
  back.Assign(*img);
  const QSize size = g_viewportSize ? g_viewportSize() : QSize();
  // The size comes from the query, or 0 by 0 when none is set, and negative values become 0.
  // Example: on a 1024 by 768 viewport, a 1600 by 1200 picture is cut to its top-left 1024 by 768,
  // while an 800 by 600 picture is too small, so TileBackground fills the area instead.
  const int w = std::max(size.width(), 0), h = std::max(size.height(), 0);
  Picture temp(w, h);
  if (back.Width() >= w && back.Height() >= h) BitBlt(temp, 0, 0, w, h, back, 0, 0, SRCCOPY);
  else TileBackground(temp, 1);
  g_viewport.Picture = temp.Image();
  NotifyViewport();
}

void SetDefaultBackSkin() {
  ViewSettings& v = ViewRecord();
  v.BackColor = DefaultBackColor;
  v.BackPictureOn = kFalse;
  v.BackColorOn = kTrue;
  g_viewport.Picture = QImage();
  NotifyViewport();
  g_skinItem = SkinMenuItem{false, true};
  if (g_skinItemHook) g_skinItemHook(g_skinItem);
  WriteViewRecord();
}

void SetCompBackColor() {
  // The panel's colour is applied only when both hooks are set; otherwise nothing happens.
  if (g_panelColour && g_applyCompColour) g_applyCompColour(g_panelColour());
}

}  // namespace gly
