// The program on the Linux desktop, through the real main window: its own
// icon on the window and on every dialog, the desktop's words in what the
// user reads, the help window's keys, a web link without a browser, and the
// user's places in the file dialogs.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QListView>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <map>
#include <set>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "app/forms/Dialog4.h"
#include "colour/ColourRun.h"
#include "colour/forms/ColourForms.h"
#include "commands/forms/HelpViewer.h"
#include "platform/AppFolder.h"
#include "platform/ProgramIcon.h"
#include "platform/UrlOpener.h"
#include "platform/forms/QtAdapters.h"
#include "system/forms/LinkWindows.h"

namespace gly {
namespace {

using namespace gly::test;

// Every text a person reads on a window: its title, its widgets' texts and
// tips, its actions.
QStringList TextsOf(QWidget* w) {
  QStringList t{w->windowTitle(), w->toolTip()};
  for (QWidget* c : w->findChildren<QWidget*>()) {
    t << c->toolTip() << c->statusTip() << c->whatsThis();
    if (auto* l = qobject_cast<QLabel*>(c)) t << l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(c)) t << b->text();
    if (auto* g = qobject_cast<QGroupBox*>(c)) t << g->title();
  }
  for (QAction* a : w->findChildren<QAction*>()) t << a->text() << a->toolTip() << a->statusTip();
  return t;
}

const QStringList kForeignWords = {"Windows 7", "Windows Vista", "Control Panel", "Windows clipboard", "Explorer",
                                   "registry", "My Computer"};

QStringList ForeignWordsIn(const QStringList& texts) {
  QStringList found;
  for (const QString& text : texts)
    for (const QString& word : kForeignWords)
      if (text.contains(word, Qt::CaseInsensitive)) found << word + " in: " + text;
  return found;
}

QImage Rendered(const QIcon& icon) { return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32); }

// Every window other than the main window that shows is noted (its class,
// whether it carries the program's icon, its texts) and handed to a
// handler, which by default closes it again.
class ShownWindows : public QObject {
 public:
  explicit ShownWindows(QWidget* main) : main_(main) { qApp->installEventFilter(this); }
  ~ShownWindows() override { qApp->removeEventFilter(this); }

  struct Seen {
    QString name;
    bool programIcon = false;
    QStringList texts;
  };
  std::vector<Seen> seen;
  std::map<QString, std::function<void(QWidget*)>> handlers;  // by class name

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !w || !w->isWindow() || w == main_ || w->inherits("QMenu")) return false;
    const QString name = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    seen.push_back({name, !w->windowIcon().isNull() && Rendered(w->windowIcon()) == Rendered(ProgramIcon()),
                    TextsOf(w)});
    QPointer<QWidget> guard(w);
    auto handle = handlers.count(name) ? handlers[name] : std::function<void(QWidget*)>();
    QTimer::singleShot(0, w, [guard, handle] {
      if (!guard) return;
      if (handle) handle(guard);
      if (!guard) return;
      if (auto* d = qobject_cast<QDialog*>(guard.data())) d->reject();
      else guard->close();
    });
    return false;
  }

 private:
  QWidget* main_;
};

class DesktopWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    Prompter::Install(&prompter);
    Dialogs::Install(&dialogs);
    InstallColourForms();
    InstallSystemForms();
    Dialog4Runner() = [](Dialog4& d) { d.exec(); };
  }
  void TearDown() override {
    if (editor) EndMainWindow(editor);
    Dialog4Runner() = nullptr;
    // The real colour and link windows go with this fixture: a later test's
    // depth change must not meet a modal window nobody answers.
    ResetColourState();
    LinkWindowRunner() = nullptr;
    Prompter::Install(nullptr);
    Dialogs::Install(nullptr);
  }
  void Start() {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
  }
  void Trigger(const char* menu, int item) {
    QAction* a = editor->Action(QString::fromLatin1(menu), item);
    ASSERT_TRUE(a) << menu << " " << item;
    a->trigger();
    QApplication::processEvents();
  }

  QtPrompter prompter;
  QtDialogs dialogs;
  std::unique_ptr<Editor> editor;
};

