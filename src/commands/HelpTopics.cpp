#include "commands/HelpTopics.h"

namespace gly {

namespace {
QString g_last;
}

void RunHtmlHelp(const QString& topic) { g_last = topic; }
QString LastHelpTopic() { return g_last; }

}  // namespace gly
