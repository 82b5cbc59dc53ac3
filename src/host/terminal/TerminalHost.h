#pragma once
// The host that runs the show live in a terminal: emulated time in step with the wall clock,
// the displayed page drawn as frames (at most about 60 a second, and never left stale while it
// sleeps), keys from the terminal into the keyboard ring, and the terminal given back on every
// way out. It sleeps by blocking on input and signals with a timeout, never by spinning.
#include <optional>
#include <vector>

#include "host/terminal/FramePacer.h"
#include "host/terminal/FrameTap.h"
#include "host/terminal/FrameRenderer.h"
#include "host/terminal/InputDecoder.h"
#include "host/terminal/TerminalDevice.h"
#include "host/terminal/TimeKeeper.h"
#include "pc/Host.h"

namespace vyn::terminal {

struct TerminalHostOptions {
    TerminalCapabilities capabilities = TerminalCapabilities::xterm();
    double speed = 1;  // emulated time against the wall clock
};

// Exit codes of the ways a terminal run is interrupted: the shell's 128 + signal.
inline constexpr int kInterruptedExit = 130;

class TerminalHost final : public Host {
public:
    // How often busy work looks at the clock: every 8 ms of emulated time, so that a program
    // ahead of the wall clock sleeps at most 125 times a second, well inside the live sound's
    // slack, and no later than a frame would show the difference.
    static constexpr Time kBusyCheck = kUnitsPerSecond / 125;

    TerminalHost(TerminalDevice& device, TerminalHostOptions options);

    // Tells `tap` what the terminal is sent from the start on; it must outlive the run.
    void tapFrames(FrameTap& tap) { tap_ = &tap; }

    // Takes the terminal and draws the machine's screen; emulated time runs from here.
    void start(Machine& machine);
    // The last frame, then the terminal as it was found; with `leaveScreen`, the screen's 25
    // rows printed there in their colours, the cursor below them.
    void finish(Machine& machine, bool leaveScreen);

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    NewFile createNewFile(Machine& machine, const std::string& name, std::string_view contents) override;
    void sceneStarted(Machine& machine, std::string_view scene) override;

private:
    // What becomes of a keystroke that arrives.
    enum class KeyUse {
        atItsTime,  // into the machine at the emulated time it came (the program waits for it)
        now,        // into the machine at once (the program is busy and will find it)
        dropped,    // the show holds: nobody sees it
    };

    // Sleeps until emulated time `target` is due by the wall clock, presenting frames and
    // taking input meanwhile. With `returnOnKey`, a key ends the wait; returns whether one did.
    bool waitFor(Machine& m, Time target, bool returnOnKey);
    // Input and signals, without waiting. Returns whether a key went into the machine.
    bool service(Machine& m, KeyUse use, Time latest);
    // The same, at most once a millisecond of real time: for a program that is behind.
    void glance(Machine& m);
    void actOnSignal(Machine& m, int signo);
    void holdWhileTooSmall(Machine& m);
    void suspend(Machine& m);
    void takeTerminalBack();

    // The emulated time the picture shows: the machine's, or the clock's while the machine
    // waits for it.
    Time shownTime(const Machine& m, Wall now) const;
    bool frameNeeded(const Machine& m, Wall now) const;
    void present(Machine& m, Wall now);
    void presentIfDue(Machine& m, Wall now);
    Wall wakeTime(const Machine& m, Wall now, Time target) const;
    // Writes to the terminal, and tells the tap.
    void send(const std::string& bytes);

    TerminalDevice& device_;
    TerminalHostOptions options_;
    FrameRenderer renderer_;
    InputDecoder decoder_;
    TimeKeeper clock_;
    FramePacer pacer_;
    TerminalSize size_;
    Time nextCheck_ = 0;
    std::optional<Wall> inputHeldSince_;  // the decoder holds an incomplete sequence
    Wall lastGlance_{};
    FrameTap* tap_ = nullptr;
    TerminalSize tapped_{};  // the size the tap knows

    // What the terminal shows: the frame made from which memory, at which blink phase.
    struct Shown {
        std::uint64_t generation;
        const std::uint8_t* page;
        bool blinkOn;
    };
    std::optional<Shown> shown_;
    bool blinking_ = false;
    Frame frame_{};
    std::vector<std::uint8_t> composedFrom_;  // the page bytes frame_ shows
    bool composedBlinkOn_ = true;
};

}  // namespace vyn::terminal
