#pragma once
// A report's figures as CSV for a spreadsheet: a header row and a row a song (report A: a row
// a song and cell), fields quoted where they must be, DOS line ends.
#include <string>

#include "viewer/Reports.h"

namespace vyn::viewer {

std::string csvText(const Table& table);

}  // namespace vyn::viewer
