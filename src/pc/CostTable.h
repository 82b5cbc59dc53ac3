#pragma once
// What work costs on the emulated machine: a 1990 AT-class PC running the compiled demo.
// This is the only place where such costs are set; everything that "takes time" without an
// explicit wait (calibration loops, transitions without pauses, typing a page of text) takes
// its time from here. The values are set together: with them the transitions without pauses
// last as long as they did on such a machine (a one-cell copy about 0.36 ms, so the dither
// takes 0.7 s and the spiral 0.15 s), and a scroll-in, which moves and copies about 120,000
// cells, about 0.6 s.
#include "pc/EmulatedTime.h"

namespace vyn {

struct CostTable {
    // One turn of the calibration / delay loop (increment or decrement of a 32-bit memory
    // counter plus a compare): about 20,000 turns fit into one clock tick.
    Time loopTurn = kUnitsPerTick / 20000;
    // One access to display memory (a character, an attribute or a whole cell), including the
    // toolkit's address arithmetic and the buffer side of a copy: a 16-bit bus cycle to the
    // adapter with its wait states and a few instructions of the copy loop.
    Time videoAccess = fromMicroseconds(5.0);
    // One read or write of an I/O port.
    Time portAccess = fromMicroseconds(1.0);
    // Entering a toolkit routine from the compiled program: argument passing, the far call and
    // the video BIOS query (columns, active page) that every routine makes.
    Time toolkitCall = fromMicroseconds(300.0);
    // One software interrupt into the BIOS (video or keyboard services).
    Time biosCall = fromMicroseconds(25.0);
    // A runtime-library console call (printing, cursor, colours, polling the keyboard).
    Time consoleCall = fromMicroseconds(40.0);
    // One character put on the screen by the runtime library's printing.
    Time consoleChar = fromMicroseconds(12.0);
    // One value of the runtime library's random generator (single-precision arithmetic on a
    // machine without a floating-point unit).
    Time randomNumber = fromMicroseconds(40.0);
    // One floating-point operation of the effects' geometry (software emulated): a conversion,
    // an arithmetic operation, a rounding, or — counted as one, roughly — a function such as a
    // sine or a square root.
    Time floatOp = fromMicroseconds(15.0);
    // Creating, writing and closing a small file on the AT's hard disk: a few seeks of about
    // 28 ms for the directory and the allocation table, then the data at about 400 KB a second.
    Time fileCreate = fromMicroseconds(90000.0);
    Time fileByte = fromMicroseconds(2.5);
};

// The table in use: the emulated 1990 AT.
inline constexpr CostTable kAtCosts{};

}  // namespace vyn
