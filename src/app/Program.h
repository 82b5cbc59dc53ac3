#pragma once
// Running the demo program on a machine, whatever the host: the console, the toolkit and the
// script's state are made here, and every way the program can end becomes an exit code.
#include <functional>
#include <string>

#include "console/Console.h"
#include "pc/Machine.h"
#include "pc/ProgramExit.h"
#include "script/Demo.h"

namespace vyn {

struct ProgramOutcome {
    ExitCode exitCode;
    std::string message;  // for standard error, without the program's name; empty when none
};

// What runs on the PC: the whole show, or (with --show) a single picture.
using ProgramBody = std::function<void(Demo& demo)>;

// `ready`, when given, runs once the program's runtime is there (its start leaves the cursor
// off) and before its first statement.
ProgramOutcome runProgram(Machine& machine, ConsoleSetup setup, const ProgramBody& body, const std::function<void()>& ready = {});

}  // namespace vyn
