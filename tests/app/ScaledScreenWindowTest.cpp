// The main window on a screen scaled by a fraction (125 %, 150 %) and by
// whole numbers: the one-pixel frames of the strip's cells, of the preview
// picture and of the colour panel's cells keep all four sides, one device
// pixel each.  The window's own widgets paint into a picture of that pixel
// ratio as they paint into the window's pixels on such a screen, each at
// its place in the window, so that a cell at an odd place starts between
// two device pixels as it does there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <cmath>
#include <memory>

#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "app/forms/Editor.h"
#include "app/forms/Panels.h"
#include "canvas/forms/Dialog1.h"
#include "colour/ColourPanel.h"
#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>

namespace gly {
namespace {

constexpr double kRatios[] = {1.0, 1.25, 1.5, 2.0};
constexpr QRgb kGround = qRgb(1, 254, 3);  // no widget paints this

// What a window shows at a pixel ratio.
QImage Rendered(QWidget* window, double ratio) {
  QImage image(static_cast<int>(std::ceil(window->width() * ratio)),
               static_cast<int>(std::ceil(window->height() * ratio)), QImage::Format_RGB32);
  image.setDevicePixelRatio(ratio);
  image.fill(kGround);
  window->render(&image);
  return image;
}

// The frame of `cell` (a widget's own rectangle, or one inside it) in the
// window's picture: going out from its middle, each side is a line of the
// frame colour one device pixel wide, whole from corner to corner, within a
// device pixel of where the side lies on the device.
void ExpectWholeFrame(const QImage& image, double ratio, QWidget* window, QWidget* w, QRect cell, QRgb frame,
                      const char* what) {
  SCOPED_TRACE(testing::Message() << what << " at " << ratio * 100 << " %");
  const QPoint at = w->mapTo(window, cell.topLeft());
  const QRectF device(at.x() * ratio, at.y() * ratio, cell.width() * ratio, cell.height() * ratio);
  const int cx = static_cast<int>(device.center().x()), cy = static_cast<int>(device.center().y());
  auto px = [&](int x, int y) { return image.rect().contains(x, y) ? image.pixel(x, y) & 0xFFFFFF : 0x1000000u; };
  const QRgb want = frame & 0xFFFFFF;
  // The first pixel of the frame colour out from the middle, by direction.
  auto edge = [&](int dx, int dy) {
    int x = cx, y = cy;
    for (int k = 0; k < 4 * std::max(image.width(), image.height()) && image.rect().contains(x, y); ++k) {
      if (px(x, y) == want) return QPoint(x, y);
      x += dx;
      y += dy;
    }
    return QPoint(-1, -1);
  };
  const int left = edge(-1, 0).x(), right = edge(1, 0).x(), top = edge(0, -1).y(), bottom = edge(0, 1).y();
  ASSERT_GE(left, 0) << "no left side";
  ASSERT_GE(right, 0) << "no right side";
  ASSERT_GE(top, 0) << "no top side";
  ASSERT_GE(bottom, 0) << "no bottom side";
  EXPECT_LE(std::abs(left - device.left()), 1.0);
  EXPECT_LE(std::abs(right + 1 - device.right()), 1.0) << "right side at " << right;
  EXPECT_LE(std::abs(top - device.top()), 1.0);
  EXPECT_LE(std::abs(bottom + 1 - device.bottom()), 1.0) << "bottom side at " << bottom;
  EXPECT_NE(px(left - 1, cy), want) << "one device pixel wide";
  EXPECT_NE(px(right + 1, cy), want) << "one device pixel wide";
  EXPECT_NE(px(cx, top - 1), want) << "one device pixel wide";
  EXPECT_NE(px(cx, bottom + 1), want) << "one device pixel wide";
  int gaps = 0;
  for (int y = top; y <= bottom; ++y) gaps += (px(left, y) != want) + (px(right, y) != want);
  for (int x = left; x <= right; ++x) gaps += (px(x, top) != want) + (px(x, bottom) != want);
  EXPECT_EQ(gaps, 0) << "pixels missing from the sides";
}

class ScaledScreenWindow : public testing::Test {
 protected:
  void SetUp() override { editor_ = test::ShowFreshMainWindow(); }
  void TearDown() override { editor_.reset(); }
  std::unique_ptr<Editor> editor_;
};

TEST_F(ScaledScreenWindow, StripCellsAndThePreviewPictureKeepTheirFrames) {
  Dialog1* preview = editor_->PreviewDialog;
  ASSERT_TRUE(preview && preview->isVisible());
  for (double ratio : kRatios) {
    const QImage window = Rendered(editor_.get(), ratio);
    for (QWidget* cell : editor_->ImageIcon)
      ExpectWholeFrame(window, ratio, editor_.get(), cell, cell->rect(), qRgb(0, 0, 0), "a cell of the strip");
    const QImage own = Rendered(preview, ratio);
    ExpectWholeFrame(own, ratio, preview, preview->Picture1, preview->Picture1->rect(), qRgb(0, 0, 0),
                     "the preview picture");
  }
}

TEST_F(ScaledScreenWindow, ColourPanelCellsKeepTheirFrames) {
  const QRgb frame = ToQRgb(kCellFrameColour);
  // The favourite colours over the canvas's lower left corner: sixteen
  // colours, the rest grey.
  ASSERT_TRUE(test::WriteSixteenFavourites());
  editor_->Action(QStringLiteral("Menu_ColorSelection"), 9)->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(editor_->Pic_FavColor->isVisible());
  // The canvas larger than its area, as on a screen scaled up: a scroll
  // bar runs across the area's bottom, under the strip's place.
  editor_->Slider_Zoom->setValue(editor_->Slider_Zoom->maximum());
  QApplication::processEvents();
  ASSERT_TRUE(editor_->PictureEdit00->horizontalScrollBar()->isVisible());
  for (double ratio : kRatios) {
    const QImage window = Rendered(editor_.get(), ratio);
    // The standard colours, two columns of eight, and the transparent and
    // inverted pair, one column.
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 8; ++r)
        ExpectWholeFrame(window, ratio, editor_.get(), editor_->PictureColBut, QRect(10 * c + 1, 10 * r + 1, 9, 9),
                         frame, "a colour cell");
    for (int y = 1; y + 8 <= editor_->CommandColor0->height(); y += 10)
      ExpectWholeFrame(window, ratio, editor_.get(), editor_->CommandColor0, QRect(1, y, 9, 9), frame,
                       "a cell of the transparent and inverted pair");
    for (int k : {0, 7, 15, 120, 127})
      ExpectWholeFrame(window, ratio, editor_.get(), editor_->Pic_FavColor,
                       QRect(10 * (k % 8) + 1, 10 * (k / 8) + 1, 9, 9), frame, "a favourite colour");
  }
}

}  // namespace
}  // namespace gly
