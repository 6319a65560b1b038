/*
 * Runs FcInit on a thread from construction and joins that thread on destruction.
 */
#include "platform/StartWarmUp.h"

#include <fontconfig/fontconfig.h>

namespace gly {

StartWarmUp::StartWarmUp() : thread_([] { FcInit(); }) {}

StartWarmUp::~StartWarmUp() {
  if (thread_.joinable()) thread_.join();
}

}  // namespace gly
