#pragma once
// The introduction, which starts at the restart point: the backdrop and the logo, the three
// step formula on the great ratings picture, the decline to bad ratings, the puzzle of radio
// programming topics and the company's offer.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

void Introduction(Demo& demo);

// Data lines 4459 to 4469: the 48 puzzle topics.
std::span<const DataLine> introductionDataLines();

}  // namespace vyn
