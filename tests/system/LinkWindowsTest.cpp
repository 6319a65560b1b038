// The Help menu's link windows and About, through the real main window's
// menu: each window counts as open while it shows, its links reach the
// desktop through the URL opener, and it closes the way it should.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "TestSupport.h"
#include "WindowRun.h"
#include "document/CanvasFreeze.h"
#include "platform/Prompter.h"
#include "platform/UrlOpener.h"
#include "system/Links.h"
#include "system/forms/GlyphoraSplash.h"
#include "system/forms/Dialog6.h"
#include "system/forms/Dialog7.h"
#include "system/forms/LinkWindows.h"
#include "system/forms/SendTargets.h"

namespace gly {
namespace {

using namespace gly::test;

void Click(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

class LinkWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    ASSERT_FALSE(W().ModalFormOpen);
  }
  void TearDown() override {
    LinkWindowRunner() = nullptr;
    EndMainWindow(editor);
  }
  // Runs Help item `item` with a runner that records whether the window
  // counted as open and the canvas was frozen, then acts on it.
  void RunHelp(int item, std::function<void(QWidget&)> act) {
    LinkWindowRunner() = [this, act](QWidget& w) {
      name = w.objectName();
      openWhileShown = W().ModalFormOpen;
      frozenWhileShown = CanvasFrozen();
      act(w);
      stillOpen = W().ModalFormOpen;
    };
    QAction* a = editor->Action(QStringLiteral("Menu_HelpSelection"), item);
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  RecordingUrlOpener opener;
  UrlOpenerScope openerScope{opener};
  std::unique_ptr<Editor> editor;
  QString name;
  bool openWhileShown = false, frozenWhileShown = false, stillOpen = true;
};

TEST_F(LinkWindowsTest, HomePageHotAreaOpensItsPageAndClosesTheWindow) {
  RunHelp(4, [](QWidget& w) {
    auto& home = static_cast<FrmHomePage&>(w);
    EXPECT_EQ(home.windowTitle(), QStringLiteral("Glyphora HomePage"));
    Click(home.WebAddress.at(2));
    EXPECT_FALSE(home.Loaded());
  });
  EXPECT_EQ(name, QStringLiteral("FrmHomePage"));
  EXPECT_TRUE(openWhileShown);
  EXPECT_TRUE(frozenWhileShown);
  EXPECT_FALSE(stillOpen);
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], LinkAddress(LinkPage::SiblingSite));
  EXPECT_FALSE(W().ModalFormOpen);
  EXPECT_FALSE(CanvasFrozen());
}

TEST_F(LinkWindowsTest, OrderFormRowsOpenTheirPagesAndKeepTheWindow) {
  RunHelp(7, [](QWidget& w) {
    auto& order = static_cast<FormOrderForm&>(w);
    EXPECT_EQ(order.windowTitle(), QStringLiteral("Internet Services and Supports"));
    // Only the five rows exist; each is drawn in dark blue.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(order.Labellink[i] != nullptr, i == 0 || i == 1 || i == 4 || i == 8 || i == 9);
    EXPECT_EQ(order.Labellink[8]->text(), QStringLiteral("Bug Report and Feedback"));
    Click(order.Labellink[4]);
    Click(order.Labellink[9]);
    EXPECT_TRUE(order.Loaded());
    EXPECT_TRUE(W().ModalFormOpen);
    order.Labellink_Click(3);  // no such row: nothing
  });
  EXPECT_EQ(name, QStringLiteral("FormOrderForm"));
  EXPECT_TRUE(openWhileShown);
  EXPECT_EQ(opener.opened, (std::vector<QString>{LinkAddress(LinkPage::Faq), LinkAddress(LinkPage::Update)}));
  EXPECT_FALSE(W().ModalFormOpen);  // cleared when the window went
}

TEST_F(LinkWindowsTest, ProductRowsOpenTheirProductsPages) {
  RunHelp(6, [](QWidget& w) {
    auto& prod = static_cast<DialogProd&>(w);
    ASSERT_EQ(prod.Label6.size(), 4u);
    EXPECT_EQ(prod.Label6[0]->text(), QStringLiteral("More..."));
    Click(prod.Label6[1]);
    Click(prod.PictureBack1[3]);
    prod.Row_Click(4);  // no such row
    EXPECT_TRUE(prod.Loaded());
  });
  EXPECT_EQ(name, QStringLiteral("DialogProd"));
  EXPECT_TRUE(openWhileShown);
  EXPECT_EQ(opener.opened, (std::vector<QString>{ProductRow(1).address, ProductRow(3).address}));
  EXPECT_FALSE(W().ModalFormOpen);
}

