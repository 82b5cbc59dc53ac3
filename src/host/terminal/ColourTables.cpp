#include "host/terminal/ColourTables.h"

#include <array>

namespace vyn::terminal {
namespace {

// Terminal colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white)
// of each PC colour number, low intensity; the bright half is the same plus 8.
constexpr std::array<int, 8> kTerminalIndex{0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

int nearestColour(Rgb rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const Rgb c = vgaColour(i);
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
