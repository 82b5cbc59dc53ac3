#pragma once
// The size of the terminal window in character cells, and whether the PC's screen fits in it.
#include "host/terminal/ShownCell.h"

namespace vyn::terminal {

struct TerminalSize {
    int columns = 0;
    int rows = 0;
    bool operator==(const TerminalSize&) const = default;
    bool fitsScreen() const { return columns >= kScreenColumns && rows >= kScreenRows; }
};

}  // namespace vyn::terminal
