#pragma once
// The outputs as the check before the run resolved them, for the writers that open them
// later: what was checked is what is written. A writer asks for its path and gets the target
// of the check (its folder still open, its links followed then); a path that was never
// checked (a tool's output, a test's) is resolved when it is opened.
#include <optional>
#include <string>

#include "host/OutputTarget.h"

namespace vyn {

// Kept for the rest of the process; a path checked again is kept as checked last.
void keepCheckedOutput(const std::string& path, const OutputTarget& target);
std::optional<OutputTarget> checkedOutput(const std::string& path);

}  // namespace vyn
