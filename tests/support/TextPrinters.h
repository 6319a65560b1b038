#pragma once
// How GoogleTest prints the Qt values a failing check compares: a QString
// as its text in quotes (its characters as UTF-8, control characters
// escaped), a QByteArray as its bytes in quotes (every byte that is not
// printable ASCII escaped), a QRect, QSize or QPoint as its numbers; not as
// the bytes of the object.  Declared beside those types themselves (the
// global namespace), so that every check that prints one finds it; every
// test file sees it through the tests' precompiled header.
#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <iosfwd>

void PrintTo(const QString& text, std::ostream* os);
void PrintTo(const QByteArray& bytes, std::ostream* os);
void PrintTo(const QRect& rect, std::ostream* os);
void PrintTo(const QSize& size, std::ostream* os);
void PrintTo(const QPoint& point, std::ostream* os);
