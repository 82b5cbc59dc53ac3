#pragma once
#include <span>

#include "console/DataTable.h"

namespace vyn {

std::span<const DataLine> logoDataLines();

}  // namespace vyn
