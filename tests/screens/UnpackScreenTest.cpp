// The run-length decoder: the stored format cell by cell, and safety on damaged data.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "screens/Screens.h"

namespace vyn {
namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint16_t kUntouched = 0xEEEE;

std::uint16_t cell(std::uint8_t character, std::uint8_t attribute) {
    return static_cast<std::uint16_t>(attribute << 8 | character);
}

// An 80-column area of 25 rows, every cell marked so that any write shows.
struct Area {
    std::vector<std::uint16_t> cells = std::vector<std::uint16_t>(2000, kUntouched);
    std::uint16_t at(int row, int column) const { return cells[static_cast<std::size_t>((row - 1) * 80 + column - 1)]; }
    std::uint8_t unpack(const Bytes& packed) { return UnpackScreen(packed, cells, 80); }
    int touched() const {
        int n = 0;
        for (auto c : cells) n += c != kUntouched;
        return n;
    }
};

TEST(UnpackScreen, WorkedExampleByteForByte) {
    const Bytes packed{0x01, 0x01, 0x02, 0x03, 0x41, 0x1F, 0x07, 0x03, 0x20, 0x07, 0x42, 0x70, 0x02};
    std::vector<std::uint8_t> memory(4000, 0xEE);  // the area as bytes: character, then attribute
    std::vector<std::uint16_t> cells(2000, kUntouched);
    EXPECT_EQ(UnpackScreen(packed, cells, 80), 0x02);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (cells[i] == kUntouched) continue;
        memory[2 * i] = static_cast<std::uint8_t>(cells[i]);
        memory[2 * i + 1] = static_cast<std::uint8_t>(cells[i] >> 8);
    }
    const std::vector<std::pair<std::size_t, Bytes>> expected{
        {0, {0x41, 0x1F}}, {2, {0x20, 0x07}}, {4, {0x20, 0x07}}, {160, {0x20, 0x07}}, {162, {0x20, 0x07}}, {164, {0x42, 0x70}}};
    std::size_t written = 0;
    for (const auto& [offset, bytes] : expected) {
        EXPECT_EQ(memory[offset], bytes[0]) << "character at D + " << offset;
        EXPECT_EQ(memory[offset + 1], bytes[1]) << "attribute at D + " << offset;
        written += 2;
    }
    std::size_t changed = 0;
    for (auto b : memory) changed += b != 0xEE;
    EXPECT_EQ(changed, written) << "only the six cells of the rectangle are written";
}

// Runs carry over row ends into the next row of the rectangle; counts 0 and 255 are 1 and 256 cells.
struct RunCase {
    const char* name;
    Bytes packed;
    int top, left, height, width;
    std::vector<std::uint16_t> expected;  // the rectangle, row after row
};

std::vector<std::uint16_t> repeated(std::initializer_list<std::pair<int, std::uint16_t>> parts) {
    std::vector<std::uint16_t> out;
    for (const auto& [n, c] : parts) out.insert(out.end(), static_cast<std::size_t>(n), c);
    return out;
}

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class Runs : public testing::TestWithParam<RunCase> {};

TEST_P(Runs, ExpandRowByRowIntoTheRectangle) {
    const RunCase& c = GetParam();
    Area area;
    const std::uint8_t trailing = area.unpack(c.packed);
    EXPECT_EQ(trailing, c.packed.back());
    std::size_t i = 0;
    for (int r = 0; r < c.height; ++r)
        for (int col = 0; col < c.width; ++col, ++i)
            ASSERT_EQ(area.at(c.top + r, c.left + col), c.expected[i]) << "row " << c.top + r << " column " << c.left + col;
    EXPECT_EQ(area.touched(), c.height * c.width);
}

INSTANTIATE_TEST_SUITE_P(
    UnpackScreen, Runs,
    testing::Values(
        RunCase{"CountZeroIsOneCell",
                {2, 3, 2, 5, 0x07, 0x00, 'x', 0x1E, 'y', 0x1F, 0x07, 0x00, 'z', 0x20, 0x05},
                2, 3, 1, 3,
                {cell('x', 0x1E), cell('y', 0x1F), cell('z', 0x20)}},
        RunCase{"Count255IsA256CellRunAcrossRows",
                {1, 5, 4, 74, 0x07, 0xFF, '#', 0x4F, 0x07, 0x17, '.', 0x07, 0x08},
                1, 5, 4, 70,
                repeated({{256, cell('#', 0x4F)}, {24, cell('.', 0x07)}})},
        RunCase{"RunFromTheLastColumnGoesOnAtTheRectanglesLeftColumn",
                {10, 20, 11, 23, 'a', 0x01, 'b', 0x02, 'c', 0x03, 0x07, 0x02, '*', 0x0C, 'd', 0x04, 'e', 0x05, 0x03},
                10, 20, 2, 4,
                {cell('a', 1), cell('b', 2), cell('c', 3), cell('*', 0x0C), cell('*', 0x0C), cell('*', 0x0C),
                 cell('d', 4), cell('e', 5)}},
        RunCase{"CharacterSevenOnlyAsARunOfOne",
                {1, 1, 1, 3, 0x07, 0x00, 0x07, 0x0E, 0x07, 0x00, 0x07, 0x0A, 0x07, 0x00, 0x07, 0x4F, 0x06},
                1, 1, 1, 3,
                {cell(0x07, 0x0E), cell(0x07, 0x0A), cell(0x07, 0x4F)}},
        RunCase{"SurplusOfTheFinalRunIsDropped",
                {3, 78, 3, 80, 'a', 0x70, 0x07, 0x0A, 'b', 0x71, 0x09},
                3, 78, 1, 3,
                {cell('a', 0x70), cell('b', 0x71), cell('b', 0x71)}}),
    [](const auto& named) { return std::string(named.param.name); });

