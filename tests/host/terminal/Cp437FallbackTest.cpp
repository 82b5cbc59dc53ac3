// Code page 437 without UTF-8: every code has a printable ASCII stand-in that looks like it, and
// the box-drawing characters go through the VT100 line-drawing set.
#include <gtest/gtest.h>

#include "host/terminal/Cp437Fallback.h"
#include "pc/Cp437.h"

namespace vyn::terminal {
namespace {

TEST(Cp437Fallback, EveryCodeHasAPrintableAsciiStandInAndAsciiIsItself) {
    for (int code = 0; code < 256; ++code) {
        const char c = asciiStandIn(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << code;
        if (code >= 0x20 && code < 0x7F) {
            EXPECT_EQ(c, code);
        }
    }
}

struct StandIn {
    std::uint8_t code;
    char ascii;
};

class StandIns : public ::testing::TestWithParam<StandIn> {};

TEST_P(StandIns, LookLikeTheirCharacter) { EXPECT_EQ(asciiStandIn(GetParam().code), GetParam().ascii); }

INSTANTIATE_TEST_SUITE_P(Table, StandIns,
                         ::testing::Values(StandIn{0x82, 'e'}, StandIn{0x8E, 'A'}, StandIn{0x9A, 'U'}, StandIn{0xA4, 'n'},
                                           StandIn{0xB3, '|'}, StandIn{0xC4, '-'}, StandIn{0xCD, '='}, StandIn{0xC9, '+'},
                                           StandIn{0xDB, ' '}, StandIn{0xDC, '#'}, StandIn{0xDF, '#'}, StandIn{0xB0, '.'}, StandIn{0xB1, ':'}, StandIn{0xB2, '#'}, StandIn{0x10, '>'}, StandIn{0x1E, '^'},
                                           StandIn{0xF8, 'o'}, StandIn{0xFF, ' '}, StandIn{0x00, ' '}));

TEST(Cp437Fallback, EveryBoxDrawingCharacterIsDrawnWithTheLineDrawingSet) {
    for (int code = 0xB3; code <= 0xDA; ++code) {
        const auto drawn = lineDrawingFor(static_cast<std::uint8_t>(code));
        ASSERT_TRUE(drawn) << code;
        EXPECT_NE(std::string_view("jklmnqtuvwx").find(*drawn), std::string_view::npos) << code;
    }
    EXPECT_EQ(lineDrawingFor(0xC4), 'q');
    EXPECT_EQ(lineDrawingFor(0xDA), 'l');
    EXPECT_EQ(lineDrawingFor('A'), std::nullopt);
}

}  // namespace
}  // namespace vyn::terminal
