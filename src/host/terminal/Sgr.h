#pragma once
// Select Graphic Rendition: the escape sequences that set the colours and the underline of the
// text a terminal writes next, in 24-bit colour or in the 16 indexed colours.
#include <cstdlib>
#include <optional>
#include <string>

#include "host/terminal/ShownCell.h"

namespace vyn::terminal {

enum class ColourDepth {
    indexed16,  // SGR 30-37/90-97 and 40-47/100-107: the terminal's own idea of those colours
    truecolor,  // SGR 38;2 and 48;2: the exact VGA colours
};

// 24-bit colour where the terminal says it has it (COLORTERM=truecolor or 24bit).
ColourDepth colourDepthFor(const char* colorterm);

// Appends what it takes to go from `current` (nullopt: unknown, after a reset or a child
// program) to `wanted`; nothing when they are the same.
void appendSgr(std::string& out, const std::optional<Look>& current, const Look& wanted, ColourDepth depth);

}  // namespace vyn::terminal
