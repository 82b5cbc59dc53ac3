#pragma once
// The PC's text colours as a terminal can show them: 24-bit RGB, or the 16 indexed colours of
// a terminal without 24-bit colour.
#include "render/TextColours.h"

namespace vyn::terminal {

// The colour number 0-15 closest to `rgb`, for terminals that only know 16 colours.
int nearestColour(Rgb rgb);
// The SGR parameters that select colour number 0-15 from a terminal's 16 indexed colours
// (30-37 / 90-97 for the foreground, 40-47 / 100-107 for the background). The PC numbers its
// colours blue-green-red, the terminal red-green-blue.
int indexedForeground(int colour);
int indexedBackground(int colour);

}  // namespace vyn::terminal
