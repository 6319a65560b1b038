#pragma once
// The start, the exit, the redraw and the slot procedures go on past a
// failing step: each step runs on its own, and an error ends only that step.
#include <exception>

namespace gly {

template <typename F>
void Step(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace gly
