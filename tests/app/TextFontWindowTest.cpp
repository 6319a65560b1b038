// The text tool's font through the real main window: a font chosen with
// Options > Font Setup stays the text's font whatever the icon goes through
// afterwards (a text block landing, a paste, a new size, a depth change
// given up), both for the next text and for the font dialog's start.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QToolButton>
#include <functional>

#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "canvas/CanvasRedrawCalls.h"
#include "canvas/FloatingBlockFlags.h"
#include "canvas/TextPlacement.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourRun.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// The font dialog's stand-in that also notes the font it starts with.
class FontNotingDialogs : public ScriptedDialogs {
 public:
  std::optional<FontChoice> FontTitled(const FontChoice& initial, int minSize, int maxSize,
                                       const QString& title) override {
    started.push_back(initial.font);
    return ScriptedDialogs::FontTitled(initial, minSize, maxSize, title);
  }
  std::vector<QFont> started;
};

class TextFontWindow : public testing::Test {
 protected:
  void SetUp() override {
    ResetColourState();
    Prompter::Install(&prompter_);
    Dialogs::Install(&dialogs_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
    // A 32-bit icon of many colours, opened from a file.
    EditCurrentSlot(3, 32, 32, 32);
    ASSERT_TRUE(SaveIconFile(Home() + "/many.ico"));
    SetIconChanged(false);
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("many.ico"), kind));
    QApplication::processEvents();
  }
  void TearDown() override {
    EndMainWindow(editor_);
    ResetColourState();
    Prompter::Install(nullptr);
    Dialogs::Install(nullptr);
  }

  // Options > Font Setup, answered with `font` (none: Cancel).
  void FontSetup(std::optional<QFont> font) {
    if (font) dialogs_.fonts.push_back(FontChoice{*font, W().CurrentColors[0]});
    else dialogs_.fonts.push_back(std::nullopt);
    editor_->Action(QStringLiteral("mOptions"), 1)->trigger();
    QApplication::processEvents();
  }
  // The text tool clicked on icon pixel (3, 3): the height of the block.
  int PlaceText() {
    editor_->ImageDrawtool.at(kToolText)->click();
    const int z = W().ZoomFactor;
    const QPointF p(3 * z + z / 2.0, 3 * z + z / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
    }
    EXPECT_EQ(TextBlockState, 1);
    return TextPlace().TextY2;
  }
  void Pencil() { editor_->ImageDrawtool.at(kToolPencil)->click(); }

  ScriptedPrompter prompter_;
  FontNotingDialogs dialogs_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(TextFontWindow, TheChosenFontOutlivesLandingPasteResizeAndAGivenUpDepthChange) {
  const QFont small(QStringLiteral("DejaVu Sans"), 6);
  FontSetup(small);
  const int smallHeight = PlaceText();
  Pencil();
  // Each event comes after the font was chosen anew.
  const struct {
    const char* what;
    std::function<void()> run;
  } events[] = {
      {"a text block landing",
       [this] {
         PlaceText();
         Pencil();
       }},
      {"Edit > Paste",
       [this] {
         QImage picture(5, 5, QImage::Format_RGB32);
         picture.fill(qRgb(200, 10, 10));
         Clipboard::SetImage(picture);
         editor_->Action(QStringLiteral("Menu_EditSelection"), 5)->trigger();
         Pencil();
       }},
      {"a new size",
       [this] {
         editor_->ComboSize->setCurrentIndex(3);  // 48 x 48
         Q_EMIT editor_->ComboSize->activated(3);
         ASSERT_EQ(W().Icon().Width, 48);
       }},
      {"a depth change given up",
       [this] {
         editor_->ComboColor->setCurrentIndex(1);  // 16 colours: the question closes, as Cancel
         Q_EMIT editor_->ComboColor->activated(1);
         ASSERT_EQ(W().Icon().BitCount, 32);
       }},
  };
  for (const auto& e : events) {
    SCOPED_TRACE(e.what);
    FontSetup(small);
    e.run();
    FontSetup(std::nullopt);
    ASSERT_FALSE(dialogs_.started.empty());
    EXPECT_EQ(dialogs_.started.back().pointSizeF(), 6) << "the font dialog starts with another font";
    EXPECT_EQ(dialogs_.started.back().family(), small.family());
    EXPECT_EQ(PlaceText(), smallHeight) << "the text is placed in another font";
    Pencil();
  }
}

}  // namespace
}  // namespace gly
