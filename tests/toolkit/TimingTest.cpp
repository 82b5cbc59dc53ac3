/*
 * Runs the toolkit's waiting, keyboard and tune routines on a simulated PC and judges them by that
 * machine's own clock, so no real time passes. Time is counted in units, kUnitsPerTick to a timer
 * tick. A test sets the clock or queues keys first, calls the toolkit, then reads back elapsed
 * time, BIOS words or the speaker's timeline. Tolerances leave room for the simulated cost of the
 * calls themselves.
 */
#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

TEST(WaitTicks, EndsAtTheNthTickBoundary) {
    TestPc pc;
    // Starting a third into a tick tells a wait for the next boundary from a wait of one full
    // tick: WaitTicks(1) must last about two thirds of a tick.
    pc.machine.advanceTo(kUnitsPerTick / 3);
    Time before = pc.machine.now();
    pc.toolkit.WaitTicks(0);
    pc.toolkit.WaitTicks(-5);
    EXPECT_LT(pc.machine.now() - before, kUnitsPerTick / 20);  // the cost of two calls, no wait
    pc.toolkit.WaitTicks(1);  // only to the boundary near by
    EXPECT_EQ(pc.machine.ticksElapsed(), 1);
    EXPECT_LT(pc.machine.now() - kUnitsPerTick, kUnitsPerTick / 100);
    // The clock now stands just after boundary 1, so 39 more boundaries end at 40; a lost or
    // doubled boundary would show here.
    pc.toolkit.WaitTicks(39);
    EXPECT_EQ(pc.machine.ticksElapsed(), 40);
}

TEST(Delay, CountsLoopTurnsAndAUnitStaysAFortyFourthOfATick) {
    TestPc pc;
    const Time call = pc.machine.costs().toolkitCall, turn = pc.machine.costs().loopTurn;
    const auto cost = [&](std::int16_t n, std::int32_t calibration) {
        const Time before = pc.machine.now();
        pc.toolkit.Delay(n, calibration);
        return pc.machine.now() - before;
    };
    EXPECT_EQ(cost(0, 19000), call);
    EXPECT_EQ(cost(3, 0), call + 3 * turn);            // uncalibrated: one turn a unit
    EXPECT_EQ(cost(30000, 0), call + 30000 * turn);
    // 440 units at 44 to a tick make about ten ticks, long enough for rounding in the loop count
    // to average out.
    const std::int32_t calibration = pc.toolkit.CountTickLoops() - 1000;
    const double unit = toTicks(cost(440, calibration) - call) / 440;
    EXPECT_NEAR(unit, 1.0 / 44, 0.002);
    // A calibration far beyond 16 bits of quotient still gives the same real length per unit
    // when the loop is correspondingly faster.
    CostTable fast = pc.machine.costs();
    fast.loopTurn = 1;
    Machine quick(defaultAdapterProfile(), 0, fast);
    Toolkit toolkit(quick);
    const std::int32_t big = toolkit.CountTickLoops() - 1000;
    // 2883584 is 44 x 65536, so a larger calibration divided by 44 no longer fits in 16 bits.
    ASSERT_GT(big, 2883584);
    const Time before = quick.now();
    toolkit.Delay(44, big);
    EXPECT_NEAR(toTicks(quick.now() - before - fast.toolkitCall), 1.0, 0.05);
}

TEST(Keyboard, FlushKeysEmptiesTheRingAndGetKeyWaitsForANewKey) {
    TestPc pc;
    pc.machine.pressKey(0x1E, 'a');
    pc.machine.pressKey(0x30, 'b');
    pc.toolkit.FlushKeys();
    EXPECT_EQ(pc.machine.biosWord(bios::kKeyboardHead), 30);
    EXPECT_EQ(pc.machine.biosWord(bios::kKeyboardTail), 30);
    EXPECT_EQ(pc.console.PollKey(), "");

    pc.machine.pressKey(0x1E, 'x');  // typed before: dropped
    pc.pressAt(fromSeconds(1), "F1");
    pc.pressAt(fromSeconds(2), "a");
    // F1 has no character and comes back as its negated scan code, 59; a plain key comes back as
    // its character, 97 for 'a'.
    EXPECT_EQ(pc.toolkit.GetKey(), -59);
    EXPECT_GE(pc.machine.now(), fromSeconds(1));
    EXPECT_EQ(pc.toolkit.GetKey(), 97);
}

struct Note {
    double hz;
    double ticks;
};

// The speaker's changes after time `from`, as (Hz, ticks it lasted); the last is the silence.
std::vector<Note> notesOf(const Machine& m) {
    std::vector<Note> notes;
    const auto& t = m.speaker().timeline();
    // A note lasts until the next change; the last entry has none after it and gets 0.
    for (std::size_t i = 0; i < t.size(); ++i)
        notes.push_back({t[i].hz(), i + 1 < t.size() ? toTicks(t[i + 1].at - t[i].at) : 0});
    return notes;
}

TEST(PlayTune, TuneSixAlternatesOneTickNotesThenFallsSilent) {
    TestPc pc;
    pc.toolkit.PlayTune(6);
    const auto notes = notesOf(pc.machine);
    ASSERT_EQ(notes.size(), 5u);
    const double expected[] = {659, 523, 659, 523};
    for (int i = 0; i < 4; ++i) {
        // The divisor is truncated to a whole number, 1190000 / 659 to 1805 and 1190000 / 523 to
        // 2275, so the expected pitch must be computed from the truncated value.
        EXPECT_NEAR(notes[i].hz, kPitHz / double(1190000 / static_cast<int>(expected[i])), 0.01);
        EXPECT_NEAR(notes[i].hz, expected[i] * 1.0027, 1.0);  // the table's constant plays sharp
        EXPECT_NEAR(notes[i].ticks, 1.0, 0.01);
    }
    EXPECT_EQ(notes[4].hz, 0);
    // It started on a tick boundary.
    EXPECT_LT(pc.machine.speaker().timeline()[0].at % kUnitsPerTick, kUnitsPerTick / 100);
}

TEST(PlayTune, TuneOneHoldsItsDivisorAndInvalidTunesOnlyWait) {
    TestPc pc;
    pc.toolkit.PlayTune(1);
    ASSERT_EQ(pc.machine.speaker().timeline().size(), 2u);
    EXPECT_EQ(pc.machine.speaker().timeline()[0].divisor, 11900u);
    EXPECT_NEAR(notesOf(pc.machine)[0].ticks, 5.0, 0.01);
    for (const std::int16_t tune : {0, 11, -1}) {
        TestPc quiet;
        // Half a tick in, a wait to the next boundary leaves exactly one tick elapsed. Each tune
        // gets a fresh PC because clock and timeline accumulate.
        quiet.machine.advanceTo(kUnitsPerTick / 2);
        quiet.toolkit.PlayTune(tune);
        EXPECT_TRUE(quiet.machine.speaker().timeline().empty()) << tune;
        EXPECT_EQ(quiet.machine.ticksElapsed(), 1) << tune;
    }
}

}  // namespace
}  // namespace vyn::test
