#pragma once
// Opening a file that reaches the running program from outside (the file
// named on the command line, a later start, the sibling program).
#include "iconfile/HandOver.h"
