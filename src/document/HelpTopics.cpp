/*
 * Opens help topics through a viewer callback and maps topic strings to files inside the help
 * folder. RunHtmlHelp records the topic even when no viewer is connected, so LastHelpTopic still
 * reports it. ResolveHelpTopic falls back to the contents page whenever it cannot confirm the page
 * or its anchor.
 */
#include "document/HelpTopics.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include "document/HelpWindow.h"
#include "platform/AppFolder.h"
#include "platform/SafeFile.h"

namespace gly {

namespace {
QString g_last;
std::function<void(int, const QString&)> g_viewer;
const QString kContents = QStringLiteral("1-1.htm");
}  // namespace

void RunHtmlHelp(const QString& topic) {
  HelpOpened = true;
  g_last = topic;
  if (!g_viewer) return;
  // The index and contents are requested before the topic, so the topic is the last thing the
  // viewer shows.
  g_viewer(HH_DISPLAY_INDEX, kContents);
  g_viewer(HH_DISPLAY_TOC, kContents);
  g_viewer(HH_DISPLAY_TOPIC, topic);
}

QString LastHelpTopic() { return g_last; }

void SetHelpViewerHook(std::function<void(int, const QString&)> hook) { g_viewer = std::move(hook); }

QString HelpFolder() { return AppFolder() + "/help"; }

QStringList HelpAnchors(const QString& file) {
  QByteArray bytes;
  // A file that ReadWholeFile does not deliver gives no anchors, so any anchor asked of it leads
  // to the contents.
  if (!ReadWholeFile(file, bytes, 4 << 20)) return {};
  static const QRegularExpression kAnchor(QStringLiteral(R"re((?:name|id)\s*=\s*"([^"]+)")re"),
                                          QRegularExpression::CaseInsensitiveOption);
  QStringList anchors;
  for (auto it = kAnchor.globalMatch(QString::fromUtf8(bytes)); it.hasNext();) anchors << it.next().captured(1);
  return anchors;
}

HelpPage ResolveHelpTopic(const QString& topic) {
  // canonicalPath is empty when the help folder does not exist, and then every topic resolves to
  // the contents.
  const QString folder = QDir(HelpFolder()).canonicalPath();
  const HelpPage contents{HelpFolder() + "/" + kContents, QString(), false};
  // The split is at the first '#': "2-1.htm#gradient" gives page "2-1.htm" and anchor "gradient".
  const int hash = topic.indexOf(QLatin1Char('#'));
  const QString page = hash < 0 ? topic : topic.left(hash);
  const QString anchor = hash < 0 ? QString() : topic.mid(hash + 1);
  if (page.isEmpty() || folder.isEmpty()) return contents;
  // The canonical path resolves ".." and links, so the prefix test that follows keeps pages inside
  // the help folder; "../x.htm" lands outside and gives the contents.
  const QString file = QFileInfo(folder + "/" + page).canonicalFilePath();
  if (file.isEmpty() || !file.startsWith(folder + "/") || !QFileInfo(file).isFile()) return contents;
  if (!anchor.isEmpty() && !HelpAnchors(file).contains(anchor)) return contents;
  return HelpPage{file, anchor, true};
}

}  // namespace gly
