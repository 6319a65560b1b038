#include "commands/EditMenuCommands.h"

namespace gly {

namespace {
std::function<void(int16_t)> g_handler;
}

void Menu_EditSelection_Click(int16_t index) {
  if (g_handler) g_handler(index);
}

void SetEditSelectionHandler(std::function<void(int16_t)> handler) { g_handler = std::move(handler); }

}  // namespace gly
