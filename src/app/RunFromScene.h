#pragma once
// The run itself, on any host: the program on the machine, from the scene the run begins at.
// A later scene is reached through the show on a quiet stand-in host (script/SkipToScene.h);
// `begin` runs when the scene begins, the host attached.
#include <functional>

#include "app/Program.h"
#include "pc/Host.h"
#include "script/Scenes.h"

namespace vyn {

struct SceneRun {
    ProgramOutcome outcome;
    bool begun;  // whether the scene was reached (a run may end before it)
};

SceneRun runFromScene(Machine& machine, Host& host, Scene start, ConsoleSetup setup, const ProgramBody& body,
                      const std::function<void(Machine&)>& begin);

}  // namespace vyn
