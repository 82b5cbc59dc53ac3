#pragma once
// The logo's colour cycle, shared by the title and the closing: the next colour from the data
// table, starting over at its first entry when the end mark comes up.
#include <cstdint>

#include "console/Console.h"

namespace vyn {

inline constexpr int kColourCycleLine = 1107;

std::int16_t NextCycleColour(Console& console);

}  // namespace vyn
