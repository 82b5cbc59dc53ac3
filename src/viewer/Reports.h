#pragma once
// The reports of the PanelSight menu, items A to L, made from the music test as lines of text:
// what the screen shows a window of, what printing writes, what searching looks through, and
// the same figures as a table for a spreadsheet.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "viewer/Figures.h"
#include "viewer/MusicTest.h"

namespace vyn::viewer {

// Columns [from, to) of a line that take a zone's colour, and the column among them that
// carries the zone's mark where colour cannot (-1: none).
struct ZoneSpan {
    int from, to;
    Zone zone;
    int mark;
};

struct ReportLine {
    std::string text;
    std::vector<ZoneSpan> spans;
    std::optional<Zone> zone;  // the zone the line is ranked by: its word in print
    std::string find;          // what a search looks through: a song's title and performer
};

struct Table {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

struct Report {
    std::string title;
    std::array<std::string, 2> headings;  // above the lines, not scrolled
    std::vector<ReportLine> lines;
    int pageLength = 0;              // > 0: read and printed a page of this many lines (one song a page)
    std::vector<std::string> sorts;  // the orders Tab steps through, by name; empty: one order only
    std::string flagsLegend;         // what the flags column's letters mean, if the report has one
    Table table;                     // what export writes
};

// The menu's items, A to L, in order.
inline constexpr std::string_view kReportLetters = "ABCDEFGHIJKL";

// The report of menu item `letter` (A to L) in the `sort`-th of its orders.
Report makeReport(const MusicTest& test, char letter, std::size_t sort = 0);

// Lines on the screen between the headings and the legend: one page of a one-song-a-page report.
inline constexpr int kWindowLines = 18;

// The weekly analysis's rules.
inline constexpr int kRestingBurn = 25;        // burn at which a safe song should rest
inline constexpr int kGuardFamiliarity = 50;   // a current known by fewer is not dropped yet
enum class Action : std::uint8_t { keep, rest, watch, drop, wait };
std::string_view actionName(Action a);
// What to do with a song this week, by its all-demos figures.
std::optional<Action> weeklyAction(Category category, const Figures& f);

// The flags of a song: P polarises, S its cells split (one in the Safe Zone, another poor).
struct Flags {
    bool polarises = false, split = false;
};
char flagLetter(Flags f);  // ' ', 'P', 'S', or '*' for both

}  // namespace vyn::viewer
