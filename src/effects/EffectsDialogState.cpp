/*
 * Reports whether the effects dialog is shown: the connected query when one is set, else Dialog2's
 * stored Visible flag.
 */
#include "effects/EffectsDialogState.h"

#include "effects/EffectsState.h"

namespace gly {

namespace {
std::function<bool()> g_query;
}

bool EffectsDialogVisible() { return g_query ? g_query() : Dialog2().Visible; }

void SetEffectsDialogVisibleQuery(std::function<bool()> query) { g_query = std::move(query); }

}  // namespace gly
