#pragma once
// What work costs on the emulated machine: a 1990 AT-class PC running the compiled demo.
// This is the only place where such costs are set; everything that "takes time" without an
// explicit wait (calibration loops, transitions without pauses, typing a page of text) takes
// its time from here.
#include "platform/EmulatedTime.h"

namespace vyn {

struct CostTable {
    // One turn of the calibration / delay loop (increment or decrement of a 32-bit memory
    // counter plus a compare): about 20,000 turns fit into one clock tick.
    Time loopTurn = kUnitsPerTick / 20000;
    // One access to display memory (a character, an attribute or a whole cell), including the
    // toolkit's address arithmetic and the buffer side of a copy.
    Time videoAccess = fromMicroseconds(6.5);
    // One read or write of an I/O port.
    Time portAccess = fromMicroseconds(1.0);
    // Entering a toolkit routine from the compiled program: argument passing, the far call and
    // the video BIOS query (columns, active page) that every routine makes.
    Time toolkitCall = fromMicroseconds(280.0);
    // One software interrupt into the BIOS (video or keyboard services).
    Time biosCall = fromMicroseconds(25.0);
    // A runtime-library console call (printing, cursor, colours, polling the keyboard).
    Time consoleCall = fromMicroseconds(40.0);
    // One character put on the screen by the runtime library's printing.
    Time consoleChar = fromMicroseconds(12.0);
    // One value of the runtime library's random generator (single-precision arithmetic on a
    // machine without a floating-point unit).
    Time randomNumber = fromMicroseconds(60.0);
    // One floating-point operation of the effects' geometry (software emulated).
    Time floatOp = fromMicroseconds(40.0);
};

// The table in use: the emulated 1990 AT.
inline constexpr CostTable kAtCosts{};

}  // namespace vyn
