#pragma once
// The program's help window: the contents ("1-1.htm") beside the page of
// the topic asked for.  One window for the run, not modal; it is owned by
// the window the user works in (a modal dialog when one is open, so that it
// takes input while that dialog waits), and goes back to the main window
// when that dialog closes.  Links lead only to the help pages.
#include <QPointer>
#include <QWidget>

class QTextBrowser;
class QUrl;

namespace gly {

class HelpViewer : public QWidget {
 public:
  explicit HelpViewer(QWidget* owner);
  // The viewer's commands: HH_DISPLAY_INDEX and HH_DISPLAY_TOC show the
  // contents, HH_DISPLAY_TOPIC the topic's page.
  void Display(int command, const QString& data);
  // Shows a topic ("2-1.htm#gradient") in the page pane.
  void ShowTopic(const QString& topic);

  QTextBrowser* Contents = nullptr;
  QTextBrowser* Page = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FollowLink(const QUrl& url);
  void TakeOwner();
  QPointer<QWidget> owner_;
};

// The help window while it exists.
HelpViewer* TheHelpViewer();
// Connects RunHtmlHelp and the exit's close to the help window.
void InstallHelpViewer();

}  // namespace gly
