#include "app/RunFromScene.h"

#include <optional>

#include "script/SkipToScene.h"

namespace vyn {

SceneRun runFromScene(Machine& machine, Host& host, Scene start, ConsoleSetup setup, const ProgramBody& body,
                      const std::function<void(Machine&)>& begin) {
    bool begun = false;
    std::optional<SkipToScene> skip;
    // From the title the host begins with the program's first statement, which may end the run
    // at once.
    ProgramOutcome outcome = runProgram(machine, std::move(setup), body, [&] {
        attachFromScene(machine, host, start, skip, [&](Machine& m) {
            begin(m);
            begun = true;
        });
    });
    return {std::move(outcome), begun};
}

}  // namespace vyn
