// The transitions whose geometry is computed. Where a quantity was kept in single precision its
// value is rounded to float before use, and nearest means halves to even: both decide rows and
// columns at the edges of the shapes.
#include "effects/GeometricTransitions.h"

#include <cmath>
#include <vector>

#include "effects/FloatWork.h"
#include "effects/PictureCopy.h"
#include "toolkit/CellUtilities.h"

namespace vyn {
namespace {

using picture::copy;

std::int16_t nearest(double x) { return static_cast<std::int16_t>(std::nearbyint(x)); }
std::int16_t floorOf(double x) { return static_cast<std::int16_t>(std::floor(x)); }

constexpr int kTileRows = 5, kTileColumns = 10;

// The screen as it was when this tile's flight began, for repairing the strips it leaves.
struct Background {
    std::vector<std::uint16_t> cells = std::vector<std::uint16_t>(2002);
    // Background cell (r, c) is at index (r - 1) * 80 + c: the save starts at index 1.
    std::span<const std::uint16_t> from(int row, int column) const {
        return std::span<const std::uint16_t>(cells).subspan(static_cast<std::size_t>((row - 1) * 80 + column));
    }
};

// Puts back what lay below and to the right of the tile's previous position (bottom pr, right
// pc) now that the tile's top-left corner is at (row, col) and it ends at (bot, right).
void repairTrail(Toolkit& toolkit, const Background& background, int row, int col, int bot, int right, int pr, int pc) {
    if (bot < pr) toolkit.PasteArea(bot + 1, col, pr, pc, 80, background.from(bot + 1, col));
    if (right < pc) toolkit.PasteArea(row, right + 1, pr, pc, 80, background.from(row, right + 1));
}

// One tile flies in a straight line from the bottom-right corner to its home (tr, tc), three
// cells of distance a step.
void flyTile(Stage& stage, Background& background, const CellBuffer& buffer, std::size_t startIndex, int tr, int tc) {
    Toolkit& toolkit = stage.pc.toolkit;
    toolkit.SaveArea(1, 1, 25, 80, std::span(background.cells).subspan(1));
    const int dy = 25 - tr, dx = 80 - tc;
    int pr = 0, pc = 0;
    const int dist = nearest(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
    const float ratio = static_cast<float>(static_cast<double>(dx) / dy);
    const float ang = static_cast<float>(std::atan(static_cast<double>(ratio)));
    spendFloatOps(stage, 7);  // dist: conversion, root, rounding; ratio: two conversions, division; angle
    const auto tile = picture::cellsFrom(buffer, startIndex, tr, tc);
    for (int l = dist; l >= 0; l -= 3) {
        const int row = nearest(l * std::cos(static_cast<double>(ang)) + tr);
        const int col = nearest(l * std::sin(static_cast<double>(ang)) + tc);
        spendFloatOps(stage, 12);  // each coordinate: two conversions, a cosine or sine, product, sum, rounding
        const int bot = MinOf(25, static_cast<std::int16_t>(row + kTileRows - 1));
        const int right = MinOf(80, static_cast<std::int16_t>(col + kTileColumns - 1));
        toolkit.PasteArea(row, col, bot, right, 80, tile);
        repairTrail(toolkit, background, row, col, bot, right, pr, pc);
        pr = bot;
        pc = right;
    }
    const int bot = tr + kTileRows - 1, right = tc + kTileColumns - 1;
    copy(stage, tr, tc, bot, right, buffer, startIndex);
    repairTrail(toolkit, background, tr, tc, bot, right, pr, pc);
}

}  // namespace

// The 40 tiles fly in one by one in random order; a tile already placed that comes up again
// is simply drawn again until a free one comes.
void WipeTiles(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    Console& console = stage.pc.console;
    console.SeedRandom(console.ClockSeconds());
    Background background;
    std::vector<std::int16_t> used(41);
    constexpr int nc = 80 / kTileColumns;
    constexpr int nt = 2000 / (kTileRows * kTileColumns);
    for (int n = 0; n < nt; ++n) {
        int q;
        do {
            q = static_cast<int>(std::floor(static_cast<double>(console.NextRandom()) * nt + 1));
            spendFloatOps(stage, 4);  // conversion, product, sum, integer part
        } while (used[static_cast<std::size_t>(q)] == -1);
        used[static_cast<std::size_t>(q)] = -1;
        const int tr = ((q - 1) / nc) * kTileRows + 1;
        const int tc = ((q - 1) % nc) * kTileColumns + 1;
        flyTile(stage, background, buffer, startIndex, tr, tc);
    }
}

namespace {

// k of the clock hand, kept in single precision: its rounding decides where several rows end.
float slope(Stage& stage, int numerator, int denominator) {
    spendFloatOps(stage, 3);  // two conversions and a division
    return static_cast<float>(static_cast<double>(numerator) / denominator);
}

}  // namespace

// A hand sweeping once round the screen, clockwise from twelve o'clock. The right half is
// measured from column 40 and the left from column 39, the upper half from row 13 and the
// lower from row 12.
void WipeClock(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    // The hand's offset at n rows from the centre: a conversion, a product and its integer part.
    const auto part = [&stage](int n, float k) {
        spendFloatOps(stage, 3);
        return floorOf(n * static_cast<double>(k));
    };
    for (int a = 40; a <= 80; a += 8) {  // top edge, centre to the right
        const float k = slope(stage, a - 40, 12);
        for (int b = 1; b <= 12; ++b) copy(stage, b, 40, b, part(13 - b, k) + 40, buffer, startIndex);
    }
    for (int a = 2; a <= 12; ++a) {  // right edge, upper half, downward
        const float k = slope(stage, 40, 13 - a);
        for (int b = a; b <= 12; ++b)
            copy(stage, 1, 40, b, MinOf(static_cast<std::int16_t>(part(13 - b, k) + 40), 80), buffer, startIndex);
    }
    for (int a = 13; a <= 25; ++a) {  // right edge, lower half, downward
        const float k = slope(stage, 40, a - 12);
        for (int b = 13; b <= a; ++b)
            copy(stage, b, MinOf(static_cast<std::int16_t>(part(b - 12, k) + 40), 80), b, 80, buffer, startIndex);
    }
    for (int a = 73; a >= 1; a -= 8) {  // bottom edge, right to left
        const float k = slope(stage, a - 39, 13);
        for (int b = 13; b <= 25; ++b) copy(stage, b, part(b - 12, k) + 39, b, 80, buffer, startIndex);
    }
    for (int a = 24; a >= 13; --a) {  // left edge, lower half, upward
        const float k = slope(stage, 39, a - 12);
        for (int b = 13; b <= a; ++b)
            copy(stage, b, MaxOf(static_cast<std::int16_t>(39 - part(b - 12, k)), 1), b, 39, buffer, startIndex);
    }
    for (int a = 12; a >= 1; --a) {  // left edge, upper half, upward
        const float k = slope(stage, 39, a - 13);
        for (int b = 12; b >= a; --b)
            copy(stage, b, 1, b, MaxOf(static_cast<std::int16_t>(39 - part(b - 13, k)), 1), buffer, startIndex);
    }
    for (int a = 8; a <= 40; a += 8) {  // top edge, left to the centre
        const float k = slope(stage, 39 - a, 12);
        for (int b = 1; b <= 12; ++b) copy(stage, b, 1, b, 39 - part(13 - b, k), buffer, startIndex);
    }
}

// Blocks of 5 x 11 cells along a widening elliptical spiral round (row 10, column 39), five
// turns with ever finer angle steps.
void WipeSpiral(Stage& stage, const CellBuffer& buffer, std::size_t startIndex) {
    constexpr double kRadiansPerDegree = 0.017453112f;  // a little under pi / 180, as stored
    constexpr double kRadiusPerDegree = 0.030555556f;   // 11 / 360: 11 columns a turn
    std::int16_t step = 21, base = 3, r = 0;
    do {
        for (int deg = 0; deg <= 360; deg += step) {
            const float angle = static_cast<float>(deg * kRadiansPerDegree);
            r = nearest(deg * kRadiusPerDegree + base);
            const std::int16_t rv = nearest(r * 0.3125);
            std::int16_t row = nearest(rv * std::cos(static_cast<double>(angle)) + 10);
            std::int16_t col = nearest(r * std::sin(static_cast<double>(angle)) + 39);
            // angle 2, r 5, rv 3, row and column 5 each: conversions, products, sums, roundings, sine and cosine
            spendFloatOps(stage, 20);
            std::int16_t row2 = static_cast<std::int16_t>(row + 4), col2 = static_cast<std::int16_t>(col + 10);
            row = MinOf(MaxOf(row, 1), 25);
            row2 = MinOf(MaxOf(row2, 1), 25);
            col = MinOf(MaxOf(col, 1), 80);
            col2 = MinOf(MaxOf(col2, 1), 80);
            copy(stage, row, col, row2, col2, buffer, startIndex);
        }
        base = r;
        step = static_cast<std::int16_t>(step - 4);
    } while (r < 50);
}

}  // namespace vyn
