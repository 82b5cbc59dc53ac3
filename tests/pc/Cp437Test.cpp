#include <gtest/gtest.h>

#include <set>

#include "pc/Cp437.h"

namespace vyn {
namespace {

TEST(Cp437, EveryCodeHasItsOwnGlyphIncludingTheControlPictures) {
    std::set<char32_t> seen;
    for (int code = 1; code < 256; ++code) seen.insert(cp437::toUnicode(static_cast<std::uint8_t>(code)));
    EXPECT_EQ(seen.size(), 255u);
    const std::pair<std::uint8_t, char32_t> samples[] = {
        {0x01, U'☺'}, {0x07, U'•'}, {0x16, U'▬'}, {0x1A, U'→'}, {0x7F, U'⌂'}, {0xB1, U'▒'},
        {0xCD, U'═'}, {0xDC, U'▄'}, {0xDF, U'▀'}, {0xFE, U'■'}, {0xFF, U'\u00A0'}, {'A', U'A'},
    };
    for (const auto& [code, glyph] : samples) EXPECT_EQ(cp437::toUnicode(code), glyph) << int(code);
    EXPECT_EQ(cp437::toUtf8(std::uint8_t{0}), " ");
}

TEST(Cp437, Utf8RoundTripAndRefusals) {
    const std::string text = "╔═╗ ▄▀█ ■ A→";
    const auto codes = cp437::fromUtf8(text);
    ASSERT_TRUE(codes);
    EXPECT_EQ(*codes, std::string("\xC9\xCD\xBB \xDC\xDF\xDB \xFE A\x1A"));
    EXPECT_EQ(cp437::toUtf8(*codes), text);
    std::size_t bad = 0;
    EXPECT_FALSE(cp437::fromUtf8("ab€", &bad));
    EXPECT_EQ(bad, 2u);
    EXPECT_FALSE(cp437::fromUtf8("\xE2\x96"));  // a cut-off sequence
}

}  // namespace
}  // namespace vyn
