#pragma once
// The one run driver: every run of the command line goes through here, whatever its host. It
// refuses what the host cannot take, checks every output before the show, makes the host
// ready, starts at the scene asked for, attaches the outputs there, runs the program, finishes
// the host and the outputs, and turns the ending into the exit code.
#include "app/Options.h"
#include "app/Program.h"
#include "console/Console.h"

namespace vyn {

ExitCode runOnHost(const Options& options, RunHost host, ConsoleSetup setup, const ProgramBody& body);

}  // namespace vyn
