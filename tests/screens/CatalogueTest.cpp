// The 24 images as a whole: their order, rectangles and trailing bytes, their sizes, and what
// their display entries do with the destination.
#include <gtest/gtest.h>

#include <algorithm>

#include "screens/Screens.h"

namespace vyn {
namespace {

struct Summary {
    const char* image;
    int top, left, bottom, right;
    std::uint8_t trailing;
};

const Summary kSummary[] = {
    {"InfoMenuScreen", 1, 1, 25, 80, 4},        {"PriceScreen", 1, 1, 25, 80, 2},
    {"MusicTestMenuScreen", 1, 1, 25, 80, 2},   {"TitleArtistEditorScreen", 1, 1, 25, 80, 2},
    {"MusicUtilityMenuScreen", 1, 1, 25, 80, 2}, {"ScoreEntryScreen", 1, 1, 25, 80, 2},
    {"ViewerMenuScreen", 1, 1, 25, 80, 2},      {"ParameterInputScreen", 1, 1, 25, 80, 2},
    {"RatingsKeyScreen", 1, 1, 25, 80, 2},      {"WeightingScreen", 1, 1, 25, 80, 4},
    {"MusicTestTitleScreen", 1, 1, 25, 80, 1},  {"StudyFilesMenuScreen", 1, 1, 25, 80, 2},
    {"QuestionEntryScreen", 1, 1, 25, 80, 2},   {"VerbatimEntryScreen", 1, 1, 25, 80, 1},
    {"CrossTabScreen", 1, 1, 25, 80, 5},        {"LogoScreen", 3, 1, 23, 80, 6},
    {"StudyTitleScreen", 1, 1, 25, 80, 2},      {"PhoneMenuScreen", 1, 5, 18, 71, 8},
    {"PhonePrefixScreen", 1, 4, 24, 76, 2},     {"GreatRatingsScreen", 1, 1, 25, 80, 1},
    {"BadRatingsScreen", 1, 1, 25, 80, 1},      {"MusicTestSloganScreen", 1, 1, 25, 80, 1},
    {"StudySloganScreen", 1, 1, 25, 80, 2},     {"AboutScreen", 1, 1, 25, 80, 3},
};

TEST(Catalogue, ListsTheImagesInImageOrder) {
    const auto catalogue = screenCatalogue();
    ASSERT_EQ(catalogue.size(), std::size(kSummary));
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        EXPECT_EQ(catalogue[i].name, kSummary[i].image) << "image " << i;
        EXPECT_EQ(findScreen(kSummary[i].image), &catalogue[i]);
    }
    EXPECT_EQ(findScreen("NoSuchScreen"), nullptr);
    EXPECT_EQ(findScreen("infomenuscreen"), nullptr);
}

void PrintTo(const Summary& s, std::ostream* os) { *os << s.image; }

class EachImage : public testing::TestWithParam<Summary> {
protected:
    const ScreenImage& image() const {
        const ScreenImage* s = findScreen(GetParam().image);
        if (!s) throw std::logic_error("not in the catalogue");
        return *s;
    }
    // The display entry on a fresh machine, into a picture buffer's cells.
    std::uint8_t expand(std::vector<std::uint16_t>& cells) const {
        Machine machine;
        std::uint8_t trailing = 0;
        image().entry(machine, trailing, cells);
        return trailing;
    }
    bool inside(int row, int column) const {
        const Summary& s = GetParam();
        return row >= s.top && row <= s.bottom && column >= s.left && column <= s.right;
    }
};

TEST_P(EachImage, HasItsRectangleAndTrailingByte) {
    const Summary& s = GetParam();
    const auto packed = image().packed;
    ASSERT_GE(packed.size(), 5u) << s.image << " has no art yet";
    EXPECT_EQ((std::vector<int>(packed.begin(), packed.begin() + 4)), (std::vector<int>{s.top, s.left, s.bottom, s.right}));
    std::vector<std::uint16_t> cells(2001);
    EXPECT_EQ(expand(cells), s.trailing);
    EXPECT_EQ(UnpackScreen(packed, cells, 80), s.trailing);
    EXPECT_EQ(packed.back(), s.trailing) << "the stream describes exactly the rectangle";
}

TEST_P(EachImage, FitsInAFullScreensBytes) { EXPECT_LE(image().packed.size(), 4000u); }

TEST_P(EachImage, CoversItsRectangleAndLeavesTheRestAsItWas) {
    std::vector<std::uint16_t> blank(2001, 0), busy(2001);
    for (std::size_t i = 0; i < busy.size(); ++i) busy[i] = static_cast<std::uint16_t>(0x5A00 + i % 97);
    const auto before = busy;
    expand(blank);
    expand(busy);
    for (int r = 1; r <= 25; ++r)
        for (int c = 1; c <= 80; ++c) {
            const auto i = static_cast<std::size_t>((r - 1) * 80 + c - 1);
            ASSERT_EQ(busy[i], inside(r, c) ? blank[i] : before[i]) << "row " << r << " column " << c;
        }
    EXPECT_EQ(busy[2000], before[2000]);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EachImage, testing::ValuesIn(kSummary),
                         [](const auto& named) { return std::string(named.param.image); });

TEST(Catalogue, DisplayEntriesTakeTheRowStrideFromTheVideoBios) {
    Machine machine;
    machine.poke(bios::kDataSegment, bios::kColumns, 40);
    const ScreenImage* logo = findScreen("LogoScreen");
    ASSERT_NE(logo, nullptr);
    std::vector<std::uint16_t> byEntry(2001, 0), byDecoder(2001, 0), at80(2001, 0);
    std::uint8_t trailing = 0;
    logo->entry(machine, trailing, byEntry);
    UnpackScreen(logo->packed, byDecoder, 40);
    UnpackScreen(logo->packed, at80, 80);
    EXPECT_EQ(byEntry, byDecoder);
    EXPECT_NE(byEntry, at80);
}

}  // namespace
}  // namespace vyn