// The main window carries the program's icon at every size, and so does
// each dialog and message box it opens; none of them speaks of Windows'
// own places.
TEST_F(DesktopWindowTest, TheProgramsIconOnTheWindowAndEveryDialog) {
  Start();
  const QIcon icon = editor->windowIcon();
  ASSERT_FALSE(icon.isNull());
  for (int size : {16, 32, 48, 256}) {
    const QImage image = icon.pixmap(QSize(size, size)).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    // Not blank: opaque pixels of more than one colour.
    std::set<QRgb> colours;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        if (qAlpha(image.pixel(x, y)) == 255) colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 4u) << size;
  }
  EXPECT_EQ(Rendered(QApplication::windowIcon()), Rendered(icon));
  const QStringList foreign = ForeignWordsIn(TextsOf(editor.get()));
  EXPECT_TRUE(foreign.isEmpty()) << foreign.join('\n').toStdString();

  ShownWindows windows(editor.get());
  editor->ImageHtmlV->click();          // the HTML colour value
  Trigger("mOptions", 3);               // Undo Options
  Trigger("mOptions", 5);               // File Associations
  Trigger("Menu_HelpSelection", 6);     // Other Products
  Trigger("Menu_HelpSelection", 7);     // Internet Services and Supports
  Trigger("Menu_FileSelection", 1);     // Open: the file dialog
  QApplication::processEvents();
  QStringList names;
  for (const auto& s : windows.seen) {
    names << s.name;
    EXPECT_TRUE(s.programIcon) << s.name.toStdString();
    EXPECT_TRUE(ForeignWordsIn(s.texts).isEmpty()) << ForeignWordsIn(s.texts).join('\n').toStdString();
  }
  for (const char* name : {"DialogHtml", "Dialog4", "Dialog6", "DialogProd", "FormOrderForm",
                           "QFileDialog"})
    EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name << " not among " << names.join(' ').toStdString();
}

// Run under Xvfb (its own CTest entry): the window manager reads the main
// window's icon (_NET_WM_ICON) at 16, 32, 48 and 256 pixels, as xprop shows.
TEST_F(DesktopWindowTest, TheWindowManagerReadsTheIconAtEverySize) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "needs an X server (the WindowIconXvfb entry)";
  REQUIRE_OUTSIDE(Outside::Xprop);
  Start();
  editor->show();
  QApplication::processEvents();
  QString out;
  ASSERT_EQ(RunProgram(QStringLiteral("xprop"),
                       {"-id", QString::number(editor->winId()), "-notype", "32c", "_NET_WM_ICON"}, &out),
            0)
      << out.toStdString();
  // "_NET_WM_ICON = w, h, pixels..., w, h, pixels..."
  const QStringList words = out.section('=', 1).split(',', Qt::SkipEmptyParts);
  std::vector<int> sizes;
  for (qsizetype i = 0; i + 1 < words.size();) {
    const long long w = words[i].trimmed().toLongLong(), h = words[i + 1].trimmed().toLongLong();
    ASSERT_EQ(w, h) << out.left(200).toStdString();
    sizes.push_back(static_cast<int>(w));
    i += 2 + w * h;
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256})) << out.left(200).toStdString();
}

// The advice for a display that is not at the normal text size names the
// desktop's own setting; the shipped help pages do not send the user to
// Windows' places either.
TEST_F(DesktopWindowTest, TheStartAdviceAndTheHelpPagesUseTheDesktopsWords) {
  ScriptedPrompter scripted;
  PrompterScope scope(scripted);
  editor = LoadMainWindow(ScreenMetrics{1280, 1024, 12, 12});
  ASSERT_TRUE(editor);
  ASSERT_EQ(scripted.shown.size(), 1u);
  const QString advice = scripted.shown[0].text;
  EXPECT_TRUE(advice.startsWith("This programme works in the Normal DPI mode(96 DPI or Small Text Size) properly"));
  EXPECT_TRUE(advice.contains("Settings -> Displays -> Scale -> 100%")) << advice.toStdString();
  EXPECT_TRUE(ForeignWordsIn({advice}).isEmpty()) << advice.toStdString();

  QDirIterator pages(ShippedDataFolder() + "/help", {"*.htm", "*.html"}, QDir::Files, QDirIterator::Subdirectories);
  int read = 0;
  while (pages.hasNext()) {
    const QString page = pages.next();
    const QString text = QString::fromUtf8(WholeFile(page));
    ++read;
    EXPECT_TRUE(ForeignWordsIn({text}).isEmpty()) << page.toStdString();
  }
  EXPECT_GT(read, 0);
}

