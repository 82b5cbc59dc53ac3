// vyndemo in a web page: the show on the page's canvas, keyboard and sound, its text for a
// screen reader, with the programs of the emulated PC installed as everywhere. The address's
// fragment names the scene to begin at (index.html#menu), as --start does.
#include <optional>

#include "app/InstalledPrograms.h"
#include "app/RunFromScene.h"
#include "host/web/BrowserPage.h"
#include "host/web/WebFolder.h"
#include "host/web/WebHost.h"
#include "script/Show.h"

int main() {
    using namespace vyn;
    const SceneInfo* start = findScene(web::addressFragment());
    web::BrowserPage page;
    Machine machine(defaultAdapterProfile(), web::localTimeOfDay());
    web::WebFolder folder(page);
    machine.attachFolder(folder);
    web::WebHost host(page);
    host.watch(machine);
    // The page has no DOS command tail, no program folder and no environment of its own.
    const SceneRun ran = runFromScene(machine, host, start ? start->scene : Scene::title, ConsoleSetup{"", "/", {}},
                                      withInstalledPrograms([](Demo& demo) { RunShow(demo); }, std::nullopt),
                                      [&](Machine& m) { host.start(m); });
    if (ran.begun) host.finish(machine);
    page.ended(exitStatus(ran.outcome.exitCode));
    return exitStatus(ran.outcome.exitCode);
}
