#pragma once
// Keeps emulated time in step with the wall clock: one fixed correspondence (an anchor) between
// the two, so that however the host sleeps and wakes, they never drift apart. While the show
// holds (a terminal too small, a suspension) emulated time stands still and the anchor moves on
// by the time held. Emulated time may run faster or slower than the wall clock, by a fixed factor.
#include <cstdint>
#include <optional>

#include "host/realtime/Wall.h"
#include "pc/EmulatedTime.h"

namespace vyn::realtime {

class TimeKeeper {
public:
    // Emulated time runs `speed` times as fast as the wall clock (kept to a thousandth).
    explicit TimeKeeper(double speed = 1);

    // From now on emulated time `emulated` corresponds to `wall`.
    void start(Time emulated, Wall wall);
    // The emulated time that corresponds to `wall` (while held: the time at which it stopped).
    Time emulatedAt(Wall wall) const;
    // The first wall moment at which emulatedAt() reaches `emulated`.
    Wall wallAt(Time emulated) const;

    void hold(Wall wall);
    void resume(Wall wall);
    bool held() const { return heldSince_.has_value(); }

    // The emulated time that passes in `d` of wall time.
    Time emulatedDuration(WallClock::duration d) const;

private:
    std::int64_t thousandths_;  // the speed
    Time anchorEmulated_ = 0;
    Wall anchorWall_{};
    std::optional<Wall> heldSince_;
};

}  // namespace vyn::realtime
