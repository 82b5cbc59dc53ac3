#pragma once
// Menu item 1: the music test product, its title page with the features list and seven
// mock-ups of its screens in use. The phone number generator tour follows it.
#include <span>

#include "console/DataTable.h"
#include "script/Demo.h"

namespace vyn {

void MusicTestTour(Demo& demo);

// Data lines 6072 to 6080: the features list.
std::span<const DataLine> musicTestDataLines();

}  // namespace vyn
