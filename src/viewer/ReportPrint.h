#pragma once
// A report as the printer gets it, and as it is saved for viewing again: pages of plain text
// with a header (the viewer, the test's name, the report, the date of the test, the page), a
// form feed between pages, each song's zone as a word at the end of its line and its marks,
// and the legend at the foot of every page. DOS line ends; the screen's rules as '='.
#include <string>

#include "viewer/MusicTest.h"
#include "viewer/Reports.h"

namespace vyn::viewer {

// Lines of a printed page (66 at six lines an inch), and of its header and foot.
inline constexpr int kPageLines = 60;
inline constexpr int kPageHeaderLines = 6;
inline constexpr int kPageFootLines = 2;
// The first words of every printed report: what saved reports are known by.
inline constexpr std::string_view kPrintMark = "VYN PanelSight";

// `label`: the report's letter and title, "B - VYN Sort: All Demo's".
std::string reportText(const MusicTest& test, const std::string& label, const Report& report);
// A screen line with its zone marks put in, as print shows every line.
std::string markedText(const ReportLine& line);

}  // namespace vyn::viewer
