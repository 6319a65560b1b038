// The main road as a person walks it: the program's window, an icon opened
// from a file, a stroke with each mouse button on the canvas, Undo twice,
// Redo twice, and the slot marked changed throughout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <memory>

#include "DrawingKit.h"
#include "app/SlotSwitch.h"
#include "app/forms/Editor.h"
#include "canvas/forms/CanvasWidgets.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace test;

// A 32 x 32 true-colour icon file: green in its top-left corner, the rest
// transparent.
QString WriteStarIcon() {
  StartRun();
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 32;
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(32, 32, kBlack);
  w.Pic_Mask = Picture(32, 32, kWhite);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) PutPixel(x, y, kGreen);
  const QString path = Home() + "/star.ico";
  EXPECT_TRUE(SaveIconFile(path));
  return path;
}

TEST(MainRoad, OpenDrawWithEachButtonUndoRedo) {
  ScriptedPrompter prompter;
  PrompterScope prompterScope(prompter);
  CloseIconFileList();
  ResetDrawingState();
  WriteStarIcon();
  StartRun();
  OpenIconFileList();
  auto editor = std::make_unique<Editor>();
  editor->resize(1100, 860);
  editor->show();
  QApplication::processEvents();
  Workspace& w = W();

  // File > Open of star.ico into the current slot.
  uint8_t kind = w.Icon().Kind;
  ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("star.ico"), kind));
  ActivateIconSlot(true, Home() + "/star.ico");
  editor->ApplyControls();
  QApplication::processEvents();
  EXPECT_EQ(w.File().FileName, QStringLiteral("star.ico"));
  EXPECT_FALSE(w.File().Changed);
  EXPECT_TRUE(Opaque(1, 1, kGreen));
  const int z = w.ZoomFactor;
  ASSERT_EQ(editor->Pic_Edit->size(), QSize(32 * z, 32 * z));
  EXPECT_EQ(w.Pic_Edit.Point(z + 1, z + 1), kGreen);

  // The colours of the two buttons, and the pencil from the tool palette.
  w.CurrentColors[0] = kRed;
  w.CurrentColors[1] = kBlue;
  editor->ImageDrawtool.at(kToolPencil)->click();
  ASSERT_EQ(w.CurrentTool, kToolPencil);

  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix, int iy) {
    const QPointF p(ix * z + z / 2.0, iy * z + z / 2.0);
    QMouseEvent e(type, p, editor->Pic_Edit->mapToGlobal(p), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(editor->Pic_Edit, &e);
  };
  auto stroke = [&](Qt::MouseButton button, int y) {
    send(QEvent::MouseButtonPress, button, button, 10, y);
    for (int x = 11; x <= 20; ++x) send(QEvent::MouseMove, Qt::NoButton, button, x, y);
    send(QEvent::MouseButtonRelease, button, Qt::NoButton, 20, y);
  };
  auto row = [&](int y, Rgb c) {
    for (int x = 10; x <= 20; ++x)
      if (c == kNoColour ? !Transparent(x, y) : !Opaque(x, y, c)) return false;
    return true;
  };

  stroke(Qt::LeftButton, 8);
  EXPECT_TRUE(row(8, kRed));
  EXPECT_TRUE(w.File().Changed);
  stroke(Qt::RightButton, 12);
  EXPECT_TRUE(row(12, kBlue));
  EXPECT_TRUE(Opaque(1, 1, kGreen));
  EXPECT_EQ(w.Pic_Edit.Point(15 * z + 1, 12 * z + 1), kBlue);  // the canvas shows it
  EXPECT_EQ(w.ImageIcon[0].Point(15, 12), kBlue);              // and the strip cell

  // Edit > Undo twice: the right stroke goes, then the left one.
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  SaveGetUndo(QStringLiteral("GET"), false, false);
  EXPECT_TRUE(row(8, kRed));
  EXPECT_TRUE(row(12, kNoColour));
  SaveGetUndo(QStringLiteral("SAVE"), false, false);
  SaveGetUndo(QStringLiteral("GET"), false, false);
  EXPECT_TRUE(row(8, kNoColour));
  EXPECT_TRUE(Opaque(1, 1, kGreen));
  // Edit > Redo twice brings both back.
  SaveGetUndo(QStringLiteral("GET"), true, false);
  EXPECT_TRUE(row(8, kRed));
  EXPECT_TRUE(row(12, kNoColour));
  SaveGetUndo(QStringLiteral("GET"), true, false);
  EXPECT_TRUE(row(12, kBlue));
  EXPECT_EQ(w.Pic_Edit.Point(15 * z + 1, 12 * z + 1), kBlue);
  EXPECT_TRUE(w.File().Changed);
  EXPECT_TRUE(prompter.shown.empty());
  editor.reset();
  CloseIconFileList();
}

}  // namespace
}  // namespace gly
