#pragma once
// The timed wait between the steps of a scene, with the two global keys: the space bar pauses
// with a banner on row 25, Q ends the demo through a short closing.
#include <cstdint>

#include "effects/Stage.h"

namespace vyn {

// Waits up to `seconds`, less if a key comes. `buffer` is a snapshot buffer (first cell at 0),
// brought back by the quit path.
void Pace(Stage& stage, const CellBuffer& buffer, std::int16_t seconds);

}  // namespace vyn
