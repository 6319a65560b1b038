/*
 * Answers with the installed frame query's rectangle, or an empty rectangle until one is
 * installed.
 */
#include "platform/MainWindowFrame.h"

namespace gly {

namespace {
std::function<QRect()> g_query;
}  // namespace

QRect MainWindowFrame() { return g_query ? g_query() : QRect(); }

void SetMainWindowFrameQuery(std::function<QRect()> query) { g_query = std::move(query); }

}  // namespace gly
