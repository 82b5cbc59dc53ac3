// The data table as the scenes read it: the read positions the scenes set, the item counts of
// each table, and the rules each table follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "script/DemoData.h"

namespace vyn::test {
namespace {

struct Span {
    int restoreTo;
    std::size_t items;  // read from there by the scene
};

std::size_t positionAfterRestore(DataTable& table, int line) {
    table.RestoreData(line);
    return table.position();
}

TEST(DemoData, EachSceneFindsItsTableWhereItRestoresTo) {
    DataTable table = demoDataTable();
    // Consecutive tables, each starting where the scene's RestoreData lands: the logo (read
    // from the start), the instructions, the colour cycle, the puzzle topics, the two features
    // lists with the survey's panels, the viewer's panels and the dial table.
    const Span spans[] = {{0, 13},     {698, 4},    {1107, 145}, {4459, 48},
                          {5364, 9},   {10829, 26}, {14961, 20}, {15898, 36}};
    std::size_t expected = 0;
    for (const Span& s : spans) {
        EXPECT_EQ(positionAfterRestore(table, s.restoreTo), expected) << "RestoreData(" << s.restoreTo << ")";
        expected += s.items;
    }
    EXPECT_EQ(table.size(), expected);
    // Nothing lies in the gaps the two shortcuts jump over.
    EXPECT_EQ(positionAfterRestore(table, 351), positionAfterRestore(table, 707));
    EXPECT_EQ(positionAfterRestore(table, 4470), positionAfterRestore(table, 6072));
}

TEST(DemoData, TheColourCycleRotatesItsFirstRowAndEndsWithTheMark) {
    DataTable table = demoDataTable();
    table.RestoreData(1107);
    std::array<int, 12> base{};
    for (int& c : base) c = table.ReadInt();
    EXPECT_EQ(base, (std::array<int, 12>{4, 4, 12, 12, 14, 14, 10, 10, 11, 11, 13, 13}));
    for (int k = 2; k <= 12; ++k)
        for (int i = 0; i < 12; ++i) EXPECT_EQ(table.ReadInt(), base[static_cast<std::size_t>((i - (k - 1) + 12) % 12)]) << k;
    EXPECT_EQ(table.ReadInt(), 99);
}

TEST(DemoData, PuzzleTopicsRepeatAndFitThePieces) {
    DataTable table = demoDataTable();
    table.RestoreData(4459);
    std::vector<std::string> topics;
    for (int i = 0; i < 48; ++i) topics.push_back(table.ReadText());
    for (int i = 0; i < 23; ++i) EXPECT_EQ(topics[static_cast<std::size_t>(i + 23)], topics[static_cast<std::size_t>(i)]);
    EXPECT_EQ(topics[46], "MUSIC TESTING");
    EXPECT_EQ(topics[47], "PERCEPTUAL RESEARCH");  // the blank after its comma is skipped
    const auto longest = std::max_element(topics.begin(), topics.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(longest->size(), 21u);
}

TEST(DemoData, FeatureListsFillThePanelsInsideExactly) {
    DataTable table = demoDataTable();
    for (const int line : {5364, 10829}) {
        table.RestoreData(line);
        EXPECT_EQ(table.ReadText(), "   *   Features Include  *    ");
        for (int i = 0; i < 8; ++i) EXPECT_EQ(table.ReadText().size(), 28u) << line << " feature " << i + 1;
    }
}

TEST(DemoData, TrailingCommasLeaveTheEmptyItemsThePanelsShowAsGaps) {
    DataTable table = demoDataTable();
    table.RestoreData(10838);
    std::vector<std::string> survey;
    for (int i = 0; i < 17; ++i) survey.push_back(table.ReadText());
    EXPECT_EQ(survey[2], "");  // the survey's first panel keeps its rule there
    EXPECT_EQ(std::count(survey.begin(), survey.end(), ""), 1);
    table.RestoreData(14961);
    std::vector<std::string> viewer;
    for (int i = 0; i < 20; ++i) viewer.push_back(table.ReadText());
    EXPECT_EQ(viewer[5], "");   // panel 1, row 15
    EXPECT_EQ(viewer[14], "");  // panel 2, row 14
    EXPECT_EQ(std::count(viewer.begin(), viewer.end(), ""), 2);
    for (const auto& item : viewer) EXPECT_LE(item.size(), 58u) << item;  // inside the panel from column 14
}

// The touch-tone pair of a key: its row of the keypad and its column.
std::pair<int, int> dtmf(char key) {
    if (key == '-') return {30000, 30000};
    static const std::string rows[] = {"123", "456", "789", "0"};
    static const int rowHz[] = {697, 770, 852, 941};
    for (int r = 0; r < 4; ++r) {
        const auto c = rows[r].find(key);
        if (c != std::string::npos) return {rowHz[r], key == '0' ? 1336 : std::array{1209, 1336, 1477}[c]};
    }
    throw std::invalid_argument("no key");
}

TEST(DemoData, TheDialTableSpellsTheOrderNumberWithItsTouchTones) {
    DataTable table = demoDataTable();
    table.RestoreData(15898);
    std::string number;
    for (int i = 0; i < 12; ++i) {
        const std::string symbol = table.ReadText();
        ASSERT_EQ(symbol.size(), 1u);
        const int row = table.ReadInt(), column = table.ReadInt();
        EXPECT_EQ(std::make_pair(row, column), dtmf(symbol[0])) << symbol;
        number += symbol;
    }
    EXPECT_EQ(number, "800-555-0199");
}

}  // namespace
}  // namespace vyn::test
