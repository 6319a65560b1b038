// A failing check that compares Qt values says what the values were.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace {

TEST(QtValuePrinters, AFailingCompareShowsTheValues) {
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("ab\0\"\\\n\x7F\xFF", 8), QByteArray("ab")),
                          R"("ab\x00\"\\\n\x7F\xFF")");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QRect(1, -2, 30, 40), QRect()), "QRect(1, -2, 30 x 40)");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QSize(16, 32), QSize(32, 32)), "QSize(16 x 32)");
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QPoint(-3, 7), QPoint()), "QPoint(-3, 7)");
  // Text keeps its letters (as UTF-8) and escapes its control characters.
  EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString::fromUtf8("\xC3\xA9t\xC3\xA9\r"), QString()), "\"\xC3\xA9t\xC3\xA9\\r\"");
}

}  // namespace
