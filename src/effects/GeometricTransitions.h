#pragma once
// The three transitions whose geometry is computed: flying tiles, the clock hand, the spiral.
#include <cstddef>

#include "effects/Stage.h"

namespace vyn {

void WipeTiles(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeClock(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeSpiral(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);

}  // namespace vyn