TEST_F(LinkWindowsTest, AboutSitsLeftOfTheCentreAndAKeyClosesIt) {
  ASSERT_TRUE(editor->isVisible());
  int left = -1;
  RunHelp(14, [&left](QWidget& w) {
    auto& about = static_cast<GlyphoraSplash&>(w);
    left = about.x();
    EXPECT_FALSE(about.LabelBuild->text().isEmpty());
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&about, &key);
  });
  EXPECT_EQ(name, QStringLiteral("GlyphoraSplash"));
  EXPECT_TRUE(openWhileShown);
  EXPECT_FALSE(stillOpen);
  // (1280 x 15 - 420 x 15) / 2 - 400 = 6050 twips, at 15 twips a pixel.
  EXPECT_EQ(left, 6050 / 15);
  EXPECT_FALSE(W().ModalFormOpen);
  EXPECT_TRUE(opener.opened.empty());
}

// Esc closes the About window also after a click on the main window, which
// a window manager answers by giving the main window the focus.
TEST_F(LinkWindowsTest, EscClosesAboutAlsoAfterAClickOnTheMainWindow) {
  // The program's own runners, put back afterwards.
  const auto dialog6 = Dialog6Runner();
  const auto aim = DialogAimRunner();
  const auto dialog7 = Dialog7Runner();
  InstallSystemForms();
  // The user acts once the About window waits for the user: in the
  // program's runner, whose loop turns the timer below (a turn of the
  // window's load before it would wait here on a window not yet running).
  bool running = false;
  const auto run = LinkWindowRunner();
  LinkWindowRunner() = [&running, run](QWidget& w) {
    running = true;
    run(w);
  };
  bool shown = false, forced = false, mainTookIt = false;
  QTimer press, guard;  // both end with the test
  press.setInterval(5);  // looks for the About window in its own loop
  guard.setSingleShot(true);
  const QMetaObject::Connection focus =
      QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &press, [&](QWindow* w) {
        mainTookIt = mainTookIt || (w && w == editor->windowHandle());
      });
  QObject::connect(&press, &QTimer::timeout, [&] {
    if (!running) return;
    QPointer<QWidget> about;  // the guard may unload it
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<GlyphoraSplash*>(w) && w->isVisible()) about = w;
    if (!about) return;
    shown = true;
    press.stop();
    // The platform answers in its own time.  The user sees the About
    // window with the keyboard, clicks the main window, which takes it, and
    // sees the About window take it back before pressing Esc.
    auto aboutHasIt = [about] { return about && QGuiApplication::focusWindow() == about->windowHandle(); };
    ASSERT_TRUE(TurnUntil(aboutHasIt)) << "the About window never had the keyboard";
    mainTookIt = false;
    editor->activateWindow();  // the main window clicked
    ASSERT_TRUE(TurnUntil([&] { return mainTookIt && aboutHasIt(); }))
        << (mainTookIt ? "the About window did not take the keyboard back" : "the main window never took it");
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
  });
  QObject::connect(&guard, &QTimer::timeout, [&] {  // a window that stays would hold the test
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* about = qobject_cast<GlyphoraSplash*>(w); about && about->isVisible()) {
        forced = true;
        about->Unload();
      }
  });
  press.start();
  guard.start(kWaitGuardMs);
  editor->Action(QStringLiteral("Menu_HelpSelection"), 14)->trigger();
  QApplication::processEvents();
  QObject::disconnect(focus);
  Dialog6Runner() = dialog6;
  DialogAimRunner() = aim;
  Dialog7Runner() = dialog7;
  EXPECT_TRUE(shown);
  EXPECT_FALSE(forced) << "Esc did not close the About window";
  EXPECT_FALSE(W().ModalFormOpen);
}

TEST_F(LinkWindowsTest, NewsletterItemOpensItsPage) {
  RunHelp(10, [](QWidget&) { ADD_FAILURE() << "no window"; });
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0], LinkAddress(LinkPage::Newsletter));
}

TEST(LinkWindowPlace, CentredAndShiftedInTwips) {
  const ScreenMetrics screen{1280, 1024, 15, 15};
  // (19200 - 6000) / 2 - 1400 = 5200 twips; (15360 - 4500) / 2 - 1000 = 4430.
  EXPECT_EQ(CentredPosition(screen, QSize(400, 300), -1400, -1000), QPoint(5200 / 15, 4430 / 15));
  EXPECT_EQ(CentredPosition(screen, QSize(400, 300), -400, 0), QPoint(6200 / 15, 5430 / 15));
  const ScreenMetrics large{1280, 1024, 12, 12};
  EXPECT_EQ(CentredPosition(large, QSize(400, 300), -400, 0), QPoint((7680 - 2400 - 400) / 12, (6144 - 1800) / 12));
}

}  // namespace
}  // namespace gly
