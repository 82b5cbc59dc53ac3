#pragma once
// The full tour through the real program, as a headless script with a dump at each moment
// worth looking at, and what the expected pictures look like.
#include <string>
#include <vector>

#include "ShowOutputs.h"
#include "screens/Screens.h"

namespace vyn::test {

// Title (key), introduction, menu, 1 (both tours to their end), 2, 3 with Esc at the first
// panel, 3 through both panels into the viewer, 4, 5, an unknown key, Q, the closing, Esc.
extern const char* const kFullTourScript;

// Runs the full tour with a stand-in viewer program on the PATH, named as the outside viewer;
// `viewerLog` receives what the stand-in was started with.
ShowResult runFullTour(const std::string& tail, std::string* viewerLog = nullptr);

// The image's 2000 cells as its display entry expands them, converted when `mono`.
std::vector<std::uint16_t> imageCells(DisplayEntry entry, bool mono);

}  // namespace vyn::test
