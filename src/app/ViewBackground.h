#pragma once
// The work area's background behind the canvas: the view record's colour
// and picture flags, and applying them to the viewport.  Only what the
// layout needs is here so far: the record in memory with its start values
// and the plain-colour background; the settings file keeps it across runs.
#include <QString>
#include <cstdint>

#include "platform/Picture.h"
#include "platform/Rgb.h"

namespace gly {

constexpr Rgb kDefaultBackColor = RGB(20, 60, 120);

struct ViewSettingsRecord {
  int16_t BackPictureOn = 0;
  int16_t BackColorOn = -1;
  Rgb BackColor = kDefaultBackColor;
  QString BackPicture;
  int16_t SkinEnabled = 0;
  int16_t SkinStatusArea = 0;
};

ViewSettingsRecord& ViewSettings();
void ResetViewSettings();

// Applies the view record to the viewport: its colour, or the grey
// RGB(180, 180, 180) when no colour applies or the picture is missing.
void Setback();
// Shows a plain background colour (the record is not written here).
void SetBackColor(Rgb color);
// The background tile (the picture the background routine loads).
Picture& BackTile();

}  // namespace gly
