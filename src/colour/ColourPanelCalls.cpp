#include "colour/ColourPanelCalls.h"

// The colour panel and the 32-bit store transfers live in colour/ColourPanel
// and colour/Alpha; this header only gathers what the shell calls.
