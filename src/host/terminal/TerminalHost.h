#pragma once
// The host that runs the show live in a terminal: the real-time core (host/realtime) with the
// terminal as its device. What is the terminal's own: the displayed page drawn as terminal
// frames (only what changed, blinking done here), keys decoded from the terminal's bytes, the
// notice while the window is too small, Ctrl-Z and the signals, a child program given the
// terminal, and the terminal given back on every way out.
#include <optional>
#include <string>
#include <vector>

#include "host/realtime/LiveDevice.h"
#include "host/realtime/RealtimeHost.h"
#include "host/terminal/FrameRenderer.h"
#include "host/terminal/FrameTap.h"
#include "host/terminal/KeyReader.h"
#include "host/terminal/TerminalDevice.h"

namespace vyn::terminal {

struct TerminalHostOptions {
    TerminalCapabilities capabilities = TerminalCapabilities::xterm();
    double speed = 1;  // emulated time against the wall clock
    // Said under the notice of a terminal too small for the screen: the other ways to see the
    // show that this run has (lines of ASCII).
    std::vector<std::string> otherWays{};
};

class TerminalHost final : public realtime::LiveDevice, public realtime::RealtimeHost {
public:
    TerminalHost(TerminalDevice& device, TerminalHostOptions options);

    // Tells `tap` what the terminal is sent from the start on; it must outlive the run.
    void tapFrames(FrameTap& tap) { tap_ = &tap; }

    // Takes the terminal and draws the machine's screen; emulated time runs from here.
    void start(Machine& machine);
    // The last frame, then the terminal as it was found; with `leaveScreen`, the screen's 25
    // rows printed there in their colours, the cursor below them.
    void finish(Machine& machine, bool leaveScreen);

    // The terminal as the core's device.
    Wall now() override { return device_.now(); }
    void sleepUntil(const Machine& machine, Wall deadline) override;
    void takeEvents(std::vector<realtime::LiveEvent>& events) override;
    Wall nextDeadline() const override;
    Time present(const Machine& machine, Time at) override;
    ChildOutcome runChild(const ChildCommand& command) override;
    using realtime::RealtimeHost::runChild;
    void sceneStarted(std::string_view name) override;
    using realtime::RealtimeHost::sceneStarted;

private:
    void actOnSignal(int signo, std::vector<realtime::LiveEvent>& events);
    void suspend(std::vector<realtime::LiveEvent>& events);
    void takeTerminalBack();
    // A hold while the terminal is too small or the process stopped; told as it starts and ends.
    void setHeld(bool tooSmall, bool suspended, std::vector<realtime::LiveEvent>& events);
    void checkSize(std::vector<realtime::LiveEvent>& events);
    // Writes to the terminal, and tells the tap.
    void send(const std::string& bytes);

    TerminalDevice& device_;
    TerminalHostOptions options_;
    FrameRenderer renderer_;
    KeyReader keys_;
    TerminalSize size_;
    FrameTap* tap_ = nullptr;
    TerminalSize tapped_{};  // the size the tap knows
    bool tooSmall_ = false, suspended_ = false;
    TerminalSize noticed_{};  // the size the notice was drawn for
    std::vector<realtime::LiveEvent> pending_;  // happenings outside takeEvents (a child's end)

    Frame frame_{};
    std::vector<std::uint8_t> composedFrom_;  // the page bytes frame_ shows
    bool composedBlinkOn_ = true;
};

}  // namespace vyn::terminal
