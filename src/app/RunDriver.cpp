#include "app/RunDriver.h"

#include "app/Complaint.h"
#include "app/HostRun.h"
#include "app/RunFromScene.h"
#include "app/RunOutputs.h"
#include "host/CurrentFolder.h"
#include "host/Files.h"

namespace vyn {
namespace {

std::vector<ScriptStep> readScript(const Options& options) {
    if (options.keys) return parseScript(*options.keys);
    if (options.scriptFile) return parseScript(readWholeFile(*options.scriptFile, kLargestScriptBytes));
    return {};
}

std::unique_ptr<HostRun> makeHost(RunHost host, const Options& options, const std::vector<ScriptStep>& script, std::string& whyNot) {
    switch (host) {
    case RunHost::headless: return headlessRun(options, script);
    case RunHost::terminal: return terminalRun(options, whyNot);
    case RunHost::window: return windowRun(options, whyNot);
    }
    return nullptr;
}

}  // namespace

ExitCode runOnHost(const Options& options, RunHost host, ConsoleSetup setup, const ProgramBody& body) {
    if (const auto refusal = optionRefused(options, host)) {
        complain(*refusal);
        return ExitCode::badInput;
    }
    std::vector<ScriptStep> script;
    try {
        script = readScript(options);
    } catch (const std::exception& e) {
        complain(e.what());
        return ExitCode::badInput;
    }
    std::string whyNot;
    const std::unique_ptr<HostRun> run = makeHost(host, options, script, whyNot);
    if (!run) {
        complain(whyNot);
        return ExitCode::badInput;
    }
    for (std::string& variable : run->environment()) setup.environment.push_back(std::move(variable));
    RunOutputs outputs(options, host);
    try {
        outputs.open(script, run->showsTerminal());
    } catch (const std::exception& e) {
        complain(e.what());
        return ExitCode::badInput;
    }
    Machine machine(*options.adapter, options.clock.value_or(run->clockStart()));
    CurrentFolder folder;
    machine.attachFolder(folder);
    outputs.watch(machine);
    run->watch(machine);
    const SceneRun ran = runFromScene(machine, run->host(), options.start, std::move(setup), body, [&](Machine& m) {
        run->begin(m, outputs.terminalTap());
        outputs.attach(m);
    });
    if (ran.begun) run->end(machine, ran.outcome);
    // The terminal is the shell's again: messages and files now.
    return outputs.finish(machine, ran.outcome);
}

}  // namespace vyn
