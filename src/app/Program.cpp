#include "app/Program.h"

#include "pc/ProgramExit.h"
#include "script/DemoData.h"
#include "toolkit/Toolkit.h"

namespace vyn {

ProgramOutcome runProgram(Machine& machine, ConsoleSetup setup, const ProgramBody& body, const std::function<void()>& ready) {
    Console console(machine, std::move(setup));
    console.setData(demoDataTable());
    Toolkit toolkit(machine);
    Pc pc{machine, console, toolkit};
    Demo demo(pc);
    try {
        if (ready) ready();
        body(demo);
        return {ExitCode::ok, ""};
    } catch (const ProgramEnded& e) {
        return {e.exitCode, ""};
    } catch (const RuntimeError& e) {
        return {ExitCode::runtimeError, e.what()};
    } catch (const RunStopped& e) {
        return {e.exitCode, e.message};
    }
}

}  // namespace vyn
