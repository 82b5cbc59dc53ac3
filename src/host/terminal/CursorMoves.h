#pragma once
// The cheapest way to move a terminal's cursor: of CUP, CUF, CUB, CUD, CHA, VPA, CR, LF and
// BS, as the terminal offers them, the shortest sequence (or pair of them) that gets there.
#include <optional>
#include <string>

#include "host/terminal/TerminalCapabilities.h"

namespace vyn::terminal {

struct CursorPosition {
    int row, column;  // 1-based terminal coordinates
    bool operator==(const CursorPosition&) const = default;
};

// Appends the cheapest move from `from` (nullopt: the cursor could be anywhere) to `to` and
// returns its length; nothing when the cursor is there.
std::size_t appendCheapestMove(std::string& out, const std::optional<CursorPosition>& from, CursorPosition to,
                               const CursorMoves& moves);
std::size_t cheapestMoveLength(const std::optional<CursorPosition>& from, CursorPosition to, const CursorMoves& moves);

}  // namespace vyn::terminal
