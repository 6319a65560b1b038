#pragma once
// The colour services the icon files use.
#include "colour/Alpha.h"
#include "colour/ColourPanel.h"
#include "colour/TooManyColours.h"
