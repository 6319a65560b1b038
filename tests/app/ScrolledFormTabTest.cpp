// The keyboard in a form shown in a scroll area, on a work area too small
// for it, through the real main window and the forms as its menus open them:
// Tab goes round the same controls in the same order as when the form fits,
// from the same first focus; it never stops on the scroll area, its viewport
// or its scroll bars; the control with the keyboard is in sight and shows
// that it has it.  (3D Effects Options scrolled under icewm at 200 % opened
// with the focus on the scroll area, its two check boxes came after the
// edge options, and a stop after Cancel showed nothing; the text preview of
// Text Options and of Gradient Options was such a stop whether the form
// scrolled or not, and the focus it opened with.)
#include <gtest/gtest.h>

#include <optional>

#include "TabRoundKit.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "gradient/Effect3D.h"
#include "gradient/GradientColor.h"
#include "gradient/forms/DialogGradient.h"
#include "gradient/forms/DialogText.h"
#include "gradient/forms/GradientForms.h"
#include "platform/forms/WindowFit.h"

namespace gly {
namespace {

using namespace gly::test;

class ScrolledFormTab : public MainWindowRuns {
 protected:
  void TearDown() override {
    InjectWorkArea(std::nullopt);
    Dialog3DRunner() = nullptr;
    DialogTextRunner() = nullptr;
    DialogGradientRunner() = nullptr;
    MainWindowRuns::TearDown();
  }
  // The form the Effects menu's item opens, on a work area of `area`.
  TabWalk Open(int item, const char* form, std::optional<QRect> area) {
    InjectWorkArea(area);
    TabWalk walk = OpenAndWalkTab(editor_->Action(QStringLiteral("Menu_EffectsSelection"), item), form, kWaitGuardMs);
    InjectWorkArea(std::nullopt);
    return walk;
  }
};

TEST_F(ScrolledFormTab, AScrolledFormKeepsTheTabRoundAndFocusItHasWhenItFits) {
  Start();
  InstallGradientForms();
  // Text Options with its gradient on, so that the gradient's controls
  // (group list, options, colour boxes, Transpose) are stops too.
  SetupGradColor();
  TextGradientColor().GradientOn = -1;
  SaveTextGradientColors();
  struct Form {
    const char* what;
    int item;
    const char* name;
    QRect small;  // a work area it cannot fit
  };
  for (const Form& f : {Form{"3D Effects Options", 30, "Dialog3D", QRect(0, 0, 1280, 300)},
                        Form{"Text Options", 32, "DialogText", QRect(0, 0, 400, 250)},
                        Form{"Gradient Options", 28, "DialogGradient", QRect(0, 0, 300, 200)}}) {
    SCOPED_TRACE(f.what);
    const TabWalk fits = Open(f.item, f.name, std::nullopt);
    ASSERT_TRUE(fits.opened) << "the form did not open";
    EXPECT_FALSE(fits.scrolled);
    EXPECT_GE(fits.round.size(), 5) << fits.round.join(' ').toStdString();
    EXPECT_TRUE(fits.unframed.isEmpty()) << "stops that show no focus: " << fits.unframed.join(' ').toStdString();
    EXPECT_TRUE(fits.unseen.isEmpty()) << fits.unseen.join(' ').toStdString();

    const TabWalk scrolls = Open(f.item, f.name, f.small);
    ASSERT_TRUE(scrolls.opened) << "the form did not open";
    EXPECT_TRUE(scrolls.scrolled) << "the form did not scroll";
    EXPECT_EQ(scrolls.first.toStdString(), fits.first.toStdString());
    EXPECT_EQ(scrolls.round.join(' ').toStdString(), fits.round.join(' ').toStdString());
    EXPECT_TRUE(scrolls.onScroll.isEmpty()) << "Tab stops on " << scrolls.onScroll.join(' ').toStdString();
    EXPECT_TRUE(scrolls.unseen.isEmpty()) << "out of sight with the keyboard: " << scrolls.unseen.join(' ').toStdString();
    EXPECT_TRUE(scrolls.unframed.isEmpty()) << "stops that show no focus: " << scrolls.unframed.join(' ').toStdString();
  }
}

}  // namespace
}  // namespace gly
