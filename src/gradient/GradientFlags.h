#pragma once
// The gradient switches that the canvas and colour code read.  Completed
// with the gradient settings.
namespace gly {

// The paint bucket fills with a gradient (first field of BucketGradient).
bool& BucketGradientOn();
// The text tool draws its text with a gradient (TextGradientOn).
bool& TextGradientOn();

}  // namespace gly
