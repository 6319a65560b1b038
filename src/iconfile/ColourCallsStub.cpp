/*
 * Empty bodies: these three colour calls do nothing.
 */
#include "iconfile/ColourCalls.h"

#include "app/Workspace.h"

namespace gly {
void SetFirstBlackColor(bool) {}
void CollectImageColors() {}
void MakeXpPreviewIcon(const QString&, int16_t, int16_t) {}
}  // namespace gly
