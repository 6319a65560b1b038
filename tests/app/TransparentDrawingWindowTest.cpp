// Drawing on true-colour icons through the real main window: the
// transparent colour with every tool that draws the current colour, and the
// paint bucket inside an outline.  The saved icon, read by Pillow, holds
// exactly what the canvas and the alpha picture show.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QToolButton>

#include "Outside.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "canvas/Freehand.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "colour/ColourRun.h"
#include "colour/ColourValues.h"
#include "colour/MouseColours.h"
#include "document/Workspace.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

constexpr Rgb kRed = RGB(255, 0, 0);
constexpr Rgb kBlack = RGB(0, 0, 0);
constexpr Rgb kWhite = RGB(255, 255, 255);

class TransparentDrawingWindow : public testing::Test {
 protected:
  void SetUp() override {
    ResetColourState();
    Prompter::Install(&prompter_);
    editor_ = LoadMainWindow();
    ASSERT_TRUE(editor_);
  }
  void TearDown() override {
    EndMainWindow(editor_);
    ResetColourState();
    Prompter::Install(nullptr);
  }

  void Tool(int tool) { editor_->ImageDrawtool.at(tool)->click(); }
  // A left-button drag from one icon pixel to another (a click when both
  // are the same).
  void Drag(int x1, int y1, int x2, int y2) {
    SendToCanvas(*editor_, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x1, y1);
    if (x1 != x2 || y1 != y2) {
      SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, (x1 + x2) / 2, (y1 + y2) / 2);
      SendToCanvas(*editor_, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, x2, y2);
    }
    SendToCanvas(*editor_, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x2, y2);
    QApplication::processEvents();
  }
  void Click(int x, int y) { Drag(x, y, x, y); }

  // What the canvas shows at an icon pixel as RRGGBBAA: the mask decides
  // transparency, the alpha picture the alpha of an opaque pixel of a
  // 32-bit icon.
  static QString Shown(int x, int y) {
    const Workspace& w = W();
    if (w.Pic_Mask.Point(x, y) == kWhite) return QStringLiteral("transparent");
    const int alpha = w.Icon().BitCount == 32 ? 255 - (w.Pic_TempXP.Point(x, y) & 0xFF) : 255;
    int r = 0, g = 0, b = 0;
    SplitRGB(w.Pic_Image.Point(x, y), r, g, b);
    return QString::asprintf("%02x%02x%02x%02x", r, g, b, alpha);
  }
  // Saved and read back by Pillow: every pixel as the canvas shows it (a
  // transparent pixel has alpha 0 whatever its colour).  Returns the saved
  // pixels, row by row.
  QStringList ExpectSavedAsShown(const QString& name) {
    const QStringList pixels = SavedPixelsByPillow(name);
    const int iw = W().Icon().Width, ih = W().Icon().Height;
    EXPECT_EQ(pixels.size(), iw * ih);
    if (pixels.size() != iw * ih) return pixels;
    int differ = 0;
    QString first;
    for (int y = 0; y < ih; ++y)
      for (int x = 0; x < iw; ++x) {
        const QString shown = Shown(x, y), saved = pixels[y * iw + x];
        const bool same = shown == QLatin1String("transparent") ? saved.endsWith(QLatin1String("00")) : saved == shown;
        if (!same && differ++ == 0) first = QString::asprintf("(%d, %d): ", x, y) + shown + " saved " + saved;
      }
    EXPECT_EQ(differ, 0) << "pixels of the saved icon differ from the canvas, first at " << first.toStdString();
    return pixels;
  }
  static int CountTransparent(const QStringList& pixels) {
    int n = 0;
    for (const QString& p : pixels) n += p.endsWith(QLatin1String("00"));
    return n;
  }

  ScriptedPrompter prompter_;
  std::unique_ptr<Editor> editor_;
};

