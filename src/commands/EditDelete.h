#pragma once
// Edit > Delete (Menu_EditSelection item 7).
namespace gly {

// An undo level, then the selected rectangle (SelX1..SelY2, icon pixels from
// the first corner up to but not including the second) becomes transparent
// in the colour image, the mask and, for a 32-bit icon, the alpha picture.
void EditDeleteSelection();

}  // namespace gly
