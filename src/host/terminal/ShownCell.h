#pragma once
// How the cells of display memory look on the monitor attached to the adapter: the glyph shown
// and its colours, with blinking and a monochrome monitor's attribute rules applied. The
// renderer compares and draws these, so that cells that look alike count as alike.
#include <array>
#include <cstdint>
#include <span>

#include "host/terminal/ColourTables.h"
#include "pc/AdapterProfile.h"
#include "pc/EmulatedTime.h"
#include "render/TextBlink.h"

namespace vyn::terminal {

struct Look {
    Rgb foreground, background;
    bool underline;
    bool operator==(const Look&) const = default;
};

struct ShownCell {
    std::uint8_t code;  // code page 437; a blank is always 0x20
    Look look;
    bool operator==(const ShownCell&) const = default;
    // Nothing of the foreground shows: its colour does not matter.
    bool blank() const { return code == 0x20 && !look.underline; }
};

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
using Frame = std::array<ShownCell, kScreenColumns * kScreenRows>;

// Attribute bit 7 blinks the way the VGA blinks it (render/TextBlink.h), whatever the terminal
// does with SGR 5; a monochrome monitor shows in the VGA's grey and white.
ShownCell showCell(std::uint8_t character, std::uint8_t attribute, Monitor monitor, bool blinkOn);
// The 2000 cells of a page (character and attribute bytes, row after row). Returns whether any
// cell blinks, so that the host knows the picture changes with the blink phase.
bool composeFrame(std::span<const std::uint8_t> page, Monitor monitor, bool blinkOn, Frame& frame);
// The same for `frame` composed before from `previous` at blink phase `previousBlinkOn`: only
// the cells whose bytes or blink phase changed are worked out again, so that a frame costs what
// changed in it.
bool recomposeFrame(std::span<const std::uint8_t> page, std::span<const std::uint8_t> previous, bool previousBlinkOn,
                    Monitor monitor, bool blinkOn, Frame& frame);

}  // namespace vyn::terminal
