#pragma once
// Menu items 4 and 5: one full-screen page (the company, or the prices) until any key.
#include "script/Demo.h"

namespace vyn {

// Sweeps the page in over the menu, waits for a new key (every key ends the page, Q and the
// space bar included) and turns the page over to the menu.
void ShowPage(Demo& demo, const CellBuffer& page);

}  // namespace vyn
