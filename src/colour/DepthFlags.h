#pragma once
// Flags of the colour-depth change that the colour reduction reads.
namespace gly {

// Set while a depth change asks its too-many-colours question or converts
// to monochrome: the reduction then counts against the depth chosen in
// ComboColor and Dialog3 uses its depth-change wording.
bool& DepthChanging();
// Set while a depth change converts to monochrome.
bool& DepthToMonochrome();

}  // namespace gly
