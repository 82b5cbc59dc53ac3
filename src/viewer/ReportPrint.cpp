#include "viewer/ReportPrint.h"

#include <algorithm>

#include "viewer/ReportColumns.h"

namespace vyn::viewer {
namespace {

using columns::padded;

constexpr std::size_t kPrintWidth = 80;

// Screen text to plain text: the double rules become '=', trailing blanks go.
std::string plain(std::string_view line) {
    std::string out(line);
    for (char& c : out)
        if (static_cast<unsigned char>(c) == 0xCD) c = '=';
    out.erase(out.find_last_not_of(' ') + 1);
    return out + "\r\n";
}

std::string trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string leftAndRight(const std::string& left, const std::string& right) {
    return padded(left, std::max(kPrintWidth - right.size(), left.size() + 2)) + right;
}

std::string legend(const Report& report) {
    std::string text = "VYN score " + std::to_string(kSafeFrom) + "-100 Safe (+), " + std::to_string(kBorderlineFrom) + "-" +
                       std::to_string(kSafeFrom - 1) + " Borderline, 0-" + std::to_string(kBorderlineFrom - 1) + " Poor (-)";
    if (!report.flagsLegend.empty()) text += "   " + report.flagsLegend;
    return text;
}

// Where the pages break: a page a song for the one-song pages, else as many lines as fit.
std::vector<std::pair<std::size_t, std::size_t>> pagesOf(const Report& report) {
    const std::size_t perPage = report.pageLength > 0 ? static_cast<std::size_t>(report.pageLength)
                                                      : static_cast<std::size_t>(kPageLines - kPageHeaderLines - kPageFootLines);
    std::vector<std::pair<std::size_t, std::size_t>> pages;
    for (std::size_t from = 0; from < report.lines.size() || pages.empty(); from += perPage)
        pages.emplace_back(from, std::min(from + perPage, report.lines.size()));
    return pages;
}

}  // namespace

std::string markedText(const ReportLine& line) {
    std::string text = line.text;
    for (const ZoneSpan& span : line.spans)
        if (span.mark >= 0 && static_cast<std::size_t>(span.mark) < text.size()) text[static_cast<std::size_t>(span.mark)] = zoneMark(span.zone);
    return text;
}

std::string reportText(const MusicTest& test, const std::string& label, const Report& report) {
    const auto pages = pagesOf(report);
    const Date& date = test.thisWeek().date;
    const std::string when = date.known() ? "Date of test: " + longDate(date) : "Date of test: not given";
    const std::string size = std::to_string(test.songs.size()) + " titles, " + std::to_string(test.thisWeek().respondents.size()) +
                             " respondents";
    // The zone words line up, two columns right of the longest line that has one.
    std::size_t wordColumn = 0;
    for (const ReportLine& line : report.lines)
        if (line.zone) wordColumn = std::max(wordColumn, trimmed(markedText(line)).size() + 2);
    std::string text;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        if (p > 0) text += "\f";
        text += plain(leftAndRight(std::string(kPrintMark) + " - " + test.name + " - " + label,
                                   "Page " + std::to_string(p + 1) + " of " + std::to_string(pages.size())));
        text += plain(leftAndRight(when, size));
        text += plain("");
        for (const std::string& heading : report.headings) text += plain(heading);
        text += plain(std::string(kPrintWidth, '-'));
        for (std::size_t i = pages[p].first; i < pages[p].second; ++i) {
            const ReportLine& line = report.lines[i];
            std::string printed = trimmed(markedText(line));
            if (line.zone) printed = padded(printed, wordColumn) + std::string(zoneWord(*line.zone));
            text += plain(printed);
        }
        text += plain("");
        text += plain(legend(report));
    }
    return text;
}

}  // namespace vyn::viewer
