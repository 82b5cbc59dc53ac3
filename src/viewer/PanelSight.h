#pragma once
// PNLS.EXE, the working model of VYN PanelSight: a program of the virtual PC that shows a music
// test through its menu and reports, and returns when its user presses Esc at the menu. It
// opens the sample test of its own database files, or the test file its tail names. Its tail
// may also force the display: /M monochrome, /C colour; otherwise the adapter decides. A
// NO_COLOR in its environment (the app sets one for a terminal without colour) puts the zones'
// marks beside their colours.
#include <string>
#include <string_view>
#include <vector>

#include "pc/Machine.h"

namespace vyn::viewer {

inline constexpr std::string_view kProgramName = "PNLS.EXE";

// What the tail asks for.
struct ViewerArguments {
    std::optional<bool> mono;  // a switch: /M true, /C false
    std::string file;          // the test to open; empty: the sample
};
ViewerArguments viewerArguments(std::string_view tail);

void PanelSight(Machine& machine, std::string_view tail, const std::vector<std::string>& environment);

}  // namespace vyn::viewer
