#pragma once
// The viewer's attributes on a colour and on a monochrome display, and whether zones also
// need their marks. A monochrome adapter shows only normal, bright, reverse and underlined
// text, so the zones become bright (safe), normal (borderline) and reverse (poor); where
// colour cannot carry the zones at all (a monochrome display, an analog monochrome monitor's
// greys, a terminal without colour) a mark column carries them.
#include <array>
#include <cstdint>
#include <string_view>

#include "viewer/Figures.h"

namespace vyn::viewer {

struct Palette {
    std::uint8_t bar;        // the title and key bars, rows 1 and 25
    std::uint8_t heading;    // the column headings
    std::uint8_t text;       // lines that are no song's: category rules, labels
    std::uint8_t status;     // messages and the search prompt, row 24
    std::uint8_t highlight;  // the chosen item of a menu
    std::uint8_t warning;    // the menu's messages under the panel
    std::array<std::uint8_t, 3> zone;           // by Zone: safe, borderline, poor
    std::array<std::string_view, 3> zoneNames;  // what the legend calls them
    bool mono;

    // The line a search found keeps its zone's colour on a blue ground; on a monochrome
    // display, which has no grounds to spare, it blinks.
    constexpr std::uint8_t markFound(std::uint8_t attribute) const {
        return mono ? static_cast<std::uint8_t>(attribute | 0x80) : static_cast<std::uint8_t>((attribute & 0x0F) | 0x10);
    }
};

inline constexpr Palette kColourPalette{0x70, 0x0E, 0x0B, 0x07, 0x1F, 0x0E, {0x0A, 0x0F, 0x0C}, {"Green", "White", "Red"}, false};
inline constexpr Palette kMonoPalette{0x70, 0x07, 0x07, 0x07, 0x70, 0x0F, {0x0F, 0x07, 0x70}, {"Bright", "Normal", "Reverse"}, true};

constexpr std::uint8_t zoneAttribute(const Palette& p, Zone z) { return p.zone[static_cast<std::size_t>(z)]; }
constexpr std::string_view zoneColourName(const Palette& p, Zone z) { return p.zoneNames[static_cast<std::size_t>(z)]; }

// How this run shows the zones.
struct Display {
    const Palette* palette;
    bool marks;  // the mark column carries the zones
};

}  // namespace vyn::viewer
