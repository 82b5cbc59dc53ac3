#include "host/realtime/TimeKeeper.h"

namespace vyn::realtime {
namespace {

constexpr __int128 kNanosecondsPerSecond = 1'000'000'000;

}  // namespace

TimeKeeper::TimeKeeper(double speed) : thousandths_(static_cast<std::int64_t>(speed * 1000 + 0.5)) {}

void TimeKeeper::start(Time emulated, Wall wall) {
    anchorEmulated_ = emulated;
    anchorWall_ = wall;
    heldSince_.reset();
}

// Products are taken in 128 bits: nanoseconds times units per second overflow 64 bits after
// about two hours.
Time TimeKeeper::emulatedDuration(WallClock::duration d) const {
    const __int128 ns = std::chrono::duration_cast<std::chrono::nanoseconds>(d).count();
    return static_cast<Time>(ns * kUnitsPerSecond * thousandths_ / (kNanosecondsPerSecond * 1000));
}

Time TimeKeeper::emulatedAt(Wall wall) const {
    if (heldSince_ && wall > *heldSince_) wall = *heldSince_;
    return anchorEmulated_ + emulatedDuration(wall - anchorWall_);
}

Wall TimeKeeper::wallAt(Time emulated) const {
    if (emulated == kNever) return Wall::max();
    const __int128 units = emulated - anchorEmulated_;
    // Rounded up, so that emulatedAt(wallAt(t)) >= t.
    const __int128 perNanosecond = kUnitsPerSecond * __int128{thousandths_};
    const __int128 scaled = units * kNanosecondsPerSecond * 1000;
    const __int128 ns = units >= 0 ? (scaled + perNanosecond - 1) / perNanosecond : scaled / perNanosecond;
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

}  // namespace vyn::realtime
