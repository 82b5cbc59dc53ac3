#include <gtest/gtest.h>

#include "pc/ProgramExit.h"
#include "support/TestPc.h"

namespace vyn::test {
namespace {

struct PrintCase {
    std::string_view name;
    int row, column;
    int length;      // characters printed ('A', 'B', ... cycling)
    bool lineEnd;
    int endRow, endColumn;
    bool scrolled;   // did rows 1-24 move up?
};

// The wrapping and scrolling rules of the text window (rows 1 to 24; row 25 never scrolls).
const PrintCase kPrintCases[] = {
    {"short text", 5, 10, 3, false, 5, 13, false},
    {"line end moves to the next row", 5, 10, 3, true, 6, 1, false},
    {"a full row with a line end leaves no blank row", 3, 1, 80, true, 4, 1, false},
    {"a full row without line end waits to wrap", 3, 1, 80, false, 3, 80, false},
    {"past column 80 wraps", 3, 75, 10, false, 4, 5, false},
    {"row 24 full without line end does not scroll", 24, 1, 80, false, 24, 80, false},
    {"row 24 wrap scrolls", 24, 75, 10, false, 24, 5, true},
    {"row 24 line end scrolls", 24, 1, 5, true, 24, 1, true},
    {"row 25 full without line end does not scroll", 25, 1, 80, false, 25, 80, false},
    {"row 25 line end scrolls and goes to row 24", 25, 1, 5, true, 24, 1, true},
};

TEST(PrintText, WrapsAndScrollsTheTextWindow) {
    for (const auto& c : kPrintCases) {
        SCOPED_TRACE(std::string(c.name));
        TestPc pc;
        pc.fillScreen(patternCells());
        const auto before = pc.screenCells();
        pc.console.SetColor(14, 1);
        pc.console.MoveCursor(c.row, c.column);
        std::string text;
        for (int i = 0; i < c.length; ++i) text.push_back(static_cast<char>('A' + i % 26));
        pc.console.PrintText(text, c.lineEnd);
        EXPECT_EQ(pc.console.CursorRow(), c.endRow);
        EXPECT_EQ(pc.console.CursorColumn(), c.endColumn);
        // Row 25 never scrolls; rows 1-23 move up by one exactly when the window scrolled.
        const int shift = c.scrolled ? 1 : 0;
        if (c.row != 25) {
            for (int col = 1; col <= 80; ++col) EXPECT_EQ(pc.cell(25, col), before[24 * 80 + col - 1]) << "row 25";
        }
        EXPECT_EQ(pc.cell(1, 1), before[shift * 80]) << "row 1 after";
        if (c.row == 25 && c.scrolled) {
            EXPECT_EQ(pc.rowText(25, 1, 5), "ABCDE");  // stays where it was printed
            EXPECT_EQ(pc.rowText(24), std::string(80, ' '));
            EXPECT_EQ(pc.attribute(24, 1), 0x1E);  // the new row in the current colours
        }
    }
}

TEST(PrintText, WritesInTheCurrentAttributeAndSyncsTheBiosCursor) {
    TestPc pc;
    pc.console.SetColor(30, 4);  // blinking yellow on red
    pc.console.MoveCursor(7, 37);
    pc.console.PrintText("1. Find", false);
    EXPECT_EQ(pc.rowText(7, 37, 43), "1. Find");
    EXPECT_EQ(pc.attribute(7, 37), 0xCE);
    const std::uint16_t cursor = pc.machine.biosWord(bios::kCursorPositions);
    EXPECT_EQ(cursor, (6 << 8) | 43);  // row 7, column 44, from 0
    pc.console.SetColor(15);  // foreground only: the background stays red
    EXPECT_EQ(pc.console.attribute(), 0x4F);
}

TEST(PrintText, ClearScreenBlanksAllRowsInTheCurrentColours) {
    TestPc pc;
    pc.fillScreen(patternCells());
    pc.console.SetColor(7, 1);
    pc.console.MoveCursor(10, 10);
    pc.console.ClearScreen();
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(pc.rowText(r), std::string(80, ' '));
    EXPECT_EQ(pc.attribute(25, 80), 0x17);
    EXPECT_EQ(pc.console.CursorRow(), 1);
    EXPECT_EQ(pc.console.CursorColumn(), 1);
}

TEST(ConsoleMisuse, EndsTheProgramWithIllegalFunctionCall) {
    TestPc pc;
    const std::function<void()> misuses[] = {
        [&] { pc.console.MoveCursor(0, 5); },     [&] { pc.console.MoveCursor(5, 0); },
        [&] { pc.console.MoveCursor(5, 81); },    [&] { pc.console.MoveCursor(26, 1); },
        [&] { pc.console.SetColor(32); },         [&] { pc.console.SetColor(7, 8); },
        [&] { pc.console.SoundTone(36, 1); },     [&] { pc.console.SoundTone(1, 1); },
        [&] { pc.console.SoundTone(440, -1); },   [&] { pc.console.RunChild(std::string(125, 'x')); },
    };
    for (std::size_t i = 0; i < std::size(misuses); ++i) {
        try {
            misuses[i]();
            ADD_FAILURE() << "misuse " << i << " accepted";
        } catch (const RuntimeError& e) {
            EXPECT_STREQ(e.what(), "Illegal function call") << i;
        }
    }
}

}  // namespace
}  // namespace vyn::test
