#pragma once
// The terminal device of a real process: standard input and output, the signal pipe, and
// ppoll() to sleep until either has something or a deadline comes.
#include <memory>
#include <optional>

#include "host/realtime/SignalPipe.h"
#include "host/terminal/TerminalDevice.h"
#include "host/terminal/TerminalSession.h"

namespace vyn::terminal {

class PosixTerminal final : public TerminalDevice {
public:
    // Whether standard input and output are both terminals.
    static bool available();

    explicit PosixTerminal(const TerminalCapabilities& capabilities, TerminalUse use = TerminalUse::picture);

    Wall now() override { return WallClock::now(); }
    void waitUntil(Wall deadline) override;
    std::string takeInput() override;
    std::vector<int> takeSignals() override;
    void write(std::string_view bytes) override { session_.write(bytes); }
    TerminalSize size() override { return session_.size(); }
    void take() override { session_.take(); }
    void release() override { session_.release(); }
    void stopProcess() override { signals_.stopProcess(); }
    ChildOutcome runChild(const ChildCommand& command) override;

private:
    realtime::SignalPipe signals_;  // made first, gone last: the session's release runs with it in place
    TerminalSession session_;
    bool hungUp_ = false;
    bool hangUpReported_ = false;
    // Whether the last wait saw signals or input waiting; nullopt: not known, look.
    std::optional<bool> signalsWaiting_, inputWaiting_;
};

}  // namespace vyn::terminal
