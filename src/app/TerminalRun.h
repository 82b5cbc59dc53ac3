#pragma once
// The run without --headless: the show live in this terminal, in step with real time.
#include "app/Options.h"
#include "app/Program.h"
#include "console/Console.h"

namespace vyn {

// Returns the exit code. Exit 2, with one line on standard error, when standard input and
// output are not a terminal.
int runTerminal(const Options& options, ConsoleSetup setup, const ProgramBody& body);

}  // namespace vyn
