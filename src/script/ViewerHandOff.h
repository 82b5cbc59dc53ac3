#pragma once
// Menu item 3: two panels about the PanelSight report viewer over a picture of its menu, then
// the working model of the viewer as a program of its own; Esc at a panel goes back at once.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

void ViewerHandOff(Demo& demo);

// Data lines 14961 to 14978: the two panels' texts.
std::span<const DataLine> viewerDataLines();

}  // namespace vyn
