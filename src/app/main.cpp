// vyndemo: the command line, the choice of host, the exit code.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "app/Complaint.h"
#include "app/HostRun.h"
#include "app/InstalledPrograms.h"
#include "app/Options.h"
#include "app/RunDriver.h"
#include "app/ShowImage.h"
#include "app/StandardStreams.h"
#include "host/QuotedText.h"
#include "script/Scenes.h"
#include "script/Show.h"

extern char** environ;

namespace {

std::string programFolder(const char* argv0) {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    std::string path = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string(argv0);
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// One scene a line: its name for --start, then what it shows.
std::string sceneListText() {
    std::string out;
    for (const vyn::SceneInfo& info : vyn::sceneTable()) {
        std::string name(info.name);
        name.resize(14, ' ');
        out += name + std::string(info.description) + "\n";
    }
    return out;
}

// The host the command line chose: started from a desktop (no terminal on standard input, a
// display there), a window; --plain is a terminal's.
vyn::RunHost chosenHost(const vyn::Options& options) {
    using vyn::RunHost;
    if (options.headless) return RunHost::headless;
    if (options.window || (!options.plain && !::isatty(STDIN_FILENO) && vyn::windowBuilt() && vyn::displayPresent()))
        return RunHost::window;
    return RunHost::terminal;
}

vyn::ExitCode run(int argc, char** argv) {
    using namespace vyn;
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        complain(e.message);
        return ExitCode::badInput;
    }
    for (const std::string& warning : options.warnings) warn(warning);
    if (options.help) {
        std::cout << usageText();
        return finishStandardOutput();
    }
    if (options.version) {
        std::cout << versionText();
        return finishStandardOutput();
    }
    if (options.listScenes) {
        std::cout << sceneListText();
        return finishStandardOutput();
    }
    ConsoleSetup setup{options.commandTail, programFolder(argv[0]), {}};
    for (char** e = environ; *e; ++e) setup.environment.emplace_back(*e);
    ProgramBody body = [](Demo& demo) { RunShow(demo); };
    if (options.show) {
        if (*options.show == "list") {
            std::cout << imageListText();
            return finishStandardOutput();
        }
        auto picture = showImageBody(*options.show);
        if (!picture) {
            complain("no image named " + quoted(*options.show) + " (vyndemo --show list names them)");
            return ExitCode::badInput;
        }
        body = std::move(*picture);
    }
    if (options.program) {
        // The name may be followed by the program's own arguments: 'PNLS.EXE TEST.CSV'.
        const std::string name = options.program->substr(0, options.program->find(' '));
        if (!isInstalledProgram(name)) {
            complain("no program named " + quoted(name) + " on the emulated PC (it has PNLS.EXE)");
            return ExitCode::badInput;
        }
        const std::string command = *options.program + (options.commandTail.empty() ? "" : " " + options.commandTail);
        body = [command](Demo& demo) { demo.console().RunChild(command); };
    }
    body = withInstalledPrograms(std::move(body), options.viewer);
    return runOnHost(options, chosenHost(options), std::move(setup), body);
}

}  // namespace

int main(int argc, char** argv) {
    vyn::openClosedStandardDescriptors();
    // Whatever the machine refuses (no file descriptors left, no memory) ends the run with one
    // line; the hosts have given the terminal back while the exception passed them.
    try {
        return vyn::exitStatus(run(argc, argv));
    } catch (const std::exception& e) {
        vyn::complain(e.what());
    } catch (...) {
        vyn::complain("an unexpected failure ended the run");
    }
    return vyn::exitStatus(vyn::ExitCode::runtimeError);
}
