#pragma once
// Driving the main window as a person does, and reading what the screen
// shows: a pencil stroke on the canvas, and a widget as it was last painted.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "TestSupport.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "canvas/ToolModel.h"
#include "canvas/forms/CanvasWidgets.h"
#include "canvas/forms/Dialog.h"
#include "colour/NewIcon.h"
#include "colour/Palettes.h"
#include "colour/TooManyColours.h"
#include "colour/forms/Dialog3.h"
#include "colour/forms/FormNewIcon.h"
#include "import/ImportState.h"
#include "import/forms/DialogImp.h"
#include "platform/forms/MainWindow.h"

namespace gly::test {

// The favourites file of the program folder with sixteen colours,
// (16k, 0, 255 - 16k) for k = 0 to 15, and no more.
inline bool WriteSixteenFavourites() {
  PaletteRow row{};
  for (int e = 0; e < kPaletteEntries; ++e) row[e] = kNoColour;
  for (int k = 0; k < 16; ++k) row[kPaletteBase + k] = RGB(16 * k, 0, 255 - 16 * k);
  QFile f(FavoriteColorsPath());
  return f.open(QIODevice::WriteOnly) && f.write(EncodePaletteFile(row, 16)) > 0;
}

// The X clipboard's text as another program (xclip) reads it.  This process
// may own the clipboard: it answers while xclip waits.
inline QString XClipboardText() {
  QProcess xclip;
  xclip.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"), QStringLiteral("-o")});
  EXPECT_TRUE(TurnUntil([&] { return xclip.state() == QProcess::NotRunning; })) << "xclip never ended";
  return QString::fromUtf8(xclip.readAllStandardOutput());
}

// A stroke with the pencil along icon row `row`, from column 2 to 8, with
// one mouse button (the pencil is chosen on the tool palette first when
// another tool is selected).
inline void PencilStroke(Editor& editor, int row, Qt::MouseButton button = Qt::LeftButton) {
  if (W().CurrentTool != kToolPencil) editor.ImageDrawtool.at(kToolPencil)->click();
  const int z = W().ZoomFactor;
  auto send = [&](QEvent::Type type, Qt::MouseButton b, Qt::MouseButtons held, int x) {
    const QPointF p(x * z + z / 2.0, row * z + z / 2.0);
    QMouseEvent e(type, p, editor.Pic_Edit->mapToGlobal(p), b, held, Qt::NoModifier);
    QCoreApplication::sendEvent(editor.Pic_Edit, &e);
  };
  send(QEvent::MouseButtonPress, button, button, 2);
  for (int x = 3; x <= 8; ++x) send(QEvent::MouseMove, Qt::NoButton, button, x);
  send(QEvent::MouseButtonRelease, button, Qt::NoButton, 8);
}

// A mouse event on the canvas at the centre of icon pixel (ix, iy).
inline void SendToCanvas(Editor& editor, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, int ix,
                         int iy) {
  const int z = W().ZoomFactor;
  const QPointF p(ix * z + z / 2.0, iy * z + z / 2.0);
  QMouseEvent e(type, p, editor.Pic_Edit->mapToGlobal(p), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(editor.Pic_Edit, &e);
}

// File > New answered on the real dialog: "32x32 pixels" and the colour
// option (0 monochrome, 1 sixteen colours, 2 256 colours, 3 true colours,
// 4 true colours with alpha), then OK.
inline void FileNewIcon(Editor& editor, int colourOption) {
  FormNewIconRunner() = [&editor, colourOption] {
    FormNewIcon d(&editor);
    d.OptionSize[1]->click();
    d.OptionColor[static_cast<size_t>(colourOption)]->click();
    d.Command1[0]->click();
  };
  editor.Action(QStringLiteral("Menu_FileSelection"), 0)->trigger();
  FormNewIconRunner() = nullptr;
  QApplication::processEvents();
}

// The import window that `open` brings up (File > Open or File > Import
// from... of a plain picture) imports the picture at its own size, with
// Import Now; whether it did.
inline bool ImportPlainPicture(const std::function<void()>& open) {
  bool imported = false;
  DialogImpRunner() = [&imported] {
    DialogImp d(MainWindow());
    d.show();
    QApplication::processEvents();
    d.OptionSize[1]->click();
    d.OKButton[0]->click();
    imported = !d.isVisible();
  };
  open();
  DialogImpRunner() = nullptr;
  return imported;
}

// The too-many-colours question, each time it is asked, answered on the
// real form with option `option` (1: the most similar palette colours;
// 2: a deeper depth) and counted in `asked`.
inline void AnswerTooManyColours(QWidget* owner, int option, int& asked) {
  Dialog3Runner() = [owner, option, &asked] {
    Dialog3 d(owner);
    ++asked;
    d.Option1[static_cast<size_t>(option)]->click();
    d.OKButton->click();
  };
}

// A left click (press and release) at the middle of a widget.
inline void ClickMiddle(QWidget* w, Qt::MouseButton b = Qt::LeftButton) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), b, b, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), b, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// A left click at `at` in w, through its window as the window system
// delivers it: an open list or menu takes it first (a click outside one
// closes it), and the click's focus goes where a person's would.
inline void ClickThroughWindow(QWidget* w, QPoint at) {
  QWidget* top = w->window();
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(top, at));
  QApplication::processEvents();
}

