#pragma once
// Repainting the main window's controls.
#include "commands/ControlRefresh.h"
