// The screen packer: what it makes of an art file, and what it refuses (with line and column).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "pc/Cp437.h"
#include "screenpack/PackScreen.h"
#include "screenpack/ScreenArt.h"
#include "screens/Screens.h"

namespace vyn::screenpack {
namespace {

// A 2 x 5 image at rows 3-4, columns 7-11: a frame corner, text, a bullet (character 7), blanks.
const std::string kArt =
    "# a test picture\n"
    "screen Tiny\n"
    "rect 3 7 4 11   # top left bottom right\n"
    "trailing 6\n"
    "legend\n"
    "a 1F white on blue\n"
    "b 4E yellow on red\n"
    "\n"
    "chars\n"
    "|╔═•|A|\n"
    "|  ▓ ||\n"
    "attrs\n"
    "|aaaab|\n"
    "|bbbbb|\n"
    "end\n";

TEST(ScreenPack, ReadsTheRectangleTheTrailingByteAndEveryCell) {
    const ScreenArt art = parseScreenArt(kArt, "art/Tiny.screen");
    EXPECT_EQ(art.name, "Tiny");
    EXPECT_EQ((std::array{art.top, art.left, art.bottom, art.right}), (std::array{3, 7, 4, 11}));
    EXPECT_EQ(art.trailing, 6);
    const std::vector<std::uint16_t> expected{0x1FC9, 0x1FCD, 0x1F07, 0x1F7C, 0x4E41,
                                              0x4E20, 0x4E20, 0x4EB2, 0x4E20, 0x4E7C};
    EXPECT_EQ(art.cells, expected);
}

TEST(ScreenPack, PacksRunsAcrossRowsAndCharacterSevenAsARun) {
    const auto packed = packScreen(parseScreenArt(kArt, "Tiny.screen"));
    const std::vector<std::uint8_t> expected{3, 7, 4, 11,
                                             0xC9, 0x1F, 0xCD, 0x1F, 0x07, 0x00, 0x07, 0x1F, 0x7C, 0x1F,
                                             0x41, 0x4E, 0x20, 0x4E, 0x20, 0x4E, 0xB2, 0x4E, 0x20, 0x4E, 0x7C, 0x4E,
                                             6};
    EXPECT_EQ(packed, expected);
}

// A picture from a cell function, written as an art file with one legend letter per attribute.
std::string artOf(int top, int left, int bottom, int right, std::uint8_t (*character)(int, int),
                  std::uint8_t (*attribute)(int, int)) {
    std::string text = "screen Made\nrect " + std::to_string(top) + " " + std::to_string(left) + " " +
                       std::to_string(bottom) + " " + std::to_string(right) + "\ntrailing 200\nlegend\n";
    const std::string letters = "abcdefghijklmnop";
    for (int i = 0; i < 16; ++i) {
        char line[16];
        std::snprintf(line, sizeof line, "%c %02X\n", letters[i], i * 17);
        text += line;
    }
    std::string chars = "chars\n", attrs = "attrs\n";
    for (int r = top; r <= bottom; ++r) {
        chars += "|";
        attrs += "|";
        for (int c = left; c <= right; ++c) {
            chars += cp437::toUtf8(character(r, c));
            attrs += letters[attribute(r, c) / 17];
        }
        chars += "|\n";
        attrs += "|\n";
    }
    return text + chars + attrs + "end\n";
}

struct RoundTrip {
    const char* name;
    int top, left, bottom, right;
    std::uint8_t (*character)(int, int);
    std::uint8_t (*attribute)(int, int);
};

void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.name; }

class PackThenUnpack : public testing::TestWithParam<RoundTrip> {};

TEST_P(PackThenUnpack, GivesBackTheSourcesCellsAndLeavesTheRestAlone) {
    const RoundTrip& p = GetParam();
    const ScreenArt art = parseScreenArt(artOf(p.top, p.left, p.bottom, p.right, p.character, p.attribute), "Made.screen");
    const auto packed = packScreen(art);
    EXPECT_LE(packed.size(), kMaxPackedSize);
    std::vector<std::uint16_t> area(2000, 0xABCD);
    EXPECT_EQ(UnpackScreen(packed, area, 80), 200);
    std::size_t i = 0;
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const bool inside = r >= p.top && r <= p.bottom && c >= p.left && c <= p.right;
            const std::uint16_t want = inside ? art.cells[i++] : 0xABCD;
            ASSERT_EQ(area[static_cast<std::size_t>((r - 1) * 80 + c - 1)], want) << "row " << r << " column " << c;
        }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenPack, PackThenUnpack,
    testing::Values(
        RoundTrip{"AllCodesAllColours", 1, 1, 24, 80,
                  [](int r, int c) { return static_cast<std::uint8_t>((r * 80 + c) % 255 + 1); },
                  [](int r, int c) { return static_cast<std::uint8_t>(((r + c / 5) % 16) * 17); }},
        RoundTrip{"LongRunsOverManyRows", 2, 5, 24, 71, [](int r, int) { return static_cast<std::uint8_t>(r < 12 ? 0xB0 : 7); },
                  [](int, int) { return std::uint8_t{0x11}; }},
        RoundTrip{"StripesOfTwoAndThree", 1, 4, 24, 76,
                  [](int, int c) { return static_cast<std::uint8_t>(c % 5 < 2 ? 'x' : 7); },
                  [](int r, int) { return static_cast<std::uint8_t>(r % 2 * 0x44); }}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(ScreenPack, RunsPayFromThreeCellsOn) {
    const auto packed = packScreen(parseScreenArt(artOf(1, 1, 1, 9, [](int, int c) {
        return static_cast<std::uint8_t>(c <= 2 ? 'a' : c <= 5 ? 'b' : 'c');
    }, [](int, int) { return std::uint8_t{0x22}; }), "Made.screen"));
    const std::vector<std::uint8_t> expected{1, 1, 1, 9, 'a', 0x22, 'a', 0x22, 0x07, 0x02, 'b', 0x22,
                                             0x07, 0x03, 'c', 0x22, 200};
    EXPECT_EQ(packed, expected);
}

TEST(ScreenPack, RefusesAnImageLargerThanAFullScreen) {
    // 2000 cells that never repeat their neighbour: 4005 bytes packed.
    const ScreenArt art = parseScreenArt(artOf(1, 1, 25, 80, [](int, int c) { return static_cast<std::uint8_t>('A' + c % 2); },
                                               [](int, int) { return std::uint8_t{0}; }),
                                         "Made.screen");
    try {
        packScreen(art);
        FAIL() << "packed a 4005 byte image";
    } catch (const ArtError& e) {
        EXPECT_EQ(e.line(), art.charsLine);
        EXPECT_NE(std::string(e.what()).find("4005 bytes"), std::string::npos) << e.what();
    }
}

// Each refusal: the art with one fault, where it is, and a word of the message.
struct Refusal {
    const char* name;
    std::string from, to;  // kArt with `from` replaced by `to`
    int line, column;
    const char* says;
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class Refuses : public testing::TestWithParam<Refusal> {};

TEST_P(Refuses, NamingTheFileLineAndColumn) {
    const Refusal& r = GetParam();
    std::string art = kArt;
    const auto at = art.find(r.from);
    ASSERT_NE(at, std::string::npos) << r.from;
    art.replace(at, r.from.size(), r.to);
    try {
        parseScreenArt(art, "art/Tiny.screen");
        FAIL() << "accepted";
    } catch (const ArtError& e) {
        const std::string where = "art/Tiny.screen:" + std::to_string(r.line) + ":" + std::to_string(r.column) + ": ";
        EXPECT_EQ(std::string(e.what()).substr(0, where.size()), where) << e.what();
        EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    ScreenPack, Refuses,
    testing::Values(
        Refusal{"RowTooLong", "|  ▓ ||", "|  ▓  ||", 11, 8, "6 cells, the rectangle is 5 wide"},
        Refusal{"RowTooShort", "|aaaab|", "|aaab|", 13, 6, "4 cells"},
        Refusal{"TooFewRows", "|  ▓ ||\n", "", 11, 1, "framed by '|'"},
        Refusal{"UnclosedRow", "|  ▓ ||", "|  ▓ |x", 11, 8, "does not end with '|'"},
        Refusal{"UnknownLegendLetter", "|bbbbb|", "|bbcbb|", 14, 4, "unknown legend letter 'c'"},
        Refusal{"BlankIsNoLegendLetter", "|bbbbb|", "|bb bb|", 14, 4, "unknown legend letter ' '"},
        Refusal{"NotInCodePage437", "|╔═•|A|", "|╔═€|A|", 10, 4, "U+20AC is not in code page 437"},
        Refusal{"MalformedUtf8", "|╔═•|A|", "|╔\xC3\x28•|A|", 10, 3, "malformed UTF-8"},
        Refusal{"MissingLegend", "legend\n", "", 5, 1, "missing 'legend'"},
        Refusal{"MissingAttrs", "attrs\n|aaaab|\n|bbbbb|\n", "", 12, 1, "missing 'attrs'"},
        Refusal{"MissingEnd", "\nend\n", "\n", 14, 8, "missing 'end'"},
        Refusal{"RectWithThreeValues", "rect 3 7 4 11", "rect 3 7 4", 3, 11, "'rect' takes 4 values"},
        Refusal{"RowBeyondTheScreen", "rect 3 7 4 11", "rect 3 7 26 11", 3, 10, "the bottom row must be a number from 3 to 25"},
        Refusal{"BottomAboveTop", "rect 3 7 4 11", "rect 5 7 4 11", 3, 10, "from 5 to 25"},
        Refusal{"ColumnZero", "rect 3 7 4 11", "rect 3 0 4 11", 3, 8, "the left column must be a number from 1 to 80"},
        Refusal{"TrailingNotAByte", "trailing 6", "trailing 256", 4, 10, "the trailing byte must be a number from 0 to 255"},
        Refusal{"TrailingNotANumber", "trailing 6", "trailing six", 4, 10, "not 'six'"},
        Refusal{"NameUnlikeTheFile", "screen Tiny", "screen Small", 2, 8, "file is named 'Tiny'"},
        Refusal{"AttributeNotHex", "b 4E yellow", "b 4G yellow", 7, 3, "two hex digits"},
        Refusal{"LegendLetterTwice", "b 4E yellow", "a 4E yellow", 7, 1, "given twice"},
        Refusal{"TextAfterEnd", "\nend\n", "\nend\nmore\n", 16, 1, "nothing may follow 'end'"}),
    [](const auto& named) { return std::string(named.param.name); });

}  // namespace
}  // namespace vyn::screenpack
