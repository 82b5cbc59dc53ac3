#pragma once
// The screens a live terminal would be sent during a fixed run of the show: the show run
// headless with keys at fixed moments, its screen taken as the terminal host presents it (on a
// change, at most 60 frames a second, the last change before every wait, and every blink).
#include <vector>

#include "host/terminal/ShownCell.h"

namespace vyn::bench {

// The first `seconds` of the show: Space on the title, then the first tour from the menu.
std::vector<terminal::Frame> liveRunScreens(double seconds);

}  // namespace vyn::bench
