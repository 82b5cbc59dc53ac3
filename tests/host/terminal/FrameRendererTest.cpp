#include <gtest/gtest.h>

#include <random>

#include "VtermScreen.h"
#include "host/terminal/FrameRenderer.h"

namespace vyn::terminal {
namespace {

using test::VtermScreen;

struct TerminalKind {
    TerminalSize size;
    ColourDepth depth;
};

TerminalCapabilities withColours(ColourDepth depth) {
    TerminalCapabilities caps = TerminalCapabilities::xterm();
    caps.colours = depth;
    return caps;
}

std::string name(const ::testing::TestParamInfo<TerminalKind>& named) {
    return std::to_string(named.param.size.columns) + "x" + std::to_string(named.param.size.rows) +
           (named.param.depth == ColourDepth::direct ? "_truecolor" : "_indexed");
}

// Random cells from a small alphabet of glyphs and looks, so that runs and repeats occur.
class FrameMaker {
public:
    explicit FrameMaker(unsigned seed) : random_(seed) {}
    ShownCell cell() {
        static constexpr std::uint8_t kCodes[] = {' ', ' ', 'A', 'b', 0x01, 0x16, 0xB0, 0xDB, 0xC4, 0xFF, 0x7F, '~'};
        const std::uint8_t code = kCodes[pick(sizeof kCodes)];
        const Rgb fg = vgaColour(static_cast<int>(pick(16))), bg = vgaColour(static_cast<int>(pick(4)));
        return {code, {fg, bg, pick(6) == 0}};
    }
    Frame frame() {
        Frame f;
        for (auto& c : f) c = cell();
        return f;
    }
    // Runs of one cell, as screens have them: long blanks of one background among text.
    Frame runs() {
        Frame f;
        for (std::size_t at = 0; at < f.size();) {
            const ShownCell c = pick(2) ? ShownCell{' ', {vgaColour(7), vgaColour(static_cast<int>(pick(4))), false}} : cell();
            for (std::size_t n = 1 + pick(40); n > 0 && at < f.size(); --n) f[at++] = c;
        }
        return f;
    }
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

private:
    std::mt19937 random_;
};

class Rendering : public ::testing::TestWithParam<TerminalKind> {
protected:
    void expectShows(const VtermScreen& vt, const Frame& frame) {
        const TerminalSize s = GetParam().size;
        const int top = (s.rows - kScreenRows) / 2, left = (s.columns - kScreenColumns) / 2;
        const std::string diff =
            test::frameDifference(vt.cells(), s.columns, frame, top, left, {GetParam().depth});
        EXPECT_EQ(diff, "");
    }
};

TEST_P(Rendering, TheTerminalShowsEveryFrameCellForCell) {
    const TerminalKind setup = GetParam();
    FrameRenderer renderer(withColours(setup.depth), setup.size);
    VtermScreen vt(setup.size.rows, setup.size.columns);
    FrameMaker make(7);
    Frame frame = make.frame();
    vt.feed(renderer.render(frame));
    expectShows(vt, frame);
    for (int step = 0; step < 60; ++step) {
        // Single cells, scattered runs, and now and then everything.
        const std::size_t changes = step % 10 == 9 ? frame.size() : 1 + make.pick(step % 2 ? 5 : 120);
        for (std::size_t k = 0; k < changes; ++k) {
            const std::size_t at = changes == frame.size() ? k : make.pick(frame.size());
            frame[at] = make.cell();
        }
        vt.feed(renderer.render(frame));
        expectShows(vt, frame);
        if (HasFailure()) return;
    }
}

TEST_P(Rendering, TheMarginAroundTheScreenIsBlack) {
    const TerminalKind setup = GetParam();
    FrameRenderer renderer(withColours(setup.depth), setup.size);
    VtermScreen vt(setup.size.rows, setup.size.columns);
    vt.feed("\x1b[44mscribble all over\x1b[2J\x1b[5;5Hxyz");  // whatever the shell left
    vt.feed(renderer.render(FrameMaker(3).frame()));
    const int top = (setup.size.rows - kScreenRows) / 2, left = (setup.size.columns - kScreenColumns) / 2;
    for (int r = 0; r < setup.size.rows; ++r)
        for (int c = 0; c < setup.size.columns; ++c) {
            if (r >= top && r < top + kScreenRows && c >= left && c < left + kScreenColumns) continue;
            const auto cell = vt.cell(r, c);
            EXPECT_EQ(cell.character, U' ');
            if (setup.depth == ColourDepth::direct)
                EXPECT_TRUE(VTERM_COLOR_IS_RGB(&cell.background) && cell.background.rgb.red == 0 &&
                            cell.background.rgb.green == 0 && cell.background.rgb.blue == 0);
            else
                EXPECT_TRUE(VTERM_COLOR_IS_INDEXED(&cell.background) && cell.background.indexed.idx == 0);
        }
}

TEST_P(Rendering, AfterInvalidateEverythingIsDrawnAgain) {
    const TerminalKind setup = GetParam();
    FrameRenderer renderer(withColours(setup.depth), setup.size);
    const Frame frame = FrameMaker(11).frame();
    renderer.render(frame);
    renderer.invalidate();
    VtermScreen fresh(setup.size.rows, setup.size.columns);  // a terminal that saw none of it
    fresh.feed(renderer.render(frame));
    expectShows(fresh, frame);
}

TEST_P(Rendering, RunsOfBlanksComeOutRightWhetherWrittenOrErased) {
    const TerminalKind setup = GetParam();
    FrameRenderer renderer(withColours(setup.depth), setup.size);
    VtermScreen vt(setup.size.rows, setup.size.columns);
    FrameMaker make(13);
    for (int step = 0; step < 40; ++step) {
        const Frame frame = make.runs();
        vt.feed(renderer.render(frame));
        expectShows(vt, frame);
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, Rendering,
                         ::testing::Values(TerminalKind{{80, 25}, ColourDepth::direct}, TerminalKind{{80, 25}, ColourDepth::sixteen},
                                           TerminalKind{{100, 30}, ColourDepth::direct},
                                           TerminalKind{{81, 26}, ColourDepth::sixteen}),
                         name);

// The glyphs in the bytes, outside escape sequences.
int glyphsIn(std::string_view bytes) {
    int glyphs = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x1b) {
            ++i;
            if (i < bytes.size() && bytes[i] == '[') {
                ++i;
                while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
            }
            continue;
        }
        if (b >= 0x20 && (b & 0xC0) != 0x80) ++glyphs;
    }
    return glyphs;
}

TEST(FrameRenderer, WritesOnlyWhatChangedAndNothingWhenNothingDid) {
    FrameRenderer renderer(withColours(ColourDepth::direct));
    Frame frame = FrameMaker(5).frame();
    renderer.render(frame);
    EXPECT_EQ(renderer.render(frame), "");
    frame[1234].code = frame[1234].code == 'Z' ? 'Y' : 'Z';
    frame[1234].look.underline = false;
    const std::string bytes = renderer.render(frame);
    EXPECT_EQ(glyphsIn(bytes), 1);
    EXPECT_EQ(bytes.find("\x1b[2J"), std::string::npos);
    // Two changes far apart on one row: the cells between are jumped over, not written again.
    for (const std::size_t at : {std::size_t{10 * 80 + 3}, std::size_t{10 * 80 + 70}}) {
        frame[at].code = frame[at].code == 'Z' ? 'Y' : 'Z';
        frame[at].look.underline = false;
    }
    EXPECT_EQ(glyphsIn(renderer.render(frame)), 2);
}

TEST(FrameRenderer, AFrameIsOneSynchronizedUpdate) {
    FrameRenderer renderer(withColours(ColourDepth::sixteen));
    const std::string bytes = renderer.render(FrameMaker(1).frame());
    EXPECT_EQ(bytes.rfind("\x1b[?2026h", 0), 0u);
    EXPECT_EQ(bytes.substr(bytes.size() - 8), "\x1b[?2026l");
}

TEST(FrameRenderer, ColoursAreSetOnlyWhereTheyChange) {
    FrameRenderer renderer(withColours(ColourDepth::direct));
    Frame frame;
    frame.fill(ShownCell{'x', {vgaColour(14), vgaColour(1), false}});
    const std::string bytes = renderer.render(frame);
    // One colour change for the whole screen after the clear, and only cursor moves besides.
    std::size_t sgr = 0;
    for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        std::size_t end = at + 2;
        while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7E)) ++end;
        if (end < bytes.size() && bytes[end] == 'm') ++sgr;
    }
    EXPECT_EQ(sgr, 2u);  // the clear's black, then yellow on blue
    EXPECT_EQ(glyphsIn(bytes), 2000);
}

