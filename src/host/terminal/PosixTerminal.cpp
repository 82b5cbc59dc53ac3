#include "host/terminal/PosixTerminal.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "host/ChildProcess.h"

namespace vyn::terminal {

bool PosixTerminal::available() { return ::isatty(0) && ::isatty(1); }

PosixTerminal::PosixTerminal(const TerminalCapabilities& capabilities) : session_(0, 1, capabilities) {}

void PosixTerminal::waitUntil(Wall deadline) {
    pollfd fds[2] = {{signals_.fd(), POLLIN, 0}, {session_.inputFd(), POLLIN, 0}};
    // A terminal that hung up is readable for ever: stop looking at it, or this would spin.
    const nfds_t count = hungUp_ ? 1 : 2;
    if (deadline == Wall::max()) {
        ::ppoll(fds, count, nullptr, nullptr);
        return;
    }
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now());
    if (left.count() <= 0) return;
    const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000), static_cast<long>(left.count() % 1'000'000'000)};
    ::ppoll(fds, count, &timeout, nullptr);
}

std::string PosixTerminal::takeInput() {
    if (hungUp_) return {};
    return session_.readAvailable(hungUp_);
}

std::vector<int> PosixTerminal::takeSignals() {
    std::vector<int> signals = signals_.take();
    if (hungUp_ && !hangUpReported_) {
        hangUpReported_ = true;
        signals.push_back(SIGHUP);
    }
    return signals;
}

ChildOutcome PosixTerminal::runChild(const ChildCommand& command) {
    signals_.childStarting();
    ChildOutcome outcome = runChildProcess(command, ChildStreams::terminal);
    signals_.childEnded();
    return outcome;
}

}  // namespace vyn::terminal
