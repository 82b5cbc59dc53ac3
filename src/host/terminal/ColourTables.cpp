#include "host/terminal/ColourTables.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace vyn::terminal {
namespace {

// Terminal colour index (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white)
// of each PC colour number, low intensity; the bright half is the same plus 8.
constexpr std::array<int, 8> kTerminalIndex{0, 4, 2, 6, 1, 5, 3, 7};

long distance(Rgb a, Rgb b) {
    const long dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

int cubeLevel(int step) { return step == 0 ? 0 : 55 + 40 * step; }

}  // namespace

int luminance(Rgb c) { return (30 * c.r + 59 * c.g + 11 * c.b + 50) / 100; }

int nearestColour(Rgb rgb) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        const long d = distance(vgaColour(i), rgb);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int palette256Index(Rgb rgb) {
    const auto cubeStep = [](int v) {  // the cube's levels are 0, 95, 135, 175, 215, 255
        int best = 0;
        for (int i = 1; i < 6; ++i)
            if (std::abs(cubeLevel(i) - v) < std::abs(cubeLevel(best) - v)) best = i;
        return best;
    };
    const int r = cubeStep(rgb.r), g = cubeStep(rgb.g), b = cubeStep(rgb.b);
    const Rgb cube{static_cast<std::uint8_t>(cubeLevel(r)), static_cast<std::uint8_t>(cubeLevel(g)),
                   static_cast<std::uint8_t>(cubeLevel(b))};
    // The grey ramp: 8, 18, ... 238.
    const int grey = std::clamp((rgb.r + rgb.g + rgb.b) / 3 - 8 + 5, 0, 239) / 10;
    const auto level = static_cast<std::uint8_t>(8 + 10 * grey);
    if (distance(Rgb{level, level, level}, rgb) < distance(cube, rgb)) return 232 + grey;
    return 16 + 36 * r + 6 * g + b;
}

int indexedForeground(int colour) {
    const int index = kTerminalIndex[static_cast<std::size_t>(colour & 7)];
    return (colour & 8) ? 90 + index : 30 + index;
}


}  // namespace vyn::terminal
