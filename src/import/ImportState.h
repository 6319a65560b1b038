#pragma once
// What the import dialog is given: the file and its kind.
#include <QString>
#include <cstdint>

namespace gly {

// The file being imported or previewed; empty: no file.
inline QString ImportPath;
// The kind of a file by its extension: 0 cursor, 1 icon library, 2 icon,
// animation, program file or any other extension, 3 to 10 picture groups.
inline uint8_t ImportKind = 0;

}  // namespace gly

#include <QImage>
#include <functional>

namespace gly {

// The picture to import, handed from the Open dialog's preview, the import
// flow or the clipboard to the import window (never through the clipboard).
inline QImage& ImportPicture() {
  static QImage picture;
  return picture;
}

// Shows the import window "Import from..." modally, freshly loaded; the
// window build installs it (tests install a scripted runner that drives the
// real window).  Without one nothing is shown.
inline std::function<void()>& DialogImpRunner() {
  static std::function<void()> runner;
  return runner;
}

}  // namespace gly

namespace gly {

// The import window's shared state: the list item chosen last (n, 1-based),
// the multiple import running, and the import started from a given file
// (File > Open) rather than the import's Open dialog.
inline int16_t ImportChosen = 0;
inline bool ImportMulti = false;
inline bool ImportViaOpen = false;
// Counts the imports that brought an icon or a picture into a slot during
// the run: the import flow tells by it whether its window took anything.
inline uint32_t ImportsLanded = 0;
// The File-menu item that the window's "Open..." asks for once it has closed
// (-1: none).
inline int ImportOpenAgainItem = -1;

}  // namespace gly
