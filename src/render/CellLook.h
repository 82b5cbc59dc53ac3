#pragma once
// How one cell's attribute looks on the monitor attached to the adapter: its colours, whether
// its character shows (blink and the invisible attribute hide it) and whether it is underlined.
#include <cstdint>

#include "pc/AdapterProfile.h"
#include "render/TextColours.h"

namespace vyn {

struct CellLook {
    Rgb foreground, background;
    bool characterShown;  // false: the cell shows its background only
    bool underline;       // only a TTL monochrome monitor underlines
    bool operator==(const CellLook&) const = default;
};

// Attribute bits 0-3 are the foreground, 4-6 the background, 7 blink (in its hidden phase
// when `blinkOn` is false). A TTL monochrome monitor knows only a few looks: foreground 0 on
// background 0 is invisible, foreground 0 on background 7 is reverse video, foreground 1 is
// underlined, bit 3 is bright; any other colour shows as normal light-on-dark.
CellLook cellLook(std::uint8_t attribute, Monitor monitor, Phosphor phosphor, bool blinkOn);

}  // namespace vyn
