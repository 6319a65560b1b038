#pragma once
// The new-icon dialog FormNewIcon as the File menu reaches it, and what its
// OK does.
#include <QString>
#include <functional>

namespace gly {

// Shows FormNewIcon modally.  The window build installs the form
// (colour/forms); tests install a runner that answers it.  Without one the
// dialog is cancelled at once.
std::function<void()>& FormNewIconRunner();
void ShowNewIconDialog();

// The text of a size box as its change handler leaves it: a value not above
// 0 (also a text without a leading number) becomes "0", one above 255
// "255"; scroll is the spin bar's value for it (255 minus the value,
// rounded, halves to even).
struct SizeBoxReading {
  QString text;
  int scroll = 255;
};
SizeBoxReading ReadSizeBox(const QString& text);

// The smallest side a new or resized icon may have, and what is said below it.
constexpr int kMinIconSide = 2;
extern const char* const kIconTooSmall;

// A new blank, untitled icon of this size and depth replaces the current
// slot's icon: its undo items follow, a palette icon gets the default
// palette of its depth, the colour panel follows the new icon, and the
// slot no longer comes from inside another file (Save Back off, Reload
// on).  Sides below 2 change nothing.
void MakeNewIcon(int width, int height, int bitCount);

}  // namespace gly
