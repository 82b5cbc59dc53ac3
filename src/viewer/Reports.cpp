#include "viewer/Reports.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace vyn::viewer {
namespace {

enum class Kind { songPages, vynSort, categorySort, weekly };

struct Item {
    char letter;
    Kind kind;
    std::vector<Demographic> cells;
    const char* title;
};

using D = Demographic;
const Item kItems[] = {
    {'A', Kind::songPages, {D::all}, "One Song Per Page Report"},
    {'B', Kind::vynSort, {D::all}, "All Demo's"},
    {'C', Kind::vynSort, {D::m25to34, D::w25to34}, "M25-34 & W25-34"},
    {'D', Kind::vynSort, {D::m35to49, D::w35to49}, "M35-49 & W35-49"},
    {'E', Kind::vynSort, {D::m25to34, D::m35to49}, "M25-34 & M35-49"},
    {'F', Kind::vynSort, {D::w25to34, D::w35to49}, "W25-34 & W35-49"},
    {'G', Kind::categorySort, {D::all}, "Category Sort: All Demo's"},
    {'H', Kind::categorySort, {D::m25to34, D::w25to34}, "Category Sort: M25-34 & W25-34"},
    {'I', Kind::categorySort, {D::m35to49, D::w35to49}, "Category Sort: M35-49 & W35-49"},
    {'J', Kind::categorySort, {D::m25to34, D::m35to49}, "Category Sort: M25-34 & M35-49"},
    {'K', Kind::categorySort, {D::w25to34, D::w35to49}, "Category Sort: W25-34 & W35-49"},
    {'L', Kind::weekly, {D::all}, "Weekly Analysis Report"},
};

ReportLine plainLine(std::string text) { return {std::move(text), std::nullopt, -1}; }

std::string padded(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

std::string centred(std::string_view text, std::size_t width) {
    const std::size_t left = text.size() < width ? (width - text.size()) / 2 : 0;
    return padded(std::string(left, ' ') + std::string(text), width);
}

std::string number(int value, int width) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%*d", width, value);
    return buf;
}

int respondentsOf(Demographic d) {
    return d == Demographic::all ? kAllRespondents : kRespondents[static_cast<std::size_t>(d)];
}

// The score a report ranks and colours a song by: the cell's own, or two cells weighted by
// their respondents.
int reportScore(const Song& s, const std::vector<Demographic>& cells) {
    std::vector<int> scores, weights;
    for (Demographic d : cells) {
        scores.push_back(s.in(d).score);
        weights.push_back(respondentsOf(d));
    }
    return weightedMean(scores, weights);
}

// Songs in VYN order: best score first, equal scores by title.
std::vector<int> rankedSongs(const std::vector<Demographic>& cells) {
    const auto songs = sampleMusicTest();
    std::vector<int> order(songs.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int sa = reportScore(songs[a], cells), sb = reportScore(songs[b], cells);
        return sa != sb ? sa > sb : songs[a].title < songs[b].title;
    });
    return order;
}

std::string figureBlock(const Figures& f) {
    return number(f.familiarity, 3) + " " + number(f.favourite, 3) + " " + number(f.dislike, 3) + " " + number(f.burn, 3) +
           " " + number(f.score, 3);
}

// One song on one line. A single cell: rank, title, performer, category and its five figures.
// Two cells: rank, title, performer, five figures for each and the score of both together.
ReportLine songLine(int rank, int index, const std::vector<Demographic>& cells) {
    const Song& s = sampleMusicTest()[static_cast<std::size_t>(index)];
    std::string text;
    if (cells.size() == 1) {
        text = number(rank, 2) + " " + padded(s.title, kTitleWidth + 2) + padded(s.artist, kArtistWidth + 2) +
               padded(categoryName(s.category), 11);
        const Figures& f = s.in(cells[0]);
        for (int v : {f.familiarity, f.favourite, f.dislike, f.burn, f.score}) text += number(v, 5);
    } else {
        text = number(rank, 2) + " " + padded(s.title, kTitleWidth) + " " + padded(s.artist, kArtistWidth) + " " +
               figureBlock(s.in(cells[0])) + " " + figureBlock(s.in(cells[1])) + " " + number(reportScore(s, cells), 3);
    }
    return {text, bandOf(reportScore(s, cells)), index};
}

std::array<std::string, 2> songLineHeadings(const std::vector<Demographic>& cells) {
    if (cells.size() == 1)
        return {padded("", 50) + centred(demographicName(cells[0]), 25),
                "Rk Title               Performer       Category     FAM  FAV  DIS  BRN  VYN"};
    return {padded("", 37) + centred(demographicName(cells[0]), 19) + " " + centred(demographicName(cells[1]), 19) + "Both",
            "Rk Title              Performer      FAM FAV DIS BRN VYN FAM FAV DIS BRN VYN VYN"};
}

void addVynSort(Report& r, const Item& item, SortOrder order) {
    const std::vector<int> ranked = rankedSongs(item.cells);
    std::vector<int> shown = ranked;
    if (order == SortOrder::byArtist) {
        const auto songs = sampleMusicTest();
        std::stable_sort(shown.begin(), shown.end(), [&](int a, int b) {
            return songs[a].artist != songs[b].artist ? songs[a].artist < songs[b].artist : songs[a].title < songs[b].title;
        });
        r.title = "Artist Sort: " + r.title;
    } else {
        r.title = "VYN Sort: " + r.title;
    }
    for (int index : shown) {
        const int rank = static_cast<int>(std::find(ranked.begin(), ranked.end(), index) - ranked.begin()) + 1;
        r.lines.push_back(songLine(rank, index, item.cells));
    }
    r.headings = songLineHeadings(item.cells);
    r.hasArtistSort = true;
}

