// The program under a window manager (openbox under Xvfb: the
// WindowManagerXvfb entries, at 100, 125 and 200 %): the window manager
// frames, maximises and stacks the windows after they are shown.  The
// colour panel stays whole inside the client area the window really gets;
// the real-size preview is kept above the main window; no question of the
// start opens under the splash.  Without a window manager these tests are
// skipped.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <functional>
#include <memory>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "animation/AniFormat.h"
#include "animation/forms/FormHotspot.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/Preview.h"
#include "canvas/forms/Dialog1.h"
#include "platform/forms/QtAdapters.h"

namespace gly {
namespace {

using namespace test;

// A generous bound for the window manager's answers: a busy two-core
// machine may take seconds, a missing answer fails the test.
constexpr int kBoundMs = 60000;

// Turns the event loop until the window manager did what `done` looks for;
// false when the bound passed first.
bool WindowManagerDid(const std::function<bool()>& done) { return TurnUntil(done, kBoundMs); }

QString RootProperty(const char* name) {
  QString out;
  RunProgram(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)}, &out);
  return out;
}

bool WindowManagerRuns() {
  return qgetenv("QT_QPA_PLATFORM") == "xcb" && RootProperty("_NET_SUPPORTING_WM_CHECK").contains("window id");
}

// The windows the window manager manages, from the bottom to the top.
std::vector<WId> Stacking() {
  std::vector<WId> ids;
  const QString out = RootProperty("_NET_CLIENT_LIST_STACKING");
  for (const QString& word : out.section(QLatin1Char('#'), 1).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    bool ok = false;
    const WId id = word.trimmed().toULongLong(&ok, 16);
    if (ok) ids.push_back(id);
  }
  return ids;
}

// A window's place in the stacking order (higher is above); -1 when the
// window manager does not manage it (not shown).
int Level(const std::vector<WId>& stacking, const QWidget* w) {
  if (!w || !w->internalWinId()) return -1;
  const auto at = std::find(stacking.begin(), stacking.end(), w->internalWinId());
  return at == stacking.end() ? -1 : static_cast<int>(at - stacking.begin());
}

bool Managed(const QWidget* w) { return Level(Stacking(), w) >= 0; }

QString WindowProperty(const QWidget* w, const char* name) {
  QString out;
  RunProgram(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()), QString::fromLatin1(name)},
             &out);
  return out;
}

