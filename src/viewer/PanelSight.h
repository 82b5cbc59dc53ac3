#pragma once
// PNLS.EXE, the working model of VYN PanelSight: a program of the virtual PC that shows the
// sample music test through its menu and reports, and returns when its user presses Esc at
// the menu. Its tail may force the display: /M monochrome, /C colour; otherwise the adapter
// decides.
#include <string_view>

#include "pc/Machine.h"

namespace vyn::viewer {

inline constexpr std::string_view kProgramName = "PNLS.EXE";

void PanelSight(Machine& machine, std::string_view tail);

}  // namespace vyn::viewer
