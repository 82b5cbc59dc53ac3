// The in-place reveals: each cell of the picture goes to its own place on the screen; the
// transitions differ only in the order and grouping of the copies and in their pauses.
#include "effects/RevealTransitions.h"

#include <cmath>
#include <utility>
#include <vector>

#include "effects/FloatWork.h"
#include "effects/PictureCopy.h"
#include "toolkit/CellUtilities.h"

namespace vyn {

using picture::copy;

// Four passes of every fourth cell; the pattern shifts one column per row, so each pass lays
// a diagonal dither over the screen.
void WipeDither(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    const int rows = picture::rowsOf(buffer);
    for (int p = 3; p >= 0; --p)
        for (int j = 1; j <= rows; j += 4)
            for (int k = 3; k >= 0; --k) {
                const int r = j + k;
                if (r > rows) continue;
                for (int m = 1; m <= 77; m += 4) {
                    int c = m + p + k;
                    if (c > 80) c -= 80;
                    copy(stage, r, c, r, c, buffer, startIndex);
                }
            }
}

// A Fisher-Yates shuffle consumed while it is made: the cells still to show are always
// list(next ... total), so each appears exactly once.
void WipeRandomCells(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                     const CellBuffer& buffer, std::size_t startIndex) {
    Console& console = stage.pc.console;
    const int w = right - left + 1;
    const int total = w * (bottom - top + 1);
    std::vector<std::int16_t> list(static_cast<std::size_t>(total) + 1);
    FillSeries(std::span(list).subspan(1), 1, static_cast<std::int16_t>(total));
    console.SeedRandom(console.ClockSeconds());
    int next = 1;
    for (int i = total; i >= 1; --i) {
        const int j = static_cast<int>(std::floor(static_cast<double>(console.NextRandom()) * i)) + next;
        spendFloatOps(stage, 3);  // conversion, product, integer part
        const int v = list[static_cast<std::size_t>(j)];
        int row = v / w + top;
        int col = v % w + left - 1;
        if (col < left) {  // v is a multiple of w: the last cell of the previous row
            row -= 1;
            col = right;
        }
        copy(stage, row, col, row, col, buffer, startIndex);
        std::swap(list[static_cast<std::size_t>(next)], list[static_cast<std::size_t>(j)]);
        ++next;
    }
}

// A rectangle growing from the centre whose height keeps in proportion to its width. Its top
// row is held inside the given rectangle (at least `top`), so that a rectangle below row 1 is
// not overdrawn above and below; for the whole screen that is row 1, as always.
void WipeFromCentre(Stage& stage, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right,
                    const CellBuffer& buffer, std::size_t startIndex) {
    const std::int16_t cr = static_cast<std::int16_t>((top + bottom) / 2);
    const std::int16_t cc = static_cast<std::int16_t>((left + right) / 2);
    const std::int16_t d = MinOf(static_cast<std::int16_t>(90 / cr), static_cast<std::int16_t>(360 / cc));
    for (int c = cc; c >= left; c -= 2) {
        const std::int16_t r1 = MaxOf(static_cast<std::int16_t>(c * cr / cc), top);
        const int r2 = 2 * cr - r1;
        const int c2 = 2 * cc - c;
        copy(stage, r1, c, r2, c2, buffer, startIndex);
        stage.pc.toolkit.Delay(static_cast<std::int16_t>(d + 15), stage.delayCalibration);
    }
    copy(stage, top, left, bottom, right, buffer, startIndex);
}

// Five bands of five rows, each growing downward by a row per phase; the rows already shown
// are simply written again.
void WipeBlinds(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    for (int i = 0; i <= 4; ++i) {
        for (int b = 1; b <= 21; b += 5) copy(stage, b, 1, b + i, 80, buffer, startIndex);
        stage.pc.toolkit.WaitTicks(2);
    }
}

void WipeFromLeft(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    for (int c = 2; c <= 80; ++c) {
        copy(stage, 1, 1, 25, c, buffer, startIndex);
        stage.pc.toolkit.Delay(15, stage.delayCalibration);
    }
}

// Eight bands of ten columns, each growing rightward by a column per tick.
void WipeColumns(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    const int rows = picture::rowsOf(buffer);
    for (int i = 0; i <= 9; ++i) {
        for (int b = 1; b <= 71; b += 10) copy(stage, 1, b, rows, b + i, buffer, startIndex);
        stage.pc.toolkit.WaitTicks(1);
    }
}

}  // namespace vyn
