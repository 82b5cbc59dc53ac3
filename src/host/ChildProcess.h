#pragma once
// Starting a child program and waiting for it: what the hosts use to serve RunChild.
#include "pc/Host.h"

namespace vyn {

enum class ChildStreams {
    // The child shares our standard input, output and error, the terminal: what it writes is
    // the user's to read, and nothing of it is kept.
    terminal,
    // A run without a terminal: the child reads nothing, its output goes nowhere (our own
    // standard output carries only what we write), its error stream is kept.
    detached,
};

// Runs command.argv with command.environ and returns when the child itself has ended, even
// while something it left running still holds its error stream. When `detached`, the error
// stream (its last 4 KiB, what had arrived by then) is the outcome's complaint.
ChildOutcome runChildProcess(const ChildCommand& command, ChildStreams streams);

}  // namespace vyn
