#pragma once
// The displayed screen as text: a row's characters, and the search behind "waitfor".
#include <string>
#include <string_view>

#include "pc/Machine.h"

namespace vyn {

// The 80 characters of a row (0-based) of the displayed page as code page 437 bytes, code 0
// as a blank.
std::string screenRowCodes(const Machine& machine, int row);
// Whether some row of the displayed page holds `codes` (code page 437 bytes; code 0 counts as
// a blank).
bool screenContains(const Machine& machine, std::string_view codes);

}  // namespace vyn
