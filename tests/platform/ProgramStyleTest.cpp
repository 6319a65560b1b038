// The program's style gives the extension buttons of menu and tool bars the
// very pictures the desktop's style gives, read without asking the image
// plugins; every other picture is the desktop style's.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>
#include <memory>

#include "platform/forms/ProgramStyle.h"

namespace gly {
namespace {

QImage Shown(const QIcon& icon, QSize size) { return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(ProgramStyle, GivesTheDesktopStylesPictures) {
  const QString desktop = QApplication::style()->name();
  ProgramStyle ours(QStyleFactory::create(desktop));
  std::unique_ptr<QStyle> theirs(QStyleFactory::create(desktop));
  struct Case {
    QStyle::StandardPixmap picture;
    Qt::LayoutDirection direction;
  };
  const Case cases[] = {{QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
                        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
                        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
                        {QStyle::SP_TitleBarCloseButton, Qt::LeftToRight},
                        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "picture " << c.picture << " direction " << c.direction);
    QStyleOption option;
    option.direction = c.direction;
    const QIcon mine = ours.standardIcon(c.picture, &option), want = theirs->standardIcon(c.picture, &option);
    ASSERT_FALSE(want.isNull());
    ASSERT_FALSE(mine.isNull());
    for (const QSize size : want.availableSizes()) EXPECT_EQ(Shown(mine, size), Shown(want, size)) << size.width();
    for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(32, 32)}) EXPECT_EQ(Shown(mine, size), Shown(want, size));
  }
}

}  // namespace
}  // namespace gly
