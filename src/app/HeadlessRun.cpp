#include "app/HeadlessRun.h"

#include <iostream>

#include "app/Program.h"
#include "app/RunOutputs.h"
#include "host/Files.h"
#include "host/OutputTarget.h"
#include "host/headless/HeadlessHost.h"
#include "script/SkipToScene.h"

namespace vyn {
namespace {

constexpr double kHeadlessClock = 9 * 3600.0;  // a fixed morning, so that runs repeat exactly

}  // namespace

int runHeadless(const Options& options, ConsoleSetup setup, const ProgramBody& body) {
    HeadlessOptions host;
    try {
        if (options.keys) host.script = parseScript(*options.keys);
        if (options.scriptFile) host.script = parseScript(readWholeFile(*options.scriptFile, kLargestScriptBytes));
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    host.waitforTimeout = options.timeout;
    host.picture = pictureSettings(options);

    Machine machine(*options.adapter, options.clock.value_or(kHeadlessClock));
    RunOutputs outputs(options);
    try {
        checkOutputPaths(options, host.script);
        outputs.start(machine);
    } catch (const OutputError& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    HeadlessHost headless(std::move(host));
    // The script begins with the scene the run begins at.
    std::optional<SkipToScene> skip;
    attachFromScene(machine, headless, options.start, skip, [&](Machine& m) { headless.beginScriptAt(m.now()); });
    const ProgramOutcome outcome = runProgram(machine, std::move(setup), body);
    return outputs.finish(machine, outcome);
}

}  // namespace vyn
