#include "script/DemoData.h"

#include <vector>

#include "script/LogoData.h"

namespace vyn {

DataTable demoDataTable() {
    std::vector<DataLine> lines;
    for (const auto& part : {logoDataLines()}) lines.insert(lines.end(), part.begin(), part.end());
    return DataTable(lines);
}

}  // namespace vyn
