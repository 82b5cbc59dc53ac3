#include <gtest/gtest.h>

#include <random>

#include "FakeTerminal.h"
#include "VtermScreen.h"
#include "console/Console.h"
#include "host/terminal/TerminalHost.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"
#include "toolkit/Toolkit.h"

namespace vyn::test {
namespace {

using namespace std::chrono_literals;
using realtime::FramePacer;
using terminal::TerminalHost;

const double kTick = toSeconds(kUnitsPerTick);

// The machine on the terminal host, with the terminal simulated: what the program does takes
// no real time, and the clock moves only when the host waits.
struct LivePc {
    LivePc() {
        machine.attach(host);
        host.start(machine);
    }
    double emulated() const { return toSeconds(machine.now()); }
    // The frame the machine's displayed page makes now.
    terminal::Frame frame() const {
        terminal::Frame f;
        terminal::composeFrame(machine.displayedPage(), machine.profile().monitor, true, f);
        return f;
    }
    const FakeTerminal::Write* firstWriteFrom(double s, std::string_view containing) const {
        for (const auto& w : terminal.writes)
            if (w.at >= terminal.at(s) && w.bytes.find(containing) != std::string::npos) return &w;
        return nullptr;
    }

    FakeTerminal terminal;
    Machine machine;
    TerminalHost host{terminal, {}};
    Console console{machine};
    Toolkit toolkit{machine};
};

TEST(TerminalHost, AtAnotherSpeedEmulatedTimeRunsThatManyTimesAsFastAsTheWallClock) {
    for (const double speed : {0.25, 4.0, 16.0}) {
        FakeTerminal terminal;
        Machine machine;
        TerminalHost host{terminal, {.speed = speed}};
        machine.attach(host);
        host.start(machine);
        Toolkit toolkit{machine};
        const Wall wallBefore = terminal.clock;
        const Time before = machine.now();
        toolkit.WaitTicks(182);  // ten emulated seconds
        const double wall = std::chrono::duration<double>(terminal.clock - wallBefore).count();
        EXPECT_NEAR(wall, toSeconds(machine.now() - before) / speed, 0.002) << speed;
        EXPECT_NEAR(toSeconds(machine.now() - before), 10, 0.06);
    }
}

TEST(TerminalHost, EmulatedTimeAndTheWallClockStayWithinATickOverAnHour) {
    LivePc pc;
    pc.terminal.lateness = 3ms;  // every wake-up a little late, as a loaded machine gives them
    std::mt19937 random(1);
    double worst = 0;
    while (pc.machine.now() < fromSeconds(3600)) {
        switch (random() % 3) {
        case 0: pc.toolkit.WaitTicks(static_cast<std::int16_t>(1 + random() % 3)); break;
        case 1: pc.toolkit.Delay(static_cast<std::int16_t>(random() % 400), 19000); break;  // busy work
        default:
            // A program that polls the keyboard and the clock, as the show's waits do.
            if (pc.console.PollKey().empty()) {
                pc.machine.peek(bios::kDataSegment, bios::kTickCounter);
                pc.machine.idle();
            }
            break;
        }
        worst = std::max(worst, std::abs(pc.emulated() - pc.terminal.seconds()));
    }
    EXPECT_LE(worst, kTick);
    // Asleep between ticks, not spinning: a few waits per tick at most.
    EXPECT_LE(pc.terminal.waits, 4 * pc.machine.ticksElapsed());
}

TEST(TerminalHost, FramesComeAtMostSixtyASecondAndTheLastChangeIsShownBeforeTheHostSleeps) {
    LivePc pc;
    double lastChange = 0;
    for (int i = 0; i < 500; ++i) {  // a change every 2 ms of busy work, for a second
        pc.machine.poke(0xB800, static_cast<std::uint16_t>(2 * (i % 2000)), static_cast<std::uint8_t>('A' + i % 26));
        lastChange = pc.emulated();
        pc.machine.spend(fromMicroseconds(2000));
    }
    pc.toolkit.WaitTicks(18);  // then a second of waiting
    const auto& w = pc.terminal.writes;
    ASSERT_GE(w.size(), 50u);
    for (std::size_t i = 1; i < w.size(); ++i) EXPECT_GE(w[i].at - w[i - 1].at, FramePacer::kInterval) << "frame " << i;
    EXPECT_LE(w.back().at - pc.terminal.at(lastChange), FramePacer::kInterval + 1ms);
    VtermScreen vt(25, 80);
    vt.feed(pc.terminal.written());
    EXPECT_EQ(frameDifference(vt.cells(), 80, pc.frame(), 0, 0, {terminal::ColourDepth::direct}), "");
}

TEST(TerminalHost, AKeyWakesTheWaitAtOnceAndWhatItChangesIsShownWithinAFrame) {
    LivePc pc;
    pc.terminal.typeAt(3.2, "x");
    const int waitsBefore = pc.terminal.waits;
    EXPECT_EQ(pc.toolkit.GetKey(), 'x');
    EXPECT_NEAR(pc.emulated(), 3.2, 0.001);
    EXPECT_LE(pc.terminal.waits - waitsBefore, 2 * 3.2 * 18.2);
    pc.console.PrintText("pressed", false);
    pc.toolkit.WaitTicks(5);
    const auto* shown = pc.firstWriteFrom(3.2, "pressed");
    ASSERT_NE(shown, nullptr);
    EXPECT_LE(shown->at - pc.terminal.at(3.2), FramePacer::kInterval);
}

TEST(TerminalHost, ALoneEscCountsAfterAShortWaitAndASequenceAtOnce) {
    LivePc pc;
    pc.terminal.typeAt(1.0, "\x1b");
    pc.terminal.typeAt(2.0, "\x1b[A");
    pc.terminal.typeAt(3.0, "\x1b");
    pc.terminal.typeAt(3.01, "[B");  // the rest of a sequence, late but within the wait
    EXPECT_EQ(pc.toolkit.GetKey(), 27);
    EXPECT_NEAR(pc.emulated(), 1.0 + terminal::InputDecoder::kEscTimeoutMilliseconds / 1000.0, 0.002);
    EXPECT_EQ(pc.toolkit.GetKey(), -0x48);
    EXPECT_NEAR(pc.emulated(), 2.0, 0.001);
    EXPECT_EQ(pc.toolkit.GetKey(), -0x50);
    EXPECT_NEAR(pc.emulated(), 3.01, 0.001);
}

TEST(TerminalHost, ATooSmallTerminalHoldsTheShowUntilItIsLargeEnoughAndThenRedrawsIt) {
    LivePc pc;
    pc.console.PrintText("hello", false);
    pc.terminal.resizeAt(1.0, {60, 20});
    pc.terminal.typeAt(2.0, "z");  // typed at the notice: nobody sees it
    pc.terminal.resizeAt(4.0, {100, 30});
    while (pc.terminal.seconds() < 6.0) {
        EXPECT_EQ(pc.console.PollKey(), "");
        pc.toolkit.WaitTicks(1);
    }
    EXPECT_NEAR(pc.emulated(), 3.0, kTick);
    const auto* notice = pc.firstWriteFrom(1.0, "60 × 20");
    ASSERT_NE(notice, nullptr);
    EXPECT_LT(notice->at, pc.terminal.at(1.01));
    const auto* redraw = pc.firstWriteFrom(4.0, "\x1b[2J");
    ASSERT_NE(redraw, nullptr);
    EXPECT_NE(redraw->bytes.find("hello"), std::string::npos);
    VtermScreen vt(30, 100);
    vt.feed(pc.terminal.written(redraw->at));
    EXPECT_EQ(frameDifference(vt.cells(), 100, pc.frame(), 2, 10, {terminal::ColourDepth::direct}), "");
}

struct Ending {
    const char* what;
    std::string bytes;
    int signo;
    int exitCode;
};

class EndingTheRun : public ::testing::TestWithParam<Ending> {};

TEST_P(EndingTheRun, EndsTheProgramWithTheShellsExitCode) {
    const Ending& e = GetParam();
    LivePc pc;
    if (e.signo) pc.terminal.signalAt(1.0, e.signo);
    else pc.terminal.typeAt(1.0, e.bytes);
    try {
        pc.toolkit.GetKey();
        ADD_FAILURE() << e.what << ": the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(exitStatus(ended.exitCode), e.exitCode) << e.what;
    }
    EXPECT_NEAR(pc.terminal.seconds(), 1.0, 0.001) << e.what;
    pc.host.finish(pc.machine, false);
    EXPECT_FALSE(pc.terminal.taken);
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingTheRun,
                         ::testing::Values(Ending{"Ctrl-C", "\x03", 0, 130}, Ending{"SIGINT", "", SIGINT, 130},
                                           Ending{"SIGTERM", "", SIGTERM, 143}, Ending{"SIGHUP", "", SIGHUP, 129}));

TEST(TerminalHost, CtrlZGivesTheTerminalBackAndTheShowResumesRedrawnWithTimeStoodStill) {
    LivePc pc;
    pc.terminal.stoppedFor = 10s;
    pc.console.PrintText("before", false);
    pc.terminal.typeAt(1.0, "\x1a");
    pc.terminal.typeAt(12.0, "k");
    EXPECT_EQ(pc.toolkit.GetKey(), 'k');
    ASSERT_TRUE(pc.terminal.takenWhileStopped.has_value());
    EXPECT_FALSE(*pc.terminal.takenWhileStopped);
    EXPECT_TRUE(pc.terminal.taken);
    EXPECT_NEAR(pc.emulated(), 2.0, 0.001);
    const auto* redraw = pc.firstWriteFrom(11.0, "\x1b[2J");
    ASSERT_NE(redraw, nullptr);
    EXPECT_NE(redraw->bytes.find("before"), std::string::npos);
}

TEST(TerminalHost, AChildProgramHasTheTerminalAndThePcTimerRunsOnMeanwhile) {
    LivePc pc;
    pc.terminal.childRunsFor = 3s;
    pc.console.PrintText("menu", false);
    pc.toolkit.WaitTicks(18);
    const double before = pc.emulated();
    pc.terminal.signalAt(pc.terminal.seconds() + 1.0, SIGINT);  // Ctrl-C in the child: the child's
    pc.console.RunChild("viewer");
    ASSERT_TRUE(pc.terminal.takenWhileChildRan.has_value());
    EXPECT_FALSE(*pc.terminal.takenWhileChildRan);
    EXPECT_TRUE(pc.terminal.taken);
    EXPECT_NEAR(pc.emulated() - before, 3.0, 0.001);
    const double after = pc.terminal.seconds();
    pc.toolkit.WaitTicks(2);
    const auto* redraw = pc.firstWriteFrom(after, "\x1b[2J");
    ASSERT_NE(redraw, nullptr);
    EXPECT_NE(redraw->bytes.find("menu"), std::string::npos);
}

TEST(TerminalHost, ATerminateThatCameWhileTheChildRanEndsTheShowAfterIt) {
    LivePc pc;
    pc.terminal.childRunsFor = 2s;
    pc.terminal.signalAt(1.0, SIGTERM);
    try {
        pc.console.RunChild("viewer");
        ADD_FAILURE() << "the show went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, ExitCode::terminated);
    }
}

TEST(TerminalHost, BlinkingCellsBlinkAtTheVgaRateWhileTheProgramWaits) {
    LivePc pc;
    pc.machine.poke(0xB800, 0, '*');
    pc.machine.poke(0xB800, 1, 0x8F);
    pc.terminal.typeAt(2.0, "k");
    pc.toolkit.GetKey();
    VtermScreen vt(25, 80);
    std::optional<bool> shown;  // from the frame that first has the star
    std::vector<double> changes;
    for (const auto& w : pc.terminal.writes) {
        vt.feed(w.bytes);
        const bool now = vt.cell(0, 0).character == U'*';
        if (shown && now != *shown) changes.push_back(std::chrono::duration<double>(w.at - pc.terminal.start).count());
        if (shown || now) shown = now;
    }
    const double half = toSeconds(kBlinkHalfPeriod);
    ASSERT_EQ(changes.size(), static_cast<std::size_t>(2.0 / half));
    for (std::size_t i = 0; i < changes.size(); ++i) EXPECT_NEAR(changes[i], (i + 1) * half, 0.001) << "change " << i;
}

}  // namespace
}  // namespace vyn::test
