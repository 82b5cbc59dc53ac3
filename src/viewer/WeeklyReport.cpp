// Report L: this week against last week for all demos, by category: familiarity, burn and the
// VYN score with their changes, and what to do with each song.
#include "viewer/ReportColumns.h"
#include "viewer/ReportParts.h"

namespace vyn::viewer::parts {
namespace {

using namespace columns;

constexpr int kMarkColumn = 59;

}  // namespace

void addWeekly(Report& r, const MusicTest& test) {
    const std::vector<std::size_t> ranked = rankedSongs(test, allDemos());
    const Wave* lastWeek = test.lastWeek();
    std::vector<Group> cells;
    for (Cell c : kCells) cells.push_back(groupOf(c));
    r.title = "Weekly Analysis Report";
    r.headings = {"KEEP 70+,BRN<" + std::to_string(kRestingBurn) + "  REST 70+,BRN " + std::to_string(kRestingBurn) +
                      "+  WATCH 55-69  DROP <55  WAIT current,FAM<" + std::to_string(kGuardFamiliarity),
                  "Rk   " + padded("Title", 20) + padded("Performer", 14) + "  FAM  BRN  +/-  VYN  +/-  Action"};
    r.flagsLegend = kFlagsLegend;
    r.table.header = {"Category", "Rank in category", "Title", "Performer", "Familiar %", "Burn %", "Burn change", "VYN",
                      "VYN change", "Zone", "Action"};
    for (Category c : kCategories) {
        const std::vector<std::size_t> songs = songsOf(test, c, ranked);
        if (songs.empty()) continue;
        if (!r.lines.empty()) r.lines.push_back(plainLine(""));
        r.lines.push_back(plainLine("\xCD\xCD " + std::string(categoryName(c)) + " \xCD\xCD"));
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const std::size_t s = songs[i];
            const Song& song = test.songs[s];
            const Figures f = figuresOf(test.thisWeek(), s, Cells::all());
            const Figures before = lastWeek ? figuresOf(*lastWeek, s, Cells::all()) : Figures{};
            const auto action = weeklyAction(c, f);
            const auto zone = zoneOf(f.score);
            const Flags flags = flagsOf(test, s, allDemos(), cells);
            ReportLine line;
            line.text = number(static_cast<int>(i) + 1, 2) + std::string(1, flagLetter(flags)) + "  " + padded(song.title, 18) + "  " +
                        padded(song.artist, 14) + figure(f.familiarity, 5) + figure(f.burn, 5) + change(f.burn, before.burn, 5) +
                        figure(f.score, 5) + " " + change(f.score, before.score, 4) + "  " +
                        std::string(action ? actionName(*action) : "--");
            line.zone = zone;
            line.find = searchKey(song);
            if (zone) line.spans.push_back({0, kMarkColumn + 1, *zone, kMarkColumn});
            r.lines.push_back(std::move(line));
            r.table.rows.push_back({std::string(categoryName(c)), std::to_string(i + 1), song.title, song.artist, cell(f.familiarity),
                                    cell(f.burn), lastWeek && f.burn && before.burn ? std::to_string(*f.burn - *before.burn) : "",
                                    cell(f.score), lastWeek && f.score && before.score ? std::to_string(*f.score - *before.score) : "",
                                    zone ? std::string(zoneWord(*zone)) : "", action ? std::string(actionName(*action)) : ""});
        }
    }
}

}  // namespace vyn::viewer::parts
