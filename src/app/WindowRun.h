#pragma once
// The run with --window (or started without a terminal where a display is present): the show
// live in a window of its own, in step with real time.
#include "app/Options.h"
#include "app/Program.h"
#include "console/Console.h"

namespace vyn {

// Whether this program was built with the window host (SDL2 found at build time).
bool windowBuilt();
// Whether a display is there to open a window on (X11 or Wayland).
bool displayPresent();
// Returns the exit code. Exit 2, with one line on standard error, when no window can be had.
int runWindow(const Options& options, ConsoleSetup setup, const ProgramBody& body);

}  // namespace vyn
