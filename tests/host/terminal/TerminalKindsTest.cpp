// The real program in the terminals people have, as terminfo and the environment describe them,
// read back through libvterm: the colours each can show, the characters its locale allows, the
// alternate screen where there is one, and the last screen left on the shell's at a normal end.
#include <gtest/gtest.h>

#include <algorithm>

#include "LiveRun.h"
#include "app/HostRun.h"

namespace vyn::test {
namespace {

using terminal::ColourDepth;

struct Kind {
    const char* name;
    std::vector<std::string> environment;  // besides PATH and HOME
    Showing showing;
    bool altScreen;
};

std::vector<std::string> withBasics(std::vector<std::string> env) {
    env.insert(env.end(), {"PATH=/usr/bin:/bin", "HOME=/tmp"});
    return env;
}

// The SGR parameters in `bytes` that set a colour (30-49, 90-107; 38 and 48 included).
bool setsAColour(std::string_view bytes) {
    for (std::size_t at = bytes.find("\x1b["); at != std::string_view::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        if (end >= bytes.size() || bytes[end] != 'm') continue;
        int n = 0;
        for (std::size_t i = at + 2; i <= end; ++i) {
            if (bytes[i] >= '0' && bytes[i] <= '9') {
                n = n * 10 + (bytes[i] - '0');
                continue;
            }
            if ((n >= 30 && n <= 49) || (n >= 90 && n <= 107)) return true;
            n = 0;
        }
    }
    return false;
}

class InTheTerminal : public ::testing::TestWithParam<Kind> {};

TEST_P(InTheTerminal, ShowsTheScreenAsItCanAndLeavesItOnTheShellsScreenAtTheEnd) {
    const Kind& kind = GetParam();
    const std::vector<std::string> args{"--show", "InfoMenuScreen", "--mute"};
    const DumpedScreen expected = headlessScreen(args, Monitor::colour);
    const TerminalSize size{80, 30};
    PtyRun run(size, PtyRun::program(args, withBasics(kind.environment)));
    std::string last;
    const bool shown = run.pumpUntil([&] {
        last = differenceFrom(run.screen().cells(), size, expected, kind.showing);
        return run.screen().altScreen() == kind.altScreen && last.empty();
    });
    EXPECT_TRUE(shown) << last << "\n" << run.screen().text();
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);

