#pragma once
// Colour-area services that the shell's redraw calls: the colour panel's
// layout and the 32-bit slot's store transfers.
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