// The frame the window manager drew around a window (left, right, top,
// bottom), empty while it has drawn none.
std::vector<int> FrameExtents(const QWidget* w) {
  std::vector<int> e;
  for (const QString& n : WindowProperty(w, "_NET_FRAME_EXTENTS").section(QLatin1Char('='), 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
    e.push_back(n.trimmed().toInt());
  return e.size() == 4 ? e : std::vector<int>{};
}

class WindowManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!WindowManagerRuns()) GTEST_SKIP() << "needs X with a window manager (the WindowManagerXvfb entries)";
    REQUIRE_OUTSIDE(Outside::Xprop);
    ScreenMetrics::Inject(std::nullopt);
    screen_ = ScreenMetrics::Current();
  }
  void TearDown() override {
    if (editor_) EndMainWindow(editor_);
    Prompter::Install(nullptr);
  }
  // The real window's start on the screen as it is; a question of the
  // start (the resolution at 200 %) is answered Yes.
  void Start() {
    scripted_.answers.assign(4, MsgResult::Yes);
    Prompter::Install(&scripted_);
    ResetPreviewWindow();  // a new process's preview: not loaded yet
    editor_ = LoadMainWindow(screen_);
    ASSERT_TRUE(editor_);
  }
  // The window manager has framed the window and Qt knows the client area
  // it gave: maximised, that is the screen's work area less the frame.
  bool Framed(bool maximised) {
    const std::vector<int> e = FrameExtents(editor_.get());
    if (e.empty() || !Managed(editor_.get())) return false;
    const bool wmMaximised = WindowProperty(editor_.get(), "_NET_WM_STATE").contains("MAXIMIZED_VERT");
    if (!maximised) return !wmMaximised && !editor_->isMaximized();
    // The extents are in the screen's pixels, the window's size in Qt's.
    const double dpr = editor_->devicePixelRatioF();
    const QRect work = editor_->screen()->availableGeometry();
    auto near = [dpr](int size, int whole, int frame) { return std::abs(size * dpr - (whole * dpr - frame)) <= dpr; };
    return wmMaximised && editor_->isMaximized() && near(editor_->width(), work.width(), e[0] + e[1]) &&
           near(editor_->height(), work.height(), e[2] + e[3]);
  }
  // Every shown part of the colour panel lies within the client area's
  // height (a window narrower than the panel's design cuts it at the right,
  // as it always has).
  void ExpectColourPanelWhole(const char* when) {
    SCOPED_TRACE(when);
    QWidget* client = editor_->centralWidget();
    const int bottom = client->height() - 1;
    QWidget* panel = editor_->Pic_ColorPalette;
    ASSERT_TRUE(panel->isVisible());
    auto expectInside = [&](QWidget* w) {
      const QRect r(w->mapTo(client, QPoint(0, 0)), w->size());
      EXPECT_TRUE(r.top() >= 0 && r.bottom() <= bottom)
          << w->objectName().toStdString() << " at y " << r.top() << ".." << r.bottom() << ", client area 0.."
          << bottom;
    };
    expectInside(panel);
    for (QWidget* w : panel->findChildren<QWidget*>())
      if (w->isVisibleTo(panel)) expectInside(w);
    // The controls the user missed: the "256" option, the brightness row,
    // the last row of the palette.
    for (QWidget* w : std::initializer_list<QWidget*>{editor_->OptionPalSel.at(2), editor_->SliderRGB.at(3),
                                                      editor_->PictureColBut})
      expectInside(w);
  }

  ScreenMetrics screen_;
  ScriptedPrompter scripted_;
  std::unique_ptr<Editor> editor_;
};

