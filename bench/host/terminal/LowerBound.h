#pragma once
// The least a terminal must be sent to go through a run of screens, for a given terminal: per
// frame, the characters of the changed cells (or an erase where a run of them is blank and
// erasing is right), the cheapest cursor move to each run of changes (or rewriting the cells in
// between, if that is shorter), and a colour change wherever the next written cell's pen
// differs, at its shortest. Nothing for framing (synchronized output).
#include <cstddef>
#include <vector>

#include "host/terminal/ShownCell.h"
#include "host/terminal/TerminalCapabilities.h"

namespace vyn::bench {

std::size_t lowerBoundBytes(const std::vector<terminal::Frame>& frames, const terminal::TerminalCapabilities& capabilities);

}  // namespace vyn::bench
