#pragma once
// Starting a child program and waiting for it: what the hosts use to serve RunChild.
#include <chrono>
#include <optional>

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

struct ChildControl {
    // Real time the child may take. Past it the child's process group (its own) is sent
    // SIGTERM, and SIGKILL a second later if anything of it is still there; the outcome says
    // endedAtLimit.
    std::optional<std::chrono::nanoseconds> limit;
    // A descriptor of our controlling terminal, when we are its foreground: the child runs in
    // a process group of its own, which is the terminal's foreground while the child runs,
    // and ours again when it ends. What the child leaves behind is then a background job of
    // the terminal, stopped by it (SIGTTIN) when it reads, instead of taking our keys. A child
    // stopped by Ctrl-Z stops us with it, as job control expects; both go on together.
    int terminal = -1;
};

// What became of a child beyond its outcome.
struct ChildEnd {
    // It ran in a group of its own, and something it started is still in it.
    bool leftRunning = false;
};

// Runs command.argv with command.environ and returns when the child itself has ended, even
// while something it left running still holds its error stream. When `detached`, the error
// stream (its last 4 KiB, what had arrived by then) is the outcome's complaint.
ChildOutcome runChildProcess(const ChildCommand& command, ChildStreams streams, const ChildControl& control = {},
                             ChildEnd* end = nullptr);

}  // namespace vyn
