#pragma once
// The gradient renderers and the gradient tool's commit.  The renderers draw
// GradientColor into the scratch pictures Pic_TempImage and Pic_TempMask
// (and, for the gradient tool on a 32-bit icon, the alpha picture
// Pic_TempXP); ApplyGradient then merges them into the icon.
//
// tooMany: a ramp colour found no room in the palette of a 1-, 4- or 8-bit
// icon.  renderOnly: draw into the scratch pictures only (the text
// renderer).  textCommit: the text renderer draws for the icon.
namespace gly {

// Style 21: one-pixel lines perpendicular to the drag from (x1, y1), one per
// ramp colour, up to the line through (x2, y2).  drawAlpha: the lines also
// go into Pic_TempXP in AlphaDrawColor.
void DrawLinearGradient(int x1, int y1, int x2, int y2, bool& tooMany, bool renderOnly, bool textCommit,
                        bool drawAlpha = false);
// Styles 22 .. 25: nested rectangle or ellipse outlines inside the rectangle
// spanned by the drag, the outermost in ramp colour 0.
void DrawShapedGradient(int x1, int y1, int x2, int y2, bool& tooMany, bool filled, bool radial, bool renderOnly,
                        bool textCommit, bool drawAlpha = false);

// The gradient tool's commit for a drag from (x1, y1) to (x2, y2), icon
// pixels taken rounded down.  A Style outside 21 .. 25 renders nothing and
// changes nothing.  Unless renderOnly, the result goes into the icon, the
// selection ends, the icon is redrawn and, unless tooMany comes back set,
// the slot is marked changed.
void ApplyGradient(double x1, double y1, double x2, double y2, bool& tooMany, bool renderOnly, bool textCommit);

// Renders the current gradient for the paint bucket into the scratch
// pictures: no alpha, no merge, no redraw.
void BucketGradientFill(double x1, double y1, double x2, double y2, bool& tooMany, bool renderOnly, bool textCommit);

}  // namespace gly
