#pragma once
// Running the demo program on a machine, whatever the host: the console, the toolkit and the
// script's state are made here, and every way the program can end becomes an exit code.
#include <string>

#include "console/Console.h"
#include "platform/Machine.h"

namespace vyn {

struct ProgramOutcome {
    int exitCode;
    std::string message;  // for standard error; empty when there is nothing to say
};

ProgramOutcome runProgram(Machine& machine, ConsoleSetup setup);

}  // namespace vyn