std::vector<int> songsOf(Category c, const std::vector<int>& ranked) {
    std::vector<int> out;
    for (int index : ranked)
        if (sampleMusicTest()[static_cast<std::size_t>(index)].category == c) out.push_back(index);
    return out;
}

void addCategorySort(Report& r, const Item& item) {
    const std::vector<int> ranked = rankedSongs(item.cells);
    for (Category c : kCategories) {
        const std::vector<int> songs = songsOf(c, ranked);
        if (!r.lines.empty()) r.lines.push_back(plainLine(""));
        r.lines.push_back(plainLine("\xCD\xCD " + std::string(categoryName(c)) + " (" + std::to_string(songs.size()) + " titles) \xCD\xCD"));
        for (std::size_t i = 0; i < songs.size(); ++i) r.lines.push_back(songLine(static_cast<int>(i) + 1, songs[i], item.cells));
    }
    r.headings = songLineHeadings(item.cells);
}

void addSongPages(Report& r) {
    const auto songs = sampleMusicTest();
    const std::vector<int> ranked = rankedSongs({Demographic::all});
    r.pageLength = kWindowLines;
    r.headings = {"", "  Demographic    Respondents  Familiar  Favorite  Dislike   Burn  VYN Score"};
    for (std::size_t i = 0; i < songs.size(); ++i) {
        const Song& s = songs[i];
        const std::size_t first = r.lines.size();
        r.lines.push_back({"  Song " + std::to_string(i + 1) + " of " + std::to_string(songs.size()), std::nullopt, static_cast<int>(i)});
        r.lines.push_back(plainLine("  Title:      " + std::string(s.title)));
        r.lines.push_back(plainLine("  Performer:  " + std::string(s.artist)));
        r.lines.push_back(plainLine("  Category:   " + std::string(categoryName(s.category))));
        r.lines.push_back(plainLine(""));
        for (std::size_t c = 0; c <= kCellCount; ++c) {
            const auto d = static_cast<Demographic>(c);
            const Figures& f = s.in(d);
            r.lines.push_back({"  " + padded(demographicName(d), 15) + number(respondentsOf(d), 11) + number(f.familiarity, 9) +
                                   "%" + number(f.favourite, 9) + "%" + number(f.dislike, 8) + "%" + number(f.burn, 6) + "%" +
                                   number(f.score, 11),
                               bandOf(f.score)});
        }
        r.lines.push_back(plainLine(""));
        const auto rank = std::find(ranked.begin(), ranked.end(), static_cast<int>(i)) - ranked.begin() + 1;
        r.lines.push_back(plainLine("  VYN rank, all demos: " + std::to_string(rank) + " of " + std::to_string(songs.size())));
        r.lines.resize(first + static_cast<std::size_t>(kWindowLines));
    }
}

void addWeekly(Report& r) {
    const std::vector<int> ranked = rankedSongs({Demographic::all});
    r.headings = {"KEEP: safe, burn under 25%  REST: safe, burn 25%+  WATCH: borderline  DROP: poor",
                  "Rk Title               Performer       Category     FAM  BRN  VYN  Action"};
    for (Category c : kCategories) {
        const std::vector<int> songs = songsOf(c, ranked);
        if (!r.lines.empty()) r.lines.push_back(plainLine(""));
        r.lines.push_back(plainLine("\xCD\xCD " + std::string(categoryName(c)) + " \xCD\xCD"));
        for (std::size_t i = 0; i < songs.size(); ++i) {
            const Song& s = sampleMusicTest()[static_cast<std::size_t>(songs[i])];
            const Figures& f = s.in(Demographic::all);
            r.lines.push_back({number(static_cast<int>(i) + 1, 2) + " " + padded(s.title, kTitleWidth + 2) +
                                   padded(s.artist, kArtistWidth + 2) + padded(categoryName(s.category), 11) +
                                   number(f.familiarity, 5) + number(f.burn, 5) + number(f.score, 5) + "  " +
                                   std::string(weeklyAction(s)),
                               bandOf(f.score), songs[i]});
        }
    }
}

}  // namespace

std::string_view weeklyAction(const Song& song) {
    const Figures& f = song.in(Demographic::all);
    switch (bandOf(f.score)) {
    case Band::safe: return f.burn < kRestingBurn ? "KEEP" : "REST";
    case Band::borderline: return "WATCH";
    case Band::poor: return "DROP";
    }
    return "";
}

Report makeReport(char letter, SortOrder order) {
    const auto item = std::find_if(std::begin(kItems), std::end(kItems), [letter](const Item& i) { return i.letter == letter; });
    Report r;
    if (item == std::end(kItems)) return r;
    r.title = item->title;
    switch (item->kind) {
    case Kind::songPages: addSongPages(r); break;
    case Kind::vynSort: addVynSort(r, *item, order); break;
    case Kind::categorySort: addCategorySort(r, *item); break;
    case Kind::weekly: addWeekly(r); break;
    }
    return r;
}

}  // namespace vyn::viewer
