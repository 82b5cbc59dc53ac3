#pragma once
// Every timed wait of the scenes hands the title snapshot to Pace: it is the picture of the
// quit path, whatever scene the viewer quits from.
#include <cstdint>

#include "effects/Pace.h"
#include "script/Demo.h"

namespace vyn {

inline void Pace(Demo& demo, std::int16_t seconds) { Pace(demo.stage, demo.titleBuffer, seconds); }

}  // namespace vyn
