#include "host/terminal/PosixTerminal.h"

#include <poll.h>
#include <unistd.h>

#include <csignal>

#include "host/ChildProcess.h"

namespace vyn::terminal {

bool PosixTerminal::available() { return ::isatty(0) && ::isatty(1); }

PosixTerminal::PosixTerminal(const TerminalCapabilities& capabilities, TerminalUse use) : session_(0, 1, capabilities, use) {}

void PosixTerminal::waitUntil(Wall deadline) {
    pollfd fds[2] = {{signals_.fd(), POLLIN, 0}, {session_.inputFd(), POLLIN, 0}};
    // A terminal that hung up is readable for ever: stop looking at it, or this would spin.
    const nfds_t count = hungUp_ ? 1 : 2;
    int ready = 0;
    if (deadline == Wall::max()) {
        ready = ::ppoll(fds, count, nullptr, nullptr);
    } else {
        const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - now());
        if (left.count() <= 0) return;
        const timespec timeout{static_cast<time_t>(left.count() / 1'000'000'000), static_cast<long>(left.count() % 1'000'000'000)};
        ready = ::ppoll(fds, count, &timeout, nullptr);
    }
    // What the wait saw spares the next look its system calls; an interrupted wait saw nothing.
    if (ready >= 0) {
        signalsWaiting_ = fds[0].revents != 0;
        inputWaiting_ = count > 1 && fds[1].revents != 0;
    }
}

std::string PosixTerminal::takeInput() {
    const bool look = inputWaiting_.value_or(true);
    inputWaiting_.reset();
    if (hungUp_ || !look) return {};
    return session_.readAvailable(hungUp_);
}

std::vector<int> PosixTerminal::takeSignals() {
    const bool look = signalsWaiting_.value_or(true);
    signalsWaiting_.reset();
    std::vector<int> signals = look ? signals_.take() : std::vector<int>{};
    if (hungUp_ && !hangUpReported_) {
        hangUpReported_ = true;
        signals.push_back(SIGHUP);
    }
    return signals;
}

// The child has the terminal to itself: its own process group is the foreground, so that
// Ctrl-C and Ctrl-Z are its own, and when it ends the show takes the foreground back. What it
// leaves behind is then a background job: the terminal stops it when it reads (SIGTTIN), and
// our keys stay ours. It is said on the shell's screen, where it stays after the show.
ChildOutcome PosixTerminal::runChild(const ChildCommand& command) {
    signals_.childStarting();
    ChildEnd end;
    ChildOutcome outcome = runChildProcess(command, ChildStreams::terminal, {.limit = {}, .terminal = session_.inputFd()}, &end);
    signals_.childEnded();
    if (end.leftRunning) session_.write("vyndemo: the viewer left something running in the background; it cannot read the show's keys\r\n");
    return outcome;
}

}  // namespace vyn::terminal
