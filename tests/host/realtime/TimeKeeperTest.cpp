#include <gtest/gtest.h>

#include "host/realtime/TimeKeeper.h"

namespace vyn::realtime {
namespace {

const Wall kStart = Wall{} + std::chrono::hours(100);

TEST(TimeKeeper, SleepingUntilTheWallMomentOfATimeReachesItAndNoMore) {
    TimeKeeper clock;
    clock.start(fromSeconds(3), kStart);
    // Up to ten hours in: 128-bit products, or this overflows after two.
    for (Time t = fromSeconds(3); t < fromSeconds(36000); t = t * 5 / 4 + 12345) {
        const Wall w = clock.wallAt(t);
        EXPECT_GE(clock.emulatedAt(w), t);
        EXPECT_LT(clock.emulatedAt(w - std::chrono::nanoseconds(1)), t);
    }
}

TEST(TimeKeeper, EmulatedTimeRunsAtTheWallClocksRate) {
    TimeKeeper clock;
    clock.start(0, kStart);
    EXPECT_EQ(clock.emulatedAt(kStart + std::chrono::seconds(7200)), 7200 * kUnitsPerSecond);
    EXPECT_EQ(clock.emulatedAt(kStart + std::chrono::milliseconds(55)), 55 * kUnitsPerSecond / 1000);
}

TEST(TimeKeeper, AtAnotherSpeedEmulatedTimeRunsThatManyTimesAsFast) {
    for (const double speed : {0.25, 2.0, 16.0}) {
        TimeKeeper clock(speed);
        clock.start(fromSeconds(1), kStart);
        EXPECT_EQ(clock.emulatedAt(kStart + std::chrono::seconds(60)), fromSeconds(1) + static_cast<Time>(60 * speed) * kUnitsPerSecond);
        for (Time t = fromSeconds(1) + 777; t < fromSeconds(3600); t = t * 3 / 2 + 777) {
            const Wall w = clock.wallAt(t);
            EXPECT_GE(clock.emulatedAt(w), t) << speed;
            EXPECT_LT(clock.emulatedAt(w - std::chrono::nanoseconds(1)), t) << speed;
        }
    }
}

TEST(TimeKeeper, WhileHeldEmulatedTimeStandsStillAndThenGoesOnFromThere) {
    TimeKeeper clock;
    clock.start(0, kStart);
    clock.hold(kStart + std::chrono::seconds(2));
    EXPECT_TRUE(clock.held());
    EXPECT_EQ(clock.emulatedAt(kStart + std::chrono::seconds(30)), fromSeconds(2));
    clock.resume(kStart + std::chrono::seconds(32));
    EXPECT_EQ(clock.emulatedAt(kStart + std::chrono::seconds(33)), fromSeconds(3));
    EXPECT_EQ(clock.wallAt(fromSeconds(4)), kStart + std::chrono::seconds(34));
}

}  // namespace
}  // namespace vyn::realtime
