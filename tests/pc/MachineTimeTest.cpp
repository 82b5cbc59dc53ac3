#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

TEST(MachineTime, TickCounterFollowsEmulatedTimeAndWrapsAtMidnight) {
    TestPc pc(defaultAdapterProfile(), 23 * 3600 + 59 * 60 + 59.0);
    const std::uint32_t start = pc.machine.ticksSinceMidnight();
    EXPECT_EQ(start, static_cast<std::uint32_t>((86399.0 * kPitHz) / 65536));
    pc.machine.advanceTo(3 * kUnitsPerTick);
    EXPECT_EQ(pc.machine.ticksSinceMidnight(), start + 3);
    pc.machine.advanceTo(40 * kUnitsPerTick);  // one second later: past midnight
    EXPECT_LT(pc.machine.ticksSinceMidnight(), 40u);
    EXPECT_EQ(pc.machine.peek(bios::kDataSegment, bios::kMidnightFlag), 1);
}

TEST(MachineTime, CountTickLoopsMeasuresAboutTwentyThousandTurns) {
    TestPc pc;
    const std::int32_t loops = pc.toolkit.CountTickLoops();
    EXPECT_NEAR(loops, 20000, 200);
}

}  // namespace
}  // namespace vyn::test
