#pragma once
// The header of a cast made by either host.
#include <optional>

#include "host/record/Asciicast.h"

namespace vyn {

// The recording's size, the time it began (SOURCE_DATE_EPOCH when set, so that a headless run
// can be made byte for byte again), the title, and the terminal type and shell it was made for.
cast::Header castHeader(int columns, int rows, const char* term, std::optional<double> idleLimit);

}  // namespace vyn
