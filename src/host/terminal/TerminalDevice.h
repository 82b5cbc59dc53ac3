#pragma once
// What the terminal host needs of the operating system: the wall clock, a wait that ends on
// input or a signal, the terminal itself, and running a child program. One interface, so that
// the host's pacing can be tested on a simulated clock and terminal.
#include <string>
#include <string_view>
#include <vector>

#include "host/realtime/Wall.h"
#include "host/terminal/TerminalSize.h"
#include "pc/Host.h"

namespace vyn::terminal {

using realtime::Wall;
using realtime::WallClock;

class TerminalDevice {
public:
    virtual ~TerminalDevice() = default;

    virtual Wall now() = 0;
    // Blocks until input or a signal is waiting, or until `deadline` (Wall::max(): no limit).
    virtual void waitUntil(Wall deadline) = 0;
    // The bytes typed since the last call, without waiting.
    virtual std::string takeInput() = 0;
    // The signals that came since the last call; a terminal that hung up counts as SIGHUP.
    virtual std::vector<int> takeSignals() = 0;

    virtual void write(std::string_view bytes) = 0;
    virtual TerminalSize size() = 0;
    // The show's terminal modes, and the ones the terminal had before (see TerminalSession).
    virtual void take() = 0;
    virtual void release() = 0;

    // Ctrl-Z: the process stops as job control expects; returns once it is continued.
    virtual void stopProcess() = 0;
    // Runs a child program on the released terminal and waits for it.
    virtual ChildOutcome runChild(const ChildCommand& command) = 0;
};

}  // namespace vyn::terminal