    const std::string& bytes = run.transcript();
    if (kind.showing.colours == ColourDepth::none) {
        EXPECT_FALSE(setsAColour(bytes));
    }
    if (!kind.showing.utf8) {
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
    }
    if (!kind.altScreen) {
        // The main screen is cleared before the show is drawn on it.
        const auto clear = bytes.find("\x1b[2J");
        ASSERT_NE(clear, std::string::npos);
        EXPECT_LT(clear, bytes.find("VYN"));
    }
    // The last screen stays, whole and in its colours, with the cursor on the row below it.
    const int top = run.screen().cursorRow() - 25;
    ASSERT_GE(top, 0) << run.screen().text();
    EXPECT_EQ(differenceAt(run.screen().cells(), size, top, expected, kind.showing), "") << run.screen().text();
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, InTheTerminal,
    ::testing::Values(
        Kind{"xterm_256color_truecolor", {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"}, {ColourDepth::direct}, true},
        Kind{"xterm_256color", {"TERM=xterm-256color", "LANG=C.UTF-8"}, {ColourDepth::palette256}, true},
        // GNU screen drops 24-bit colour, whatever the terminal around it says.
        Kind{"screen_256color_under_truecolor", {"TERM=screen-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"},
             {ColourDepth::palette256}, true},
        Kind{"tmux_256color_truecolor", {"TERM=tmux-256color", "COLORTERM=truecolor", "TMUX=/tmp/tmux-1/default,1,0", "LANG=C.UTF-8"},
             {ColourDepth::direct}, true},
        Kind{"tmux_256color", {"TERM=tmux-256color", "TMUX=/tmp/tmux-1/default,1,0", "LANG=en_GB.UTF-8"}, {ColourDepth::palette256}, true},
        Kind{"xterm_eight_colours", {"TERM=xterm", "LANG=C.UTF-8"}, {ColourDepth::eight}, true},
        Kind{"linux", {"TERM=linux", "LANG=C.UTF-8"}, {ColourDepth::eight}, false},
        Kind{"vt100", {"TERM=vt100", "LANG=C.UTF-8"}, {ColourDepth::none}, false},
        Kind{"vt220", {"TERM=vt220", "LC_ALL=C.UTF-8"}, {ColourDepth::none}, false},
        Kind{"no_color", {"TERM=xterm-256color", "COLORTERM=truecolor", "NO_COLOR=1", "LANG=C.UTF-8"}, {ColourDepth::none}, true},
        Kind{"xterm_256color_lang_c", {"TERM=xterm-256color", "LANG=C"}, {ColourDepth::palette256, false}, true},
        Kind{"linux_lang_c", {"TERM=linux", "LANG=C"}, {ColourDepth::eight, false}, false},
        Kind{"vt100_no_locale", {"TERM=vt100"}, {ColourDepth::none, false}, false},
        Kind{"screen_256color_lang_c_over_utf8", {"TERM=screen-256color", "LANG=C.UTF-8", "LC_ALL=C"}, {ColourDepth::palette256, false},
             true}),
    [](const ::testing::TestParamInfo<Kind>& named) { return std::string(named.param.name); });

struct AsLines {
    const char* name;
    std::vector<std::string> environment;
    std::vector<std::string> args;
    const char* named;  // what the line before the show says of TERM; nullptr: no such line
};

class TheShowAsLines : public ::testing::TestWithParam<AsLines> {};

// A terminal that cannot place its cursor, or --plain in one that can: the show's text as lines
// and no escape sequence, Ctrl-C as ever, the modes given back.
TEST_P(TheShowAsLines, ComesWithNothingButItsLinesAndGivesTheModesBack) {
    const AsLines& a = GetParam();
    std::vector<std::string> args = a.args;
    args.push_back("--mute");
    PtyRun run({80, 25}, PtyRun::program(args, withBasics(a.environment)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.transcript().find("Press Any Key To Begin Demo\r\n") != std::string::npos; }))
        << run.transcript();
    run.type("\x03");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
    const std::string& said = run.transcript();
    const std::string firstLine = said.substr(0, said.find("\r\n"));
    if (a.named) {
        EXPECT_EQ(firstLine.rfind("vyndemo: warning: ", 0), 0u) << said;
        EXPECT_NE(firstLine.find(a.named), std::string::npos) << said;
        EXPECT_NE(firstLine.find("--plain"), std::string::npos) << said;
    }
    EXPECT_NE(("\r\n" + said).find("\r\nScene: Title\r\n"), std::string::npos) << said;
    EXPECT_EQ(said.find('\x1b'), std::string::npos) << said;
    EXPECT_TRUE(sameModes(run.modes(), run.modesAtStart()));
}

INSTANTIATE_TEST_SUITE_P(Terminals, TheShowAsLines,
                         ::testing::Values(AsLines{"unset", {"LANG=C.UTF-8"}, {}, "TERM is not set"},
                                           AsLines{"dumb", {"TERM=dumb", "LANG=C.UTF-8"}, {}, "TERM=dumb"},
                                           AsLines{"dumb_with_colorterm", {"TERM=dumb", "COLORTERM=truecolor"}, {}, "TERM=dumb"},
                                           AsLines{"plain_in_xterm", {"TERM=xterm-256color", "COLORTERM=truecolor", "LANG=C.UTF-8"},
                                                   {"--plain"}, nullptr}),
                         [](const ::testing::TestParamInfo<AsLines>& named) { return std::string(named.param.name); });

// A terminal that cannot show colour says so to the PC's programs as NO_COLOR does: the viewer
// then marks its zones, and its legend names the marks rather than colours.
TEST(InTheTerminal, TheViewerMarksItsZonesWhereTheTerminalHasNoColour) {
    struct Case {
        const char* term;
        const char* legend;
    };
    const Case cases[] = {
        {"TERM=vt100", "+ 70-100 Safe   blank 55-69 Borderline   - 0-54 Poor"},
        {"TERM=xterm-256color", "Green 70-100 Safe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        PtyRun run({80, 25}, PtyRun::program({"--program", "PNLS.EXE", "--mute"}, withBasics({c.term, "LANG=C.UTF-8"})));
        ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains("View One Song Per Page Report"); })) << run.screen().text();
        run.type("b");
        EXPECT_TRUE(run.pumpUntil([&] { return run.screen().contains(c.legend); })) << run.screen().text();
        run.type("\x03");
        EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
    }
}

