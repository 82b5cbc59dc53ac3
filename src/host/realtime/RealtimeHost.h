#pragma once
// The one loop of the live hosts: emulated time kept in step with the wall clock (at a speed),
// the program's waits turned into sleeps, keys delivered at the emulated time they came,
// frames presented as the screen changes (at most about 60 a second, and always before a
// sleep), time moved on across a child program. It wakes only for something due: input, a
// frame that changed, the next blink phase, the device's own deadline or the program's; busy
// work ahead of the clock sleeps at most once a frame.
//
// A live host is this core with a LiveDevice: the terminal, the window, the web page.
#include <cstdint>
#include <vector>

#include "host/realtime/FramePacer.h"
#include "host/realtime/LiveDevice.h"
#include "host/realtime/TimeKeeper.h"
#include "pc/Host.h"
#include "pc/Machine.h"

namespace vyn::realtime {

// What the core did, for measurements.
struct RealtimeCounters {
    std::uint64_t wakeUps = 0;  // sleeps that returned
    std::uint64_t frames = 0;   // frames presented
};

class RealtimeHost : public Host {
public:
    // How often busy work looks at the clock: once a frame, so that a program ahead of the wall
    // clock sleeps at most as often as frames are drawn, well inside the live sound's slack.
    static constexpr Time kBusyCheck = kUnitsPerSecond / 60;

    // `speed`: emulated time against the wall clock (--speed).
    RealtimeHost(LiveDevice& device, double speed);

    // Emulated time runs from here, the machine's screen drawn.
    void start(Machine& machine);
    // The last frame, unless the show cannot be seen now.
    void finish(Machine& machine);
    bool held() const { return clock_.held(); }
    const RealtimeCounters& counters() const { return counters_; }

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    void sceneStarted(Machine& machine, std::string_view scene) override;

private:
    // What becomes of a keystroke that arrives.
    enum class KeyUse {
        atItsTime,  // into the machine at the emulated time it came (the program waits for it)
        now,        // into the machine at once (the program is busy and will find it)
    };

    // Sleeps until emulated time `target` is due by the wall clock, presenting frames and
    // taking events meanwhile. With `returnOnKey`, a key ends the wait; returns whether one did.
    bool waitFor(Machine& m, Time target, bool returnOnKey);
    // The device's events, without waiting. Returns whether a key went into the machine.
    bool service(Machine& m, KeyUse use, Time latest);
    // The same, at most once a millisecond of real time, for a program that is behind.
    void glance(Machine& m);
    // While the show cannot be seen: sleep on the device's events alone.
    void sleepWhileHeld(Machine& m);
    void sleep(Machine& m, Wall deadline);

    Time shownTime(const Machine& m, Wall now) const;
    bool frameNeeded(const Machine& m, Wall now) const;
    void present(Machine& m, Wall now);
    void presentIfDue(Machine& m, Wall now);
    Wall wakeTime(const Machine& m, Wall now, Time target) const;

    LiveDevice& device_;
    TimeKeeper clock_;
    FramePacer pacer_;
    Time nextCheck_ = 0;
    Wall lastGlance_{};
    std::vector<LiveEvent> events_;
    // What is shown: made from which memory, and until when it looks right.
    bool shown_ = false;
    ScreenStamp shownStamp_{};
    Time shownUntil_ = kNever;
    RealtimeCounters counters_;
};

}  // namespace vyn::realtime