// Help > Help opens the help window; Esc closes it, and so does Ctrl+W,
// wherever its focus is.
TEST_F(DesktopWindowTest, EscAndCtrlWCloseTheHelpWindow) {
  Start();
  for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL | Qt::Key_W)}) {
    Trigger("Menu_HelpSelection", 1);
    HelpViewer* help = TheHelpViewer();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->isVisible());
    help->activateWindow();
    QApplication::setActiveWindow(help);
    help->Page->setFocus();
    QTest::keyClick(help->Page, key.key(), key.keyboardModifiers());
    QApplication::processEvents();
    EXPECT_FALSE(help->isVisible()) << QKeySequence(key).toString().toStdString();
  }
}

// A desktop of the test's own for the web links: no browser, no desktop
// entry but those a test writes, and an xdg-open that, as the real one does
// without a program for the address, only fails (it notes the address it
// was given).
class WebLinks : public DesktopWindowTest {
 protected:
  void SetUp() override {
    DesktopWindowTest::SetUp();
    bin_ = Home() + "/bin";
    QDir().mkpath(bin_);
    QDir().mkpath(Home() + "/sysdata/applications");
    QDir().mkpath(Home() + "/sysconfig");
    marker_ = Home() + "/xdg-open-was-run";
    WriteFileBytes(bin_ + "/xdg-open", "#!/bin/sh\necho \"$1\" > '" + QFile::encodeName(marker_) + "'\nexit 3\n");
    QFile::setPermissions(bin_ + "/xdg-open", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    set("PATH", bin_);
    set("XDG_DATA_DIRS", Home() + "/sysdata");
    set("XDG_CONFIG_DIRS", Home() + "/sysconfig");
    env_.push_back(std::make_unique<EnvScope>("BROWSER", nullptr));
    env_.push_back(std::make_unique<EnvScope>("DEFAULT_BROWSER", nullptr));
    env_.push_back(std::make_unique<EnvScope>("XDG_CURRENT_DESKTOP", nullptr));
    recording_ = UrlOpener::Install(nullptr);  // the desktop's own opener
  }
  void TearDown() override {
    UrlOpener::Install(recording_);
    DesktopWindowTest::TearDown();
    env_.clear();
  }
  void set(const char* name, const QString& value) {
    values_.push_back(std::make_unique<QByteArray>(QFile::encodeName(value)));
    env_.push_back(std::make_unique<EnvScope>(name, values_.back().get()));
  }
  // Help > Homepage, its first link clicked; the message shown, if any.
  QString ClickHomepage() {
    ShownWindows windows(editor.get());
    QString message;
    windows.handlers["FrmHomePage"] = [](QWidget* w) { static_cast<FrmHomePage*>(w)->WebAddress_Click(0); };
    windows.handlers["QMessageBox"] = [&](QWidget* w) { message = static_cast<QMessageBox*>(w)->text(); };
    Trigger("Menu_HelpSelection", 4);
    for (const auto& s : windows.seen)
      if (s.name == "QMessageBox") EXPECT_TRUE(s.programIcon);
    return message;
  }
  // What the xdg-open of the test was given (empty when it was not run).
  QString XdgOpenGot() const { return QString::fromUtf8(WholeFile(marker_)).trimmed(); }
  // The same, once xdg-open, started by the desktop's opener in the
  // background, has noted the address.
  QString XdgOpenGotOnceRun() const {
    TurnUntil([&] { return !XdgOpenGot().isEmpty(); });
    return XdgOpenGot();
  }

  QString bin_, marker_;
  std::vector<std::unique_ptr<QByteArray>> values_;
  std::vector<std::unique_ptr<EnvScope>> env_;
  UrlOpener* recording_ = nullptr;
};

// Takes, in this process, the web addresses handed to the desktop's opener,
// which would start xdg-open in the background.
class DesktopOpenerCalls : public QObject {
  Q_OBJECT
 public:
  DesktopOpenerCalls() {
    for (const char* scheme : {"http", "https"}) QDesktopServices::setUrlHandler(scheme, this, "Take");
  }
  ~DesktopOpenerCalls() override {
    for (const char* scheme : {"http", "https"}) QDesktopServices::unsetUrlHandler(scheme);
  }
  QStringList urls;