// Without UTF-8 a full block would be a '#' (the title's letters, the menu's monitor became
// walls of them): it is a blank on the foreground's colour, or without colour reverse video
// where that colour is lit. The half blocks and shades keep their stand-ins.
TEST(FrameRenderer, WithoutUtf8AFullBlockIsABlankOnItsColour) {
    Frame frame;
    frame.fill(ShownCell{' ', {vgaColour(7), vgaColour(0), false}});
    frame[0] = {0xDB, {vgaColour(14), vgaColour(1), false}};  // yellow on blue
    frame[1] = {0xDB, {vgaColour(0), vgaColour(7), false}};   // black on light grey
    frame[2] = {0xDB, {vgaColour(7), vgaColour(0), true}};    // an underlined one: the block covers it
    frame[3] = {0xDC, {vgaColour(15), vgaColour(1), false}};
    frame[4] = {0xB1, {vgaColour(7), vgaColour(0), false}};
    for (const ColourDepth depth : {ColourDepth::direct, ColourDepth::palette256, ColourDepth::sixteen, ColourDepth::eight,
                                    ColourDepth::none}) {
        SCOPED_TRACE(static_cast<int>(depth));
        TerminalCapabilities caps = withColours(depth);
        caps.utf8 = false;
        caps.lineDrawing['a'] = 'a';
        caps.enterLineDrawing = "\x1b(0";
        caps.exitLineDrawing = "\x1b(B";
        FrameRenderer renderer(caps);
        VtermScreen vt(kScreenRows, kScreenColumns);
        vt.feed(renderer.render(frame));
        EXPECT_EQ(test::frameDifference(vt.cells(), kScreenColumns, frame, 0, 0, {depth, false}), "");
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(vt.cell(0, c).character, U' ') << c;
            EXPECT_FALSE(vt.cell(0, c).underline) << c;
        }
        if (depth == ColourDepth::direct) {
            const VTermColor yellow = vt.cell(0, 0).background;
            EXPECT_TRUE(VTERM_COLOR_IS_RGB(&yellow) && yellow.rgb.red == 0xFF && yellow.rgb.green == 0xFF && yellow.rgb.blue == 0x55);
        }
        if (depth == ColourDepth::none) {
            EXPECT_TRUE(vt.cell(0, 0).reverse);
            EXPECT_FALSE(vt.cell(0, 1).reverse);
            EXPECT_TRUE(vt.cell(0, 2).reverse);
        }
        EXPECT_EQ(vt.cell(0, 3).character, U'#');
        EXPECT_EQ(vt.cell(0, 4).character, U'\u2592');  // the line-drawing set's checkerboard
        // What stays on the shell's screen after the show is drawn the same way.
        VtermScreen printed(kScreenRows + 1, kScreenColumns);
        printed.feed(printedRows(frame, caps));
        EXPECT_EQ(test::frameDifference(printed.cells(), kScreenColumns, frame, 0, 0, {depth, false}), "");
    }
}