TEST(InTheTerminal, NothingIsLeftOnTheShellsScreenAfterCtrlC) {
    const TerminalSize size{80, 30};
    PtyRun run(size, PtyRun::program({"--show", "InfoMenuScreen", "--mute"}, environment(true)));
    ASSERT_TRUE(run.pumpUntil([&] { return run.screen().altScreen() && run.screen().contains("VYN"); }));
    run.type("\x03");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
    expectTerminalGivenBack(run);
    EXPECT_FALSE(run.screen().contains("VYN")) << run.screen().text();
}

TEST(InTheTerminal, AWindowTooSmallIsAskedToGrowAndGetsItsSizeBackAtTheEnd) {
    const std::vector<std::string> args{"--show", "InfoMenuScreen", "--mute"};
    const DumpedScreen expected = headlessScreen(args, Monitor::colour);
    PtyRun run({80, 24}, PtyRun::program(args, environment(true)));
    const auto asked = [&] { return run.transcript().find("\x1b[8;25;80t") != std::string::npos; };
    ASSERT_TRUE(run.pumpUntil(asked)) << run.transcript();
    const TerminalSize grown{80, 25};
    run.resize(grown);  // as an xterm does
    ASSERT_TRUE(run.pumpUntil([&] { return differenceFrom(run.screen().cells(), grown, expected, true).empty(); }));
    EXPECT_EQ(run.transcript().find("enlarge"), std::string::npos);
    run.type("k");
    EXPECT_EQ(exitCodeOf(run.waitForExit()), 0);
    expectTerminalGivenBack(run);
    const auto back = run.transcript().find("\x1b[8;24;80t");
    ASSERT_NE(back, std::string::npos);
    EXPECT_GT(back, run.transcript().find("\x1b[8;25;80t"));
}

// Most terminals open at 80 x 24. Where the window does not grow, the notice says what to do,
// and what other ways to see the show this run has: a window where the program has one and a
// display is there, the page, and the lines of --plain.
TEST(InTheTerminal, AWindowThatDoesNotGrowSaysHowToGoOnAndTheOtherWaysIn) {
    const std::string window = "It also runs in a window of its own: vyndemo --window";
    const struct {
        const char* name;
        std::vector<std::string> display;
        bool offersWindow;
    } cases[] = {
        {"no display", {}, false},
        {"an X display", {"DISPLAY=:7"}, windowBuilt()},
        {"a Wayland display", {"WAYLAND_DISPLAY=wayland-7"}, windowBuilt()},
        {"an empty DISPLAY", {"DISPLAY="}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> env = environment(true);
        env.insert(env.end(), c.display.begin(), c.display.end());
        PtyRun run({80, 24}, PtyRun::program({"--show", "InfoMenuScreen", "--mute"}, env));
        const std::string page = c.offersWindow ? "and in a web page: make web-serve in its source folder"
                                                : "It also runs in a web page: make web-serve in its source folder";
        ASSERT_TRUE(run.pumpUntil([&] { return run.screen().contains(page); })) << run.screen().text();
        EXPECT_TRUE(run.screen().contains("enlarge the window to 80 × 25, or press Ctrl-C to quit"));
        EXPECT_TRUE(run.screen().contains("80 × 24"));
        EXPECT_EQ(run.screen().contains(window), c.offersWindow) << run.screen().text();
        EXPECT_TRUE(run.screen().contains("and as lines of its text, for a screen reader: vyndemo --plain")) << run.screen().text();
        run.type("\x03");
        EXPECT_EQ(exitCodeOf(run.waitForExit()), 130);
        expectTerminalGivenBack(run);
    }
}

}  // namespace
}  // namespace vyn::test