// A key pressed and released on the active window, as the window system
// delivers it: to the open list or menu, else to the control with the
// keyboard.
inline void KeyThroughWindow(Qt::Key key) {
  QWidget* top = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::activeWindow();
  if (!top || !top->windowHandle()) {
    ADD_FAILURE() << "no active window takes the key";
    return;
  }
  QTest::keyClick(top->windowHandle(), key);
  QApplication::processEvents();
}

// The middle of a combo box's drop-down arrow.
inline QPoint ComboArrow(const QComboBox* box) {
  QStyleOptionComboBox option;
  option.initFrom(box);
  option.editable = box->isEditable();
  return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box).center();
}

// Entry `index` of the toolbar's file list chosen as a person chooses it: a
// click on the list's arrow opens the list, a click on the entry chooses it.
inline void ChooseFromFileList(Editor& editor, int index) {
  QComboBox* box = editor.ComboFileList;
  ClickThroughWindow(box, ComboArrow(box));
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(TurnUntil([&] { return list->isVisible(); })) << "the file list did not open";
  const QRect entry = list->visualRect(list->model()->index(index, 0));
  ASSERT_FALSE(entry.isEmpty()) << "no entry " << index << " in the open list";
  ClickThroughWindow(list->viewport(), entry.center());
}

// The real paste-size window, when a paste brings it, answered as a person
// does: "Re-size the image to fit the current icon." and OK.
inline void FitInPasteWindow(QObject* owner) {
  InstallCanvasForms();
  auto* look = new QTimer(owner);
  look->setInterval(5);
  QObject::connect(look, &QTimer::timeout, look, [look] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!d) return;
    look->stop();
    look->deleteLater();
    d->OptionSel[1]->click();
    d->OKButton[0]->click();
  });
  look->start();
}

// What the screen shows of a widget: the window's pixels as they were last
// painted, after the pending repaints ran (unlike grab(), which paints the
// widget anew).
inline QImage OnScreen(QWidget* w) {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  const QPoint at = w->mapToGlobal(QPoint(0, 0));
  return w->screen()->grabWindow(0, at.x(), at.y(), w->width(), w->height()).toImage().convertToFormat(
      QImage::Format_RGB32);
}

// The widget as its own paint shows the present state.
inline QImage PaintedNow(QWidget* w) { return w->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The screen shows the widget as it would paint itself now: no repaint that
// the present state needs is missing.
inline ::testing::AssertionResult UpToDateOnScreen(QWidget* w) {
  const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
  for (QWidget* other : QApplication::topLevelWidgets())
    if (other != w->window() && other->isVisible() && other->frameGeometry().intersects(place))
      return ::testing::AssertionFailure() << w->objectName().toStdString() << " lies under "
                                           << other->objectName().toStdString();
  const QImage shown = OnScreen(w), now = PaintedNow(w);
  if (shown.size() != now.size())
    return ::testing::AssertionFailure() << w->objectName().toStdString() << " is not on the screen whole";
  for (int y = 0; y < now.height(); ++y)
    for (int x = 0; x < now.width(); ++x)
      if (shown.pixel(x, y) != now.pixel(x, y))
        return ::testing::AssertionFailure() << w->objectName().toStdString() << " shows an older picture: at (" << x
                                             << ", " << y << ") the screen has " << std::hex << shown.pixel(x, y)
                                             << ", the present state " << now.pixel(x, y);
  return ::testing::AssertionSuccess();
}

}  // namespace gly::test
