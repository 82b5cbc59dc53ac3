#include <gtest/gtest.h>

#include "toolkit/CellUtilities.h"

namespace vyn {
namespace {

TEST(MonoCells, ConvertsColouredForegroundsAndKeepsCharactersAndReverseVideo) {
    const std::pair<std::uint8_t, std::uint8_t> cases[] = {
        {0x1E, 0x0F}, {0x4F, 0x0F}, {0x1B, 0x0F}, {0x74, 0x07}, {0x02, 0x07},
        {0x8C, 0x8F}, {0x70, 0x70}, {0x08, 0x08}, {0x78, 0x78}, {0x00, 0x00},
    };
    std::vector<std::uint16_t> cells;
    for (const auto& [from, to] : cases) cells.push_back(static_cast<std::uint16_t>(from << 8 | 0xDB));
    cells.push_back(0x1E41);  // beyond n: untouched
    MonoCells(cells, static_cast<std::int16_t>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cells[i] >> 8, cases[i].second) << i;
        EXPECT_EQ(cells[i] & 0xFF, 0xDB) << i;
    }
    EXPECT_EQ(cells.back(), 0x1E41);
    MonoCells(cells, 0);
    EXPECT_EQ(cells.back(), 0x1E41);
}

TEST(IntegerHelpers, SeriesAndBounds) {
    std::vector<std::int16_t> series(6, -1);
    FillSeries(series, 1, 5);
    EXPECT_EQ(series, (std::vector<std::int16_t>{1, 2, 3, 4, 5, -1}));
    EXPECT_EQ(MaxOf(-3, 2), 2);
    EXPECT_EQ(MinOf(-3, 2), -3);
    EXPECT_EQ(Clamp(0, 1, 10), 1);
    EXPECT_EQ(Clamp(12, 1, 10), 10);
    EXPECT_EQ(Clamp(7, 1, 10), 7);
    EXPECT_EQ(Clamp(0, 5, 2), 5);  // the lower bound is tested first
}

}  // namespace
}  // namespace vyn
