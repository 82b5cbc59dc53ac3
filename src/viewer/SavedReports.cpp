/*
 * Finds the numbered print files on the disk and turns a file's text back into a Report. Reading
 * limits the size, then the text must pass two checks, no stray control characters and the print
 * mark at its start, before it is split into lines. Each failure comes back as an empty report
 * with a one-line reason.
 */
#include "viewer/SavedReports.h"

#include "viewer/PrintNames.h"
#include "viewer/ReportPrint.h"

namespace vyn::viewer {
namespace {

constexpr std::string_view kPrintExtension = "PRN";

// The zone a printed line names at its end, taken off the line: on the screen its colour (or
// its mark, already in the line) says it.
std::optional<Zone> takeZoneWord(std::string& line) {
    for (Zone z : {Zone::safe, Zone::borderline, Zone::poor}) {
        const std::string word = "  " + std::string(zoneWord(z));
        // The line must be longer than the word, so one that is nothing but the word keeps it.
        if (line.size() > word.size() && line.compare(line.size() - word.size(), word.size(), word) == 0) {
            line.erase(line.size() - word.size());
            // Also trims the blanks that stood before the word; a line left all blank becomes
            // empty, as npos + 1 is 0.
            line.erase(line.find_last_not_of(' ') + 1);
            return z;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> savedReportNames(const Disk& disk) {
    std::vector<std::string> names;
    for (const std::string& name : disk.names())
        if (isNumberedName(name, kPrintExtension)) names.push_back(name);
    return names;
}

SavedReport readSavedReport(const Disk& disk, const std::string& name) {
    const auto text = disk.read(name, kLargestSavedReport);
    if (!text) return {std::nullopt, name + " cannot be read: not a plain file of at most " + std::to_string(kLargestSavedReport >> 10) + " KiB"};
    return savedReportFrom(name, *text);
}

SavedReport savedReportFrom(const std::string& name, const std::string& text) {
    for (char c : text) {
        // Unsigned, because code page 437 bytes from 0x80 up could be negative as char and be
        // taken for controls.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && c != '\r' && c != '\n' && c != '\f') return {std::nullopt, name + " is not a text file: not a printed report"};
    }
    if (text.rfind(kPrintMark, 0) != 0) return {std::nullopt, name + " was not printed by VYN PanelSight"};
    Report r;
    std::size_t at = 0;
    int page = 1;
    // A last line without a line end is still read, and a line end at the very end adds no empty
    // line.
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (std::size_t ff = line.find('\f'); ff != std::string::npos; ff = line.find('\f')) {
            // The rule goes in ahead of the text that follows the form feed; the first one says
            // page 2. Its empty search text keeps searches from stopping on it.
            r.lines.push_back({std::string(30, '\xC4') + " page " + std::to_string(++page) + " " + std::string(30, '\xC4'), {}, std::nullopt, ""});
            line.erase(ff, 1);
        }
        const auto zone = takeZoneWord(line);
        ReportLine shown{line, {}, zone, line};
        if (shown.zone) shown.spans.push_back({0, static_cast<int>(line.size()), *shown.zone, -1});
        r.lines.push_back(std::move(shown));
    }
    // Its first line names the report: "VYN PanelSight - ANYTOWN - B - VYN Sort: All Demo's   Page 1 of 2".
    std::string first = r.lines.empty() ? "" : r.lines.front().text;
    // The last "  Page " is cut, so the same words earlier in a title survive.
    if (const auto pageAt = first.rfind("  Page "); pageAt != std::string::npos) first.erase(pageAt);
    first.erase(first.find_last_not_of(' ') + 1);
    // Skips the mark and the three characters of " - " after it. The min matters when the line is
    // the mark alone: substr beyond the end would throw.
    r.title = "Saved " + name + ": " + first.substr(std::min(first.size(), kPrintMark.size() + 3));
    return {std::move(r), ""};
}

}  // namespace vyn::viewer
