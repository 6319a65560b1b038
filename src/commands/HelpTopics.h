#pragma once
// Help calls: every dialog's help picture opens a topic of the help file.
#include <QString>

namespace gly {

// Opens the help file at a topic page ("2-1.htm#manycolors").  Completed
// with the help window; until then it records the topic and says "This
// command is not available yet.".
void RunHtmlHelp(const QString& topic);
// The topic last asked for.
QString LastHelpTopic();

}  // namespace gly
