// vyndemo in a web page: the show on the page's canvas, keyboard and sound, with the programs
// of the emulated PC installed as everywhere. The address's fragment names the scene to begin
// at (index.html#menu), as --start does.
#include <optional>

#include "app/InstalledPrograms.h"
#include "app/Program.h"
#include "host/web/BrowserPage.h"
#include "host/web/WebHost.h"
#include "script/Scenes.h"
#include "script/Show.h"
#include "script/SkipToScene.h"

int main() {
    using namespace vyn;
    const SceneInfo* start = findScene(web::addressFragment());
    web::BrowserPage page;
    Machine machine(defaultAdapterProfile(), web::localTimeOfDay());
    web::WebHost host(page);
    bool started = false;
    std::optional<SkipToScene> skip;
    attachFromScene(machine, host, start ? start->scene : Scene::title, skip, [&](Machine& m) {
        host.start(m);
        started = true;
    });
    // The page has no DOS command tail, no program folder and no environment of its own.
    const ProgramOutcome outcome = runProgram(machine, ConsoleSetup{"", "/", {}},
                                              withInstalledPrograms([](Demo& demo) { RunShow(demo); }, std::nullopt));
    if (started) host.finish(machine);
    return outcome.exitCode;
}
