#pragma once
// How GoogleTest prints the Qt values a failing check compares: a QString
// as its text in quotes (its characters as UTF-8, control characters
// escaped), not as the bytes of the object.  Declared beside QString itself
// (the global namespace), so that every check that prints one finds it;
// every test file sees it through the tests' precompiled header.
#include <QString>
#include <iosfwd>

void PrintTo(const QString& text, std::ostream* os);
