#include "app/TerminalRun.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>

#include "app/CastHeader.h"
#include "app/LocalClock.h"
#include "app/RunOutputs.h"
#include "host/record/LiveCast.h"
#include "host/OutputTarget.h"
#include "host/audio/LiveSound.h"
#include "host/terminal/PosixTerminal.h"
#include "host/terminal/TerminalHost.h"
#include "host/terminal/TerminalLookup.h"
#include "script/SkipToScene.h"

namespace vyn {

int runTerminal(const Options& options, ConsoleSetup setup, const ProgramBody& body) {
    if (options.keys || options.scriptFile) {
        std::cerr << "vyndemo: --keys and --script drive a --headless run; live, the keys are yours\n";
        return 2;
    }
    if (options.videoFile) {
        std::cerr << "vyndemo: --video records a --headless run\n";
        return 2;
    }
    if (!terminal::PosixTerminal::available()) {
        std::cerr << "vyndemo: the show needs a terminal on standard input and output (or use --headless)\n";
        return 2;
    }
    const auto lookup = terminal::lookUpTerminal(terminal::TerminalEnvironment::ofThisProcess());
    if (lookup.whyNot) {
        std::cerr << "vyndemo: " << *lookup.whyNot << " (try --headless)\n";
        return 2;
    }
    Machine machine(*options.adapter, options.clock.value_or(localTimeOfDay()));
    RunOutputs outputs(options);
    try {
        checkOutputPaths(options, {});
        checkNotTheShowsTerminal(options, STDOUT_FILENO);
        outputs.start(machine);
    } catch (const OutputError& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    // Real-time outputs beside the picture (the speaker through a sound device) start here,
    // before the host takes the screen, so that a complaint of theirs lands on the shell's
    // screen; they follow machine.speaker() and must end before the machine does.
    // A run that begins at a later scene gets there first, silently, and both start only then.
    std::unique_ptr<audio::LiveSound> sound;
    terminal::PosixTerminal device(lookup.capabilities);
    terminal::TerminalHost host(device, {.capabilities = lookup.capabilities, .speed = options.speed});
    std::optional<cast::LiveCast> cast;
    if (options.castFile) {
        cast.emplace(castHeader(0, 0, std::getenv("TERM"), options.castIdle));
        host.tapFrames(*cast);
    }
    bool started = false;
    std::optional<SkipToScene> skip;
    // A picture shown alone makes no sound: no sound device is opened for it, nor SDL loaded.
    const bool silent = options.mute || options.show.has_value();
    attachFromScene(machine, host, options.start, skip, [&](Machine& m) {
        sound = audio::startLiveSound(m.speaker(), silent, std::cerr, options.speed);
        host.start(m);
        started = true;
    });
    ProgramOutcome outcome = runProgram(machine, std::move(setup), body);
    // At a normal end the last screen stays on the shell's, as it stayed on the PC's.
    if (started) host.finish(machine, outcome.exitCode == 0);

    // The terminal is the shell's again: messages and files now.
    if (cast) writeRecording(*options.castFile, cast->text(), outcome);
    return outputs.finish(machine, outcome);
}

}  // namespace vyn