 public Q_SLOTS:
  void Take(const QUrl& url) { urls << url.toString(); }
};

// Nothing on the desktop takes the address: the user is told, and xdg-open
// is not even asked (it would fail without a word).
TEST_F(WebLinks, AWebLinkWithoutABrowserSaysSo) {
  Start();
  DesktopOpenerCalls calls;
  const QString message = ClickHomepage();
  EXPECT_TRUE(message.startsWith("No program was found to open http")) << message.toStdString();
  EXPECT_EQ(calls.urls, QStringList()) << "the desktop's opener was asked";
  EXPECT_EQ(XdgOpenGot(), QString());
}

// Run under Xvfb (its own CTest entry), where the desktop's opener starts
// xdg-open: with a desktop entry that takes web addresses, the address goes
// there and nothing is said.
TEST_F(WebLinks, AWebLinkGoesToTheDesktopsBrowser) {
  if (qgetenv("QT_QPA_PLATFORM") != "xcb") GTEST_SKIP() << "needs an X server (the WebLinkXvfb entry)";
  WriteFileBytes(Home() + "/sysdata/applications/browser.desktop",
                 "[Desktop Entry]\nType=Application\nName=Browser\nExec=browser %u\n"
                 "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n");
  Start();
  EXPECT_EQ(ClickHomepage(), QString());
  EXPECT_TRUE(XdgOpenGotOnceRun().startsWith("http")) << XdgOpenGot().toStdString();
}

// The file dialogs show the user's places in their side bar: the home
// folder and those of the desktop, pictures and documents that exist, as
// the XDG user folders name them, each name whole.
TEST_F(DesktopWindowTest, TheFileDialogsShowTheUsersPlaces) {
  const QString home = Home() + "/home";
  for (const char* d : {"/Schreibtisch", "/Bilder"}) QDir().mkpath(home + d);
  const QByteArray h = QFile::encodeName(home);
  EnvScope homeScope("HOME", &h);
  const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
  QDir().mkpath(config);
  WriteFileBytes(config + "/user-dirs.dirs",
                 "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                 "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  Start();
  ShownWindows windows(editor.get());
  QList<QUrl> places;
  QStringList cut;  // places whose names the side bar cuts short
  windows.handlers["QFileDialog"] = [&](QWidget* w) {
    places = static_cast<QFileDialog*>(w)->sidebarUrls();
    auto* side = w->findChild<QListView*>(QStringLiteral("sidebar"));
    ASSERT_TRUE(side);
    for (int r = 0; r < side->model()->rowCount(); ++r) {
      const QModelIndex place = side->model()->index(r, 0);
      if (side->sizeHintForIndex(place).width() > side->viewport()->width()) cut << place.data().toString();
    }
  };
  Trigger("Menu_FileSelection", 1);  // Open
  EXPECT_EQ(places, (QList<QUrl>{QUrl::fromLocalFile(home), QUrl::fromLocalFile(home + "/Schreibtisch"),
                                  QUrl::fromLocalFile(home + "/Bilder")}));
  EXPECT_TRUE(cut.isEmpty()) << cut.join(", ").toStdString();
}

}  // namespace
}  // namespace gly

#include "DesktopWindowTest.moc"
