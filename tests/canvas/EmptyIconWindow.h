#pragma once
// The real main window with an empty 32-bit icon opened through the open
// path, and the mouse on its canvas in icon pixels: the fixture of the tests
// that draw or filter through the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <vector>

#include "DrawingKit.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "canvas/forms/CanvasWidgets.h"
#include "iconfile/CursorFile.h"

namespace gly::test {

class EmptyIconWindow : public testing::Test {
 protected:
  void SetUp() override {
    CloseIconFileList();
    ResetDrawingState();
    WriteEmptyIcon(Home() + "/empty.ico");
    StartRun();
    OpenIconFileList();
    editor_ = std::make_unique<Editor>();
    editor_->resize(1100, 860);
    editor_->show();
    QApplication::processEvents();
    uint8_t kind = W().Icon().Kind;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("empty.ico"), kind));
    ActivateIconSlot(true, Home() + "/empty.ico");
    editor_->ApplyControls();
    QApplication::processEvents();
    ASSERT_EQ(W().Icon().BitCount, 32);
    z_ = W().ZoomFactor;
  }
  void TearDown() override {
    editor_.reset();
    CloseIconFileList();
  }
  // A mouse event on the canvas at the centre of icon pixel (ix, iy).
  void Send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix, int iy,
            Qt::KeyboardModifiers mods = Qt::NoModifier) {
    const QPointF p(ix * z_ + z_ / 2.0, iy * z_ + z_ / 2.0);
    QMouseEvent e(type, p, editor_->Pic_Edit->mapToGlobal(p), button, held, mods);
    QCoreApplication::sendEvent(editor_->Pic_Edit, &e);
  }

  // A pencil dot of colour c on icon pixel (x, y), the Pencil chosen by its
  // button.
  void PencilDot(int x, int y, Rgb c) {
    editor_->ImageDrawtool.at(kToolPencil)->click();
    W().CurrentColors[0] = c;
    Send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, x, y);
    Send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, x, y);
    QApplication::processEvents();
  }
  // Two pencil dots in colour c, then `drop`, which must leave the icon as
  // it found it, then a third dot.  Edit > Undo then shows a change every
  // time, the second dot first and the first dot after `undos` steps, and
  // Redo brings the same pictures back in turn up to the third dot.
  void ExpectEveryUndoShowsAChange(const std::function<void()>& drop, int undos, Rgb c) {
    using Shown = std::pair<QImage, QImage>;
    auto shown = [] { return Shown(W().Pic_Image.Image(), W().Pic_Mask.Image()); };
    auto edit = [this](int item) {
      editor_->Action(QStringLiteral("Menu_EditSelection"), item)->trigger();
      QApplication::processEvents();
    };
    PencilDot(21, 21, c);
    const Shown first = shown();
    PencilDot(22, 21, c);
    const Shown second = shown();
    drop();
    ASSERT_TRUE(shown() == second) << "the icon as it was before";
    PencilDot(23, 21, c);
    std::vector<Shown> seen{shown()};
    ASSERT_FALSE(seen[0] == second);
    for (int k = 1; k <= undos; ++k) {
      edit(0);
      EXPECT_FALSE(shown() == seen.back()) << "Undo " << k << " shows nothing";
      seen.push_back(shown());
    }
    EXPECT_TRUE(seen[1] == second) << "the first Undo takes back the third dot";
    EXPECT_TRUE(seen.back() == first) << "Undo " << undos << " takes back the second dot";
    for (int k = undos - 1; k >= 0; --k) {
      edit(1);
      EXPECT_TRUE(shown() == seen[static_cast<size_t>(k)]) << "Redo back to step " << k;
    }
  }

  std::unique_ptr<Editor> editor_;
  int z_ = 1;
};

}  // namespace gly::test
