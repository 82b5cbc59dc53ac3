#include "viewer/Reports.h"

#include <algorithm>
#include <numeric>

#include "viewer/ReportParts.h"

namespace vyn::viewer {
namespace {

enum class Kind { songPages, vynSort, categorySort, weekly };

struct Item {
    char letter;
    Kind kind;
    std::vector<Cell> cells;  // none: all demos
};

const Item kItems[] = {
    {'A', Kind::songPages, {}},
    {'B', Kind::vynSort, {}},
    {'C', Kind::vynSort, {Cell::m25to34, Cell::w25to34}},
    {'D', Kind::vynSort, {Cell::m35to49, Cell::w35to49}},
    {'E', Kind::vynSort, {Cell::m25to34, Cell::m35to49}},
    {'F', Kind::vynSort, {Cell::w25to34, Cell::w35to49}},
    {'G', Kind::categorySort, {}},
    {'H', Kind::categorySort, {Cell::m25to34, Cell::w25to34}},
    {'I', Kind::categorySort, {Cell::m35to49, Cell::w35to49}},
    {'J', Kind::categorySort, {Cell::m25to34, Cell::m35to49}},
    {'K', Kind::categorySort, {Cell::w25to34, Cell::w35to49}},
    {'L', Kind::weekly, {}},
};

constexpr const char* kArtistSort = "Artist";

// What Tab steps through: every cell on its own beside the report's own score, and for the
// VYN sorts the performers.
std::vector<parts::Group> rankings(const Item& item) {
    std::vector<parts::Group> out;
    if (item.cells.empty()) {
        out.push_back(parts::allDemos());
        for (Cell c : kCells) out.push_back(parts::groupOf(c));
    } else {
        out.push_back({Cells::only(item.cells[0]) | Cells::only(item.cells[1]), "Both"});
        for (Cell c : item.cells) out.push_back(parts::groupOf(c));
    }
    return out;
}

void addRankedItem(Report& r, const MusicTest& test, const Item& item, std::size_t sort) {
    const std::vector<parts::Group> ranks = rankings(item);
    for (const parts::Group& g : ranks) r.sorts.push_back(g.name);
    if (item.kind == Kind::vynSort) r.sorts.push_back(kArtistSort);
    sort = std::min(sort, r.sorts.size() - 1);
    const bool byArtist = r.sorts[sort] == kArtistSort;
    const parts::Group& rankedBy = byArtist ? ranks[0] : ranks[sort];
    std::string scope;
    std::vector<parts::Group> shown;
    if (item.cells.empty()) {
        scope = rankedBy.name;
        shown = {rankedBy};
    } else {
        scope = std::string(cellName(item.cells[0])) + " & " + std::string(cellName(item.cells[1]));
        shown = {parts::groupOf(item.cells[0]), parts::groupOf(item.cells[1]), ranks[0]};
        if (!byArtist && sort > 0) scope += " by " + rankedBy.name;
    }
    r.title = std::string(item.kind == Kind::categorySort ? "Category Sort: " : byArtist ? "Artist Sort: " : "VYN Sort: ") + scope;
    parts::addRanked(r, test, shown, rankedBy, byArtist, item.kind == Kind::categorySort);
    r.flagsLegend = parts::kFlagsLegend;
}

}  // namespace

namespace parts {

Group allDemos() { return {Cells::all(), "All Demo's"}; }
Group groupOf(Cell c) { return {Cells::only(c), std::string(cellName(c))}; }

std::vector<std::size_t> rankedSongs(const MusicTest& test, const Group& group) {
    std::vector<std::optional<int>> scores;
    for (std::size_t s = 0; s < test.songs.size(); ++s) scores.push_back(figuresOf(test.thisWeek(), s, group.cells).score);
    std::vector<std::size_t> order(test.songs.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const int sa = scores[a].value_or(-1), sb = scores[b].value_or(-1);
        return sa != sb ? sa > sb : test.songs[a].title < test.songs[b].title;
    });
    return order;
}

std::vector<std::size_t> songsOf(const MusicTest& test, Category c, const std::vector<std::size_t>& songs) {
    std::vector<std::size_t> out;
    for (std::size_t s : songs)
        if (test.songs[s].category == c) out.push_back(s);
    return out;
}

Flags flagsOf(const MusicTest& test, std::size_t song, const Group& group, const std::vector<Group>& cells) {
    Flags f;
    f.polarises = polarises(figuresOf(test.thisWeek(), song, group.cells));
    bool safe = false, poor = false;
    for (const Group& g : cells) {
        const auto zone = zoneOf(figuresOf(test.thisWeek(), song, g.cells).score);
        safe = safe || zone == Zone::safe;
        poor = poor || zone == Zone::poor;
    }
    f.split = safe && poor;
    return f;
}

std::string searchKey(const Song& s) { return s.title + "\n" + s.artist; }

}  // namespace parts

char flagLetter(Flags f) { return f.polarises && f.split ? '*' : f.polarises ? 'P' : f.split ? 'S' : ' '; }

std::string_view actionName(Action a) {
    constexpr std::string_view kNames[] = {"KEEP", "REST", "WATCH", "DROP", "WAIT"};
    return kNames[static_cast<std::size_t>(a)];
}

std::optional<Action> weeklyAction(Category category, const Figures& f) {
    if (!f.score) return std::nullopt;
    const Zone zone = zoneOf(*f.score);
    if (zone == Zone::safe) return f.burn.value_or(0) >= kRestingBurn ? Action::rest : Action::keep;
    // A new song is judged by those who know it; until enough do, it stays on.
    if (category == Category::current && f.familiarity.value_or(0) < kGuardFamiliarity) return Action::wait;
    return zone == Zone::borderline ? Action::watch : Action::drop;
}

Report makeReport(const MusicTest& test, char letter, std::size_t sort) {
    const auto item = std::find_if(std::begin(kItems), std::end(kItems), [letter](const Item& i) { return i.letter == letter; });
    Report r;
    if (item == std::end(kItems)) return r;
    switch (item->kind) {
    case Kind::songPages: parts::addSongPages(r, test); break;
    case Kind::weekly: parts::addWeekly(r, test); break;
    case Kind::vynSort:
    case Kind::categorySort: addRankedItem(r, test, *item, sort); break;
    }
    return r;
}

}  // namespace vyn::viewer
