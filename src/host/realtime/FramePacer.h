#pragma once
// At most about 60 frames a second: a frame is due when the last one is a frame interval old.
// A change that is not yet due gets a deadline (dueAt) by which it is presented, so that the
// last frame of a burst of changes is never dropped.
#include <optional>

#include "host/realtime/Wall.h"

namespace vyn::realtime {

class FramePacer {
public:
    static constexpr WallClock::duration kInterval = std::chrono::microseconds(16'667);

    bool due(Wall now) const { return !last_ || now >= *last_ + kInterval; }
    Wall dueAt() const { return last_ ? *last_ + kInterval : Wall::min(); }
    void presented(Wall now) { last_ = now; }

private:
    std::optional<Wall> last_;
};

}  // namespace vyn::realtime
