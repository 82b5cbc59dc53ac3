#include <gtest/gtest.h>

#include <functional>

#include "support/TestPc.h"

namespace vyn::test {
namespace {

using ScrollRoutine = void (Toolkit::*)(std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t, std::int16_t);

struct ScrollCase {
    std::string_view name;
    ScrollRoutine routine;
    int dr, dc;  // where a cell comes from, relative to where it goes
};

const ScrollCase kScrolls[] = {
    {"up", &Toolkit::ScrollUp, +1, 0},
    {"down", &Toolkit::ScrollDown, -1, 0},
    {"left", &Toolkit::ScrollLeft, 0, +1},
    {"right", &Toolkit::ScrollRight, 0, -1},
};

TEST(Scroll, MovesWholeCellsAndBlanksTheUncoveredPartInItsOldColours) {
    const int top = 14, left = 56, bottom = 20, right = 64;
    for (const auto& s : kScrolls) {
        for (const int n : {1, 2}) {
            SCOPED_TRACE(std::string(s.name) + " by " + std::to_string(n));
            TestPc pc;
            pc.fillScreen(patternCells());
            const auto before = pc.screenCells();
            const auto was = [&](int r, int c) { return before[(r - 1) * 80 + c - 1]; };
            (pc.toolkit.*s.routine)(top, left, bottom, right, static_cast<std::int16_t>(n), 0);
            for (int r = 1; r <= 25; ++r)
                for (int c = 1; c <= 80; ++c) {
                    const bool inside = r >= top && r <= bottom && c >= left && c <= right;
                    const int fr = r + s.dr * n, fc = c + s.dc * n;
                    const bool fromInside = fr >= top && fr <= bottom && fc >= left && fc <= right;
                    if (!inside) ASSERT_EQ(pc.cell(r, c), was(r, c));
                    else if (fromInside) ASSERT_EQ(pc.cell(r, c), was(fr, fc)) << r << "," << c;
                    else ASSERT_EQ(pc.cell(r, c), (was(r, c) & 0xFF00) | ' ') << r << "," << c;
                }
        }
    }
}

TEST(Scroll, ByZeroChangesNothingAndByTheWholeSizeBlanksEverything) {
    for (const auto& s : kScrolls) {
        SCOPED_TRACE(std::string(s.name));
        TestPc pc;
        pc.fillScreen(patternCells());
        const auto before = pc.screenCells();
        (pc.toolkit.*s.routine)(3, 5, 9, 20, 0, 0);
        EXPECT_EQ(pc.screenCells(), before);
        const int size = s.dr != 0 ? 7 : 16;
        (pc.toolkit.*s.routine)(3, 5, 9, 20, static_cast<std::int16_t>(size), -1);
        for (int r = 3; r <= 9; ++r)
            for (int c = 5; c <= 20; ++c) ASSERT_EQ(pc.cell(r, c), (before[(r - 1) * 80 + c - 1] & 0xFF00) | ' ');
    }
}

}  // namespace
}  // namespace vyn::test
