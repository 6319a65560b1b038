// The main window's button picture lists read each picture when it is first
// asked for: after a loaded window has painted, every picture of both lists
// is the shipped picture read at once (or, for a missing file, a clear one
// of the list's size), member 0 is empty where the list starts at 1 and the
// lists end where they did. The balloon's two tails are such a list too.
#include <gtest/gtest.h>

#include <QApplication>
#include <stdexcept>

#include "WindowRun.h"
#include "app/forms/Editor.h"
#include "platform/ShippedPictures.h"

namespace gly {
namespace {

using namespace gly::test;

// The picture as the window read every picture of the lists before.
bool Same(const QPixmap& a, const QImage& shipped) { return a.toImage() == QPixmap::fromImage(shipped).toImage(); }

TEST(ButtonPictureList, EveryPictureIsTheShippedOneReadAtOnce) {
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  std::unique_ptr<Editor> editor = LoadMainWindow();
  ASSERT_TRUE(editor);
  editor->repaint();
  QApplication::processEvents();
  struct List {
    const char* stem;
    const PictureList& pictures;
    int first, last;
    QSize (*size)(int);
  };
  const List lists[] = {
      {"ImageList2/", editor->ImageList2, 1, 50,
       [](int k) { return k >= 15 && k <= 20 ? QSize(22, 22) : QSize(16, 16); }},
      {"ImageList1/", editor->ImageList1, 1, 24, [](int) { return QSize(32, 32); }},
      {"Balloon/ImageAr", editor->ImageAr, 0, 1, [](int k) { return k == 0 ? QSize(6, 16) : QSize(6, 10); }},
  };
  for (const List& list : lists) {
    ASSERT_EQ(list.pictures.size(), static_cast<size_t>(list.last + 1)) << list.stem;
    if (list.first == 1) EXPECT_TRUE(list.pictures.at(0).isNull()) << list.stem;
    for (int k = list.first; k <= list.last; ++k) {
      const QImage shipped = ShippedPicture(QLatin1String(list.stem) + QString::number(k), list.size(k));
      EXPECT_FALSE(shipped.isNull()) << list.stem << k;
      EXPECT_TRUE(Same(list.pictures[k], shipped)) << list.stem << k;
    }
    EXPECT_THROW(list.pictures.at(list.last + 1), std::out_of_range) << list.stem;
  }
  EndMainWindow(editor);
}

TEST(ButtonPictureList, AMissingFileGivesAClearPictureOfTheListsSize) {
  const PictureList list(QStringLiteral("NoSuchList/"), 1, 3, [](int k) { return k == 2 ? QSize(22, 22) : QSize(16, 16); });
  for (int k = 1; k <= 3; ++k) {
    const QImage picture = list.at(k).toImage();
    EXPECT_EQ(picture.size(), k == 2 ? QSize(22, 22) : QSize(16, 16)) << k;
    EXPECT_EQ(picture.pixel(0, 0), 0u) << k;
  }
}

}  // namespace
}  // namespace gly
