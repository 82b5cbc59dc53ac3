#pragma once
// The report makers behind makeReport, one a kind of report, and what they share.
#include <string>
#include <vector>

#include "viewer/Reports.h"

namespace vyn::viewer::parts {

// A set of cells a report shows figures of, with the name its headings give it.
struct Group {
    Cells cells;
    std::string name;
};
Group allDemos();
Group groupOf(Cell c);

// The songs in VYN order for `group`: best score first, songs nobody knows last, equal scores
// by title.
std::vector<std::size_t> rankedSongs(const MusicTest& test, const Group& group);
// The songs of one category, keeping the order of `songs`.
std::vector<std::size_t> songsOf(const MusicTest& test, Category c, const std::vector<std::size_t>& songs);

// P and S for a song: polarising among `group`; split among `cells`.
Flags flagsOf(const MusicTest& test, std::size_t song, const Group& group, const std::vector<Group>& cells);
std::string searchKey(const Song& s);

void addSongPages(Report& r, const MusicTest& test);
void addWeekly(Report& r, const MusicTest& test);
// B to K: `shown` one group (the single-cell layout) or two cells and both together.
void addRanked(Report& r, const MusicTest& test, const std::vector<Group>& shown, const Group& rankedBy, bool byArtist,
               bool byCategory);

inline constexpr const char* kFlagsLegend = "P polarises  S cells split  * both";

}  // namespace vyn::viewer::parts
