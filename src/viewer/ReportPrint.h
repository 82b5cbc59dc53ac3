#pragma once
// Printing a report: its plain text into a new numbered file in the current folder, the way
// the product saved what it sent to the printer, so that it can be read again later.
#include <string>

#include "pc/Machine.h"
#include "viewer/Reports.h"

namespace vyn::viewer {

// The report as a printed page: the test's name, the headings, every line, the score bands;
// DOS line ends, and plain characters for the screen's rules.
std::string reportText(const Report& report);

// The file names tried, in order: PANEL001.PRN to PANEL999.PRN.
std::string printFileName(int number);
inline constexpr int kPrintFiles = 999;

// Writes the report into the first of those names that is not taken; what to tell the user.
std::string printReport(Machine& machine, const Report& report);

// The line under the menu and at the foot of the reports: where and whom the test asked.
std::string testSummary();

}  // namespace vyn::viewer
