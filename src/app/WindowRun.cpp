// The window host for a run: the show live in a window of its own, with the live sound.
#include <cstdlib>
#include <memory>

#include "app/HostRun.h"
#include "app/LocalClock.h"
#include "app/StartSound.h"
#include "app/RunOutputs.h"
#if VYN_HAVE_SDL2
#include "host/window/SdlWindow.h"
#include "host/window/WindowHost.h"
#endif

namespace vyn {

bool windowBuilt() { return VYN_HAVE_SDL2; }

bool displayPresent() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

#if VYN_HAVE_SDL2

namespace {

class WindowRun final : public HostRun {
public:
    WindowRun(const Options& options, std::unique_ptr<window::SdlWindow> window)
        : options_(options), window_(std::move(window)), host_(*window_, pictureSettings(options), options.speed) {}

    Host& host() override { return host_; }
    double clockStart() const override { return localTimeOfDay(); }
    // A picture shown alone makes no sound.
    void begin(Machine& m, terminal::FrameTap*) override {
        sound_ = startSound(options_, m.speaker());
        host_.start(m);
    }
    void end(Machine& m, const ProgramOutcome&) override { host_.finish(m); }

private:
    const Options& options_;
    std::unique_ptr<window::SdlWindow> window_;
    window::WindowHost host_;
    std::unique_ptr<audio::LiveSound> sound_;
};

}  // namespace

std::unique_ptr<HostRun> windowRun(const Options& options, std::string& whyNot) {
    std::string reason;
    auto window = window::SdlWindow::open(window::windowTitle(""), options.scaling.scale, &reason);
    if (!window) {
        whyNot = "no window can be opened: " + reason;
        return nullptr;
    }
    return std::make_unique<WindowRun>(options, std::move(window));
}

#else

std::unique_ptr<HostRun> windowRun(const Options&, std::string& whyNot) {
    whyNot = "this vyndemo was built without SDL2, so it has no window (the terminal and --headless work)";
    return nullptr;
}

#endif

}  // namespace vyn
