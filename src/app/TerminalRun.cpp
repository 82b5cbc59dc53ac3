// The terminal host for a run: the show live in this terminal, with the live sound; as lines
// of its text with --plain, or where the terminal cannot place its cursor.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Complaint.h"
#include "app/HostRun.h"
#include "app/LocalClock.h"
#include "app/StartSound.h"
#include "host/terminal/PlainTerminalHost.h"
#include "host/terminal/PosixTerminal.h"
#include "host/terminal/TerminalHost.h"
#include "host/terminal/TerminalLookup.h"

namespace vyn {
namespace {

// What the notice of a terminal too small for the show offers besides enlarging it: a window,
// where this program has one and a display is there, the page, and the lines, which need no
// size at all.
std::vector<std::string> otherWays() {
    const std::string page = "a web page: make web-serve in its source folder";
    const std::string lines = "and as lines of its text, for a screen reader: vyndemo --plain";
    if (windowBuilt() && displayPresent()) return {"It also runs in a window of its own: vyndemo --window", "and in " + page, lines};
    return {"It also runs in " + page, lines};
}

class TerminalRun final : public HostRun {
public:
    TerminalRun(const Options& options, const terminal::TerminalCapabilities& capabilities)
        : options_(options),
          colourless_(capabilities.colours == terminal::ColourDepth::none),
          device_(capabilities),
          host_(device_, {.capabilities = capabilities, .speed = options.speed, .otherWays = otherWays()}) {}

    Host& host() override { return host_; }
    double clockStart() const override { return localTimeOfDay(); }
    std::optional<int> showsTerminal() const override { return STDOUT_FILENO; }
    // A terminal without colour puts NO_COLOR in the PC's environment: the viewer then marks
    // its zones rather than leaving them to colours the terminal cannot show.
    std::vector<std::string> environment() const override {
        if (colourless_) return {"NO_COLOR=1"};
        return {};
    }

    // The sound starts before the host takes the screen, so that a complaint of its own lands
    // on the shell's screen. A picture shown alone makes no sound: no sound device is opened
    // for it, nor SDL loaded.
    void begin(Machine& m, terminal::FrameTap* tap) override {
        sound_ = startSound(options_, m.speaker());
        if (tap) host_.tapFrames(*tap);
        host_.start(m);
    }
    // At a normal end the last screen stays on the shell's, as it stayed on the PC's.
    void end(Machine& m, const ProgramOutcome& outcome) override { host_.finish(m, outcome.exitCode == ExitCode::ok); }

private:
    const Options& options_;
    const bool colourless_;
    terminal::PosixTerminal device_;
    terminal::TerminalHost host_;
    std::unique_ptr<audio::LiveSound> sound_;
};

class PlainRun final : public HostRun {
public:
    PlainRun(const Options& options, bool utf8)
        : options_(options),
          device_(terminal::TerminalCapabilities::xterm(), terminal::TerminalUse::lines),
          host_(device_, {.utf8 = utf8, .speed = options.speed}) {}

    Host& host() override { return host_; }
    double clockStart() const override { return localTimeOfDay(); }
    std::optional<int> showsTerminal() const override { return STDOUT_FILENO; }

    void watch(Machine& m) override { host_.watch(m); }
    void begin(Machine& m, terminal::FrameTap* tap) override {
        sound_ = startSound(options_, m.speaker());
        if (tap) host_.tapFrames(*tap);
        host_.start(m);
    }
    void end(Machine& m, const ProgramOutcome&) override { host_.finish(m); }

private:
    const Options& options_;
    terminal::PosixTerminal device_;
    terminal::PlainTerminalHost host_;
    std::unique_ptr<audio::LiveSound> sound_;
};

}  // namespace

std::unique_ptr<HostRun> terminalRun(const Options& options, std::string& whyNot) {
    if (!terminal::PosixTerminal::available()) {
        whyNot = "the show needs a terminal on standard input and output (or use --headless)";
        return nullptr;
    }
    const auto environment = terminal::TerminalEnvironment::ofThisProcess();
    if (options.plain) return std::make_unique<PlainRun>(options, terminal::localeIsUtf8(environment));
    const auto lookup = terminal::lookUpTerminal(environment);
    if (lookup.whyNot) {
        warn(*lookup.whyNot + ": the show's text follows as lines (as with --plain)");
        return std::make_unique<PlainRun>(options, terminal::localeIsUtf8(environment));
    }
    return std::make_unique<TerminalRun>(options, lookup.capabilities);
}

}  // namespace vyn
