/*
 * Counts the live holds, so nested holds keep the window held until the last one ends.
 */
#include "document/WindowHold.h"

namespace gly {

namespace {
int g_holds = 0;
}  // namespace

WindowHold::WindowHold() { ++g_holds; }

WindowHold::~WindowHold() { --g_holds; }

bool WindowHeld() { return g_holds > 0; }

}  // namespace gly
