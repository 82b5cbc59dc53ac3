/*
 * Moves cells between caller buffers and the simulated screen, and checks both what was written
 * and what had to stay untouched. Rows and columns count from 1, while buffers and the screen
 * snapshot count from 0, hence the "- 1" in the index sums. A cell is one 16-bit word, attribute
 * in the high byte and character in the low. The last test switches the active video page to show
 * which routines follow it.
 */
#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

TEST(Transfer, SaveThenRestoreGivesTheRectangleBackExactly) {
    TestPc pc;
    pc.fillScreen(patternCells());
    const auto before = pc.screenCells();
    // Both edges belong to the rectangle: rows 12 to 14 and columns 30 to 50 are 3 x 21 = 63
    // cells.
    std::vector<std::uint16_t> saved(3 * 21);
    pc.toolkit.SaveArea(12, 30, 14, 50, saved);
    EXPECT_EQ(saved[0], before[11 * 80 + 29]);
    EXPECT_EQ(saved[21], before[12 * 80 + 29]);  // packed: rows side by side
    pc.toolkit.ClearArea(1, 1, 25, 80, 0);
    pc.toolkit.RestoreArea(12, 30, 14, 50, saved);
    for (int r = 12; r <= 14; ++r)
        for (int c = 30; c <= 50; ++c) ASSERT_EQ(pc.cell(r, c), before[(r - 1) * 80 + c - 1]);
    // Row 11 lies just above the rectangle, so it must still hold what ClearArea left: a blank
    // (0x20) with attribute 0.
    EXPECT_EQ(pc.cell(11, 30), 0x0020);
    // Restored into a rectangle of another width, the same cells are laid out in its rows.
    pc.toolkit.RestoreArea(1, 1, 1, 63, saved);
    // In a row 63 cells wide, saved[21], once the start of the second row, lands in column 22.
    EXPECT_EQ(pc.cell(1, 22), before[12 * 80 + 29]);
}

TEST(Transfer, PasteReadsTheBufferWithItsOwnRowWidth) {
    TestPc pc;
    const auto picture = patternCells(3);
    std::vector<std::uint16_t> buffer(2003, 0);
    std::copy(picture.begin(), picture.end(), buffer.begin() + 2);
    // Two leading words, eleven full rows and 29 cells: 2 + 880 + 29 = 911. The span starts at the
    // rectangle's first cell, and the row width of 80 leads from there to the next row.
    const std::size_t first = 2 + (12 - 1) * 80 + (30 - 1);
    pc.toolkit.PasteArea(12, 30, 14, 50, 80, std::span(buffer).subspan(first));
    for (int r = 12; r <= 14; ++r)
        for (int c = 30; c <= 50; ++c) ASSERT_EQ(pc.cell(r, c), picture[(r - 1) * 80 + c - 1]);
    EXPECT_EQ(pc.cell(12, 29), 0x0720);
    EXPECT_EQ(pc.cell(15, 30), 0x0720);
    // A row width equal to the rectangle's width behaves as a restore.
    std::vector<std::uint16_t> packed = {1, 2, 3, 4, 5, 6};
    pc.toolkit.PasteArea(1, 1, 2, 3, 3, packed);
    EXPECT_EQ(pc.cell(2, 1), 4);
    EXPECT_EQ(pc.cell(2, 3), 6);
}

TEST(Transfer, ABufferTooSmallIsNeverReadOrWrittenPast) {
    TestPc pc;
    std::vector<std::uint16_t> small(5, 0x1F41);
    // The rectangle asks for 2000 cells but the buffer has five, so the paste stops after column
    // 5.
    pc.toolkit.PasteArea(1, 1, 25, 80, 80, small);
    EXPECT_EQ(pc.cell(1, 5), 0x1F41);
    EXPECT_EQ(pc.cell(1, 6), 0x0720);
    pc.toolkit.SaveArea(1, 1, 25, 80, std::span(small).first(3));
    EXPECT_EQ(small[3], 0x1F41);
}

TEST(Transfer, PrintAtWrapsIntoTheNextRowAndKeepsColoursWith255) {
    TestPc pc;
    // Columns 75 to 80 take six characters; the other four go on at column 1 of row 2.
    pc.toolkit.PrintAt("0123456789", 1, 75, 0x1E);
    EXPECT_EQ(pc.rowText(1, 75, 80), "012345");
    EXPECT_EQ(pc.rowText(2, 1, 4), "6789");
    EXPECT_EQ(pc.attribute(2, 4), 0x1E);
    pc.toolkit.ClearArea(5, 1, 5, 80, 0x4E);
    // 255 stands for no attribute of its own: the 0x4E laid down by ClearArea stays under the new
    // text.
    pc.toolkit.PrintAt("KEEP", 5, 10, 255);
    EXPECT_EQ(pc.cell(5, 10), 0x4E00 | 'K');
    // The cursor is neither read nor moved.
    EXPECT_EQ(pc.machine.biosWord(bios::kCursorPositions), 0);
}

TEST(Transfer, PrintAtCursorWritesAtTheCursorWithoutMovingIt) {
    TestPc pc;
    pc.console.MoveCursor(3, 10);
    pc.toolkit.PrintAtCursor("first", 0x71);
    pc.toolkit.PrintAtCursor("XY", 0x17);
    EXPECT_EQ(pc.rowText(3, 10, 14), "XYrst");
    EXPECT_EQ(pc.attribute(3, 10), 0x17);
    EXPECT_EQ(pc.attribute(3, 12), 0x71);
    EXPECT_EQ(pc.console.CursorRow(), 3);
    // The BIOS keeps the cursor counted from 0, row in the high byte and column in the low, so (3,
    // 10) is stored as 2 and 9.
    EXPECT_EQ(pc.machine.biosWord(bios::kCursorPositions), (2 << 8) | 9);
    pc.toolkit.PrintAtCursor("", 0x17);  // nothing written
    EXPECT_EQ(pc.rowText(3, 10, 14), "XYrst");
}

TEST(Transfer, PageAwareRoutinesFollowTheActivePageButPanelsStayOnPageZero) {
    TestPc pc;
    Registers r;
    r.ax = 0x0501;  // select page 1
    pc.machine.int10(r);
    pc.toolkit.ClearArea(1, 1, 1, 1, 0x4F);  // page 0
    pc.toolkit.PrintOnPage("P1", 0x1E, -1);  // the active page, at its own cursor (0, 0)
    const auto video = pc.machine.videoMemory();
    // Pages lie 4096 bytes apart, which is 256 paragraphs of 16 bytes. In each cell the character
    // byte comes first and the attribute byte after it.
    const std::size_t page0 = 0x8000, page1 = 0x8000 + 4096;
    EXPECT_EQ(video[page0 + 1], 0x4F);
    EXPECT_EQ(video[page1], 'P');
    EXPECT_EQ(video[page1 + 1], 0x1E);
    std::vector<std::uint16_t> saved(1);
    pc.toolkit.SaveArea(1, 1, 1, 1, saved);  // segment videoSegment + 256: page 1
    EXPECT_EQ(saved[0], 0x1E00 | 'P');
}

}  // namespace
}  // namespace vyn::test
