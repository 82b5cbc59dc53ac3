#pragma once
// What the presentation effects work with: the PC, and the two values of the run they need —
// the calibrated delay measured at start-up and the marquee's rotation, which lives for the
// whole run.
#include <cstdint>

#include "toolkit/Pc.h"

namespace vyn {

struct Stage {
    Pc pc;
    std::int32_t delayCalibration = 0;  // set once at start-up; 0 means no calibrated delay
    std::int16_t marqueeOffset = 0;     // MarqueeStep's rotation counter, never reset
};

}  // namespace vyn
