#pragma once
// The closing reached with Q from the menu: the order line over the logo, the order number
// shown and dialled in touch tones, and the marquee with the cycling logo until a key. Esc
// ends the program; any other key brings back the backdrop and the logo, and the show goes on
// at the restart point.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

// Returns only when the viewer asks to see the demo again.
void Closing(Demo& demo);

// Data lines 15898 to 15900: the dial table.
std::span<const DataLine> closingDataLines();

}  // namespace vyn
