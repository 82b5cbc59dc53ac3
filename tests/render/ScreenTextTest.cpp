// The search behind waitfor: finds a text wherever a row holds it, never across rows, never in
// the attribute bytes, with code 0 as a blank, and only in the rows it is told to look at.
#include <gtest/gtest.h>

#include "render/ScreenText.h"

namespace vyn::test {
namespace {

constexpr std::size_t kPage = 0x8000;  // the colour adapter's page 0

void put(Machine& m, int row, int column, std::string_view text, std::uint8_t attribute = 0x1F) {
    auto memory = m.videoMemoryForSetUp();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t at = kPage + 2 * (static_cast<std::size_t>(row) * 80 + static_cast<std::size_t>(column) + i);
        memory[at] = static_cast<std::uint8_t>(text[i]);
        memory[at + 1] = attribute;
    }
}

TEST(ScreenText, FindsWhatARowHoldsAndNothingElse) {
    Machine m;
    put(m, 0, 0, "INFORMATION MENU");
    put(m, 12, 69, "Esc to quit");        // up to the last column
    put(m, 5, 75, "SPLIT");               // to the row's end ...
    put(m, 6, 0, "TEXT");                 // ... and on at the next row's start
    put(m, 20, 10, std::string("a\0b", 3));  // code 0 between
    put(m, 22, 0, "x", 'Q');               // an attribute byte 'Q' before a character 'u'
    put(m, 22, 1, "u", 0x07);
    const struct {
        std::string text;
        bool found;
    } cases[] = {
        {"INFORMATION MENU", true}, {"MENU", true}, {"Esc to quit", true}, {"quit", true},
        {"SPLIT", true}, {"SPLITTEXT", false}, {"a b", true}, {std::string("a\0b", 3), true},
        {"Qu", false}, {"xu", true}, {"", true}, {"INFORMATIONS", false}, {std::string(81, ' '), false},
        {"   ", true},
    };
    for (const auto& c : cases) EXPECT_EQ(screenContains(m, c.text), c.found) << '"' << c.text << '"';
}

TEST(ScreenText, LooksOnlyInTheRowsItIsGiven) {
    Machine m;
    put(m, 3, 40, "HERE");
    EXPECT_TRUE(screenContains(m, "HERE", ScreenRows{1} << 3));
    EXPECT_FALSE(screenContains(m, "HERE", kAllScreenRows & ~(ScreenRows{1} << 3)));
    EXPECT_FALSE(screenContains(m, "HERE", 0));
}

// Against the plain way, text by text, on a screen of every character: the rows as strings.
TEST(ScreenText, AgreesWithSearchingTheRowsAsText) {
    Machine m;
    auto memory = m.videoMemoryForSetUp();
    for (std::size_t i = 0; i < 2000; ++i) {
        memory[kPage + 2 * i] = static_cast<std::uint8_t>(i * 31 % 97 + 30);
        memory[kPage + 2 * i + 1] = static_cast<std::uint8_t>(i * 13 % 97 + 30);
    }
    int found = 0;
    for (int row = 0; row < 25; ++row)
        for (int column = 0; column < 80; column += 7)
            for (const std::size_t length : {1u, 2u, 5u, 12u}) {
                const std::string text = screenRowCodes(m, row).substr(static_cast<std::size_t>(column), length);
                // The text itself, and the same with its last character changed.
                for (const std::string& t : {text, text.substr(0, text.size() - 1) + '~'}) {
                    bool expected = false;
                    for (int r = 0; r < 25; ++r) expected = expected || screenRowCodes(m, r).find(t) != std::string::npos;
                    EXPECT_EQ(screenContains(m, t), expected) << '"' << t << '"';
                    found += expected;
                }
            }
    EXPECT_GT(found, 100);
}

}  // namespace
}  // namespace vyn::test
