#include <gtest/gtest.h>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

class AreasTest : public ::testing::Test {
protected:
    void SetUp() override {
        pc.fillScreen(patternCells());
        before = pc.screenCells();
    }
    std::uint16_t was(int row, int column) const { return before[(row - 1) * 80 + column - 1]; }
    // Every cell outside the rectangle is as it was.
    void expectOutsideUntouched(int top, int left, int bottom, int right) {
        for (int r = 1; r <= 25; ++r)
            for (int c = 1; c <= 80; ++c) {
                if (r < top || r > bottom || c < left || c > right) {
                    ASSERT_EQ(pc.cell(r, c), was(r, c)) << r << "," << c;
                }
            }
    }
    TestPc pc;
    std::vector<std::uint16_t> before;
};

TEST_F(AreasTest, ClearAreaBlanksInTheAttributeOrKeepsColoursWith255) {
    pc.toolkit.ClearArea(8, 15, 16, 65, 79);
    for (int r = 8; r <= 16; ++r)
        for (int c = 15; c <= 65; ++c) ASSERT_EQ(pc.cell(r, c), 0x4F20);
    expectOutsideUntouched(8, 15, 16, 65);
    pc.fillScreen(before);
    pc.toolkit.ClearArea(2, 3, 2, 3, 255);  // a one-cell rectangle works too
    EXPECT_EQ(pc.cell(2, 3), (was(2, 3) & 0xFF00) | ' ');
    expectOutsideUntouched(2, 3, 2, 3);
}

TEST_F(AreasTest, PaintAreaChangesOnlyAttributesAnd255IsAnAttributeThere) {
    pc.toolkit.PaintArea(5, 33, 14, 72, 8);
    for (int r = 5; r <= 14; ++r)
        for (int c = 33; c <= 72; ++c) ASSERT_EQ(pc.cell(r, c), 0x0800 | (was(r, c) & 0xFF));
    expectOutsideUntouched(5, 33, 14, 72);
    pc.toolkit.PaintArea(1, 1, 1, 80, 255);
    EXPECT_EQ(pc.attribute(1, 40), 255);
}

TEST_F(AreasTest, DrawBoxDoubleFrameKeepsItsInside) {
    pc.toolkit.DrawBox(4, 35, 13, 75, 2, 79);
    EXPECT_EQ(pc.cell(4, 35), 0x4F00 | 201);
    EXPECT_EQ(pc.cell(4, 75), 0x4F00 | 187);
    EXPECT_EQ(pc.cell(13, 35), 0x4F00 | 200);
    EXPECT_EQ(pc.cell(13, 75), 0x4F00 | 188);
    for (int c = 36; c <= 74; ++c) {
        ASSERT_EQ(pc.cell(4, c), 0x4F00 | 205);
        ASSERT_EQ(pc.cell(13, c), 0x4F00 | 205);
    }
    for (int r = 5; r <= 12; ++r) {
        ASSERT_EQ(pc.cell(r, 35), 0x4F00 | 186);
        ASSERT_EQ(pc.cell(r, 75), 0x4F00 | 186);
        for (int c = 36; c <= 74; ++c) ASSERT_EQ(pc.cell(r, c), was(r, c));
    }
    expectOutsideUntouched(4, 35, 13, 75);
}

struct StyleCase {
    std::int16_t style;
    std::array<std::uint8_t, 6> chars;  // horizontal, vertical, corners tl tr bl br
};

TEST_F(AreasTest, BoxStylesAndCharacterStyles) {
    const StyleCase cases[] = {
        {1, {196, 179, 218, 191, 192, 217}}, {2, {205, 186, 201, 187, 200, 188}},
        {3, {205, 179, 213, 184, 212, 190}}, {4, {196, 186, 214, 183, 211, 189}},
        {5, {5, 5, 5, 5, 5, 5}},             {219, {219, 219, 219, 219, 219, 219}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        pc.fillScreen(before);
        pc.toolkit.DrawBox(10, 10, 12, 12, c.style, 255);  // 3 x 3: one inside cell
        const auto ch = [&](int r, int col) { return pc.character(r, col); };
        EXPECT_EQ(ch(10, 11), c.chars[0]);
        EXPECT_EQ(ch(11, 10), c.chars[1]);
        EXPECT_EQ(ch(11, 12), c.chars[1]);
        EXPECT_EQ(ch(10, 10), c.chars[2]);
        EXPECT_EQ(ch(10, 12), c.chars[3]);
        EXPECT_EQ(ch(12, 10), c.chars[4]);
        EXPECT_EQ(ch(12, 12), c.chars[5]);
        EXPECT_EQ(pc.cell(11, 11), was(11, 11));
        EXPECT_EQ(pc.attribute(10, 10), was(10, 10) >> 8);  // 255 keeps the colours under the frame
    }
}

}  // namespace
}  // namespace vyn::test
