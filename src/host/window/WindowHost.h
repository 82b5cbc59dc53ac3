#pragma once
// The host that runs the show live in a window: the real-time core (host/realtime) with the
// window as its device. What is the window's own: the raster (render/Raster.h) shown whenever
// display memory or a blink phase changed, remaking only the rows that changed; keys read as
// the terminal reads them; Alt+Enter and F11 for full screen; the scene's name in the title.
// Closing the window ends the run as Ctrl-C does; so do SIGINT, SIGTERM and SIGHUP, each with
// the shell's 128 + signal.
#include <optional>
#include <string>

#include "host/realtime/LiveDevice.h"
#include "host/realtime/RealtimeHost.h"
#include "host/realtime/SignalPipe.h"
#include "host/record/PngFile.h"
#include "host/window/WindowDevice.h"
#include "pc/Machine.h"

namespace vyn::window {

using realtime::Wall;

// The window's title while `scene` runs ("vyndemo" before the first scene).
std::string windowTitle(std::string_view scene);

class WindowHost final : public realtime::LiveDevice, public realtime::RealtimeHost {
public:
    // The longest a wait lasts without a look at the signals: the window's event wait does not
    // return for one.
    static constexpr int kLongestWaitMilliseconds = 250;

    // `speed`: emulated time against the wall clock (--speed).
    WindowHost(WindowDevice& window, PictureSettings picture, double speed = 1);

    // The core's device.
    Wall now() override { return window_.now(); }
    void sleepUntil(const Machine& machine, Wall deadline) override;
    void takeEvents(std::vector<realtime::LiveEvent>& events) override;
    Time present(const Machine& machine, Time at) override;
    ChildOutcome runChild(const ChildCommand& command) override;
    using realtime::RealtimeHost::runChild;
    void sceneStarted(std::string_view name) override;
    using realtime::RealtimeHost::sceneStarted;

private:
    void actOnSignal(int signo, std::vector<realtime::LiveEvent>& events);

    WindowDevice& window_;
    PictureSettings picture_;
    realtime::SignalPipe signals_;
    std::vector<WindowEvent> windowEvents_;
    // The last picture made, before and after scaling, and from what: a frame remakes only the
    // rows that changed (most frames change a few cells).
    static constexpr int kTextRows = 25;
    Raster raster_, scaled_;
    std::optional<int> scale_;
    ScreenStamp shownStamp_{};
    bool shownBlinkOn_ = true;
    std::optional<Machine::CursorCell> shownCursor_;
};

}  // namespace vyn::window
