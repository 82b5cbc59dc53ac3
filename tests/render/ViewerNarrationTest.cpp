// PanelSight's reports told with each visible song line's zone in words, the zone read from the
// line's colour, on a colour display, with the viewer's monochrome palette and on a monochrome
// monitor (where the lines also carry their zone marks): colour is never the only carrier.
#include <gtest/gtest.h>

#include <map>

#include "NarratedShow.h"
#include "pc/Cp437.h"
#include "render/ScreenReading.h"
#include "support/TestPc.h"
#include "viewer/PanelSight.h"
#include "viewer/ReportPrint.h"
#include "viewer/Reports.h"
#include "viewer/SampleTest.h"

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

const std::map<viewer::Zone, std::string> kZoneWords{
    {viewer::Zone::safe, " (Safe)"}, {viewer::Zone::borderline, " (borderline)"}, {viewer::Zone::poor, " (poor)"}};

// The lines of a report's window from `top` on, as they would be told (in UTF-8); `marked`: as a
// monochrome display shows them, with their zone marks.
std::vector<std::string> windowAsTold(char letter, int top, bool marked) {
    const viewer::Report report = viewer::makeReport(viewer::sampleTest(), letter);
    std::vector<std::string> told;
    for (int i = top; i < top + viewer::kWindowLines && i < static_cast<int>(report.lines.size()); ++i) {
        const viewer::ReportLine& line = report.lines[static_cast<std::size_t>(i)];
        std::string text = cp437::toUtf8(trimmed(marked ? viewer::markedText(line) : line.text));
        if (text.empty()) continue;
        if (line.zone) text += kZoneWords.at(*line.zone);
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
        viewer::PanelSight(pc.machine, c.tail, {});
        feed.finish(pc.machine);

        const bool mono = c.adapter == std::string("mda") || c.tail == std::string("/M");
        std::vector<std::string> told;
        for (const NarratedLine& l : feed.lines) told.insert(told.end(), l.lines.begin(), l.lines.end());
        // Each window, in order: the lines of B's first page, of its second (those that
        // changed: all), of L's first.
        std::size_t from = 0;
        for (const auto& [letter, top] : {std::pair{'B', 0}, std::pair{'B', 18}, std::pair{'L', 0}}) {
            for (const std::string& line : windowAsTold(letter, top, mono)) {
                const auto found = std::find(told.begin() + static_cast<std::ptrdiff_t>(from), told.end(), line);
                ASSERT_NE(found, told.end()) << c.adapter << " " << c.tail << ": report " << letter << " from line " << top
                                             << " should tell: " << line;
                from = static_cast<std::size_t>(found - told.begin()) + 1;
            }
        }
        const std::string legend = mono ? "+ 70-100 Safe   blank 55-69 Borderline   - 0-54 Poor"
                                        : "Green 70-100 Safe   White 55-69 Borderline   Red 0-54 Poor";
        EXPECT_NE(std::find(told.begin(), told.end(), legend), told.end()) << c.adapter << " " << c.tail;
        // No line but a song's has a zone: not the headings, the menu, the legend or the rules.
        std::size_t zoned = 0;
        for (const std::string& line : told)
            for (const auto& [band, words] : kZoneWords)
                if (line.size() > words.size() && line.compare(line.size() - words.size(), words.size(), words) == 0) ++zoned;
        std::size_t songLines = 0;
        for (const auto& [letter, top] : {std::pair{'B', 0}, std::pair{'B', 18}, std::pair{'L', 0}}) {
            const viewer::Report report = viewer::makeReport(viewer::sampleTest(), letter);
            for (int i = top; i < top + viewer::kWindowLines; ++i) songLines += report.lines[static_cast<std::size_t>(i)].zone.has_value();
        }
        EXPECT_EQ(zoned, songLines) << c.adapter << " " << c.tail << ": a zone only where a song's line shows";
    }
}

}  // namespace
}  // namespace vyn::test