TEST(UnpackScreen, ImageAwayFromTheCornerLeavesTheRestOfTheAreaAsItWas) {
    std::vector<std::uint16_t> area(2000);
    for (std::size_t i = 0; i < area.size(); ++i) area[i] = static_cast<std::uint16_t>(i * 37 + 11);
    const auto before = area;
    // rows 5-7, columns 30-33: twelve cells of one run
    EXPECT_EQ(UnpackScreen(Bytes{5, 30, 7, 33, 0x07, 0x0B, 0xDB, 0x1E, 0x04}, area, 80), 0x04);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const auto i = static_cast<std::size_t>((r - 1) * 80 + c - 1);
            const bool inside = r >= 5 && r <= 7 && c >= 30 && c <= 33;
            EXPECT_EQ(area[i], inside ? cell(0xDB, 0x1E) : before[i]) << "row " << r << " column " << c;
        }
}

TEST(UnpackScreen, RowsAreTheGivenColumnCountApart) {
    std::vector<std::uint16_t> area(1000, kUntouched);
    EXPECT_EQ(UnpackScreen(Bytes{2, 39, 3, 40, 0x07, 0x03, 'q', 0x07, 0x01}, area, 40), 0x01);
    for (const std::size_t i : {78u, 79u, 118u, 119u}) EXPECT_EQ(area[i], cell('q', 0x07)) << "element " << i;
    EXPECT_EQ(std::count(area.begin(), area.end(), kUntouched), 996);
}

TEST(UnpackScreen, BytesAfterTheTrailingByteAreIgnored) {
    Area area;
    EXPECT_EQ(area.unpack({1, 1, 1, 2, 'o', 0x0F, 'k', 0x0F, 0x07, 0x07, 0xFF, 'z', 0x4F}), 0x07);
    EXPECT_EQ(area.at(1, 1), cell('o', 0x0F));
    EXPECT_EQ(area.at(1, 2), cell('k', 0x0F));
    EXPECT_EQ(area.touched(), 2);
}

// A well-formed image with literals, runs across rows and a character 7.
const Bytes kSample{4, 10, 6, 69, 'V', 0x1E, 'Y', 0x1E, 'N', 0x1E, 0x07, 0x00, 0x07, 0x0C,
                    0x07, 0x80, 0xC4, 0x1F, 0x07, 0x2D, 0xDB, 0x47, 0x07, 0x00, 0x07, 0x07, 0x02};

TEST(UnpackScreen, TruncatedImagesWriteAPrefixOfTheirCellsAndNothingBeyondTheInput) {
    Area whole;
    ASSERT_EQ(whole.unpack(kSample), 0x02);
    ASSERT_EQ(whole.touched(), 3 * 60);
    int previous = 0;
    for (std::size_t n = 0; n < kSample.size(); ++n) {
        // Exactly n bytes on the heap, so that reading one more is caught by the sanitizer.
        const std::vector<std::uint8_t> cut(kSample.begin(), kSample.begin() + static_cast<std::ptrdiff_t>(n));
        Area area;
        EXPECT_EQ(area.unpack(cut), 0) << n << " bytes: no trailing byte to return";
        for (std::size_t i = 0; i < area.cells.size(); ++i)
            if (area.cells[i] != kUntouched) {
                ASSERT_EQ(area.cells[i], whole.cells[i]) << n << " bytes, element " << i;
            }
        EXPECT_GE(area.touched(), previous) << n << " bytes";
        previous = area.touched();
    }
    EXPECT_EQ(previous, whole.touched()) << "without only its trailing byte, every cell is there";
}

TEST(UnpackScreen, AnAreaSmallerThanTheImageIsWrittenOnlyUpToItsEnd) {
    // Rows 4-6 start at element 249; a 300-element area holds only 51 of the 180 cells.
    std::vector<std::uint16_t> small(300, kUntouched);
    EXPECT_EQ(UnpackScreen(kSample, small, 80), 0x02);
    Area whole;
    whole.unpack(kSample);
    for (std::size_t i = 0; i < small.size(); ++i) EXPECT_EQ(small[i], whole.cells[i]) << "element " << i;
}

TEST(UnpackScreen, AHeaderBeyondTheAreaWritesOnlyInsideIt) {
    // Bottom above top: 8-bit arithmetic makes 255 rows of 80 cells, far more than the area.
    std::vector<std::uint16_t> area(2000, kUntouched);
    Bytes packed{20, 1, 18, 80};
    for (int i = 0; i < 80; ++i) packed.insert(packed.end(), {0x07, 0xFF, 0xB1, 0x4E});  // 80 x 256 cells
    packed.push_back(0x05);
    EXPECT_EQ(UnpackScreen(packed, area, 80), 0x05);
    for (std::size_t i = 0; i < area.size(); ++i)
        EXPECT_EQ(area[i], i >= 19 * 80 ? cell(0xB1, 0x4E) : kUntouched) << "element " << i;
    // Row 0 would lie before the area.
    std::vector<std::uint16_t> low(160, kUntouched);
    EXPECT_EQ(UnpackScreen(Bytes{0, 1, 1, 80, 0x07, 0x9F, '-', 0x02, 0x09}, low, 80), 0x09);
    for (std::size_t i = 0; i < low.size(); ++i) EXPECT_EQ(low[i], i < 80 ? cell('-', 0x02) : kUntouched) << i;
}

TEST(UnpackScreen, TooShortForAHeaderReturnsZeroAndWritesNothing) {
    for (const Bytes& packed : {Bytes{}, Bytes{1}, Bytes{1, 1, 1}}) {
        Area area;
        EXPECT_EQ(area.unpack(packed), 0);
        EXPECT_EQ(area.touched(), 0);
    }
}

}  // namespace
}  // namespace vyn
