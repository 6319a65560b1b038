// The keyboard after a modal window closes (offscreen, where the platform
// moves it nowhere by itself when a window goes): back to the window the
// user worked in when the modal window had it, never to a tool window, and
// left where it is when it had gone elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "TestSupport.h"
#include "platform/forms/ModalKeyboard.h"

namespace gly {
namespace {

using namespace test;

bool HasKeyboard(const QWidget& w) { return QGuiApplication::focusWindow() == w.windowHandle(); }

// A window shown with the keyboard.
void ShowWithKeyboard(QWidget& w) {
  w.show();
  w.activateWindow();
  ASSERT_TRUE(TurnUntil([&] { return HasKeyboard(w); })) << "the window never had the keyboard";
}

// Runs a modal dialog over `owner` through ExecModal: once it has the
// keyboard, `meanwhile` runs and the dialog is answered.
void RunDialog(QWidget* owner, const std::function<void()>& meanwhile = nullptr) {
  QDialog d(owner);
  bool answered = false;
  QTimer look;  // turns in the dialog's own loop
  look.setInterval(5);
  QObject::connect(&look, &QTimer::timeout, [&] {
    if (answered || !d.isVisible() || !HasKeyboard(d)) return;
    answered = true;
    if (meanwhile) meanwhile();
    d.accept();
  });
  look.start();
  EXPECT_EQ(ExecModal(d), QDialog::Accepted);
  EXPECT_TRUE(answered);
}

TEST(ModalKeyboard, AClosedDialogGivesTheKeyboardBackToTheWindowUnderIt) {
  QWidget main;
  ShowWithKeyboard(main);
  for (int round = 0; round < 2; ++round) {
    RunDialog(&main);
    EXPECT_TRUE(TurnUntil([&] { return HasKeyboard(main); })) << "round " << round;
  }
}

// A dialog over the preview (a tool window that never takes the keyboard):
// the keyboard goes to the window that owns the tool window.
TEST(ModalKeyboard, AToolWindowIsNeverGivenTheKeyboard) {
  QWidget main;
  ShowWithKeyboard(main);
  QWidget tool(&main, Qt::Tool | Qt::WindowDoesNotAcceptFocus);
  tool.setAttribute(Qt::WA_ShowWithoutActivating);
  tool.show();
  RunDialog(&tool);
  EXPECT_TRUE(TurnUntil([&] { return HasKeyboard(main); }));
  EXPECT_FALSE(HasKeyboard(tool));
}

// The keyboard went to another window while the dialog was up (as to
// another application): closing the dialog takes nothing from there.
TEST(ModalKeyboard, ADialogClosedWithoutTheKeyboardTakesNothing) {
  QWidget main, other;
  ShowWithKeyboard(main);
  other.show();
  RunDialog(&main, [&] {
    other.windowHandle()->requestActivate();
    ASSERT_TRUE(TurnUntil([&] { return HasKeyboard(other); }));
  });
  // Whatever the platform still had to say has been said.
  QApplication::processEvents();
  EXPECT_TRUE(HasKeyboard(other));
  EXPECT_FALSE(HasKeyboard(main));
}

}  // namespace
}  // namespace gly
