#include "host/terminal/ColourTables.h"

#include <array>

namespace vyn::terminal {
namespace {

constexpr std::array<Rgb, 16> kVga{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// Terminal colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white)
// of each PC colour number, low intensity; the bright half is the same plus 8.
constexpr std::array<int, 8> kTerminalIndex{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

Rgb vgaColour(int colour) { return kVga[static_cast<std::size_t>(colour & 15)]; }

Rgb vgaGrey(int colour) {
    const Rgb c = vgaColour(colour);
    const auto level = static_cast<std::uint8_t>((30 * c.r + 59 * c.g + 11 * c.b + 50) / 100);
    return {level, level, level};
}

int nearestColour(Rgb rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = kVga[static_cast<std::size_t>(i)];
        const long dr = c.r - rgb.r, dg = c.g - rgb.g, db = c.b - rgb.b;
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int indexedForeground(int colour) {
    const int index = kTerminalIndex[static_cast<std::size_t>(colour & 7)];
    return (colour & 8) ? 90 + index : 30 + index;
}

int indexedBackground(int colour) { return indexedForeground(colour) + 10; }

}  // namespace vyn::terminal
