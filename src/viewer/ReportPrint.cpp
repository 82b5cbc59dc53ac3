#include "viewer/ReportPrint.h"

#include <cstdio>

namespace vyn::viewer {
namespace {

// Screen text to plain text: the double rules become '=', trailing blanks go.
std::string plain(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (static_cast<unsigned char>(c) == 0xCD) c = '=';
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\r\n";
}

}  // namespace

std::string testSummary() {
    return std::string(kTestMarket) + ":  " + std::to_string(sampleMusicTest().size()) + " titles and " +
           std::to_string(kAllRespondents) + " respondents tested.";
}

std::string reportText(const Report& report) {
    std::string text = plain("VYN PanelSight - " + report.title) + plain(testSummary()) + plain("");
    for (const std::string& heading : report.headings)
        if (!heading.empty()) text += plain(heading);
    for (const ReportLine& line : report.lines) text += plain(line.text);
    text += plain("");
    text += plain("VYN score: " + std::to_string(kSafeFrom) + "-100 Safe Zone, " + std::to_string(kBorderlineFrom) + "-" +
                  std::to_string(kSafeFrom - 1) + " borderline, 0-" + std::to_string(kBorderlineFrom - 1) + " poor");
    return text;
}

std::string printFileName(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "PANEL%03d.PRN", number);
    return name;
}

std::string printReport(Machine& machine, const Report& report) {
    const std::string text = reportText(report);
    for (int n = 1; n <= kPrintFiles; ++n) {
        const std::string name = printFileName(n);
        switch (machine.createNewFile(name, text)) {
        case NewFile::created: return "Printed to " + name;
        case NewFile::exists: continue;
        case NewFile::failed: return "Cannot print: " + name + " cannot be written in the current folder";
        }
    }
    return "Cannot print: " + printFileName(1) + " to " + printFileName(kPrintFiles) + " are all taken";
}

}  // namespace vyn::viewer
