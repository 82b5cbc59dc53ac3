#pragma once
// What is on the virtual PC's disk: PNLS.EXE, the PanelSight working model, or, when the user
// names an outside viewer, that command in its place. Nothing else: a command that names no
// program here gets the interpreter's "Bad command or file name", and nothing on the host's
// PATH is looked at unless the user asked for it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Program.h"
#include "pc/CommandInterpreter.h"

namespace vyn {

// The PC's programs inherit `environment`.
void installPrograms(CommandInterpreter& programs, const std::optional<std::string>& outsideViewer,
                     std::vector<std::string> environment);

// Whether `name` is a program of the PC's own (for --program).
bool isInstalledProgram(std::string_view name);

// `body`, on a PC with those programs installed.
ProgramBody withInstalledPrograms(ProgramBody body, std::optional<std::string> outsideViewer);

}  // namespace vyn
