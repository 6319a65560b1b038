#pragma once
// The freehand tools: Pencil (tool 1), Spray (20), Eraser for Current Color
// (9) and Eraser for All Colors (10).  Each mouse position of a stroke
// stamps one dab at the icon pixel under the pointer into the colour image,
// the mask and, for a 32-bit icon, the alpha picture; the pencil and the
// erasers also paint the dab's cells on the canvas at once.  Successive
// positions are not joined.
#include <cstdint>
#include <functional>

namespace gly {

// One dab of the current tool at icon pixel (x, y).  A pencil or spray dab
// whose PenSize square would start left of or above the icon is not drawn;
// the right and bottom edges clip.
void DrawFreehandStroke(int x, int y);

// One burst of the Spray at icon pixel (x, y): within the radius PenSize + 3
// (the distance taken to the nearest whole number) each pixel is set with a
// chance of 16 in 100.  The random numbers are reseeded at every burst.
void Spray(int x, int y);

// Where each burst takes its seed: the system clock by default; tests give
// a fixed seed (nullptr: the clock again).
void SetSpraySeedSource(std::function<uint64_t()> seed);

}  // namespace gly
