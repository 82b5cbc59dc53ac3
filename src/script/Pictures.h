#pragma once
// Filling the script's cell buffers. Every buffer is converted for a monochrome display right
// after it is filled when monoMode is set, so the scenes never think about it again.
#include "screens/Screens.h"
#include "script/Demo.h"

namespace vyn {

// Allocates `buffer` anew (picture layout, zero-filled) and expands the image into it from
// element 2.
void FillPicture(Demo& demo, CellBuffer& buffer, DisplayEntry entry);
// Expands the image into the buffer as it is, without allocating it again.
void RefillPicture(Demo& demo, CellBuffer& buffer, DisplayEntry entry);
// Allocates `buffer` anew (snapshot layout) and saves the whole screen into it from element 0.
void FillSnapshot(Demo& demo, CellBuffer& buffer);
// Saves the whole screen into a picture buffer from element 2, without allocating it again.
void SaveScreenIntoPicture(Demo& demo, CellBuffer& buffer);

}  // namespace vyn
