// The plain terminal on a simulated clock: each line is printed once it has settled, while
// the program still waits, and nothing but lines is sent; the keys come as in the picture's
// terminal; every way out gives the terminal back with the narration's last lines printed.
#include <gtest/gtest.h>

#include "FakeTerminal.h"
#include "console/Console.h"
#include "host/terminal/PlainTerminalHost.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"
#include "toolkit/Toolkit.h"

namespace vyn::test {
namespace {

using namespace std::chrono_literals;
using terminal::PlainTerminalHost;

struct PlainPc {
    explicit PlainPc(bool utf8 = true) : host(terminal, {.utf8 = utf8, .speed = 1}) {
        machine.attach(host);
        host.watch(machine);
        host.start(machine);
    }
    double emulated() const { return toSeconds(machine.now()); }
    // When the terminal was first sent `text`; negative when never.
    double sentAt(std::string_view text) const {
        for (const auto& w : terminal.writes)
            if (w.bytes.find(text) != std::string::npos) return std::chrono::duration<double>(w.at - terminal.start).count();
        return -1;
    }

    FakeTerminal terminal;
    Machine machine;
    PlainTerminalHost host;
    Console console{machine};
    Toolkit toolkit{machine};
};

TEST(PlainTerminalHost, PrintsALineOnceItHasSettledWhileTheProgramStillWaitsAndSendsNothingElse) {
    PlainPc pc;
    pc.console.MoveCursor(5, 10);
    pc.console.PrintText("HELLO THERE", false);
    // A wait for a key alone: nothing in the machine wakes the host before the key.
    pc.terminal.typeAt(5.0, "k");
    EXPECT_EQ(pc.toolkit.GetKey(), 'k');
    const double told = pc.sentAt("HELLO THERE\r\n");
    // Half a second to settle, then the next frame's look.
    EXPECT_GE(told, 0.5);
    EXPECT_LE(told, 0.5 + 2.0 / 60);
    EXPECT_EQ(pc.terminal.written(), "HELLO THERE\r\n");
    // The core woke for the line, not at every frame.
    EXPECT_LE(pc.host.counters().wakeUps, 10u);
}

TEST(PlainTerminalHost, TheShowsKeysComeAsInThePicturesTerminal) {
    const struct {
        const char* typed;
        int key;  // as GetKey gives it
    } keys[] = {{" ", ' '}, {"Q", 'Q'}, {"1", '1'}, {"\r", 13}, {"\x1b", 27}, {"\x1b[B", -0x50}};
    PlainPc pc;
    double at = 1;
    for (const auto& k : keys) pc.terminal.typeAt(at++, k.typed);
    for (const auto& k : keys) EXPECT_EQ(pc.toolkit.GetKey(), k.key) << k.typed;
}

TEST(PlainTerminalHost, CtrlCEndsTheRunAndFinishPrintsWhatWasLeftUntoldAndGivesTheTerminalBack) {
    PlainPc pc;
    pc.console.PrintText("LAST WORDS", false);
    pc.terminal.typeAt(0.1, "\x03");
    try {
        pc.toolkit.GetKey();
        ADD_FAILURE() << "the program went on";
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.exitCode, ExitCode::interrupted);
    }
    EXPECT_EQ(pc.sentAt("LAST WORDS"), -1) << "not settled before the end";
    pc.host.finish(pc.machine);
    EXPECT_EQ(pc.terminal.written(), "LAST WORDS\r\n");
    EXPECT_FALSE(pc.terminal.taken);
}

TEST(PlainTerminalHost, CtrlZGivesTheTerminalBackWithTimeStoodStill) {
    PlainPc pc;
    pc.terminal.stoppedFor = 10s;
    pc.terminal.typeAt(1.0, "\x1a");
    pc.terminal.typeAt(12.0, "k");
    EXPECT_EQ(pc.toolkit.GetKey(), 'k');
    ASSERT_TRUE(pc.terminal.takenWhileStopped.has_value());
    EXPECT_FALSE(*pc.terminal.takenWhileStopped);
    EXPECT_TRUE(pc.terminal.taken);
    EXPECT_NEAR(pc.emulated(), 2.0, 0.001);
}

TEST(PlainLines, EachLineEndsWithCrLfAndWithoutUtf8EveryCharacterIsAscii) {
    const NarratedLine heading{0, kNever, NarrationKind::heading, {"Information menu"}};
    const NarratedLine list{0, kNever, NarrationKind::list, {"\u25A0 Test Up To 900 Songs", "\u2192  Date of Test:", "Caf\u00e9 \u20ac"}};
    EXPECT_EQ(terminal::plainLines(heading, true), "Scene: Information menu\r\n");
    EXPECT_EQ(terminal::plainLines(list, true), "\u25A0 Test Up To 900 Songs\r\n\u2192  Date of Test:\r\nCaf\u00e9 \u20ac\r\n");
    // Code page 437's own stand-ins, as the picture's terminal has them; '?' for the rest.
    EXPECT_EQ(terminal::plainLines(list, false), "# Test Up To 900 Songs\r\n>  Date of Test:\r\nCafe ?\r\n");
}

}  // namespace
}  // namespace vyn::test
