// Reading one still of the screen: which cells show, where runs of words end, which runs are
// read together, what a list is, the logo, and letter-spaced words closed up.
#include <gtest/gtest.h>

#include "TestScreen.h"
#include "console/DataTable.h"
#include "render/ScreenReading.h"
#include "script/LogoData.h"

namespace vyn::test {
namespace {

// The tests draw a screen with TestScreen and take it through the steps of reading: readScreen
// decides which cells show for a monitor, readPieces cuts the rows into runs, groupBlocks gathers
// runs that belong together and shapeBlock turns a block into text and lists. Blocks hold indices
// into the pieces and not the pieces themselves, so both have to come from the same reading. List
// keys, letter spacing and the logo are tested on their own. TestScreen counts rows and columns
// from 1, the results from 0.
std::vector<std::string> piecesOf(const TestScreen& s, Monitor monitor = Monitor::colour) {
    std::vector<std::string> texts;
    for (const ScreenPiece& p : readPieces(readScreen(s.page, monitor))) texts.push_back(p.codes);
    return texts;
}

// The blocks as their pieces' texts.
std::vector<std::vector<std::string>> blocksOf(const TestScreen& s) {
    const ReadableScreen screen = readScreen(s.page, Monitor::colour);
    // The pieces must outlive the blocks, which refer to them by index.
    const auto pieces = readPieces(screen);
    std::vector<std::vector<std::string>> blocks;
    for (const auto& block : groupBlocks(screen, pieces)) {
        blocks.emplace_back();
        // The order of the indices is the reading order within the block, so it is kept as it is.
        for (const std::size_t i : block) blocks.back().push_back(pieces[i].codes);
    }
    return blocks;
}

TEST(ScreenReading, OnlyWhatShowsIsRead) {
    struct Case {
        const char* what;
        std::uint8_t attribute;
        Monitor monitor;
        bool read;
    } cases[] = {
        {"light grey on black", 0x07, Monitor::colour, true},
        {"blinking: its blink is not news", 0x8E, Monitor::colour, true},
        {"black on black, as a panel hides a picture's text", 0x00, Monitor::colour, false},
        {"red on red", 0x44, Monitor::colour, false},
        {"dark grey on black, a shadow", 0x08, Monitor::colour, true},
        {"reverse on a monochrome monitor", 0x70, Monitor::monochrome, true},
        {"invisible on a monochrome monitor", 0x88, Monitor::monochrome, false},
        {"blue on blue, grey on grey on an analog monochrome monitor", 0x11, Monitor::greyscale, false},
    };
    // Each case draws the same words, so one piece or none depends on the attribute and the
    // monitor alone.
    for (const Case& c : cases) {
        TestScreen s;
        s.put(5, 10, "Hidden or not", c.attribute);
        EXPECT_EQ(piecesOf(s, c.monitor).size(), c.read ? 1u : 0u) << c.what;
    }
    TestScreen zero;
    // The length is given because the string would otherwise end at the zero byte, and the B would
    // never reach the screen.
    zero.put(3, 3, std::string("A\0B", 3));
    EXPECT_EQ(piecesOf(zero), std::vector<std::string>{"A B"}) << "code 0 shows as a blank";
}

TEST(ScreenReading, RunsOfWordsEndAtDrawingAndBetweenDifferentGrounds) {
    TestScreen s;
    s.put(2, 1, "\xBA  1.  VYN Duduv Eroz   \xDB\xDB\xDB  2.  Tally  \xBA");  // a frame and blocks part them
    s.put(4, 1, "\xB0\xB1\xB2\xDB\xDC\xDF\xC4\xCD\xC9");                    // drawing alone is no run
    s.put(6, 1, " AIR TALENT  ", 0x1F).put(6, 14, " JINGLES  ", 0x2F);         // two pieces of a puzzle
    s.put(8, 1, "Date of Test:  ").put(8, 16, "October 15, 1990", 0x70);        // a label and its field
    s.put(10, 1, ". . .  ---  ***");                                             // no letter, no digit
    EXPECT_EQ(piecesOf(s), (std::vector<std::string>{"1.  VYN Duduv Eroz", "2.  Tally", "AIR TALENT", "JINGLES",
                                                     "Date of Test:  October 15, 1990"}));
    // In the first run the frame is cell 0 and the blocks start at cell 24. The words begin at
    // cell 3, but the space open to them runs from 1 to 23, blanks included.
    const auto pieces = readPieces(readScreen(s.page, Monitor::colour));
    EXPECT_EQ(pieces[0].row, 1);
    EXPECT_EQ(pieces[0].first, 3);
    EXPECT_EQ(pieces[0].left, 1);   // held between the frame and the blocks
    EXPECT_EQ(pieces[0].right, 23);
}

TEST(ScreenReading, APanelIsOneBlockAndTheOpenScreenPartsAtEmptyRows) {
    TestScreen panel;
    panel.frame(3, 10, 9, 50).put(4, 12, "VYN PanelSight is an exclusive").put(5, 12, "feature of the music test.");
    panel.put(7, 12, "This is a working model.");      // after the panel's empty row 6
    panel.put(12, 5, "Book. . .").put(14, 5, "after book. . .");  // open screen, an empty row between
    panel.put(20, 3, "GREAT").put(21, 2, "RATINGS");              // a picture's label over two rows
    // The two words span columns 1 to 4 and 70 to 74. Being on neighbouring rows is not enough to
    // join them, unlike the label above, whose columns overlap.
    panel.put(23, 1, "left").put(24, 70, "right");                // neighbours that do not overlap
    EXPECT_EQ(blocksOf(panel), (std::vector<std::vector<std::string>>{
                                   {"VYN PanelSight is an exclusive", "feature of the music test.", "This is a working model."},
                                   {"Book. . ."},
                                   {"after book. . ."},
                                   {"GREAT", "RATINGS"},
                                   {"left"},
                                   {"right"}}));

    TestScreen sideBySide;  // two panels on the same rows are read one after the other
    sideBySide.frame(2, 2, 6, 30).frame(2, 40, 6, 70);
    // The rows of the two panels line up, so reading straight across would mix them. Each frame
    // keeps its own lines together.
    sideBySide.put(3, 4, "left one").put(4, 4, "left two").put(3, 42, "right one").put(4, 42, "right two");
    EXPECT_EQ(blocksOf(sideBySide),
              (std::vector<std::vector<std::string>>{{"left one", "left two"}, {"right one", "right two"}}));
}

TEST(ScreenReading, ListItemsAreKnownByTheirKeys) {
    const struct {
        const char* line;
        bool item;
    } cases[] = {
        {"1.  VYN Duduv Eroz", true},          {"A - View One Song Per Page Report", true},
        {"1 . Auto-Dial File", true},          {"  10. Edit Title/Artist Data", true},
        {"1 = Unfamiliar", true},              {"1. Find out what your listeners want.", true},
        {"1: 5    2: 6    3: 3", false},       {"2   VISION OF LOVE", false},
        {"A THREE STEP FORMULA", false},       {"Q6: How important", false},
        {"* VYN INFORMATION MENU *", false},   {"100. Too many digits", false},
    };
    // A key is one letter or at most two digits, then a full stop, dash or equals sign, with
    // blanks allowed before it. A colon does not count, nor does a key with no mark, so "2
    // VISION OF LOVE" and "Q6: How important" are plain text.
    for (const auto& c : cases) EXPECT_EQ(isListItem(c.line), c.item) << c.line;
}

TEST(ScreenReading, ABlockReadsAsTextThenItsListWithItemsGoingOnOverLines) {
    TestScreen s;
    s.frame(2, 10, 12, 60);
    s.put(3, 12, "Song Steward Editor.  Features include:");
    // The text on row 6 has no key and stands further in than the items, so it goes on with item 2
    // and is joined to it by one blank.
    s.put(4, 14, "1.  Randomize Test Files").put(5, 14, "2.  Sort by song, artist or").put(6, 18, "test order.");
    s.put(7, 14, "3.  Print by any sort option");
    s.put(9, 12, "Press any key.");
    const ReadableScreen screen = readScreen(s.page, Monitor::colour);
    const auto pieces = readPieces(screen);
    const auto blocks = groupBlocks(screen, pieces);
    ASSERT_EQ(blocks.size(), 1u);
    const auto parts = shapeBlock(pieces, blocks[0]);
    // The list splits the block: the text before it, the list and the text after it each become a
    // part, in reading order.
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_FALSE(parts[0].list);
    EXPECT_EQ(parts[0].lines, std::vector<std::string>{"Song Steward Editor.  Features include:"});
    EXPECT_TRUE(parts[1].list);
    EXPECT_EQ(parts[1].lines, (std::vector<std::string>{"1.  Randomize Test Files", "2.  Sort by song, artist or test order.",
                                                        "3.  Print by any sort option"}));
    // Four pieces for three lines, as the item that goes on over two rows keeps both of its
    // pieces.
    EXPECT_EQ(parts[1].pieces.size(), 4u);
    EXPECT_FALSE(parts[2].list);
    EXPECT_EQ(parts[2].lines, std::vector<std::string>{"Press any key."});

    // Of the six pieces, the last but one is item 3. It has a proper key, but a list takes more
    // than one item.
    const auto one = shapeBlock(pieces, {pieces.size() - 2});  // a lone item is no list
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FALSE(one[0].list);
}

TEST(ScreenReading, LetterSpacedWordsAreClosedUp) {
    const struct {
        const char* shown;
        const char* read;
    } cases[] = {
        {"8 0 0 - 5 5 5 - 0 1 9 9", "800-555-0199"},
        {"R E S E A R C H   S O F T W A R E   F O R   R A D I O", "RESEARCH SOFTWARE FOR RADIO"},
        {"** C A U T I O N **", "** CAUTION **"},
        {"1 . Auto-Dial File", "1 . Auto-Dial File"},
        {". . . because if the premise is wrong", ". . . because if the premise is wrong"},
        {"Pressing the  Q  key", "Pressing the  Q  key"},
        {"A B C", "A B C"},  // too short to be sure
        {"P-A-U-S-E", "P-A-U-S-E"},
        {"1: 5    2: 6", "1: 5    2: 6"},
    };
    // Single characters with one blank between them are joined, and a wider gap becomes one blank
    // between words. It takes more than three in a row, so "A B C" stays, and marks at the ends
    // such as "**" keep their distance.
    for (const auto& c : cases) EXPECT_EQ(closeUpLetterSpacing(c.shown), c.read) << c.shown;
}

TEST(ScreenReading, TheLogoIsFoundInTheTitlesRowsAndInItsPictureButNotInOtherBlockLetters) {
    TestScreen title;  // as the title draws it: rows 3 to 14 (0-based 2 to 13)
    DataTable logo(logoDataLines());
    logo.RestoreData(338);
    for (int i = 0; i < 12; ++i) title.put(3 + i, 1, logo.ReadText(), 0x0C);
    // Spaced words below the logo must not stretch it: the bottom found is still 13, the last of
    // the twelve rows.
    title.put(17, 16, "R E S E A R C H");
    const auto found = findLogo(readScreen(title.page, Monitor::colour));
    // The result is empty when no logo is found, so this must stop the test before the result is
    // read.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->top, 2);
    EXPECT_EQ(found->bottom, 13);
    EXPECT_EQ(found->left, 9);

    const auto picture = findLogo(readScreen(TestScreen::picture(LogoScreen).page, Monitor::colour));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->top, 2);
    EXPECT_EQ(picture->bottom, 22) << "the block letters under it are the same picture";

    for (const DisplayEntry other : {MusicTestSloganScreen, MusicTestTitleScreen, InfoMenuScreen, GreatRatingsScreen})
        EXPECT_FALSE(findLogo(readScreen(TestScreen::picture(other).page, Monitor::colour)));
    TestScreen cut = title;  // half drawn
    // Rows 9 to 14 are blanked, which leaves the upper six of the logo's twelve rows. That must
    // not be enough, or a logo still being drawn would be found too early.
    cut.fill(9, 1, 14, 80, ' ');
    EXPECT_FALSE(findLogo(readScreen(cut.page, Monitor::colour)));
}

}  // namespace
}  // namespace vyn::test
