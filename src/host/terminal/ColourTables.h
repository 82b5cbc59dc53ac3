#pragma once
// The PC's text colours as a terminal can show them: 24-bit RGB, the nearest entries of a
// 256-colour palette, or the 16 indexed colours of a terminal with fewer.
#include "render/TextColours.h"

namespace vyn::terminal {

// The colour number 0-15 closest to `rgb`, for terminals that only know 16 colours.
int nearestColour(Rgb rgb);
// The entry of a 256-colour terminal's 6 x 6 x 6 cube (16-231) or grey ramp (232-255)
// closest to `rgb`. The first 16 entries are left out: terminal themes change them.
int palette256Index(Rgb rgb);
// How light a colour looks, 0-255 (30 % red, 59 % green, 11 % blue).
int luminance(Rgb rgb);
// The SGR parameter that selects colour number 0-15 from a terminal's 16 indexed colours as the
// foreground (30-37 / 90-97; a background's is 10 more). The PC numbers its colours
// blue-green-red, the terminal red-green-blue.
int indexedForeground(int colour);

}  // namespace vyn::terminal
