#pragma once
// One report on the screen until Esc: a window of its lines under the title bar and the
// headings, each song's line in the colour of its score band, the legend, a status line and
// the key bar. The arrows, PgUp/PgDn and Home/End scroll; F2 searches for a title or
// performer and F3 finds the next one; F4 prints; Tab switches the VYN and artist sorts;
// Alt-D asks to delete, which the working model refuses.
#include <string>

#include "toolkit/Pc.h"
#include "viewer/Palette.h"
#include "viewer/Reports.h"

namespace vyn::viewer {

class ReportView {
public:
    ReportView(Pc& pc, const Palette& palette, char letter);
    void run();

private:
    void drawAll();
    void drawLines();
    void drawTitleBar();
    void drawLegend();
    void say(std::string_view message);
    void scrollTo(int top);
    int step() const;
    int lastTop() const;
    void startSearch();
    void findNext();
    bool findFrom(int line);
    std::string askFor(std::string_view prompt);
    void resort();

    Pc& pc_;
    const Palette& palette_;
    char letter_;
    SortOrder order_ = SortOrder::byScore;
    Report report_;
    int top_ = 0;
    std::string typed_;    // what the user searched for
    std::string pattern_;  // the same in capitals, as the search compares
    int found_ = -1;  // the line of the last match
};

// Screen rows of the report view.
inline constexpr int kTitleRow = 1, kFirstHeadingRow = 2, kRuleRow = 4, kFirstLineRow = 5, kLegendRow = 23, kStatusRow = 24,
                     kKeyRow = 25;

}  // namespace vyn::viewer
