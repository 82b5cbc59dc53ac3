#pragma once
// The reports of the PanelSight menu, items A to L, made from the music test as lines of text:
// what the screen shows a window of, what printing writes, what searching looks through.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "viewer/MusicTest.h"

namespace vyn::viewer {

struct ReportLine {
    std::string text;
    std::optional<Band> band;  // the colour of a song's line; none for headings and blank lines
    int song = -1;             // the song a search can stop at (on its first line only)
};

struct Report {
    std::string title;
    std::array<std::string, 2> headings;  // above the lines, not scrolled
    std::vector<ReportLine> lines;
    int pageLength = 0;     // > 0: read a page of this many lines at a time (one song a page)
    bool hasArtistSort = false;  // the VYN & Artist reports show either order
};

enum class SortOrder { byScore, byArtist };

// The menu's items, A to L, in order.
inline constexpr std::string_view kReportLetters = "ABCDEFGHIJKL";

// The report of menu item `letter` (A to L); `order` matters to items B to F only.
Report makeReport(char letter, SortOrder order = SortOrder::byScore);

// Lines on the screen between the headings and the legend: one page of a one-song-a-page report.
inline constexpr int kWindowLines = 18;

// The weekly analysis's advice for a song: its all-demos score and burn say what to do with it.
inline constexpr int kRestingBurn = 25;
std::string_view weeklyAction(const Song& song);

}  // namespace vyn::viewer
