#pragma once
// The 3D effects: the settings file "Zuzarodate.dat" (the record the 3D
// dialog remembers its choices in, and forty tables of button-edge lines
// behind it), the button edges and the soft drop shadow drawn into the
// current icon's working pictures.
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/Rgb.h"

namespace gly {

class Picture;
class RecordFile;

// The settings record at offset 0 of "Zuzarodate.dat" (36 bytes).
struct Effect3DData {
  int16_t ButtonOn = -1;                                // button edges wanted
  int16_t ShadowOn = -1;                                // drop shadow wanted
  std::array<int16_t, 6> OptionFlags{-1, 0, -1, 0, 0, 0};  // "Protrudent", "Concave", directions 1 .. 4
  uint8_t EdgeWidth = 3;                                // 1 "Thinnest" .. 5 "Thickest"
  uint8_t Reserved = 0;                                 // byte 17, written back as read
  int16_t XOffset = 2;
  int16_t YOffset = 2;
  int16_t Transparency = 75;  // percent
  int16_t BlurDepth = 2;      // pixels
  int16_t ShadowSize = 100;   // percent
  Rgb ShadowColor = 0;
  Rgb BackgroundColor = RGB(192, 192, 192);
};
constexpr int kEffect3DBytes = 36;
constexpr const char* kEffect3DFileName = "Zuzarodate.dat";

// The record as the file holds it.  An empty file, or one too short to hold
// a whole record, gives the defaults (nothing is written).
Effect3DData ReadEffect3DData(RecordFile& file);
// Writes bytes 0 .. 35 only; the tables behind the record are never touched.
bool WriteEffect3DData(RecordFile& file, const Effect3DData& data);
QByteArray Effect3DBytes(const Effect3DData& data);

// The record as the dialog shows it for a width x height icon: each number
// taken into its box's range (X -w\2 .. w\2, Y -h\2 .. h\2, transparency
// 0 .. 99, size 0 .. 200, depth 0 .. w\2), so that a damaged file cannot
// ask for a shadow canvas of any size.
Effect3DData ShownEffect3DData(const Effect3DData& data, int width, int height);

// The settings file as the dialog holds it open between its loads: closed
// and opened afresh by each load, closed by Cancel, left open by OK.
RecordFile& Effect3DFile();
QString Effect3DFilePath();

// The line tables.  Table k (1 .. 40) serves style s (1 "Protrudent", 2
// "Concave"), direction d (1 .. 4, the lit corner) and edge width e (1 .. 5)
// and starts at 1-based position 1000 k.
constexpr int kEdgeLines = 25;
constexpr int kEdgeTableBytes = 300;
struct ButtonEdgeTable {
  std::array<std::array<int16_t, 2>, kEdgeLines> X{};  // [i][0] start, [i][1] end
  std::array<std::array<int16_t, 2>, kEdgeLines> Y{};
  std::array<Rgb, kEdgeLines> C{};
};
constexpr int EdgeTableNumber(int style, int direction, int edge) {
  return 20 * (style - 1) + 5 * (direction - 1) + edge;
}
// How many lines of a table are drawn.
int EdgeLineCount(int style, int edge);
ButtonEdgeTable ParseEdgeTable(const QByteArray& bytes);
QByteArray EdgeTableBytes(const ButtonEdgeTable& table);

// Draws the chosen table's lines into Pic_Image and, opaque, into Pic_Mask
// (and into the alpha picture of a 32-bit icon), then offers their colours to a palette slot's palette.  `full` is set
// when a colour offered found no room (it is never cleared here).
void DrawButton(const Effect3DData& data, RecordFile& file, bool& full);

// Casts the drop shadow of the current icon into its transparent pixels
// (see the procedure).  On a 32-bit icon a shadow pixel takes the shadow
// colour and its alpha (Blur3D) instead of the faded colour; one whose
// alpha comes to 0 stays transparent.  `full` as for DrawButton.  Uses
// Pic_TempImage and Pic_TempMask as its work surfaces and leaves them at the
// icon size, black and white.
void DrawShadow(const Effect3DData& data, bool& full);

// Blurs the scaled silhouette on `canvas` (shadow pixels exactly in the
// shadow colour) into `out`, over the part the offsets leave, fading it
// towards the background by the transparency.  `alphaOut`, when given,
// receives for every pixel of `out` (rows of out's width) the shadow's own
// alpha, 0 .. 255: the shadow colour at that alpha laid over the background
// colour gives the faded colour.  Exposed for its test.
void Blur3D(const Effect3DData& data, int depth, const Picture& canvas, Picture& out,
            std::vector<uint8_t>* alphaOut = nullptr);

// Effects > "&3D Effects...": commits a floating block, freezes the canvas
// behind its cover, shows the 3D dialog modally and releases the cover.
void Menu3DEffects();
// Shows the 3D dialog.  The window build installs the form (gradient/forms);
// tests install a runner that answers it.  Without one nothing is shown.
std::function<void()>& Dialog3DRunner();

}  // namespace gly
