#pragma once
// The program's one voice on standard error: every line it says there begins with its name,
// here and nowhere else.
#include <string_view>

namespace vyn {

// "vyndemo: LINE".
void complain(std::string_view line);
// "vyndemo: warning: LINE".
void warn(std::string_view line);

}  // namespace vyn
