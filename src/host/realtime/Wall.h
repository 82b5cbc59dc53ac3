#pragma once
// The wall clock the real-time hosts keep emulated time in step with: a steady clock, which no
// change of the time of day moves.
#include <chrono>

namespace vyn::realtime {

using WallClock = std::chrono::steady_clock;
using Wall = WallClock::time_point;

}  // namespace vyn::realtime
