// The toolbar's file list through the real main window, worked by clicks
// and keys as the window system delivers them: a file opens when an entry
// is chosen from the open list, or when a path in the text field is ended
// with Enter, and at no other time.  Leaving the text field, opening and
// closing the list, Escape and a click elsewhere leave an edit on the
// canvas as it is: nothing is asked, nothing reloaded, no undo level taken.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "document/Workspace.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kA = RGB(200, 30, 30), kB = RGB(30, 30, 200), kC = RGB(30, 160, 30);

// A run with a.ico and b.ico on the file list (a.ico, the newest, in its
// text field), a.ico in the slot with a pencil stroke on it.
class FileListWindow : public MainWindowRuns {
 protected:
  void SetUp() override {
    a_ = WriteOneColourIcon("a.ico", kA);
    b_ = WriteOneColourIcon("b.ico", kB);
    c_ = WriteOneColourIcon("c.ico", kC);
    Start();
    Open(b_);
    ASSERT_NO_FATAL_FAILURE(EditA());
    editor_->activateWindow();
    ASSERT_TRUE(TurnUntil([&] { return QApplication::activeWindow() == editor_.get(); }))
        << "the main window never became active";
  }
  // a.ico opened (its edit discarded where there is one) and drawn on.
  void EditA() {
    prompter_.answers = {MsgResult::Yes};
    Open(a_);
    prompter_.answers.clear();
    prompter_.shown.clear();
    ASSERT_EQ(Box()->currentText(), a_);
    ASSERT_EQ(Box()->itemText(1), b_);
    PencilStroke(*editor_, 4);
    drawn_ = Pixel();
    ASSERT_NE(drawn_, kA);
    undo_ = editor_->LabelUndo[0]->text();
  }
  QComboBox* Box() const { return editor_->ComboFileList; }
  QAbstractItemView* List() const { return Box()->view(); }
  static Rgb Pixel() { return W().Pic_Image.Point(4, 4); }
  void ClickIntoText() { ClickThroughWindow(Box()->lineEdit(), Box()->lineEdit()->rect().center()); }
  void ClickArrow() { ClickThroughWindow(Box(), ComboArrow(Box())); }
  bool ListOpen() const { return List()->isVisible() && QApplication::activePopupWidget() != nullptr; }
  std::string Asked() const { return prompter_.shown.empty() ? "" : prompter_.shown[0].text.toStdString(); }

  QString a_, b_, c_;
  Rgb drawn_ = 0;
  QString undo_;
};

TEST_F(FileListWindow, LeavingTheTextOrOpeningAndClosingTheListOpensNothing) {
  struct Road {
    const char* what;
    std::function<void()> walk;
  };
  const Road roads[] = {
      {"Tab out of the text field",
       [&] {
         ClickIntoText();
         ASSERT_TRUE(Box()->hasFocus());
         KeyThroughWindow(Qt::Key_Tab);
         ASSERT_FALSE(Box()->hasFocus());
       }},
      {"the arrow pressed, the list closed with Escape",
       [&] {
         ClickArrow();
         ASSERT_TRUE(ListOpen());
         KeyThroughWindow(Qt::Key_Escape);
       }},
      {"a click into the text field, then on a value box",
       [&] {
         ClickIntoText();
         ASSERT_TRUE(Box()->hasFocus());
         QWidget* green = editor_->TextRGB.at(1);
         ClickThroughWindow(green, green->rect().center());
         ASSERT_TRUE(green->hasFocus());
       }},
      {"the list opened and closed twice",
       [&] {
         for (int twice = 0; twice < 2; ++twice) {
           ClickArrow();
           ASSERT_TRUE(ListOpen());
           ClickArrow();
           ASSERT_FALSE(ListOpen());
         }
       }},
      {"the arrow pressed, then a click on the status area",
       [&] {
         ClickArrow();
         ASSERT_TRUE(ListOpen());
         ClickThroughWindow(editor_->Pic_StatusArea, QPoint(4, editor_->Pic_StatusArea->height() - 4));
         ASSERT_FALSE(ListOpen());
         KeyThroughWindow(Qt::Key_Tab);
       }},
  };
  bool first = true;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    if (!first) ASSERT_NO_FATAL_FAILURE(EditA());
    first = false;
    road.walk();
    QApplication::processEvents();
    EXPECT_FALSE(ListOpen());
    EXPECT_TRUE(prompter_.shown.empty()) << "asked: " << Asked();
    EXPECT_EQ(Pixel(), drawn_) << "the file was read over the edit";
    EXPECT_TRUE(W().File().Changed);
    EXPECT_EQ(editor_->LabelUndo[0]->text(), undo_);
    EXPECT_EQ(Box()->currentText(), a_);
  }
}

// Each road that opens asks once before the edit is discarded, opens the
// file, and one Undo brings the edit back: the file was read once.  (Enter
// in the open list closed it, and its release in the text field read the
// file a second time.)
TEST_F(FileListWindow, AnEntryChosenOrAPathTypedWithEnterOpensThatFile) {
  struct Road {
    const char* what;
    std::function<void()> walk;
    const QString& path;
    Rgb colour;
  };
  const Road roads[] = {
      {"b.ico clicked in the open list", [&] { ChooseFromFileList(*editor_, Box()->findText(b_)); }, b_, kB},
      {"b.ico reached with Down in the open list, Enter",
       [&] {
         ClickArrow();
         ASSERT_TRUE(ListOpen());
         const int target = Box()->findText(b_);
         for (int k = 0; k < 4 && List()->currentIndex().row() != target; ++k) KeyThroughWindow(Qt::Key_Down);
         ASSERT_EQ(List()->currentIndex().row(), target);
         KeyThroughWindow(Qt::Key_Return);
       },
       b_, kB},
      {"c.ico's path typed, Enter",
       [&] {
         ClickIntoText();
         Box()->lineEdit()->selectAll();
         QTest::keyClicks(QApplication::focusWidget(), c_);
         ASSERT_EQ(Box()->currentText(), c_);
         KeyThroughWindow(Qt::Key_Return);
       },
       c_, kC},
  };
  bool first = true;
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    if (!first) ASSERT_NO_FATAL_FAILURE(EditA());
    first = false;
    prompter_.answers = {MsgResult::Yes};
    road.walk();
    QApplication::processEvents();
    ASSERT_EQ(prompter_.shown.size(), 1u) << "asked: " << Asked();
    EXPECT_TRUE(prompter_.shown[0].text.endsWith("Discard changes?")) << Asked();
    EXPECT_EQ(W().File().FileName, road.path.section('/', -1));
    EXPECT_TRUE(editor_->windowTitle().endsWith(road.path)) << editor_->windowTitle().toStdString();
    EXPECT_EQ(Pixel(), road.colour);
    EXPECT_FALSE(W().File().Changed);
    editor_->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();  // Undo
    QApplication::processEvents();
    EXPECT_EQ(Pixel(), drawn_) << "one Undo does not bring the edit back";
  }
}

}  // namespace
}  // namespace gly
