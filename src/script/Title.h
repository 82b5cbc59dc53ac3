#pragma once
// The title: the company name drawn in block letters, the tagline and the operating
// instructions, the colour-cycling logo until a key, and the buffers the introduction needs.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

void Title(Demo& demo);

// Data lines 707 to 710 (the instructions) and 1107 to 1118 (the colour cycle, end mark 99).
std::span<const DataLine> titleDataLines();

}  // namespace vyn
