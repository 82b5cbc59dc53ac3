// The timed wait: its length in emulated time, the keys that end it, the pause with its banner
// and the quit path, and a wait across midnight.
#include "effects/EffectsFixture.h"
#include "effects/Pace.h"
#include "pc/ProgramExit.h"

namespace vyn::test {
namespace {

constexpr double kTick = 65536.0 / 1193182.0;  // seconds

class PaceTest : public EffectsTest {
protected:
    // Runs Pace and returns the emulated seconds it took.
    double paceFor(std::int16_t seconds) {
        const Time start = pc.machine.now();
        Pace(stage, titleBuffer, seconds);
        return toSeconds(pc.machine.now() - start);
    }
    Time secondsFromNow(double s) const { return pc.machine.now() + fromSeconds(s); }
    // Keeps the screen as it is at emulated time `at` (while Pace polls).
    void screenAt(Time at, std::vector<std::uint16_t>& into) {
        pc.machine.schedule(at, [this, &into] { into = pc.screenCells(); });
    }
    std::vector<std::uint16_t> row25() const {
        const auto screen = pc.screenCells();
        return std::vector<std::uint16_t>(screen.begin() + 24 * 80, screen.end());
    }
    const CellBuffer titleBuffer = bufferOf(newCells, 0);
};

class PaceSecondsTest : public PaceTest, public ::testing::WithParamInterface<int> {};

TEST_P(PaceSecondsTest, WithoutAKeyWaitsItsSeconds) {
    const int seconds = GetParam();
    const float before = pc.console.ClockSeconds();
    const double took = paceFor(static_cast<std::int16_t>(seconds));
    EXPECT_GT(pc.console.ClockSeconds(), before + seconds);
    EXPECT_LE(took, seconds + kTick + 0.001);
    EXPECT_GE(took, seconds - kTick);
    EXPECT_EQ(pc.screenCells(), oldCells) << "a wait draws nothing";
}

INSTANTIATE_TEST_SUITE_P(Seconds, PaceSecondsTest, ::testing::Values(1, 3, 35));

TEST_F(PaceTest, ZeroSecondsEndsWhenTheClockMovesOn) {
    const std::int64_t ticks = pc.machine.ticksElapsed();
    const double took = paceFor(0);
    EXPECT_EQ(pc.machine.ticksElapsed(), ticks + 1);
    EXPECT_LE(took, kTick + 0.001);
}

TEST_F(PaceTest, NegativeSecondsReturnAtTheFirstPoll) {
    const std::int64_t ticks = pc.machine.ticksElapsed();
    EXPECT_LT(paceFor(-5), 0.001);
    EXPECT_EQ(pc.machine.ticksElapsed(), ticks);
}

TEST_F(PaceTest, KeysTypedBeforeTheCallAreFlushed) {
    pc.press("x");
    pc.press("Q");  // not even the quit key counts
    const double took = paceFor(3);
    EXPECT_GE(took, 3 - kTick);
    EXPECT_EQ(pc.console.PollKey(), "");
}

class PaceKeyTest : public PaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaceKeyTest, AnyOtherKeyEndsTheWaitAtOnce) {
    pc.pressAt(secondsFromNow(1.5), GetParam());
    const double took = paceFor(10);
    EXPECT_NEAR(took, 1.5, 0.001);
    EXPECT_EQ(pc.console.PollKey(), "") << "the key is taken";
    EXPECT_EQ(pc.screenCells(), oldCells);
}

INSTANTIATE_TEST_SUITE_P(Keys, PaceKeyTest, ::testing::Values("x", "1", "Enter", "Esc", "F1", "Down"),
                         [](const auto& named) { return std::string(named.param); });

TEST_F(PaceTest, SpaceShowsTheBannerAndTheNextKeyRestoresRow25) {
    const auto before = row25();
    std::vector<std::uint16_t> paused;
    pc.pressAt(secondsFromNow(1), "Space");
    screenAt(secondsFromNow(2), paused);
    pc.pressAt(secondsFromNow(2.5), "Space");
    const int cursorRow = pc.console.CursorRow(), cursorColumn = pc.console.CursorColumn();
    const double took = paceFor(10);
    // The banner, black on light grey, on columns 18 to 65; the rest of row 25 as it was.
    ASSERT_EQ(paused.size(), 2000u);
    const std::string banner = " *  P-A-U-S-E  - Press space bar to continue  * ";
    for (int c = 1; c <= 80; ++c) {
        const std::uint16_t cell = at(paused, 25, c);
        if (c >= 18 && c <= 65) {
            EXPECT_EQ(cell, 112 << 8 | static_cast<std::uint8_t>(banner[c - 18])) << "column " << c;
        } else {
            EXPECT_EQ(cell, before[c - 1]) << "column " << c;
        }
    }
    expectRegion(paused, oldCells, 1, 1, 24, 80, 0, 0, "rows above the banner");
    // The second space ends the pause and the wait: the rest of the ten seconds is skipped.
    EXPECT_NEAR(took, 2.5, 0.001);
    EXPECT_EQ(row25(), before) << "row 25 restored exactly, characters and colours";
    EXPECT_EQ(pc.console.CursorRow(), cursorRow);
    EXPECT_EQ(pc.console.CursorColumn(), cursorColumn);
}

TEST_F(PaceTest, QDuringThePauseOnlyResumes) {
    const auto before = row25();
    pc.pressAt(secondsFromNow(1), "Space");
    pc.pressAt(secondsFromNow(2), "Q");
    EXPECT_NO_THROW(EXPECT_NEAR(paceFor(10), 2, 0.001));
    EXPECT_EQ(row25(), before);
    EXPECT_EQ(pc.console.PollKey(), "");
}

TEST_F(PaceTest, APauseOutlastsTheDeadline) {
    pc.pressAt(secondsFromNow(1), "Space");
    pc.pressAt(secondsFromNow(6), "x");
    EXPECT_NEAR(paceFor(2), 6, 0.001);
}

// The keys read, as a touch screen offers them: the timed wait's, the pause's any key, the
// timed wait's again once the pause is over, and none after Q.
TEST_F(PaceTest, NamesTheKeysItReadsWaitingPausedAndQuitting) {
    std::vector<std::string> seen;
    const auto lookAt = [&](double s) {
        pc.machine.schedule(secondsFromNow(s), [&] { seen.emplace_back(pc.machine.keysContext()); });
    };
    lookAt(0.5);
    pc.pressAt(secondsFromNow(1), "Space");
    lookAt(1.5);
    pc.pressAt(secondsFromNow(2), "x");
    paceFor(10);
    seen.emplace_back(pc.machine.keysContext());
    pc.pressAt(secondsFromNow(1), "Q");
    lookAt(2);
    EXPECT_THROW(Pace(stage, titleBuffer, 10), ProgramEnded);
    EXPECT_EQ(seen, (std::vector<std::string>{"timed", "paused", "timed", ""}));
}

class PaceQuitTest : public PaceTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PaceQuitTest, QEndsTheProgramThroughTheOrderLine) {
    pc.pressAt(secondsFromNow(1), GetParam());
    ToolkitWatch watch(pc);
    int exitCode = -1;
    try {
        Pace(stage, titleBuffer, 20);
    } catch (const ProgramEnded& end) {
        exitCode = exitStatus(end.exitCode);
    }
    ASSERT_EQ(exitCode, 0) << "the program ends with exit code 0";
    // The title picture closed over the screen with the curtain.
    EXPECT_EQ(watch.count("PasteArea"), 79);
    EXPECT_EQ(watch.count("Delay"), 39);
    // The sentence typed in light red on black on row 18 from column 14, the number in yellow
    // on row 21 from column 30; the rest is the picture.
    const std::string line = "To order the VYN Research Systems for your station dial...";
    const std::string number = "8 0 0 - 5 5 5 - 0 1 9 9";
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            std::uint16_t want = at(newCells, r, c);
            if (r == 18 && c >= 14 && c <= 71) want = 0x0C << 8 | static_cast<std::uint8_t>(line[c - 14]);
            if (r == 21 && c >= 30 && c <= 52) want = 0x0E << 8 | static_cast<std::uint8_t>(number[c - 30]);
            ASSERT_EQ(pc.cell(r, c), want) << "row " << r << ", column " << c;
        }
    EXPECT_EQ(pc.console.CursorRow(), 22);
    EXPECT_EQ(pc.console.CursorColumn(), 1);
    // Each character clicked, and the last act is the stillness of 39 ticks.
    int clicks = 0;
    for (const auto& change : pc.machine.speaker().timeline())
        if (change.divisor == static_cast<std::uint32_t>(kPitHz / 50)) ++clicks;
    EXPECT_EQ(clicks, 58);
    ASSERT_FALSE(watch.calls().empty());
    EXPECT_EQ(watch.calls().back().routine, "WaitTicks");
    EXPECT_EQ(watch.calls().back().args[0], 39);
    EXPECT_EQ(pc.machine.speaker().sounding(), 0u) << "the speaker is silent at the end";
}

