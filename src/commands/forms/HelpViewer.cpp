/*
 * Shows the help in one lazily made window of two QTextBrowsers, contents and page, whose links
 * pass through FollowLink so only local help files open. Display first reparents the window to the
 * current owner, a modal dialog or the main window, and an event filter hands it back to the main
 * window when that dialog hides or closes.
 */
#include "commands/forms/HelpViewer.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QUrl>

#include "document/HelpTopics.h"
#include "document/HelpWindow.h"
#include "platform/forms/MainWindow.h"

namespace gly {

namespace {

// QPointer turns null if the viewer is destroyed, so the hook then builds a new one.
QPointer<HelpViewer> g_viewer;

// The window the help belongs to now: the open modal dialog, else the main
// window.
QWidget* CurrentOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return MainWindow();
}

void ShowPage(QTextBrowser* browser, const HelpPage& page) {
  QUrl url = QUrl::fromLocalFile(page.file);
  browser->setSource(url);
  // Without an anchor the page starts at its top rather than where the previous page was scrolled.
  if (!page.anchor.isEmpty()) browser->scrollToAnchor(page.anchor);
  else browser->verticalScrollBar()->setValue(0);
}

}  // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName(QStringLiteral("HelpViewer"));
  setWindowTitle(QStringLiteral("Glyphora Editor Help"));
  // Closing only hides the window, so g_viewer keeps the same viewer for the next call.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* split = new QSplitter(this);
  Contents = new QTextBrowser(split);
  Contents->setObjectName(QStringLiteral("HelpContents"));
  Page = new QTextBrowser(split);
  Page->setObjectName(QStringLiteral("HelpPage"));
  for (QTextBrowser* b : {Contents, Page}) {
    // Links are followed here, and only to the help pages.
    b->setOpenLinks(false);
    b->setOpenExternalLinks(false);
    connect(b, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { FollowLink(url); });
  }
  // The page pane gets three times the contents pane's share of width.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(split);
  resize(820, 560);
  // Esc and Ctrl+W close the help, wherever its focus is.
  for (const QKeySequence& key : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    auto* shortcut = new QShortcut(key, this);
    // WindowShortcut makes the keys work from either pane of the window.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, &QWidget::close);
  }
  owner_ = owner;
  if (owner) owner->installEventFilter(this);
}

void HelpViewer::Display(int command, const QString& data) {
  TakeOwner();
  if (command == HH_DISPLAY_INDEX || command == HH_DISPLAY_TOC) {
    ShowPage(Contents, ResolveHelpTopic(data));
  } else if (command == HH_DISPLAY_TOPIC) {
    ShowTopic(data);
  }
  show();
  raise();
  activateWindow();
}

void HelpViewer::ShowTopic(const QString& topic) { ShowPage(Page, ResolveHelpTopic(topic)); }

void HelpViewer::FollowLink(const QUrl& url) {
  QString topic;
  // A link of only "#gradient" on page 2-1.htm becomes the topic "2-1.htm#gradient".
  if (url.isRelative() && url.path().isEmpty()) {
    // An anchor of the page shown.
    topic = QFileInfo(Page->source().toLocalFile()).fileName() + "#" + url.fragment();
  } else if (url.isRelative() || url.isLocalFile()) {
    // Only the file name is kept, so "sub/3-2.htm#a" becomes "3-2.htm#a"; any folder in the link
    // is dropped.
    topic = QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).fileName();
    if (url.hasFragment()) topic += "#" + url.fragment();
  } else {
    return;  // nothing outside the help pages is opened from here
  }
  ShowTopic(topic);
}

void HelpViewer::TakeOwner() {
  QWidget* owner = CurrentOwner();
  // Nothing moves when the owner is unchanged or is this window itself.
  if (owner == owner_ || owner == this) return;
  const QRect place = geometry();
  const bool shown = isVisible();
  if (owner_) owner_->removeEventFilter(this);
  // setParent hides the widget, so its geometry is saved before and restored, and it is shown
  // again, after.
  setParent(owner, Qt::Window);
  owner_ = owner;
  if (owner) owner->installEventFilter(this);
  setGeometry(place);
  if (shown) show();
}

bool HelpViewer::eventFilter(QObject* watched, QEvent* event) {
  // The dialog that owned the help closes: the help stays, with the main
  // window.
  // (When the main window itself goes, the help goes with it.)
  if (watched == owner_ && MainWindow() && watched != MainWindow() &&
      (event->type() == QEvent::Hide || event->type() == QEvent::Close)) {
    const QRect place = geometry();
    const bool shown = isVisible();
    owner_->removeEventFilter(this);
    owner_ = MainWindow();
    setParent(owner_, Qt::Window);
    if (owner_) owner_->installEventFilter(this);
    setGeometry(place);
    if (shown) show();
  }
  return QWidget::eventFilter(watched, event);
}

HelpViewer* TheHelpViewer() { return g_viewer; }

void InstallHelpViewer() {
  SetHelpViewerHook([](int command, const QString& data) {
    // The first help request creates the viewer under whatever window owns help at that moment.
    if (!g_viewer) g_viewer = new HelpViewer(CurrentOwner());
    g_viewer->Display(command, data);
  });
  SetCloseHelpWindowHook([] {
    if (g_viewer) g_viewer->close();
  });
}

}  // namespace gly
