#pragma once
// Select Graphic Rendition: how a cell's look becomes the pen of a terminal with so many
// colours (or none), and the shortest escape sequence from the pen a terminal has to the one
// wanted.
#include <cstdint>
#include <optional>
#include <string>

#include "host/terminal/ShownCell.h"
#include "host/terminal/TerminalCapabilities.h"

namespace vyn::terminal {

// What SGR has set in the terminal. Colours are as the terminal takes them: an index (0-255,
// in the terminal's own red-green-blue order for the first 16), or kDirect | 0xRRGGBB.
struct Pen {
    static constexpr std::uint32_t kDirect = 1u << 24;
    std::uint32_t foreground = 0, background = 0;
    bool bold = false, underline = false, reverse = false;
    bool operator==(const Pen&) const = default;
};

// The pen that shows `look` on a terminal of `depth`. Without colour, a light background is
// reverse video and a bright foreground bold, as on a monochrome monitor.
Pen penFor(const Look& look, ColourDepth depth);
// Whether a cell of this look shows nothing but its background on a terminal of `depth`
// (without colour, neither does a foreground in the background's colour).
bool showsOnlyBackground(const ShownCell& cell, ColourDepth depth);

// Appends the shortest SGR from `current` (nullopt: unknown, after a reset or a child program)
// to `wanted`, and returns its length; nothing when they are the same.
std::size_t appendSgr(std::string& out, const std::optional<Pen>& current, const Pen& wanted, ColourDepth depth);
std::size_t sgrLength(const std::optional<Pen>& current, const Pen& wanted, ColourDepth depth);

}  // namespace vyn::terminal
