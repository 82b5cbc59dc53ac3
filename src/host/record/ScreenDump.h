#pragma once
// The headless dump of the screen.
#include <string>

#include "pc/Machine.h"

namespace vyn {

// 25 lines of 80 characters (code page 437 as Unicode, code 0 as a blank), 25 lines of 160
// upper-case hex digits (the attribute bytes), then "cursor ROW COLUMN" (1-based).
std::string formatScreenDump(const Machine& machine);

}  // namespace vyn
