#pragma once
// Finishing a floating block before another command.
#include "commands/CommandFrame.h"
