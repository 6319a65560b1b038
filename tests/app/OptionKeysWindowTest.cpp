// The keyboard in the forms' groups of options, with real key presses on the
// real forms over the real main window: Tab reaches each group once, at its
// chosen option, and every other control in the order they stand; the arrow
// keys change the choice within a group.  (In New Icon, Tab once on "Custom
// Size" never reached the sizes or the colours again.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "TestSupport.h"
#include "WindowRun.h"
#include "animation/forms/FormHotspot.h"
#include "app/forms/Dialog4.h"
#include "app/forms/Editor.h"
#include "canvas/forms/Dialog.h"
#include "colour/NewIcon.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/Dialog5.h"
#include "colour/forms/FormNewIcon.h"
#include "document/Workspace.h"
#include "gradient/forms/Dialog3D.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "system/forms/SendTargets.h"

namespace gly {
namespace {

using namespace gly::test;

// One key pressed where the keyboard is.
void Press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* at = QApplication::focusWidget();
  ASSERT_TRUE(at) << "nothing has the keyboard";
  QTest::keyClick(at, static_cast<Qt::Key>(key), mods);
}

// The controls Tab goes round, from the one with the keyboard: the round
// Tab comes back to (what it never leaves once it got there).
std::vector<QWidget*> TabRound(QWidget* form) {
  std::vector<QWidget*> seen;
  for (int i = 0; i < 80; ++i) {
    QWidget* at = QApplication::focusWidget();
    if (!at || !form->isAncestorOf(at)) return {};
    const auto again = std::find(seen.begin(), seen.end(), at);
    if (again != seen.end()) return {again, seen.end()};
    seen.push_back(at);
    QTest::keyClick(at, Qt::Key_Tab);
  }
  return {};
}

// Tab pressed until `to` has the keyboard; false when Tab never gets there.
bool TabTo(QWidget* to) {
  for (int i = 0; i < 40 && QApplication::focusWidget() != to; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  return QApplication::focusWidget() == to;
}

QStringList Names(const std::vector<QWidget*>& ws) {
  QStringList out;
  for (QWidget* w : ws) out << w->objectName();
  return out;
}

// A round told from `from` on, where it passes there.
QStringList StartingAt(QStringList round, const QString& from) {
  const qsizetype at = round.indexOf(from);
  return at > 0 ? round.mid(at) + round.mid(0, at) : round;
}

// The form shown and holding the keyboard.
void ShowAndFocus(QDialog& d) {
  d.show();
  d.activateWindow();
  QApplication::setActiveWindow(&d);  // the offscreen screen leaves activation to the program
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == &d; }));
  if (!QApplication::focusWidget() || !d.isAncestorOf(QApplication::focusWidget())) d.nextInFocusChain()->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(QApplication::focusWidget()) << "active " << QApplication::activeWindow() << " form " << &d;
}

class OptionKeysWindow : public MainWindowRuns {
 protected:
  void TearDown() override {
    FormNewIconRunner() = nullptr;
    ImportKind = 0;
    MainWindowRuns::TearDown();
  }
};

// Ctrl+N, then only keys: Tab goes round Size, Custom Size, Colors and the
// buttons; the arrows choose a size and a depth; "Custom Size" by the space
// bar opens its boxes to Tab; Return makes the icon chosen.
TEST_F(OptionKeysWindow, NewIconIsChosenByKeysAlone) {
  Start();
  QStringList firstRound, customRound;
  int bits = 0, width = 0, customBits = 0;
  bool shown = false;
  FormNewIconRunner() = [&] {
    FormNewIcon d(editor_.get());
    ShowAndFocus(d);
    shown = true;
    // The 32 x 32 icon at 24 bits of the start: "32x32 pixels" and "True
    // Colors (24 bits)" chosen.
    ASSERT_TRUE(d.OptionSize[1]->isChecked() && d.OptionColor[3]->isChecked());
    firstRound = StartingAt(Names(TabRound(&d)), QStringLiteral("OptionSize_1"));
    // To the colours: Up twice, Down once: 8 bits.
    ASSERT_TRUE(TabTo(d.OptionColor[3]));
    Press(Qt::Key_Up);
    Press(Qt::Key_Up);
    Press(Qt::Key_Down);
    bits = d.NewBitCount;
    // To the sizes: Down, 40 x 40.
    ASSERT_TRUE(TabTo(d.OptionSize[1]));
    Press(Qt::Key_Down);
    width = d.NewWidth;
    // "Custom Size" chosen by the space bar: its boxes join the round, the
    // sizes keep one stop (none of them chosen), the depth stays.
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), d.OptionSize[7]);
    Press(Qt::Key_Space);
    EXPECT_TRUE(d.OptionSize[7]->isChecked());
    for (int i : {0, 1, 2, 3, 4, 5, 6, 8}) EXPECT_FALSE(d.OptionSize[static_cast<size_t>(i)]->isChecked()) << i;
    customRound = StartingAt(Names(TabRound(&d)), QStringLiteral("OptionSize_0"));
    customBits = d.NewBitCount;
    // Back to 40 x 40 by keys, and Return for OK.
    ASSERT_TRUE(TabTo(d.OptionSize[0]));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    Press(Qt::Key_Space);
    Press(Qt::Key_Return);
  };
  editor_->activateWindow();
  QApplication::setActiveWindow(editor_.get());
  ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }));
  QTest::keyClick(editor_.get(), Qt::Key_N, Qt::ControlModifier);
  QApplication::processEvents();
  ASSERT_TRUE(shown) << "Ctrl+N did not open New Icon";
  EXPECT_EQ(firstRound.join(' ').toStdString(), "OptionSize_1 OptionSize_7 OptionColor_3 Command1_0 Command1_1 Command1_2");
  EXPECT_EQ(bits, 8);
  EXPECT_EQ(width, 40);
  EXPECT_EQ(customRound.join(' ').toStdString(),
            "OptionSize_0 OptionSize_7 TextSize0 TextSize1 Check1 OptionColor_2 Command1_0 Command1_1 Command1_2");
  EXPECT_EQ(customBits, 8);
  EXPECT_EQ(W().Icon().Width, 40);
  EXPECT_EQ(W().Icon().Height, 40);
  EXPECT_EQ(W().Icon().BitCount, 8);
}

