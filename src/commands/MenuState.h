#pragma once
// Menu and toolbar states that follow the document.
#include <cstdint>

namespace gly {

// Records whether the current slot is changed and keeps the Save items and
// button in step.
void SetIconChanged(bool changed);

}  // namespace gly
