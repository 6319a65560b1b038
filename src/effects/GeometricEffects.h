#pragma once
// The two effects that move pixels: Arbitrary Rotation and Wave.
#include <QPoint>
#include <QSize>

#include "platform/Picture.h"

namespace gly {

// The geometry of a turn by `angle` degrees from a picture of the size
// `source` into one of the size `dest`: the source pixel `from` lands on the
// destination pixel `to`, and the angle in radians the offsets turn by.
struct Rotation {
  QPoint from, to;
  float radians = 0;
};
Rotation RotationOf(QSize source, QSize dest, float angle);

// Turns `source` by `angle` degrees (a positive angle turns it
// counter-clockwise on the screen) into `dest`, about the centres of both:
// each destination offset (i, j) from the centre takes the source pixel at
// that offset turned by the angle.  The quarter turns of a square picture
// are exact.  Pixels of `dest` that no sample reaches keep what they held;
// reads outside `source` write nothing, writes outside `dest` do nothing.
// `source` and `dest` must be different pictures.
void RotateImage(const Picture& source, Picture& dest, float angle);

// Wave over x1..x2, y1..y2 of the scratch pictures: each column x is shifted
// by p x (6 sin x - 3) rows and stretched by p, to the nearest whole row.
// Every pixel takes its colour, its mask and (32-bit) its alpha along:
// while the effects dialog's "Transparent" box is checked a transparent
// pixel stays transparent where it lands; unchecked, every written pixel is
// opaque, one that was transparent with the drawing alpha.  Pixels no write
// reaches keep what they held.  Pic_TempXP must hold the stored alpha.
void WaveEffect(double& p, int x1, int y1, int x2, int y2);

}  // namespace gly
