// Reports B to K: the songs ranked by their VYN score, or by performer, for all demos, one cell,
// or two cells side by side with both together; the category reports rank within each category.
#include <algorithm>

#include "viewer/ReportColumns.h"
#include "viewer/ReportParts.h"

namespace vyn::viewer::parts {
namespace {

using namespace columns;

// Columns of the single-group layout, and of the layout of two cells and both.
constexpr int kFiguresFrom = 51;
// A block is five figures of 3 columns with 4 blanks between them, 19 in all.
constexpr int kPairTitle = 16, kPairArtist = 12, kBlockWidth = 19;
// The first block follows 4 columns of rank and flag, 16 of title, 12 of performer and 2 blanks:
// 34. The others then start at 55 and 76. A change to a width must also be made in the headings
// and in pairLine.
constexpr int kFirstBlock = 34, kSecondBlock = kFirstBlock + kBlockWidth + 2, kBothColumn = kSecondBlock + kBlockWidth + 2;

std::string block(const Figures& f) {
    return figure(f.familiarity, 3) + " " + figure(f.favourite, 3) + " " + figure(f.dislike, 3) + " " + figure(f.burn, 3) + " " +
           figure(f.score, 3);
}

std::string lead(int rank, Flags flags) { return number(rank, 2) + std::string(1, flagLetter(flags)) + " "; }

// The parts before the figures add up to kFiguresFrom: 4 + 1 + 18 + 2 + 14 + 2 + 10 = 51. Five
// figures of 5 columns follow, the 25 over which the heading centres the group's name.
ReportLine singleLine(const MusicTest& test, int rank, std::size_t s, const Group& group, Flags flags) {
    const Song& song = test.songs[s];
    const Figures f = figuresOf(test.thisWeek(), s, group.cells);
    std::string text = lead(rank, flags) + " " + padded(song.title, 18) + "  " + padded(song.artist, 14) + "  " +
                       padded(categoryName(song.category), 10);
    for (const auto& v : {f.familiarity, f.favourite, f.dislike, f.burn, f.score}) text += figure(v, 5);
    return zonedLine(std::move(text), zoneOf(f.score), searchKey(song));
}

// `shown` must hold three groups, the two cells and then both together, since f[2] is read for the
// last column.
ReportLine pairLine(const MusicTest& test, int rank, std::size_t s, const std::vector<Group>& shown, const Group& rankedBy,
                    Flags flags) {
    const Song& song = test.songs[s];
    std::vector<Figures> f;
    for (const Group& g : shown) f.push_back(figuresOf(test.thisWeek(), s, g.cells));
    ReportLine line;
    line.text = lead(rank, flags) + padded(song.title, kPairTitle) + " " + padded(song.artist, kPairArtist) + " " + block(f[0]) +
                "  " + block(f[1]) + "  " + figure(f[2].score, 3) + " ";
    // The line as a whole, and its title part, take the zone of the group that ranks the songs;
    // the blocks below take their own, so one line can show several zones.
    line.zone = zoneOf(figuresOf(test.thisWeek(), s, rankedBy.cells).score);
    line.find = searchKey(song);
    if (line.zone) line.spans.push_back({0, kFirstBlock - 1, *line.zone, -1});
    const int starts[] = {kFirstBlock, kSecondBlock, kBothColumn};
    const int widths[] = {kBlockWidth, kBlockWidth, 3};
    // The last value is the column just behind the figures, 53, 74 and 79, where the text leaves a
    // blank. A score without a zone adds no span.
    for (std::size_t i = 0; i < 3; ++i)
        if (const auto z = zoneOf(f[i].score)) line.spans.push_back({starts[i], starts[i] + widths[i] + 1, *z, starts[i] + widths[i]});
    return line;
}

// One group gets the wide layout; otherwise three are expected. The second row repeats the column
// widths of singleLine and pairLine by hand, so the three must change together.
std::array<std::string, 2> headingsFor(const std::vector<Group>& shown) {
    if (shown.size() == 1)
        return {padded("", kFiguresFrom) + centred(shown[0].name, 25),
                "Rk   " + padded("Title", 20) + padded("Performer", 16) + padded("Category", 10) + "  FAM  FAV  DIS  BRN  VYN"};
    return {padded("", kFirstBlock) + centred(shown[0].name, kBlockWidth) + "  " + centred(shown[1].name, kBlockWidth) + " " + shown[2].name,
            "Rk  " + padded("Title", kPairTitle + 1) + padded("Performer", kPairArtist + 1) +
                "FAM FAV DIS BRN VYN  FAM FAV DIS BRN VYN  VYN"};
}

// Must list its columns in the order rowFor fills them: 4 for the song, 7 a group and 2 flags, so
// 13 for one group and 27 for three.
Table tableFor(const std::vector<Group>& shown, bool byCategory) {
    Table t;
    t.header = {byCategory ? "Rank in category" : "Rank", "Title", "Performer", "Category"};
    for (const Group& g : shown)
        for (const char* what : {"Respondents", "Familiar %", "Favorite %", "Dislike %", "Burn %", "VYN", "Zone"})
            t.header.push_back(g.name + " " + what);
    t.header.insert(t.header.end(), {"Polarises", "Cells split"});
    return t;
}

std::vector<std::string> rowFor(const MusicTest& test, int rank, std::size_t s, const std::vector<Group>& shown, Flags flags) {
    const Song& song = test.songs[s];
    std::vector<std::string> row{std::to_string(rank), song.title, song.artist, std::string(categoryName(song.category))};
    for (const Group& g : shown) {
        const Figures f = figuresOf(test.thisWeek(), s, g.cells);
        const auto zone = zoneOf(f.score);
        // A missing zone still adds an empty text, or the columns behind it would shift.
        row.insert(row.end(), {std::to_string(f.counts.respondents), cell(f.familiarity), cell(f.favourite), cell(f.dislike),
                               cell(f.burn), cell(f.score), zone ? std::string(zoneWord(*zone)) : ""});
    }
    row.insert(row.end(), {flags.polarises ? "yes" : "no", flags.split ? "yes" : "no"});
    return row;
}

}  // namespace

// Ranks once by `rankedBy`, then adds the songs in that order, by category or by performer; the
// rank shown comes from the score in each case. byCategory is looked at first, and byArtist has no
// effect with it.
void addRanked(Report& r, const MusicTest& test, const std::vector<Group>& shown, const Group& rankedBy, bool byArtist,
               bool byCategory) {
    const std::vector<std::size_t> ranked = rankedSongs(test, rankedBy);
    std::vector<Group> splitAmong;
    // A single group is checked for a split among the four cells, a pair between its two cells;
    // the combined group is left out because it contains both.
    if (shown.size() == 1) {
        for (Cell c : kCells) splitAmong.push_back(groupOf(c));
    } else {
        splitAmong = {shown[0], shown[1]};
    }
    r.headings = headingsFor(shown);
    r.table = tableFor(shown, byCategory);
    // Adds the screen line and the table row together, so both hold the same songs in the same
    // order. Category rules and blank lines go to r.lines alone.
    const auto add = [&](int rank, std::size_t s) {
        const Flags flags = flagsOf(test, s, rankedBy, splitAmong);
        r.lines.push_back(shown.size() == 1 ? singleLine(test, rank, s, shown[0], flags) : pairLine(test, rank, s, shown, rankedBy, flags));
        r.table.rows.push_back(rowFor(test, rank, s, shown, flags));
    };
    if (byCategory) {
        for (Category c : kCategories) {
            // The songs are picked out of the ranked list, so they stay in score order and the
            // rank restarts at 1 in each category.
            const std::vector<std::size_t> songs = songsOf(test, c, ranked);
            if (songs.empty()) continue;
            // A blank line parts the categories; the first one gets none, provided r.lines was
            // empty on entry.
            if (!r.lines.empty()) r.lines.push_back(plainLine(""));
            r.lines.push_back(plainLine("\xCD\xCD " + std::string(categoryName(c)) + " (" + std::to_string(songs.size()) +
                                        (songs.size() == 1 ? " title" : " titles") + ") \xCD\xCD"));
            for (std::size_t i = 0; i < songs.size(); ++i) add(static_cast<int>(i) + 1, songs[i]);
        }
        return;
    }
    std::vector<std::size_t> order = ranked;
    // Sorts by performer, then title, comparing bytes, so capitals come before small letters.
    // Songs equal in both keep their score order.
    if (byArtist)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const Song &sa = test.songs[a], &sb = test.songs[b];
            return sa.artist != sb.artist ? sa.artist < sb.artist : sa.title < sb.title;
        });
    for (std::size_t s : order)
        add(static_cast<int>(std::find(ranked.begin(), ranked.end(), s) - ranked.begin()) + 1, s);
}

}  // namespace vyn::viewer::parts
