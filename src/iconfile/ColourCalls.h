#pragma once
// The colour services the icon files use.
#include <QString>
#include <cstdint>

#include "colour/ColourPanelCalls.h"

namespace gly {
void SetFirstBlackColor(bool redraw);
void CollectImageColors();
void MakeXpPreviewIcon(const QString& file, int16_t mode, int16_t flag);
}  // namespace gly
