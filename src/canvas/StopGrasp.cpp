/*
 * Ends a running capture: the grasp timer stops, capture mode ends, and then the connected hook,
 * if one is set, runs.
 */
#include "canvas/StopGrasp.h"

#include "canvas/Capture.h"

namespace gly {

namespace {
std::function<void()> g_hook;
}  // namespace

void StopGrasp(bool active) {
  if (!active) return;
  SetTimerGrasp(false);
  CaptureHooks().CaptureMode(false);
  if (g_hook) g_hook();
}

void SetStopGraspHook(std::function<void()> hook) { g_hook = std::move(hook); }

}  // namespace gly
