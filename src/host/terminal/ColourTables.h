#pragma once
// The colours of the PC's text modes as a terminal can show them: the 16 VGA text colours in
// 24-bit RGB, their grey levels on an analog monochrome monitor, and the 16 indexed colours of
// a terminal without 24-bit colour.
#include <cstdint>

namespace vyn::terminal {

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
// The colour number 0-15 closest to `rgb`, for terminals that only know 16 colours.
int nearestColour(Rgb rgb);
// The SGR parameters that select colour number 0-15 from a terminal's 16 indexed colours
// (30-37 / 90-97 for the foreground, 40-47 / 100-107 for the background). The PC numbers its
// colours blue-green-red, the terminal red-green-blue.
int indexedForeground(int colour);
int indexedBackground(int colour);

}  // namespace vyn::terminal
