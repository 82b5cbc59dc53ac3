#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

TEST(KeyboardRing, HeadAndTailWalkTheRingAsTheBiosKeepsThem) {
    TestPc pc;
    Machine& m = pc.machine;
    EXPECT_EQ(m.biosWord(bios::kKeyboardHead), 0x1E);
    EXPECT_EQ(m.biosWord(bios::kKeyboardTail), 0x1E);
    ASSERT_TRUE(m.pressKey(0x1E, 'a'));
    EXPECT_EQ(m.biosWord(bios::kKeyboardTail), 0x20);
    EXPECT_EQ(m.biosWord(0x1E), 0x1E61);  // scan code high, ASCII low
    Registers r;
    r.ax = 0x0000;
    EXPECT_EQ(m.int16(r).ax, 0x1E61);
    EXPECT_EQ(m.biosWord(bios::kKeyboardHead), 0x20);
}

TEST(KeyboardRing, AFullRingDropsTheKeyAndWrapsAround) {
    TestPc pc;
    Machine& m = pc.machine;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(m.pressKey(0x02, static_cast<std::uint8_t>('a' + i))) << i;
    EXPECT_FALSE(m.pressKey(0x02, 'z'));  // 16 slots, one always free
    Registers r;
    for (int i = 0; i < 15; ++i) {
        r.ax = 0x0000;
        EXPECT_EQ(m.int16(r).al(), 'a' + i);
    }
    // The ring has wrapped: more keys still go in and come out in order.
    EXPECT_TRUE(m.pressKey(0x03, 'x'));
    EXPECT_TRUE(m.pressKey(0x04, 'y'));
    r.ax = 0x0100;
    EXPECT_EQ(m.int16(r).al(), 'x');
    EXPECT_FALSE(m.int16(r).zeroFlag);
}

TEST(KeyboardRing, WaitingForAKeyIdlesUntilItArrives) {
    TestPc pc;
    pc.pressAt(fromSeconds(2.5), "F1");
    Registers r;
    r.ax = 0x0000;
    const Registers key = pc.machine.int16(r);
    EXPECT_EQ(key.ah(), 59);
    EXPECT_EQ(key.al(), 0);
    EXPECT_GE(pc.machine.now(), fromSeconds(2.5));
    EXPECT_LT(pc.machine.now(), fromSeconds(2.5) + kUnitsPerTick);
}

}  // namespace
}  // namespace vyn::test
