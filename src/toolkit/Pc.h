#pragma once
// The running program's view of its computer: the machine, the console services on it and the
// screen toolkit. Effects and scenes take one of these.
#include <vector>

#include "console/Console.h"
#include "toolkit/Toolkit.h"

namespace vyn {

// A prepared screen: 16-bit cells, 80 to a row, character in the low byte and attribute in the
// high byte. Snapshot buffers hold 2001 elements (cells from 0), picture buffers 2003 (cells
// from 2).
using CellBuffer = std::vector<std::uint16_t>;
inline constexpr std::size_t kSnapshotSize = 2001;
inline constexpr std::size_t kPictureSize = 2003;

struct Pc {
    Machine& machine;
    Console& console;
    Toolkit& toolkit;
};

}  // namespace vyn