INSTANTIATE_TEST_SUITE_P(EitherCase, PaceQuitTest, ::testing::Values("q", "Q"),
                         [](const auto& named) { return std::string(named.param) == "q" ? "Lower" : "Upper"; });

// A wait begun two seconds before midnight ends after its seconds, not the next day.
TEST(PaceMidnightTest, AWaitAcrossMidnightEndsAfterItsSeconds) {
    TestPc pc(defaultAdapterProfile(), 23 * 3600 + 59 * 60 + 58);
    Stage stage{pc.pc, 0};
    const std::uint32_t before = pc.machine.ticksSinceMidnight();
    const Time start = pc.machine.now();
    pc.pressAt(fromSeconds(60), "x");  // a wait that misses its end stops here, not tomorrow
    Pace(stage, bufferOf(patternCells(1), 0), 5);
    const double took = toSeconds(pc.machine.now() - start);
    EXPECT_LT(pc.machine.ticksSinceMidnight(), before) << "the clock went past midnight";
    EXPECT_NEAR(took, 5, kTick + 0.001);
}

// A key still ends a wait across midnight, and a short wait just before midnight is not
// stretched either.
TEST(PaceMidnightTest, WaitsNearMidnightKeepTheirLength) {
    for (const int seconds : {0, 1, 2, 3}) {
        TestPc pc(defaultAdapterProfile(), 23 * 3600 + 59 * 60 + 58);
        Stage stage{pc.pc, 0};
        const Time start = pc.machine.now();
        pc.pressAt(fromSeconds(60), "x");
        Pace(stage, bufferOf(patternCells(1), 0), static_cast<std::int16_t>(seconds));
        EXPECT_NEAR(toSeconds(pc.machine.now() - start), seconds, kTick + 0.001) << seconds << " s";
    }
    TestPc pc(defaultAdapterProfile(), 23 * 3600 + 59 * 60 + 58);
    Stage stage{pc.pc, 0};
    pc.pressAt(fromSeconds(4), "x");
    Pace(stage, bufferOf(patternCells(1), 0), 30);
    EXPECT_NEAR(toSeconds(pc.machine.now()), 4, 0.001);
}

}  // namespace
}  // namespace vyn::test
