// The main window's button picture lists read each picture when it is first
// asked for: after a loaded window has painted, every picture of both lists
// is the shipped picture read at once (or, for a missing file, a clear one
// of the list's size), member 0 is empty and the lists end where they did.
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
    const char* folder;
    const PictureList& pictures;
    int count;
  };
  for (const List& list : {List{"ImageList2", editor->ImageList2, 50}, List{"ImageList1", editor->ImageList1, 24}}) {
    ASSERT_EQ(list.pictures.size(), static_cast<size_t>(list.count + 1)) << list.folder;
    EXPECT_TRUE(list.pictures.at(0).isNull()) << list.folder;
    for (int k = 1; k <= list.count; ++k) {
      const bool frame = QLatin1String(list.folder) == QLatin1String("ImageList2") && k >= 15 && k <= 20;
      const QSize size = QLatin1String(list.folder) == QLatin1String("ImageList1") ? QSize(32, 32)
                         : frame                                                     ? QSize(22, 22)
                                                                                     : QSize(16, 16);
      const QImage shipped = ShippedPicture(QStringLiteral("%1/%2").arg(QLatin1String(list.folder)).arg(k), size);
      EXPECT_TRUE(Same(list.pictures[k], shipped)) << list.folder << " " << k;
    }
    EXPECT_THROW(list.pictures.at(list.count + 1), std::out_of_range) << list.folder;
  }
  EndMainWindow(editor);
}

TEST(ButtonPictureList, AMissingFileGivesAClearPictureOfTheListsSize) {
  const PictureList list(QStringLiteral("NoSuchList"), 3, [](int k) { return k == 2 ? QSize(22, 22) : QSize(16, 16); });
  for (int k = 1; k <= 3; ++k) {
    const QImage picture = list.at(k).toImage();
    EXPECT_EQ(picture.size(), k == 2 ? QSize(22, 22) : QSize(16, 16)) << k;
    EXPECT_EQ(picture.pixel(0, 0), 0u) << k;
  }
}

}  // namespace
}  // namespace gly
