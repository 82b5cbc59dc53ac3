// PanelSight's reports told with each visible song line's zone in words, the zone read from the
// line's colour, on a colour display, with the viewer's monochrome palette and on a monochrome
// monitor: colour is never the only carrier.
#include <gtest/gtest.h>

#include <map>

#include "NarratedShow.h"
#include "render/ScreenReading.h"
#include "support/TestPc.h"
#include "viewer/PanelSight.h"
#include "viewer/Reports.h"

namespace vyn::test {
namespace {

// Without the blanks and the rules round it ("══ CURRENT ══" reads "CURRENT").
std::string trimmed(const std::string& s) {
    const auto drawnOrBlank = [](char c) { return c == ' ' || isDrawingCharacter(static_cast<std::uint8_t>(c)); };
    std::size_t first = 0, last = s.size();
    while (first < last && drawnOrBlank(s[first])) ++first;
    while (last > first && drawnOrBlank(s[last - 1])) --last;
    return s.substr(first, last - first);
}

const std::map<viewer::Band, std::string> kZoneWords{
    {viewer::Band::safe, " (Safe)"}, {viewer::Band::borderline, " (borderline)"}, {viewer::Band::poor, " (poor)"}};

// The lines of a report's window from `top` on, as they would be told.
std::vector<std::string> windowAsTold(char letter, int top) {
    const viewer::Report report = viewer::makeReport(letter);
    std::vector<std::string> told;
    for (int i = top; i < top + viewer::kWindowLines && i < static_cast<int>(report.lines.size()); ++i) {
        const viewer::ReportLine& line = report.lines[static_cast<std::size_t>(i)];
        if (trimmed(line.text).empty()) continue;
        std::string text = trimmed(line.text);
        if (line.band) text += kZoneWords.at(*line.band);
        told.push_back(text);
    }
    return told;
}

TEST(ViewerNarration, EverySongLineShownIsToldWithTheZoneOfItsColour) {
    const struct {
        const char* adapter;
        const char* tail;
    } cases[] = {{"vga", ""}, {"vga", "/M"}, {"mda", ""}};
    for (const auto& c : cases) {
        TestPc pc(*findAdapterProfile(c.adapter));
        installPanelSight(pc.machine);
        NarrationFeed feed(pc.machine);
        int second = 1;
        for (const char* key : {"b", "PgDn", "Esc", "l", "Esc", "Esc"}) pc.pressAt(fromSeconds(second += 2), key);
        viewer::PanelSight(pc.machine, c.tail);
        feed.finish(pc.machine);

        std::vector<std::string> told;
        for (const NarratedLine& l : feed.lines) told.insert(told.end(), l.lines.begin(), l.lines.end());
        // Each window, in order: the lines of B's first page, of its second (those that
        // changed: all), of L's first.
        std::size_t from = 0;
        for (const auto& [letter, top] : {std::pair{'B', 0}, std::pair{'B', 18}, std::pair{'L', 0}}) {
            for (const std::string& line : windowAsTold(letter, top)) {
                const auto found = std::find(told.begin() + static_cast<std::ptrdiff_t>(from), told.end(), line);
                ASSERT_NE(found, told.end()) << c.adapter << " " << c.tail << ": report " << letter << " from line " << top
                                             << " should tell: " << line;
                from = static_cast<std::size_t>(found - told.begin()) + 1;
            }
        }
        const std::string legend = c.adapter == std::string("mda") || c.tail == std::string("/M")
                                       ? "Score:  Bright 70-100 Safe Zone   Normal 55-69 borderline   Reverse 0-54 poor"
                                       : "Score:  Green 70-100 Safe Zone   White 55-69 borderline   Red 0-54 poor";
        EXPECT_NE(std::find(told.begin(), told.end(), legend), told.end()) << c.adapter << " " << c.tail;
        // No line but a song's has a zone: not the headings, the menu, the legend or the rules.
        std::size_t zoned = 0;
        for (const std::string& line : told)
            for (const auto& [band, words] : kZoneWords)
                if (line.size() > words.size() && line.compare(line.size() - words.size(), words.size(), words) == 0) ++zoned;
        std::size_t songLines = 0;
        for (const auto& [letter, top] : {std::pair{'B', 0}, std::pair{'B', 18}, std::pair{'L', 0}}) {
            const viewer::Report report = viewer::makeReport(letter);
            for (int i = top; i < top + viewer::kWindowLines; ++i) songLines += report.lines[static_cast<std::size_t>(i)].band.has_value();
        }
        EXPECT_EQ(zoned, songLines) << c.adapter << " " << c.tail << ": a zone only where a song's line shows";
    }
}

}  // namespace
}  // namespace vyn::test
