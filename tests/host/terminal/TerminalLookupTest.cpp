// What terminfo and the environment say about a terminal, turned into what the renderer uses.
#include <gtest/gtest.h>

#include "host/terminal/ColourTables.h"
#include "host/terminal/TerminalLookup.h"

namespace vyn::terminal {
namespace {

TerminalEnvironment env(std::string term) {
    TerminalEnvironment e;
    e.term = std::move(term);
    e.lang = "C.UTF-8";
    return e;
}

TEST(TerminalLookup, ReadsTheEntriesOfTheDatabase) {
    const auto xterm = readTerminfo("xterm-256color");
    ASSERT_TRUE(xterm);
    const TerminalCapabilities caps = capabilitiesFor(*xterm, env("xterm-256color"));
    EXPECT_EQ(caps.colours, ColourDepth::palette256);
    EXPECT_TRUE(caps.altScreen && caps.backgroundErase && caps.ech && caps.el && caps.moves.vpa && caps.moves.cha);
    EXPECT_EQ(caps.lineDrawing['q'], 'q');

    const auto vt100 = readTerminfo("vt100");
    ASSERT_TRUE(vt100);
    const TerminalCapabilities mono = capabilitiesFor(*vt100, env("vt100"));
    EXPECT_EQ(mono.colours, ColourDepth::none);
    EXPECT_FALSE(mono.altScreen);
    EXPECT_FALSE(mono.moves.vpa || mono.moves.cha || mono.ech);  // the VT100 has neither
    EXPECT_TRUE(mono.moves.cuf && mono.el);                     // its delays left out

    EXPECT_FALSE(readTerminfo("no-such-terminal-anywhere"));
}

TEST(TerminalLookup, TwentyFourBitColourFromColortermExceptInsideGnuScreen) {
    const auto xterm = readTerminfo("xterm-256color");
    const auto screen = readTerminfo("screen-256color");
    ASSERT_TRUE(xterm && screen);
    TerminalEnvironment e = env("xterm-256color");
    e.colorterm = "truecolor";
    EXPECT_EQ(capabilitiesFor(*xterm, e).colours, ColourDepth::direct);
    e.colorterm = "24bit";
    EXPECT_EQ(capabilitiesFor(*xterm, e).colours, ColourDepth::direct);
    e.sty = "1234.pts-0.host";  // a screen session around an xterm-256color
    EXPECT_EQ(capabilitiesFor(*xterm, e).colours, ColourDepth::palette256);
    TerminalEnvironment s = env("screen-256color");
    s.colorterm = "truecolor";
    EXPECT_EQ(capabilitiesFor(*screen, s).colours, ColourDepth::palette256);
    s.tmux = "/tmp/tmux-1/default,1,0";  // tmux calls itself screen too, and passes 24-bit colour
    EXPECT_EQ(capabilitiesFor(*screen, s).colours, ColourDepth::direct);
    e.noColor.emplace(1, '1');
    EXPECT_EQ(capabilitiesFor(*xterm, e).colours, ColourDepth::none);
    e.noColor = "";  // NO_COLOR counts only when it has a value
    EXPECT_EQ(capabilitiesFor(*xterm, e).colours, ColourDepth::palette256);
}

TEST(TerminalLookup, TheLocaleDecidesUtf8) {
    TerminalEnvironment e;
    EXPECT_FALSE(localeIsUtf8(e));
    e.lang = "en_US.UTF-8";
    EXPECT_TRUE(localeIsUtf8(e));
    e.lcCtype.emplace(1, 'C');
    EXPECT_FALSE(localeIsUtf8(e));
    e.lcAll = "de_DE.utf8";
    EXPECT_TRUE(localeIsUtf8(e));
}

TEST(TerminalLookup, WithoutTermOrCursorAddressingTheShowCannotRun) {
    EXPECT_TRUE(lookUpTerminal(TerminalEnvironment{}).whyNot);
    EXPECT_TRUE(lookUpTerminal(env("dumb")).whyNot);
    EXPECT_FALSE(lookUpTerminal(env("linux")).whyNot);
    // A terminal the database does not know is taken for an xterm of 16 colours.
    const TerminalLookup unknown = lookUpTerminal(env("no-such-terminal-anywhere"));
    EXPECT_FALSE(unknown.whyNot);
    EXPECT_EQ(unknown.capabilities.colours, ColourDepth::sixteen);
    EXPECT_FALSE(unknown.capabilities.backgroundErase);
}

TEST(ColourTables, VgaColoursOnTheCubeAndTheGreyRamp) {
    EXPECT_EQ(palette256Index(vgaColour(6)), 130);  // brown stays brown
    EXPECT_EQ(palette256Index(vgaColour(0)), 16);
    EXPECT_EQ(palette256Index(vgaColour(15)), 231);
    EXPECT_EQ(palette256Index(vgaColour(7)), 248);  // light grey on the ramp: 168 is nearer than 175
    EXPECT_EQ(palette256Index(vgaColour(8)), 240);
    EXPECT_EQ(palette256Index(vgaColour(1)), 19);
}

}  // namespace
}  // namespace vyn::terminal
