#pragma once
// Printed reports saved in the current folder (PANELnnn.PRN), read back to be viewed: only
// what PanelSight printed is shown; anything else under such a name is refused with one line.
#include <optional>
#include <string>
#include <vector>

#include "viewer/Disk.h"
#include "viewer/Reports.h"

namespace vyn::viewer {

inline constexpr std::size_t kLargestSavedReport = 256 * 1024;

// The PANELnnn.PRN files of the current folder, in order.
std::vector<std::string> savedReportNames(const Disk& disk);

struct SavedReport {
    std::optional<Report> report;  // the report as printed, a line a printed line
    std::string refusal;           // otherwise: why it is not shown
};
SavedReport readSavedReport(const Disk& disk, const std::string& name);

// A saved report's text turned into the lines the viewer shows: pages apart by a rule, each
// song's line in the colour of the zone its print names.
SavedReport savedReportFrom(const std::string& name, const std::string& text);

}  // namespace vyn::viewer