// Every form with groups of options: Tab reaches each group that can be
// used, at one stop, the chosen option where there is one; an arrow key there
// chooses another option of the same group.
TEST_F(OptionKeysWindow, EveryGroupOfOptionsIsReachedAndChangedByKeys) {
  Start();
  struct Form {
    const char* name;
    std::function<std::unique_ptr<QDialog>(QWidget*)> make;
  };
  const std::vector<Form> forms = {
      {"FormNewIcon", [](QWidget* p) { return std::make_unique<FormNewIcon>(p); }},
      {"DialogImp", [](QWidget* p) {
         ImportKind = 3;  // a picture: its sizes to choose
         return std::make_unique<DialogImp>(p);
       }},
      {"Dialog3D", [](QWidget* p) { return std::make_unique<Dialog3D>(p); }},
      {"DialogGradient", [](QWidget* p) { return std::make_unique<DialogGradient>(p); }},
      {"DialogText", [](QWidget* p) { return std::make_unique<DialogText>(p); }},
      {"Dialog", [](QWidget* p) { return std::make_unique<Dialog>(p); }},
      {"Dialog3", [](QWidget* p) { return std::make_unique<Dialog3>(p); }},
      {"Dialog4", [](QWidget* p) { return std::make_unique<Dialog4>(p); }},
      {"Dialog5", [](QWidget* p) { return std::make_unique<Dialog5>(p); }},
      {"FormHotspot", [](QWidget* p) { return std::make_unique<FormHotspot>(p); }},
      {"DialogAim", [](QWidget* p) { return std::make_unique<DialogAim>(p); }},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<QDialog> d = f.make(editor_.get());
    ShowAndFocus(*d);
    // The groups a person can use: the options of one parent.
    std::map<QWidget*, std::vector<QRadioButton*>> groups;
    for (QRadioButton* o : d->findChildren<QRadioButton*>())
      if (o->isVisibleTo(d.get()) && o->isEnabled()) groups[o->parentWidget()].push_back(o);
    ASSERT_FALSE(groups.empty());
    const std::vector<QWidget*> round = TabRound(d.get());
    ASSERT_FALSE(round.empty());
    for (const auto& [parent, options] : groups) {
      SCOPED_TRACE(options.front()->objectName().toStdString());
      std::vector<QRadioButton*> stops;
      for (QRadioButton* o : options)
        if (std::find(round.begin(), round.end(), o) != round.end()) stops.push_back(o);
      ASSERT_EQ(stops.size(), 1u) << "Tab goes round " << Names(round).join(' ').toStdString();
      QRadioButton* chosen = nullptr;
      for (QRadioButton* o : options)
        if (o->isChecked()) chosen = o;
      if (!chosen) continue;
      EXPECT_EQ(stops.front(), chosen);
      if (options.size() < 2) continue;
      // To the group by Tab, then the arrows (one of them leads away from
      // the edge the option stands at).
      ASSERT_TRUE(TabTo(chosen));
      for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left})
        if (chosen->isChecked() && QApplication::focusWidget() == chosen) Press(key);
      EXPECT_FALSE(chosen->isChecked()) << "the arrows chose nothing else";
      int checked = 0;
      for (QRadioButton* o : options) checked += o->isChecked() ? 1 : 0;
      EXPECT_EQ(checked, 1);
    }
    d->reject();
  }
}

}  // namespace
}  // namespace gly
