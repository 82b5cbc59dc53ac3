#pragma once
// What a terminal can do, as far as the renderer cares: how many colours, whether it speaks
// UTF-8, which cursor moves and erases it offers, its line-drawing set and its alternate screen.
// Plain data, so that the renderer is a function from screens to bytes for a given terminal,
// with or without a live one (recordings render for a terminal they only describe).
#include <array>
#include <string>

namespace vyn::terminal {

enum class ColourDepth {
    none,        // no colour at all: bold, underline and reverse video, as a monochrome monitor
    eight,       // SGR 30-37 / 40-47; bright foregrounds through bold
    sixteen,     // SGR 30-37 / 90-97 and 40-47 / 100-107
    palette256,  // SGR 38;5 / 48;5 into the 6 x 6 x 6 cube and the grey ramp, never the themed 16
    direct,      // SGR 38;2 / 48;2: the exact VGA colours
};

// The ECMA-48 cursor moves a terminal offers besides CUP (which every usable one has).
struct CursorMoves {
    bool cuf = true;  // CSI n C, forward
    bool cub = true;  // CSI n D, back
    bool cud = true;  // CSI n B, down
    bool cha = true;  // CSI n G, to a column
    bool vpa = true;  // CSI n d, to a row
    bool cr = true;   // carriage return, to the first column
    bool lf = true;   // line feed, one row down (output post-processing is off)
    bool bs = true;   // backspace, one column back
};

struct TerminalCapabilities {
    ColourDepth colours = ColourDepth::direct;
    bool utf8 = true;
    bool altScreen = true;
    // Erasing fills with the current background colour (terminfo bce): ECH and EL may stand
    // for runs of coloured blanks.
    bool backgroundErase = true;
    bool ech = true;  // CSI n X, erase characters
    bool el = true;   // CSI K, erase to the end of the line
    CursorMoves moves;
    // The VT100 line-drawing set, for a terminal without UTF-8: for each of its characters (by
    // their VT100 names, '`' to '~' and "+,-.0") what to send for it, 0 where the terminal has
    // none, and how the terminal switches to the set and back (terminfo acsc, smacs, rmacs,
    // enacs).
    std::array<char, 128> lineDrawing{};
    std::string enableLineDrawing, enterLineDrawing, exitLineDrawing;

    // What a current xterm does: the renderer's default, and what recordings describe.
    static TerminalCapabilities xterm() { return {}; }
};

}  // namespace vyn::terminal
