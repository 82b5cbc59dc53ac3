#include <gtest/gtest.h>

#include "pc/Speaker.h"

namespace vyn {
namespace {

TEST(Speaker, SoundsOnlyWithGateDataAndAPeriodicCount) {
    Speaker s;
    s.writeGate(10, 3);  // gate open, but no count loaded yet
    EXPECT_TRUE(s.timeline().empty());
    s.writeControl(20, 0xB6);
    s.writeData(30, 0x9C);
    EXPECT_TRUE(s.timeline().empty());  // only the low byte so far
    s.writeData(40, 0x2E);              // 0x2E9C = 11932: 100 Hz
    ASSERT_EQ(s.timeline().size(), 1u);
    EXPECT_EQ(s.timeline()[0], (SpeakerChange{40, 11932}));
    EXPECT_NEAR(s.timeline()[0].hz(), 100.0, 0.01);
    s.writeGate(50, 1);  // data bit off: silence
    ASSERT_EQ(s.timeline().size(), 2u);
    EXPECT_EQ(s.timeline()[1], (SpeakerChange{50, 0}));
}

TEST(Speaker, ReprogrammingBetweenNotesIsOneChange) {
    Speaker s;
    s.writeControl(0, 0xB6);
    s.writeData(0, 0x00);
    s.writeData(0, 0x10);
    s.writeGate(1, 3);
    s.writeControl(5, 0xB6);
    s.writeData(6, 0x00);
    s.writeData(7, 0x20);
    ASSERT_EQ(s.timeline().size(), 2u);
    EXPECT_EQ(s.timeline()[1], (SpeakerChange{7, 0x2000}));
}

TEST(Speaker, ACountOfZeroMeans65536) {
    Speaker s;
    s.writeGate(0, 3);
    s.writeControl(0, 0xB6);
    s.writeData(1, 0);
    s.writeData(2, 0);
    ASSERT_EQ(s.timeline().size(), 1u);
    EXPECT_EQ(s.timeline()[0].divisor, 65536u);
}

}  // namespace
}  // namespace vyn