// The frame comes after the first layout; the panels follow the client area
// through the maximised start and what the user does with the window
// manager (wmctrl asks it as its title bar and frame would): a restore, a
// resize of the frame and a maximise.
TEST_F(WindowManagerTest, TheColourPanelIsWholeInTheClientArea) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("wmctrl")).isEmpty()) << "install wmctrl";
  Start();
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); })) << "the window manager did not maximise the window";
  ExpectColourPanelWhole("maximised at the start");

  const QString id = QString::number(editor_->winId());
  auto wm = [&](const QStringList& args) {
    return RunProgram(QStringLiteral("wmctrl"), QStringList{QStringLiteral("-i"), QStringLiteral("-r"), id} + args);
  };
  ASSERT_EQ(wm({QStringLiteral("-b"), QStringLiteral("remove,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(false); }));
  ExpectColourPanelWhole("restored");

  // The frame dragged smaller: three quarters of the screen (its pixels).
  const double dpr = editor_->devicePixelRatioF();
  const QSize work = editor_->screen()->availableGeometry().size() * dpr;
  const QSize smaller(work.width() * 3 / 4, work.height() * 3 / 4);
  ASSERT_EQ(wm({QStringLiteral("-e"), QStringLiteral("0,40,40,%1,%2").arg(smaller.width()).arg(smaller.height())}), 0);
  ASSERT_TRUE(WindowManagerDid([&] {
    return std::abs(editor_->width() * dpr - smaller.width()) <= dpr &&
           std::abs(editor_->height() * dpr - smaller.height()) <= dpr;
  })) << "the window is " << editor_->width() << " x " << editor_->height();
  ExpectColourPanelWhole("resized");

  ASSERT_EQ(wm({QStringLiteral("-b"), QStringLiteral("add,maximized_vert,maximized_horz")}), 0);
  ASSERT_TRUE(WindowManagerDid([&] { return Framed(true); }));
  ExpectColourPanelWhole("maximised again");
}

// The preview is a tool window of the main window: above it at the start,
// after the main window is raised over another window, and after a switch
// of slot.
TEST_F(WindowManagerTest, ThePreviewStaysAboveTheMainWindow) {
  Start();
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(WindowManagerDid([&] { return Managed(editor_.get()) && preview->isVisible() && Managed(preview); }))
      << "the preview did not show";
  auto expectAbove = [&](const char* when) {
    const std::vector<WId> s = Stacking();
    EXPECT_GT(Level(s, preview), Level(s, editor_.get())) << when;
  };
  expectAbove("at the start");

  // Another window over both, then the main window raised over it.
  QWidget other;
  other.setWindowTitle(QStringLiteral("another window"));
  other.resize(300, 200);
  other.show();
  ASSERT_TRUE(WindowManagerDid([&] {
    const std::vector<WId> s = Stacking();
    return Level(s, &other) > Level(s, editor_.get()) && Level(s, editor_.get()) >= 0;
  }));
  editor_->raise();
  editor_->activateWindow();
  ASSERT_TRUE(WindowManagerDid([&] {
    const std::vector<WId> s = Stacking();
    return Level(s, editor_.get()) > Level(s, &other);
  })) << "the main window was not raised";
  expectAbove("after the main window was raised");

  // A switch of slot through the strip, and back.
  for (int slot : {1, 0}) {
    ClickMiddle(editor_->ImageIcon[slot]);
    ASSERT_TRUE(WindowManagerDid([&] { return preview->isVisible() && Managed(preview); }));
    expectAbove(slot ? "after a switch to slot 2" : "after a switch back to slot 1");
  }
}

// A question of the start opens over the splash, not under it: the
// resolution question of a small screen, and the animation builder that an
// animated cursor named on the command line opens.
TEST_F(WindowManagerTest, NoQuestionOfTheStartIsUnderTheSplash) {
  InstallAnimationForms();
  QtPrompter boxes;  // the program's own message boxes
  Prompter::Install(&boxes);
  // The first window that waits for an answer: where it stands against the
  // splash once the window manager manages it; then it is answered (Yes,
  // or closed).
  struct Seen {
    QString title;
    int level = -1, splash = -1;
  };
  std::vector<Seen> seen;
  QTimer watch;  // turns in the modal windows' own loops as well
  watch.setInterval(20);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !Managed(modal)) return;
    QWidget* splash = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("GlyphoraSplash") && w->isVisible()) splash = w;
    const std::vector<WId> s = Stacking();
    seen.push_back({modal->windowTitle(), Level(s, modal), Level(s, splash)});
    if (auto* box = qobject_cast<QMessageBox*>(modal)) box->button(QMessageBox::Yes)->click();
    else if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
  });
  watch.start();

  const QByteArray one = WholeFile(WriteOneColourIcon(QStringLiteral("frame.ico"), RGB(200, 40, 40)));
  const QString ani = Home() + "/walk.ani";
  WriteFileBytes(ani, BuildAniFile({one, one}, {5, 7}, 3, 4));
  ResetProgramState();
  ResetPreviewWindow();
  ResetEditorControls();
  ResetCanvasState();
  ResetViewSettings();
  StartRun();
  CommandLine = QStringList{ani};
  ScreenMetrics small = screen_;
  small.widthPx = 799;  // asks "The required resolution is above 640x480, continue anyway?"
  ScreenMetrics::Inject(small);
  editor_ = std::make_unique<Editor>();
  const bool ready = editor_->Form_Load();
  watch.stop();
  CommandLine.clear();
  ASSERT_TRUE(ready);
  ASSERT_EQ(seen.size(), 2u) << "the resolution question and the animation builder";
  for (const Seen& s : seen)
    EXPECT_TRUE(s.splash < 0 || s.splash < s.level)
        << s.title.toStdString() << " at " << s.level << ", the splash above it at " << s.splash;
}

}  // namespace
}  // namespace gly