TEST(FrameRenderer, ATooSmallTerminalGetsANoticeOfTheSizes) {
    FrameRenderer renderer(withColours(ColourDepth::sixteen), {60, 20});
    VtermScreen vt(20, 60);
    vt.feed(renderer.renderNotice());
    EXPECT_TRUE(vt.contains("80 × 25"));
    EXPECT_TRUE(vt.contains("60 × 20"));
    // Centred: the row of the sizes sits in the middle of the terminal, what to do below it.
    EXPECT_NE(vt.rowText(9).find("60 × 20"), std::string::npos);
    EXPECT_NE(vt.rowText(10).find("enlarge the window to 80 × 25, or press Ctrl-C to quit"), std::string::npos);

    // What else there is follows a blank line, as given ('*' is no sign there), the whole centred.
    FrameRenderer withMore(withColours(ColourDepth::none), {80, 24});
    VtermScreen vt24(24, 80);
    vt24.feed(withMore.renderNotice({"It also runs in a window: --window", "and in a page *"}));
    EXPECT_NE(vt24.rowText(9).find("The show needs a terminal of 80 × 25"), std::string::npos) << vt24.text();
    EXPECT_EQ(vt24.rowText(12), std::string(80, ' '));
    EXPECT_EQ(vt24.rowText(13), std::string(23, ' ') + "It also runs in a window: --window" + std::string(23, ' '));
    EXPECT_NE(vt24.rowText(14).find("and in a page *"), std::string::npos);

    FrameRenderer tiny(withColours(ColourDepth::sixteen), {12, 1});
    VtermScreen small(1, 12);
    small.feed(tiny.renderNotice());  // cut to the width, not wrapped or scrolled
    EXPECT_EQ(small.rowText(0), "The show nee");
}

}  // namespace
}  // namespace vyn::terminal
