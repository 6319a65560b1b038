#pragma once
// The outside programs, Python modules and image coders the cross-checks
// run, each with the Debian package that provides it (scripts/setup.sh
// installs them all).  A test checks what it needs before it runs anything;
// when a piece is missing the test fails with one line that names the
// package ("identify cannot read WMF: install libmagickcore-6.q16-6-extra"),
// so that a missing set-up step names itself instead of failing somewhere
// in a reader's output.
#include <QString>
#include <QStringList>
#include <source_location>
#include <vector>

namespace gly::test {

enum class Outside {
  Python3,    // /usr/bin/python3 with its standard library
  Pillow,     // Python's PIL
  GdkPixbuf,  // gdk-pixbuf through Python's gi, with its PNG, GIF and ICO loaders
  Icotool,    // icoutils' icotool
  Wrestool,   // icoutils' wrestool (resources of program files)
  Magick,     // ImageMagick's convert and identify with the coders the tests use
  MagickWmf,  // ImageMagick's WMF reader
  Pngcheck,
  File,       // file(1)
  Xclip,      // the X clipboard from the command line
  Xprop,      // x11-utils' xprop: a window's properties as the window manager reads them
  Wmctrl,     // wmctrl: the user's restore, resize and maximise through the window manager
  Xdotool,    // xdotool: the X keyboard focus, real keys and clicks
  Pdftoppm,   // poppler-utils' pdftoppm: PDF pages as pictures
  XdgMime,              // xdg-utils' xdg-mime
  DesktopFileValidate,  // desktop-file-utils
  UpdateDesktopDatabase,  // desktop-file-utils: the desktop's cache of the entries' types
  XdgUserDir,           // xdg-user-dirs: the user's desktop and picture folders
  UpdateMimeDatabase,   // shared-mime-info
  Gio,                  // libglib2.0-bin's gio: GLib's file types and openers
  Openssl,              // openssl(1): certificates made at test time
};

// One line for what is missing, the pieces separated by "; " ("" when all
// is there).  Each piece is looked for once per test program.
QString MissingOutside(const std::vector<Outside>& needs);

// True when all is there; otherwise records a fatal failure of the running
// test at the caller's place with the line of MissingOutside and returns
// false.
bool HaveOutside(const std::vector<Outside>& needs, std::source_location where = std::source_location::current());

// What a reader of tests/support/readimage.py (pillow, gdk, icotool, magick)
// needs for this file.
std::vector<Outside> ReaderNeeds(const QString& reader, const QString& path);

// Runs tests/support/readimage.py READER PATH after checking the reader's
// needs; returns its exit code (-1 when something is missing) and its output.
int RunReadImage(const QString& reader, const QString& path, QString* out,
                 std::source_location where = std::source_location::current());

// The pixels RunReadImage prints, one "RRGGBBAA" word each, top row first;
// a reader that fails records a failure at the caller's place.
QStringList ReadImagePixels(const QString& reader, const QString& path,
                            std::source_location where = std::source_location::current());

// A cursor's hot spot as icotool lists it in the file: "X Y" (icotool's
// output when it cannot list the file).
QString IcotoolHotSpot(const QString& path);

}  // namespace gly::test

// At the top of a test or of its fixture's SetUp: fails the test and
// returns when an outside piece is missing.
#define REQUIRE_OUTSIDE(...)                                             \
  do {                                                                   \
    if (!::gly::test::HaveOutside({__VA_ARGS__})) return;                \
  } while (0)
