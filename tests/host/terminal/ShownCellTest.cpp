#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "host/terminal/ShownCell.h"

namespace vyn::terminal {
namespace {

constexpr Rgb kBlack{0, 0, 0}, kBlue{0, 0, 0xAA}, kGrey{0xAA, 0xAA, 0xAA}, kWhite{0xFF, 0xFF, 0xFF},
    kYellow{0xFF, 0xFF, 0x55}, kBrown{0xAA, 0x55, 0x00}, kDarkGrey{0x55, 0x55, 0x55};

struct Case {
    const char* what;
    Monitor monitor;
    std::uint8_t character, attribute;
    bool blinkOn;
    ShownCell shown;
};

class Shown : public ::testing::TestWithParam<Case> {};

TEST_P(Shown, AsTheMonitorShowsIt) {
    const Case& c = GetParam();
    const ShownCell got = showCell(c.character, c.attribute, c.monitor, c.blinkOn);
    EXPECT_EQ(int(got.code), int(c.shown.code)) << c.what;
    EXPECT_EQ(got.look.foreground, c.shown.look.foreground) << c.what;
    EXPECT_EQ(got.look.background, c.shown.look.background) << c.what;
    EXPECT_EQ(got.look.underline, c.shown.look.underline) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, Shown,
    ::testing::Values(
        Case{"colour: white on blue", Monitor::colour, 'A', 0x1F, true, {'A', {kWhite, kBlue, false}}},
        Case{"colour: brown is not dark yellow", Monitor::colour, 'A', 0x06, true, {'A', {kBrown, kBlack, false}}},
        Case{"colour: bit 7 blinks, it does not brighten the background", Monitor::colour, 'A', 0x9E, true,
             {'A', {kYellow, kBlue, false}}},
        Case{"colour: the off phase of a blink hides the glyph", Monitor::colour, 'A', 0x9E, false,
             {' ', {kYellow, kBlue, false}}},
        Case{"colour: character 0 is a blank", Monitor::colour, 0, 0x70, true, {' ', {kBlack, kGrey, false}}},
        Case{"colour: dark grey", Monitor::colour, 'A', 0x08, true, {'A', {kDarkGrey, kBlack, false}}},
        Case{"mono: normal", Monitor::monochrome, 'A', 0x07, true, {'A', {kGrey, kBlack, false}}},
        Case{"mono: bright", Monitor::monochrome, 'A', 0x0F, true, {'A', {kWhite, kBlack, false}}},
        Case{"mono: underline", Monitor::monochrome, 'A', 0x01, true, {'A', {kGrey, kBlack, true}}},
        Case{"mono: bright underline", Monitor::monochrome, 'A', 0x09, true, {'A', {kWhite, kBlack, true}}},
        Case{"mono: an underlined blank still shows its line", Monitor::monochrome, ' ', 0x01, true,
             {' ', {kGrey, kBlack, true}}},
        Case{"mono: reverse", Monitor::monochrome, 'A', 0x70, true, {'A', {kBlack, kGrey, false}}},
        Case{"mono: invisible", Monitor::monochrome, 'A', 0x00, true, {' ', {kBlack, kBlack, false}}},
        Case{"mono: invisible, bright bit or not", Monitor::monochrome, 'A', 0x88, true, {' ', {kBlack, kBlack, false}}},
        Case{"mono: colours it cannot show are normal", Monitor::monochrome, 'A', 0x16, true,
             {'A', {kGrey, kBlack, false}}},
        Case{"mono: blinking underline goes off whole", Monitor::monochrome, 'A', 0x81, false,
             {' ', {kGrey, kBlack, false}}},
        Case{"grey: blue as the VGA sums it", Monitor::greyscale, 'A', 0x71, true,
             {'A', {{19, 19, 19}, kGrey, false}}}));

TEST(ShownCell, BlinksSixteenFramesOnAndSixteenOffAtSeventyHertz) {
    const Time half = kUnitsPerSecond * 16 / 70;
    EXPECT_TRUE(blinkShown(0));
    EXPECT_TRUE(blinkShown(half - 1));
    EXPECT_FALSE(blinkShown(half));
    EXPECT_FALSE(blinkShown(2 * half - 1));
    EXPECT_TRUE(blinkShown(2 * half));
    EXPECT_EQ(nextBlinkChange(half / 2), half);
    EXPECT_NEAR(toSeconds(half), 0.2286, 0.0001);
}

TEST(ShownCell, AFrameBlinksOnlyWhereABlinkingCellShowsSomething) {
    std::vector<std::uint8_t> page(4000);
    for (std::size_t i = 0; i < page.size(); i += 2) {
        page[i] = ' ';
        page[i + 1] = 0x9F;  // blinking, but blank
    }
    Frame frame;
    EXPECT_FALSE(composeFrame(page, Monitor::colour, true, frame));
    page[2 * 1999] = '*';
    EXPECT_TRUE(composeFrame(page, Monitor::colour, false, frame));
    EXPECT_EQ(frame[1999].code, ' ');
    EXPECT_TRUE(composeFrame(page, Monitor::colour, true, frame));
    EXPECT_EQ(frame[1999].code, '*');
}

TEST(ShownCell, AFrameRecomposedFromItsPageIsTheFrameComposedAfresh) {
    std::mt19937 random(3);
    std::vector<std::uint8_t> page(4000), before;
    for (auto& b : page) b = static_cast<std::uint8_t>(random());
    Frame frame;
    bool blinkOn = true;
    composeFrame(page, Monitor::colour, blinkOn, frame);
    for (int step = 0; step < 50; ++step) {
        before = page;
        const bool beforeBlinkOn = blinkOn;
        for (int k = 0; k < 30; ++k) page[random() % page.size()] = static_cast<std::uint8_t>(random());
        if (step % 3 == 0) blinkOn = !blinkOn;
        const bool blinking = recomposeFrame(page, before, beforeBlinkOn, Monitor::colour, blinkOn, frame);
        Frame fresh;
        EXPECT_EQ(blinking, composeFrame(page, Monitor::colour, blinkOn, fresh));
        ASSERT_TRUE(frame == fresh) << "step " << step;
    }
}

}  // namespace
}  // namespace vyn::terminal
