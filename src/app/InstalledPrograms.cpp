#include "app/InstalledPrograms.h"

#include "viewer/PanelSight.h"

namespace vyn {

void installPrograms(CommandInterpreter& programs, const std::optional<std::string>& outsideViewer,
                     std::vector<std::string> environment) {
    programs.reachHostForUnknown(false);
    if (outsideViewer) programs.installOutside(viewer::kProgramName, *outsideViewer);
    else
        programs.install(viewer::kProgramName, [environment = std::move(environment)](Machine& machine, std::string_view tail) {
            viewer::PanelSight(machine, tail, environment);
        });
}

bool isInstalledProgram(std::string_view name) {
    CommandInterpreter programs;
    installPrograms(programs, std::nullopt, {});
    const auto found = programs.find(name);
    return found && found->program && name.find(' ') == std::string_view::npos;
}

ProgramBody withInstalledPrograms(ProgramBody body, std::optional<std::string> outsideViewer) {
    return [body = std::move(body), outsideViewer = std::move(outsideViewer)](Demo& demo) {
        installPrograms(demo.machine().programs(), outsideViewer, demo.console().environment());
        body(demo);
    };
}

}  // namespace vyn
