#pragma once
// The demo's data table: every scene's data lines, in line order.
#include "console/DataTable.h"

namespace vyn {

DataTable demoDataTable();

}  // namespace vyn
