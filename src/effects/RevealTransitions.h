#pragma once
// The transitions that reveal a prepared picture in place: every cell goes to its own row and
// column; only the order, the grouping and the pauses differ. `startIndex` is the buffer
// element that holds row 1, column 1 (0 for snapshot buffers, 2 for picture buffers).
#include <cstddef>
#include <cstdint>

#include "effects/Stage.h"

namespace vyn {

void WipeDither(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeRandomCells(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                     const CellBuffer& buffer, std::size_t startIndex);
void WipeFromCentre(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                    const CellBuffer& buffer, std::size_t startIndex);
void WipeBlinds(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeFromLeft(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);
void WipeColumns(Stage& stage, const CellBuffer& buffer, std::size_t startIndex);

}  // namespace vyn
