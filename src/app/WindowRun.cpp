#include "app/WindowRun.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/LocalClock.h"
#include "app/RunOutputs.h"
#include "host/audio/LiveSound.h"
#include "script/SkipToScene.h"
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

int runWindow(const Options& options, ConsoleSetup setup, const ProgramBody& body) {
    if (options.keys || options.scriptFile) {
        std::cerr << "vyndemo: --keys and --script drive a --headless run; live, the keys are yours\n";
        return 2;
    }
#if VYN_HAVE_SDL2
    Machine machine(*options.adapter, options.clock.value_or(localTimeOfDay()));
    RunOutputs outputs(options);
    try {
        checkOutputPaths(options, {});
        outputs.start(machine);
    } catch (const OutputError& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    std::string whyNot;
    const auto window = window::SdlWindow::open(window::windowTitle(""), options.scaling.scale, &whyNot);
    if (!window) {
        std::cerr << "vyndemo: no window can be opened: " << whyNot << "\n";
        return 2;
    }
    // The sound follows machine.speaker() and must end before the machine does. A run that
    // begins at a later scene gets there first, silently, and the sound and the clock start
    // only then. A picture shown alone makes no sound.
    std::unique_ptr<audio::LiveSound> sound;
    window::WindowHost host(*window, pictureSettings(options), options.speed);
    bool started = false;
    std::optional<SkipToScene> skip;
    const bool silent = options.mute || options.show.has_value();
    attachFromScene(machine, host, options.start, skip, [&](Machine& m) {
        sound = audio::startLiveSound(m.speaker(), silent, std::cerr, options.speed);
        host.start(m);
        started = true;
    });
    const ProgramOutcome outcome = runProgram(machine, std::move(setup), body);
    if (started) host.finish(machine);
    return outputs.finish(machine, outcome);
#else
    (void)setup;
    (void)body;
    std::cerr << "vyndemo: this vyndemo was built without SDL2, so it has no window (the terminal and --headless work)\n";
    return 2;
#endif
}

}  // namespace vyn
