#include "app/Program.h"

#include "pc/ProgramExit.h"
#include "script/DemoData.h"
#include "toolkit/Toolkit.h"

namespace vyn {

ProgramOutcome runProgram(Machine& machine, ConsoleSetup setup, const ProgramBody& body) {
    Console console(machine, std::move(setup));
    console.setData(demoDataTable());
    Toolkit toolkit(machine);
    Pc pc{machine, console, toolkit};
    Demo demo(pc);
    try {
        body(demo);
        return {0, ""};
    } catch (const ProgramEnded& e) {
        return {e.exitCode, ""};
    } catch (const RuntimeError& e) {
        return {1, std::string("vyndemo: ") + e.what()};
    } catch (const RunStopped& e) {
        return {e.exitCode, e.message};
    }
}

}  // namespace vyn
