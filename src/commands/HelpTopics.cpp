/*
 * Records each requested help topic for LastHelpTopic, then passes the request to RefuseNotBuilt.
 */
#include "commands/HelpTopics.h"

#include "commands/NotBuilt.h"

namespace gly {

namespace {
QString g_last;
}

void RunHtmlHelp(const QString& topic) {
  g_last = topic;
  RefuseNotBuilt(QStringLiteral("HelpTopic"), 0);
}
QString LastHelpTopic() { return g_last; }

}  // namespace gly
