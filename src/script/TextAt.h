#pragma once
// Printing at a place with the console: the cursor moves there first. Most scene texts are
// written this way, in the console's current colours.
#include <string_view>

#include "console/Console.h"

namespace vyn {

inline void PrintTextAt(Console& console, int row, int column, std::string_view text, bool lineEnd) {
    console.MoveCursor(row, column);
    console.PrintText(text, lineEnd);
}

}  // namespace vyn
