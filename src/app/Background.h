#pragma once
// The work area's background: a colour or a picture behind the canvas, in
// the canvas viewport PictureEdit00, as the view record says.
//
// The viewport's back colour and picture are kept here; the main window
// shows them by connecting SetViewportBackgroundHook and tells the size of
// the viewport through SetViewportSizeQuery.
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "platform/Rgb.h"

namespace gly {

// The default work-area colour.
inline Rgb DefaultBackColor = RGB(20, 60, 120);
// The work area's colour when neither the picture nor the colour applies.
constexpr Rgb kNoBackgroundColour = RGB(180, 180, 180);

struct ViewportBackground {
  Rgb BackColor = RGB(160, 160, 160);
  QImage Picture;  // the viewport's picture; null: the back colour shows
};
const ViewportBackground& PictureEdit00();
void SetViewportBackgroundHook(std::function<void(const ViewportBackground&)> hook);
// The viewport's width and height in pixels (0 x 0 without a window).
void SetViewportSizeQuery(std::function<QSize()> query);

// View menu item 15 (the skin): its check mark and enabled state.
struct SkinMenuItem {
  bool Checked = false;
  bool Enabled = true;
};
const SkinMenuItem& ViewMenuSkinItem();
void SetViewMenuSkinItemHook(std::function<void(const SkinMenuItem&)> hook);

// The option buttons OptionPalSel(0) and (1) and the picture PictureMouse
// take the colour panel's back colour: the main window reads the panel's
// colour through the query and applies it through the hook.
void SetCompBackColorHooks(std::function<Rgb()> panelColour, std::function<void(Rgb)> apply);

// Back to the start of a run.
void ResetBackground();

// Reads (load) or writes the view record and applies it ("SETBACK" in any
// case applies it on a write too).  A write resets the current slot's undo
// state; a read offers the restore of a run that did not end properly and
// then marks this run as started.
void SetBackSkin(bool load, const QString& mode);
// Applies the view record to the work area.
void Setback();
// A plain background colour.
void SetBackColor(Rgb color);
// A picture as the background: shown from its top-left corner when it
// covers the viewport, else tiled.  A missing file changes nothing; a file
// that is no readable picture gives the grey.
void PutBackPict(const QString& path);
// The default colour, written to the view record.
void SetDefaultBackSkin();
// See SetCompBackColorHooks.
void SetCompBackColor();

}  // namespace gly