// A 32-bit icon filled red; then the transparent colour of the tall
// transparent/inverted button with each tool that draws the current
// colour: what it drew is transparent on the canvas, in the alpha picture
// and in the saved file.
TEST_F(TransparentDrawingWindow, TheTransparentColourMakesTrueColourAlphaPixelsTransparentWithEveryTool) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const struct {
    int tool;
    int x1, y1, x2, y2;
  } cases[] = {{kToolPencil, 5, 5, 9, 5},      {kToolLine, 3, 3, 20, 12},    {kToolRectangle, 4, 4, 20, 14},
               {kToolFilledRectangle, 4, 4, 20, 14}, {kToolEllipse, 4, 4, 24, 18}, {kToolFilledEllipse, 4, 4, 24, 18},
               {kToolPaintBucket, 10, 10, 10, 10}, {kToolSpray, 16, 16, 16, 16}};
  SetSpraySeedSource([] { return uint64_t{1}; });  // a spray burst that hits
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "tool " << c.tool);
    FileNewIcon(*editor_, 4);
    ASSERT_EQ(W().Icon().BitCount, 32);
    W().CurrentColors[0] = kRed;
    SelectOptMouse(0);
    Tool(kToolPaintBucket);
    Click(16, 16);
    ASSERT_EQ(W().Pic_Image.Point(0, 0), kRed);
    ASSERT_EQ(CountTransparent(ExpectSavedAsShown(QStringLiteral("red%1.ico").arg(n))), 0);
    // The tall button: the left button now draws the transparent colour.
    ClickMiddle(editor_->CommandColor0);
    ASSERT_TRUE(OptMouse(1));
    Tool(c.tool);
    Drag(c.x1, c.y1, c.x2, c.y2);
    int cleared = 0, opaqueAlpha = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x)
        if (W().Pic_Mask.Point(x, y) == kWhite) {
          ++cleared;
          // The alpha picture and the copy the alpha view shows.
          opaqueAlpha += W().Pic_TempXP.Point(x, y) != kWhite || W().Imag_XpCopy[1].Point(x, y) != kWhite;
        }
    EXPECT_GT(cleared, 0) << "nothing was drawn transparent";
    EXPECT_EQ(opaqueAlpha, 0) << "transparent pixels the alpha picture keeps opaque";
    const QStringList saved = ExpectSavedAsShown(QStringLiteral("drawn%1.ico").arg(n++));
    EXPECT_EQ(CountTransparent(saved), cleared);
  }
  SetSpraySeedSource(nullptr);
}

// A closed black outline on a blank (transparent) true-colour icon holds
// the bucket: a fill inside stays inside, a fill outside stays outside, and
// a fill of the outline itself leaves the transparent pixels alone.
TEST_F(TransparentDrawingWindow, TheBucketStaysWithinAClosedOutline) {
  REQUIRE_OUTSIDE(Outside::Pillow);
  const Rgb kGreen = RGB(0, 200, 0);
  enum Where { kInside, kOutside, kOutline };
  const struct {
    int colourOption;
    int x, y;  // where the bucket is clicked
    Where where;
  } cases[] = {{4, 12, 12, kInside}, {3, 12, 12, kInside}, {4, 1, 1, kOutside},
               {3, 1, 1, kOutside},  {4, 6, 6, kOutline},  {3, 6, 6, kOutline}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.colourOption << ", " << c.where);
    FileNewIcon(*editor_, c.colourOption);
    Workspace& w = W();
    ASSERT_EQ(w.Pic_Mask.Point(12, 12), kWhite) << "a new icon starts transparent";
    SelectOptMouse(0);
    w.CurrentColors[0] = kBlack;
    Tool(kToolRectangle);
    Drag(6, 6, 20, 20);
    ASSERT_EQ(w.Pic_Mask.Point(6, 6), kBlack);
    ASSERT_EQ(w.Pic_Mask.Point(20, 13), kBlack);
    w.CurrentColors[0] = kGreen;
    Tool(kToolPaintBucket);
    Click(c.x, c.y);
    auto inside = [](int x, int y) { return x > 6 && x < 20 && y > 6 && y < 20; };
    auto outline = [&](int x, int y) { return x >= 6 && x <= 20 && y >= 6 && y <= 20 && !inside(x, y); };
    int wrong = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const bool filled = c.where == kInside    ? inside(x, y)
                            : c.where == kOutline ? outline(x, y)
                                                  : !inside(x, y) && !outline(x, y);
        const bool black = outline(x, y) && !filled;
        const Rgb image = w.Pic_Image.Point(x, y), mask = w.Pic_Mask.Point(x, y);
        const bool ok = filled ? image == kGreen && mask == kBlack
                               : black ? image == kBlack && mask == kBlack : mask == kWhite;
        if (!ok && wrong++ < 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
      }
    EXPECT_EQ(wrong, 0);
    ExpectSavedAsShown(QStringLiteral("outline%1.ico").arg(n++));
  }
}

}  // namespace
}  // namespace gly
