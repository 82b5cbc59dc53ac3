// vyndemo: the command line, the choice of host, the exit code.
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessRun.h"
#include "app/InstalledPrograms.h"
#include "app/Options.h"
#include "app/ShowImage.h"
#include "app/TerminalRun.h"
#include "app/WindowRun.h"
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

int run(int argc, char** argv) {
    using namespace vyn;
    Options options;
    try {
        options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const OptionsError& e) {
        std::cerr << "vyndemo: " << e.message << "\n";
        return 2;
    }
    for (const std::string& warning : options.warnings) std::cerr << "vyndemo: warning: " << warning << "\n";
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    if (options.listScenes) {
        std::cout << sceneListText();
        return 0;
    }
    ConsoleSetup setup{options.commandTail, programFolder(argv[0]), {}};
    for (char** e = environ; *e; ++e) setup.environment.emplace_back(*e);
    ProgramBody body = [](Demo& demo) { RunShow(demo); };
    if (options.show) {
        if (*options.show == "list") {
            std::cout << imageListText();
            return 0;
        }
        auto picture = showImageBody(*options.show);
        if (!picture) {
            std::cerr << "vyndemo: no image named '" << *options.show << "' (vyndemo --show list names them)\n";
            return 2;
        }
        body = std::move(*picture);
    }
    if (options.program) {
        if (!isInstalledProgram(*options.program)) {
            std::cerr << "vyndemo: no program named '" << *options.program << "' on the emulated PC (it has PNLS.EXE)\n";
            return 2;
        }
        const std::string command = *options.program + (options.commandTail.empty() ? "" : " " + options.commandTail);
        body = [command](Demo& demo) { demo.console().RunChild(command); };
    }
    body = withInstalledPrograms(std::move(body), options.viewer);
    if (options.headless) return runHeadless(options, std::move(setup), body);
    // Started from a desktop (no terminal on standard input, a display there): a window.
    if (options.window || (!::isatty(STDIN_FILENO) && windowBuilt() && displayPresent()))
        return runWindow(options, std::move(setup), body);
    return runTerminal(options, std::move(setup), body);
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever the machine refuses (no file descriptors left, no memory) ends the run with one
    // line; the hosts have given the terminal back while the exception passed them.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "vyndemo: an unexpected failure ended the run\n";
    }
    return 1;
}
