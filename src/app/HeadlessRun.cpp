#include "app/HeadlessRun.h"

#include <iostream>

#include "app/Program.h"
#include "platform/Files.h"
#include "platform/HeadlessHost.h"
#include "platform/ScreenText.h"
#include "platform/audio/SoundTrack.h"

namespace vyn {
namespace {

constexpr double kHeadlessClock = 9 * 3600.0;  // a fixed morning, so that runs repeat exactly

}  // namespace

int runHeadless(const Options& options, ConsoleSetup setup, const ProgramBody& body) {
    HeadlessOptions host;
    try {
        if (options.keys) host.script = parseScript(*options.keys);
        if (options.scriptFile) host.script = parseScript(readWholeFile(*options.scriptFile));
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    host.waitforTimeout = options.timeout;
    for (const auto* file : {&options.dumpFile, &options.tonesFile, &options.wavFile}) {
        std::string reason;
        if (*file && !canWriteFile(**file, &reason)) {
            std::cerr << "vyndemo: cannot write " << reason << "\n";
            return 2;
        }
    }

    Machine machine(*options.adapter, options.clock.value_or(kHeadlessClock));
    HeadlessHost headless(std::move(host));
    machine.attach(headless);
    ProgramOutcome outcome = runProgram(machine, std::move(setup), body);

    try {
        if (options.dumpFile) writeFileAtomically(*options.dumpFile, formatScreenDump(machine));
        if (options.tonesFile) writeFileAtomically(*options.tonesFile, formatToneLog(machine.speaker().timeline()));
        if (options.wavFile) audio::writeSoundTrack(*options.wavFile, machine.speaker().timeline(), machine.now());
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        if (outcome.exitCode == 0) outcome.exitCode = 2;
    }
    if (!outcome.message.empty()) std::cerr << outcome.message << "\n";
    return outcome.exitCode;
}

}  // namespace vyn
