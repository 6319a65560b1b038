#pragma once
// The builder's frame operations on the current slot's frame store: new,
// duplicated and chosen frames inserted after the current one, the current
// frame deleted or moved one place.  Frames stay numbered 1 to AniFrames and
// Delay.dat keeps each frame's delay beside it.  Each operation marks the
// slot changed (the flag alone).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace gly {

// Cell 10 of the chooser is the external icon; cells 0 to 9 the slots.
constexpr int kExternalCell = 10;
using ChosenCells = std::array<bool, 11>;

// The first image of an icon or cursor file (reserved 0, type 1 or 2, at
// least one entry, the first image inside the file) as a one-image file;
// nullopt for any other file.
std::optional<QByteArray> FirstIconImage(const QByteArray& file);
// The picture of an icon file's first image, transparent pixels clear
// (Format_ARGB32); null when the file holds no icon.  Given the ground it
// is shown on, inverted pixels show as they do there (InvertedOver),
// opaque; without one they are clear as well.
QImage IconFilePicture(const QByteArray& file, std::optional<QRgb> ground = std::nullopt);
QImage IconFilePicture(const QString& path, std::optional<QRgb> ground = std::nullopt);

// What the chooser makes of an external file.
struct ExternalIconCheck {
  bool isIcon = false;
  int width = 0;   // the first image's size by its own header
  int height = 0;
  bool Accepted() const { return isIcon && width == 32 && height == 32; }
};
ExternalIconCheck CheckExternalIcon(const QByteArray& file);
QString NotIconFileText();
// "This icon is W x H in size. ..." asking for another file.
QString WrongSizeIconText(int width, int height);

// Slot i holds an icon the chooser offers: named or changed, 32 x 32.
bool SlotOffered(int slot);
// The slot's stored pictures become its working pictures (with the alpha
// picture of a 32-bit slot).
void GetImageMask();

// Inserts after the current frame: a blank frame, a copy of the current
// frame, or the chosen cells in order (slot icons from their stored
// pictures, the external icon file whole).  New frames get `delay`.  The
// current slot's working pictures are left as they were; an empty
// animation's current frame becomes 1.  A folder that refuses the new
// frames or the frame list says so (the frame was not inserted) and the
// animation stays as it was; so for a delete.
void InsertFrame(bool blank, bool duplicate, const ChosenCells& chosen, const QString& externalPath, int16_t delay);
// Deletes the current frame's file and closes the gap; the last frame
// becomes current when the deleted one was last, and both counts are 0
// when none is left.
void DeleteFrame();
// Moves the current frame one place left or right within the strip whose
// first cell shows frame firstFrame.  Refused (nothing changed) at the
// strip's edges, at the last frame and with no frames; NotKept when the
// folder refused the frames (said).
enum class FrameMove { Moved, Refused, NotKept };
FrameMove MoveFrame(bool right, int16_t firstFrame);

}  // namespace gly
