#include "host/terminal/TimeKeeper.h"

namespace vyn::terminal {
namespace {

constexpr __int128 kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

void TimeKeeper::start(Time emulated, Wall wall) {
    anchorEmulated_ = emulated;
    anchorWall_ = wall;
    heldSince_.reset();
}

// Products are taken in 128 bits: nanoseconds times units per second overflow 64 bits after
// about two hours.
Time TimeKeeper::emulatedDuration(WallClock::duration d) {
    const __int128 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return static_cast<Time>(ns * kUnitsPerSecond / kNanosecondsPerSecond);
}

Time TimeKeeper::emulatedAt(Wall wall) const {
    if (heldSince_ && wall > *heldSince_) wall = *heldSince_;
    return anchorEmulated_ + emulatedDuration(wall - anchorWall_);
}

Wall TimeKeeper::wallAt(Time emulated) const {
    if (emulated == kNever) return Wall::max();
    const __int128 units = emulated - anchorEmulated_;
    // Rounded up, so that emulatedAt(wallAt(t)) >= t.
    const __int128 ns = units >= 0 ? (units * kNanosecondsPerSecond + kUnitsPerSecond - 1) / kUnitsPerSecond
                                   : units * kNanosecondsPerSecond / kUnitsPerSecond;
    return anchorWall_ + std::chrono::duration_cast<WallClock::duration>(std::chrono::nanoseconds(static_cast<std::int64_t>(ns)));
}

void TimeKeeper::hold(Wall wall) {
    if (!heldSince_) heldSince_ = wall;
}

void TimeKeeper::resume(Wall wall) {
    if (!heldSince_) return;
    if (wall > *heldSince_) anchorWall_ += wall - *heldSince_;
    heldSince_.reset();
}

}  // namespace vyn::terminal
