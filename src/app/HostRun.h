#pragma once
// A host made ready for a run, as the run driver (RunDriver.h) uses it: what makes each host
// its own (a terminal taken, a window opened, a script read) and nothing the hosts share.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "host/headless/HeadlessScript.h"
#include "host/terminal/FrameTap.h"
#include "pc/Host.h"
#include "pc/Machine.h"

namespace vyn {

class HostRun {
public:
    virtual ~HostRun() = default;

    virtual Host& host() = 0;
    // The time of day the PC's clock starts at when --clock does not say.
    virtual double clockStart() const = 0;
    // The descriptor the show is drawn on, which no output may be.
    virtual std::optional<int> showsTerminal() const { return std::nullopt; }
    // What this host adds to the PC's environment (NAME=value), for its programs to know.
    virtual std::vector<std::string> environment() const { return {}; }
    // The machine is made, before the program starts: a host that tells what stands on the
    // screen (the plain terminal's narration) watches it from here.
    virtual void watch(Machine& /*machine*/) {}
    // The scene the run begins at begins now: a live host starts its clock, takes the screen
    // and opens the sound; `tap`, when there is one, hears what the terminal is sent.
    virtual void begin(Machine& machine, terminal::FrameTap* tap) = 0;
    // The run has ended with `outcome`: the last frame, the screen given back.
    virtual void end(Machine& machine, const ProgramOutcome& outcome) = 0;
};

// Each host, or nullptr and why not (one line) when it cannot be had.
std::unique_ptr<HostRun> headlessRun(const Options& options, const std::vector<ScriptStep>& script);
std::unique_ptr<HostRun> terminalRun(const Options& options, std::string& whyNot);
std::unique_ptr<HostRun> windowRun(const Options& options, std::string& whyNot);

// Whether this program was built with the window host (SDL2 found at build time).
bool windowBuilt();
// Whether a display is there to open a window on (X11 or Wayland).
bool displayPresent();

}  // namespace vyn
