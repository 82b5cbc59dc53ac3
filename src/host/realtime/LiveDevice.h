#pragma once
// What a live host (the terminal, the window, the web page) supplies to the real-time core:
// the time now, sleeping until a deadline or an event, its events as keys and happenings,
// drawing a frame, running a child program. Everything else, the clock at a speed, pacing,
// the program's waits, keys at their time, is the core's (RealtimeHost.h).
#include <string_view>
#include <vector>

#include "host/realtime/Wall.h"
#include "pc/Host.h"
#include "pc/Keys.h"
#include "pc/ProgramExit.h"

namespace vyn {
class Machine;
}

namespace vyn::realtime {

struct LiveEvent {
    enum class Kind {
        key,      // a keystroke for the PC
        hold,     // from `at` the show cannot be seen (a terminal too small, a hidden tab, a
                  // stopped process): emulated time stands still and keys are dropped
        resume,   // from `at` it can again; the screen is drawn afresh
        restart,  // the time since the machine's present was not the show's (the process was
                  // stopped from outside): emulated time goes on from where the machine is
        redraw,   // what is shown is no longer known (uncovered, resized): drawn afresh
        end,      // the run ends with `exitCode` (Ctrl-C, a signal, the window closed)
    };
    Kind kind;
    KeyStroke key{};
    Wall at{};
    ExitCode exitCode = ExitCode::interrupted;
};

class LiveDevice {
public:
    virtual ~LiveDevice() = default;

    virtual Wall now() = 0;
    // Sleeps until `deadline` (Wall::max(): no limit), or until an event may be waiting. The
    // machine is there for a device whose sleep is also its turn to do its own work (the web
    // page hands on the sound).
    virtual void sleepUntil(const Machine& machine, Wall deadline) = 0;
    // What happened since the last call, without waiting.
    virtual void takeEvents(std::vector<LiveEvent>& events) = 0;
    // When the device must be asked for its events again even if nothing arrives (the end of
    // an escape sequence's timeout); Wall::max() when there is no such moment.
    virtual Wall nextDeadline() const { return Wall::max(); }
    // Draws the machine's screen as it looks at emulated time `at`. Returns the first emulated
    // time after `at` at which the same screen looks different (a blink phase), or kNever.
    virtual Time present(const Machine& machine, Time at) = 0;
    // An emulated time at which the device wants the machine moved on while the program waits,
    // though nothing is to be drawn (its narration deciding a line, so that the line comes
    // then and not at the end of the wait); kNever when there is none.
    virtual Time nextWake(const Machine& /*machine*/) const { return kNever; }
    // Runs a child program and returns once it has ended.
    virtual ChildOutcome runChild(const ChildCommand& command) = 0;
    virtual void sceneStarted(std::string_view /*name*/) {}
    // Busy work behind the clock gives the device this chance now and then (the web page must
    // hand the browser a turn).
    virtual void breathe(const Machine& /*machine*/) {}
};

}  // namespace vyn::realtime
