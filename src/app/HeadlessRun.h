#pragma once
#include "app/Options.h"
#include "app/Program.h"
#include "console/Console.h"

namespace vyn {

// The run of --headless: script in, dump and tone log out. Returns the exit code.
int runHeadless(const Options& options, ConsoleSetup setup, const ProgramBody& body);

}  // namespace vyn
