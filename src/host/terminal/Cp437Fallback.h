#pragma once
// Code page 437 for a terminal without UTF-8: the box-drawing characters, blocks and a few
// symbols through the terminal's VT100 line-drawing set where it has them, and a plain ASCII
// stand-in for every other code, so that nothing the terminal is sent is outside ASCII; the full
// block is a blank in the foreground's colour.
#include <cstdint>
#include <optional>

namespace vyn::terminal {

// The VT100 line-drawing character (by its terminfo acsc name) that draws `code`, if any:
// double lines are drawn single, all three shades as the checkerboard.
std::optional<char> lineDrawingFor(std::uint8_t code);
// The ASCII character that stands in for `code` (the table is in Cp437Fallback.cpp).
char asciiStandIn(std::uint8_t code);
// Whether `code` fills its whole cell with the foreground (the full block): its stand-in is a
// blank, to be drawn on the foreground's colour, which is exactly how the block looks.
bool fillsCell(std::uint8_t code);

}  // namespace vyn::terminal
