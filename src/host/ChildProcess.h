#pragma once
// Starting a child program and waiting for it: what the hosts use to serve RunChild.
#include "pc/Host.h"

namespace vyn {

struct ChildIo {
    bool stdinFromNull;   // headless runs: the child must not read the script's input
    bool forwardStderr;   // show the child's complaints as they come, besides keeping them
};

// Runs command.argv with command.environ; the child's error stream is kept (its last 4 KiB) in
// the outcome's complaint. Blocks until the child has ended.
ChildOutcome runChildProcess(const ChildCommand& command, ChildIo io);

}  // namespace vyn
