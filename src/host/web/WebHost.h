#pragma once
// The host that runs the show in a web page: emulated time in step with the page's clock, the
// displayed page drawn as pixels when it changed (at most about 60 frames a second), keys from
// the page's keyboard into the keyboard ring, the speaker into the page's sound. The show's
// waits become turns given back to the browser, so the page stays alive while the PC waits;
// while the tab is out of sight emulated time stands still.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/web/Page.h"
#include "host/web/WebSound.h"
#include "pc/Host.h"

namespace vyn::web {

class WebHost final : public Host {
public:
    static constexpr Time kBusyCheck = kUnitsPerSecond / 1000;
    // Busy work gives the browser a turn at least this often (milliseconds of the page's clock).
    static constexpr double kLongestTurn = 25;
    static constexpr double kFrameInterval = 1000.0 / 60;

    explicit WebHost(Page& page);

    // Emulated time runs from here, with the machine's screen on the page.
    void start(Machine& machine);
    // The last frame.
    void finish(Machine& machine);

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    void sceneStarted(Machine& machine, std::string_view name) override;
    NewFile createNewFile(Machine& machine, const std::string& name, std::string_view contents) override;

private:
    // Gives the browser turns until emulated time `target` is due by the page's clock, drawing
    // frames and taking events meanwhile. With `returnOnKey`, a key ends the wait; returns
    // whether one did.
    bool waitFor(Machine& m, Time target, bool returnOnKey);
    // The page's events, without waiting. Returns whether a key went into the machine.
    bool service(Machine& m, bool keyAtItsTime, Time latest);
    void holdWhileHidden(Machine& m);
    void turn(Machine& m, double milliseconds);

    Time emulatedAt(double ms) const;
    double pageAt(Time t) const;
    bool frameNeeded(const Machine& m) const;
    void presentIfDue(Machine& m);
    double wakeTime(const Machine& m, double now, Time target) const;

    Page& page_;
    std::optional<WebSound> sound_;
    // One correspondence between the two clocks; moved on by the time the tab was hidden.
    Time anchorEmulated_ = 0;
    double anchorPage_ = 0;
    bool hidden_ = false;
    Time nextCheck_ = 0;
    double lastTurn_ = 0;
    double lastFrame_ = -1e9;

    struct Shown {
        std::uint64_t generation;
        const std::uint8_t* page;
        Time changesAt;  // when the same screen looks different (blink, cursor)
    };
    std::optional<Shown> shown_;
    std::vector<std::uint32_t> pixels_;
    std::set<std::string> filesMade_;  // the page's folder: what the PC made this visit
};

}  // namespace vyn::web
