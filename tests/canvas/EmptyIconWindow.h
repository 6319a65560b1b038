#pragma once
// The real main window with an empty 32-bit icon opened through the open
// path, and the mouse on its canvas in icon pixels: the fixture of the tests
// that draw or filter through the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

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

  std::unique_ptr<Editor> editor_;
  int z_ = 1;
};

}  // namespace gly::test
