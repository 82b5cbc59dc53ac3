#pragma once
// The displayed screen as text: a row's characters, and the search behind "waitfor".
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/Machine.h"

namespace vyn {

// The 80 characters of a row (0-based) of the displayed page as code page 437 bytes, code 0
// as a blank.
std::string screenRowCodes(const Machine& machine, int row);

// A set of the screen's 25 rows, bit r for row r (0-based).
using ScreenRows = std::uint32_t;
inline constexpr ScreenRows kAllScreenRows = (1u << 25) - 1;

// Whether some row of the displayed page holds `codes` (code page 437 bytes; code 0 counts as
// a blank), looking only at the rows in `rows`. A text never spans two rows, so a search that
// found nothing last time need only look again at the rows that changed since.
bool screenContains(const Machine& machine, std::string_view codes, ScreenRows rows = kAllScreenRows);

}  // namespace vyn
