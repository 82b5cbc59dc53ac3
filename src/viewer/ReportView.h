#pragma once
// One report on the screen until Esc: a window of its lines under the title bar and the
// headings, each song's figures in the colour of their zone (and, where colour cannot carry
// it, with the zone's mark), the legend, a status line and the key bar. The arrows, PgUp/PgDn
// and Home/End scroll; F1 explains the figures; F2 searches for a title or performer and F3
// finds the next; F4 prints; F5 exports CSV; Tab steps through the report's sorts; Alt-D asks
// to delete, which the working model refuses. A saved report is shown the same way, without
// printing, export or sorts.
#include <optional>
#include <string>

#include "viewer/Reports.h"
#include "viewer/Session.h"

namespace vyn::viewer {

class ReportView {
public:
    // Menu item `letter`'s report.
    ReportView(Session& session, char letter);
    // A report read back from a file.
    ReportView(Session& session, Report saved);
    void run();

private:
    void drawAll();
    void drawLines();
    void drawTitleBar();
    void drawLegend();
    void drawLine(int row, const ReportLine* line, bool found);
    void say(std::string_view message);
    void sayReady();
    void scrollTo(int top);
    int step() const;
    int lastTop() const;
    void startSearch();
    void findNext();
    std::string askFor(std::string_view prompt);
    void nextSort();
    void print();
    void exportCsv();
    std::string label() const;

    Session& session_;
    Pc& pc_;
    const Palette& palette_;
    std::optional<char> letter_;  // none: a saved report
    std::size_t sort_ = 0;
    Report report_;
    int top_ = 0;
    int found_ = -1;  // the line of the last match
};

// Screen rows of the report view.
inline constexpr int kTitleRow = 1, kFirstHeadingRow = 2, kRuleRow = 4, kFirstLineRow = 5, kLegendRow = 23, kStatusRow = 24,
                     kKeyRow = 25;

}  // namespace vyn::viewer
