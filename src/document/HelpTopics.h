#pragma once
// Help calls: the Help menu and every dialog's help picture open a topic of
// the program's help pages ("2-1.htm#manycolors") in the help window.
#include <QString>
#include <functional>

namespace gly {

// The help viewer's three commands, in the order RunHtmlHelp asks for them.
constexpr int HH_DISPLAY_TOPIC = 0;
constexpr int HH_DISPLAY_TOC = 1;
constexpr int HH_DISPLAY_INDEX = 2;

// Sets HelpOpened, then asks the help window for its index and its contents
// (both "1-1.htm") and last for the topic.
void RunHtmlHelp(const QString& topic);
// The topic last asked for.
QString LastHelpTopic();
// The help window connects itself here (command, data).
void SetHelpViewerHook(std::function<void(int command, const QString& data)> hook);

// The folder of the help pages: AppFolder + "/help".
QString HelpFolder();

// A page to show: the file and the anchor to scroll to ("" for the top).
struct HelpPage {
  QString file;
  QString anchor;
  bool found = false;  // false: the contents stand in for a missing page or anchor
};
// "2-1.htm#gradient": the page in the help folder at that anchor.  A page
// that is not there (or lies outside the help folder), or an anchor the
// page does not hold, gives the contents "1-1.htm".
HelpPage ResolveHelpTopic(const QString& topic);
// The anchors (name="..." or id="...") a help page defines.
QStringList HelpAnchors(const QString& file);

}  // namespace gly
