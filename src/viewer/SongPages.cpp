// Report A: a page a song, in the order of the response form. Each cell's figures beside the
// counts they come from (so that every percentage can be seen to be people over people), the
// ratings those familiar gave, and last week's score.
#include <algorithm>

#include "viewer/ReportColumns.h"
#include "viewer/ReportParts.h"

namespace vyn::viewer::parts {
namespace {

using namespace columns;

// " 12  86%": a count and its percentage.
std::string share(int count, const std::optional<int>& percent) {
    // A missing percentage takes five columns, as a present one does ("   --" against "  86%"), so
    // the columns to its right stay in line.
    return number(count, 5) + (percent ? number(*percent, 4) + "%" : std::string("   --"));
}

// Both tables on a page go through this list, so their rows come in the same order: the single
// cells, then all demos.
std::vector<Group> pageGroups() {
    std::vector<Group> groups;
    for (Cell c : kCells) groups.push_back(groupOf(c));
    groups.push_back(allDemos());
    return groups;
}

// The percentages quoted are those of all cells together. Reading them without a check relies on
// flagsOf raising polarises only where both exist. With both flags up the text runs like
// "Polarises: 40% favorite, 35% dislike   Cells split: Safe and Poor"; with neither it is empty.
std::string flagsText(const MusicTest& test, std::size_t s) {
    const Figures all = figuresOf(test.thisWeek(), s, Cells::all());
    std::vector<Group> cells;
    for (Cell c : kCells) cells.push_back(groupOf(c));
    const Flags flags = flagsOf(test, s, allDemos(), cells);
    std::string text;
    if (flags.polarises)
        text += "Polarises: " + std::to_string(*all.favourite) + "% favorite, " + std::to_string(*all.dislike) + "% dislike";
    if (flags.split) text += std::string(text.empty() ? "" : "   ") + "Cells split: Safe and Poor";
    return text;
}

}  // namespace

// Goes through the songs in the test's own order and writes each group's figures twice: as a line
// of the page on the screen and as a row of r.table.
void addSongPages(Report& r, const MusicTest& test) {
    const std::vector<std::size_t> ranked = rankedSongs(test, allDemos());
    const Wave* lastWeek = test.lastWeek();
    // The page length must equal the number of lines each song is resized to below, or the pages
    // would drift away from the songs.
    r.pageLength = kWindowLines;
    r.title = "One Song Per Page Report";
    r.headings = {padded("", 64) + "  last week",
                  "  Cell        Resp   Familiar   Favorite    Dislike       Burn   VYN   score  +/-"};
    r.table.header = {"Song", "Title", "Performer", "Category", "Cell", "Respondents", "Familiar", "Familiar %", "Favorite",
                      "Favorite %", "Dislike", "Dislike %", "Burned", "Burn %", "Rated 1", "Rated 2", "Rated 3", "Rated 4",
                      "Rated 5", "VYN", "Zone", "VYN last week"};
    const std::size_t total = test.songs.size();
    for (std::size_t s = 0; s < total; ++s) {
        const Song& song = test.songs[s];
        const std::size_t first = r.lines.size();
        // The song's place in the ranking, from 1: if ranked begins 4, 0, 2, then song index 0 has
        // rank 2. An index not in ranked would come out one past its last rank.
        const auto rank = static_cast<std::size_t>(std::find(ranked.begin(), ranked.end(), s) - ranked.begin()) + 1;
        std::string top = padded("  Song " + std::to_string(s + 1) + " of " + std::to_string(total), 48) + "VYN rank, all demos: " +
                          std::to_string(rank) + " of " + std::to_string(total);
        // The search key goes on the page's top line, so a match brings up the song from the head
        // of its page.
        r.lines.push_back({top, {}, std::nullopt, searchKey(song)});
        r.lines.push_back(plainLine("  Title:      " + song.title));
        r.lines.push_back(plainLine("  Performer:  " + song.artist));
        r.lines.push_back(plainLine(padded("  Category:   " + std::string(categoryName(song.category)), 28) + flagsText(test, s)));
        r.lines.push_back(plainLine(""));
        for (const Group& g : pageGroups()) {
            const Figures f = figuresOf(test.thisWeek(), s, g.cells);
            const Counts& c = f.counts;
            std::optional<int> before;
            // The same index s picks the song in both waves, so their answers must keep the same
            // song order. Without a last week, before stays empty.
            if (lastWeek) before = figuresOf(*lastWeek, s, g.cells).score;
            std::string text = "  " + padded(g.name, 11) + number(c.respondents, 5) + share(c.familiar, f.familiarity) +
                               share(c.favourite(), f.favourite) + share(c.dislike(), f.dislike) + share(c.burned, f.burn) +
                               figure(f.score, 6);
            // zonedLine gets the text only as far as this week's score; last week's score and the
            // change are appended afterwards.
            ReportLine line = zonedLine(std::move(text), zoneOf(f.score));
            line.text += figure(before, 7);
            if (lastWeek) line.text.append(" ").append(change(f.score, before, 3));
            r.lines.push_back(std::move(line));
            // The values must follow the order of r.table.header: 14 here, the five ratings, then
            // score, zone and last week's score, 22 in all.
            std::vector<std::string> row{std::to_string(s + 1), song.title, song.artist, std::string(categoryName(song.category)), g.name,
                                         std::to_string(c.respondents), std::to_string(c.familiar), cell(f.familiarity),
                                         std::to_string(c.favourite()), cell(f.favourite), std::to_string(c.dislike()),
                                         cell(f.dislike), std::to_string(c.burned), cell(f.burn)};
            // The rating itself is the index, so element 0 of ratings is not used here.
            for (int rating = 1; rating <= 5; ++rating) row.push_back(std::to_string(c.ratings[static_cast<std::size_t>(rating)]));
            const auto zone = zoneOf(f.score);
            row.insert(row.end(), {cell(f.score), zone ? std::string(zoneWord(*zone)) : "", cell(before)});
            r.table.rows.push_back(std::move(row));
        }
        r.lines.push_back(plainLine(""));
        r.lines.push_back(plainLine("  Ratings        1    2    3    4    5    by those familiar (5 = favorite)"));
        for (const Group& g : pageGroups()) {
            const Counts c = countAnswers(test.thisWeek(), s, g.cells);
            std::string text = "  " + padded(g.name, 11);
            for (int rating = 1; rating <= 5; ++rating) text += number(c.ratings[static_cast<std::size_t>(rating)], 5);
            r.lines.push_back(plainLine(text));
        }
        // Fills the page with empty lines so that the next song starts on a new one. It would also
        // cut a page that grew beyond kWindowLines, so lines added above must leave room for both
        // tables.
        r.lines.resize(first + static_cast<std::size_t>(kWindowLines));
    }
}

}  // namespace vyn::viewer::parts
