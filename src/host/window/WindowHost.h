#pragma once
// The host that runs the show live in a window: emulated time in step with the wall clock,
// the raster (render/Raster.h) shown whenever display memory or a blink phase changed (at most
// about 60 frames a second, presented at the display's refresh), keys from the window into the
// keyboard ring, the scene's name in the title. It sleeps in SDL's event wait, never spinning.
// Closing the window ends the run as Ctrl-C does; so do SIGINT, SIGTERM and SIGHUP, each with
// the shell's 128 + signal.
#include <csignal>
#include <optional>
#include <string>

#include "host/record/PngFile.h"
#include "host/terminal/FramePacer.h"
#include "host/terminal/TimeKeeper.h"
#include "host/window/SdlWindow.h"
#include "pc/Host.h"

namespace vyn::window {

using terminal::Wall;

inline constexpr int kInterruptedExit = 130;

// The window's title while `scene` runs ("vyndemo" before the first scene).
std::string windowTitle(std::string_view scene);

class WindowHost final : public Host {
public:
    static constexpr Time kBusyCheck = kUnitsPerSecond / 1000;

    // `speed`: emulated time against the wall clock (--speed).
    WindowHost(SdlWindow& window, PictureSettings picture, double speed = 1);
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    // Shows the machine's screen; emulated time runs from here.
    void start(Machine& machine);
    // The last frame.
    void finish(Machine& machine);

    void idle(Machine& machine, Time target) override;
    void busy(Machine& machine) override;
    Time nextCheck(const Machine& machine) const override;
    void noKeyWaiting(Machine& machine) override;
    ChildOutcome runChild(Machine& machine, const ChildCommand& command) override;
    void sceneStarted(Machine& machine, std::string_view scene) override;
    NewFile createNewFile(Machine& machine, const std::string& name, std::string_view contents) override;

private:
    enum class KeyUse { atItsTime, now };

    bool waitFor(Machine& m, Time target, bool returnOnKey);
    // Waits for an event until `deadline` at the longest.
    void sleepUntil(Wall deadline);
    // The window's events and the signals, without waiting. Returns whether a key went in.
    bool service(Machine& m, KeyUse use, Time latest);
    void glance(Machine& m);

    Time shownTime(const Machine& m, Wall now) const;
    bool frameNeeded(const Machine& m, Wall now) const;
    void present(Machine& m, Wall now);
    void presentIfDue(Machine& m, Wall now);
    Wall wakeTime(const Machine& m, Wall now, Time target) const;

    SdlWindow& window_;
    PictureSettings picture_;
    terminal::TimeKeeper clock_;
    terminal::FramePacer pacer_;
    Time nextCheck_ = 0;
    Wall lastGlance_{};

    struct Shown {
        std::uint64_t generation;
        const std::uint8_t* page;
        Time validUntil;  // the next blink change after the time shown
        int scale;
    };
    std::optional<Shown> shown_;
    // The last picture made, before and after scaling: a frame remakes only the rows that
    // changed (most frames change a few cells).
    Raster raster_, scaled_;
    struct sigaction savedInt_{}, savedTerm_{}, savedHup_{};
};

}  // namespace vyn::window
