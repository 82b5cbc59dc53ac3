#pragma once
// Running the demo program on a machine, whatever the host: the console, the toolkit and the
// script's state are made here, and every way the program can end becomes an exit code.
#include <functional>
#include <string>

#include "console/Console.h"
#include "pc/Machine.h"
#include "script/Demo.h"

namespace vyn {

struct ProgramOutcome {
    int exitCode;
    std::string message;  // for standard error; empty when there is nothing to say
};

// What runs on the PC: the whole show, or (with --show) a single picture.
using ProgramBody = std::function<void(Demo& demo)>;

ProgramOutcome runProgram(Machine& machine, ConsoleSetup setup, const ProgramBody& body);

}  // namespace vyn
