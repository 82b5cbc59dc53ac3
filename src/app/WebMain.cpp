// vyndemo in a web page: the show on the page's canvas, keyboard and sound, its text for a
// screen reader, with the programs of the emulated PC installed as everywhere. The address's
// fragment names the scene to begin at (index.html#menu), as --start does; index.html#test is
// PanelSight alone on the music test the visitor chose in the page, as --program 'PNLS.EXE
// FILE' is.
#include <optional>
#include <string>

#include "app/InstalledPrograms.h"
#include "app/RunFromScene.h"
#include "host/web/BrowserPage.h"
#include "host/web/WebFolder.h"
#include "host/web/WebHost.h"
#include "script/Show.h"

namespace {

// The file's name as PanelSight's command tail takes it: a slash would begin a switch.
std::string tailName(const std::string& name) {
    const std::size_t start = name.find_first_not_of("/ ");
    return start == std::string::npos ? "TEST.TXT" : name.substr(start);
}

}  // namespace

int main() {
    using namespace vyn;
    const std::string fragment = web::addressFragment();
    const SceneInfo* start = findScene(fragment);
    web::BrowserPage page;
    Machine machine(defaultAdapterProfile(), web::localTimeOfDay());
    web::WebFolder folder(page);
    machine.attachFolder(folder);
    ProgramBody body = [](Demo& demo) { RunShow(demo); };
    if (const auto test = fragment == "test" ? web::chosenTest() : std::nullopt) {
        const std::string name = tailName(test->name);
        folder.hold(name, test->contents);
        body = [name](Demo& demo) { demo.console().RunChild("PNLS.EXE " + name); };
    }
    web::WebHost host(page);
    host.watch(machine);
    // The page has no DOS command tail, no program folder and no environment of its own.
    const SceneRun ran = runFromScene(machine, host, start ? start->scene : Scene::title, ConsoleSetup{"", "/", {}},
                                      withInstalledPrograms(body, std::nullopt), [&](Machine& m) { host.start(m); });
    if (ran.begun) host.finish(machine);
    page.ended(exitStatus(ran.outcome.exitCode));
    return exitStatus(ran.outcome.exitCode);
}
