#pragma once
// The colours of the PC's text modes: the 16 VGA text colours, their grey levels on an analog
// monochrome monitor, and the shades of a TTL monochrome monitor's phosphor.
#include <cstdint>

namespace vyn {

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// Colour number 0-15 (0 black, 1 blue, ... 15 bright white) as the VGA's default palette
// shows it.
Rgb vgaColour(int colour);
// The grey an analog monochrome monitor shows for a colour: the VGA BIOS sums red, green and
// blue as 30 %, 59 % and 11 % when such a monitor is attached.
Rgb vgaGrey(int colour);

// The glow of a TTL monochrome monitor's screen.
enum class Phosphor { green, amber, white };

struct PhosphorShades {
    Rgb normal, bright;
};
PhosphorShades phosphorShades(Phosphor phosphor);

}  // namespace vyn
