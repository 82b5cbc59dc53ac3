// The viewer's reports through the real program: each menu item opens its report, the sort
// orders, the colours of the score bands at their boundaries, and scrolling to both ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ReportLines.h"
#include "ViewerRun.h"

namespace vyn::test {
namespace {

struct Opening {
    const char* keys;
    const char* title;    // on the title bar
    const char* heading;  // the start of the column headings, row 3
};

TEST(ViewerMenu, EveryItemOpensItsReportAndEscComesBackToTheMenu) {
    const Opening cases[] = {
        {"key a", "A - One Song Per Page Report", "  Demographic    Respondents"},
        {"key B", "B - VYN Sort: All Demo's", "Rk Title               Performer       Category"},
        {"key c", "C - VYN Sort: M25-34 & W25-34", "Rk Title              Performer      FAM FAV"},
        {"key D", "D - VYN Sort: M35-49 & W35-49", "Rk Title              Performer      FAM FAV"},
        {"key e", "E - VYN Sort: M25-34 & M35-49", "Rk Title              Performer      FAM FAV"},
        {"key F", "F - VYN Sort: W25-34 & W35-49", "Rk Title              Performer      FAM FAV"},
        {"key g", "G - Category Sort: All Demo's", "Rk Title               Performer       Category"},
        {"key H", "H - Category Sort: M25-34 & W25-34", "Rk Title              Performer      FAM FAV"},
        {"key i", "I - Category Sort: M35-49 & W35-49", "Rk Title              Performer      FAM FAV"},
        {"key J", "J - Category Sort: M25-34 & M35-49", "Rk Title              Performer      FAM FAV"},
        {"key k", "K - Category Sort: W25-34 & W35-49", "Rk Title              Performer      FAM FAV"},
        {"key L", "L - Weekly Analysis Report", "Rk Title               Performer       Category     FAM  BRN  VYN  Action"},
        // The highlight: down twice from A, up from A round to L, End, then Enter.
        {"key Down key Down key Enter", "C - VYN Sort: M25-34 & W25-34", "Rk Title"},
        {"key Up key Enter", "L - Weekly Analysis Report", "Rk Title"},
        {"key End key Up key Enter", "K - Category Sort: W25-34 & W35-49", "Rk Title"},
    };
    for (const Opening& c : cases) {
        SCOPED_TRACE(c.keys);
        const ViewerResult r = runViewer("wait 1 dump menu " + std::string(c.keys) + " wait 1 dump report key Esc wait 1 dump back key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const ScreenDump& report = r.dumps.at("report");
        EXPECT_NE(report.text(1).find(c.title), std::string::npos) << report.text(1);
        EXPECT_EQ(report.text(3).rfind(c.heading, 0), 0u) << report.text(3);
        EXPECT_TRUE(r.dumps.at("back").contains(kViewerMenuText));
        EXPECT_EQ(r.dumps.at("back").rows, r.dumps.at("menu").rows);
    }
}

// Where a song line keeps its sort key, by layout.
struct SortCase {
    const char* letter;
    int scoreFrom, scoreTo;  // the score the report ranks by
};

TEST(ViewerReports, VynSortsRankByScoreAndArtistSortsByPerformerThenTitle) {
    const SortCase cases[] = {{"b", 71, 75}, {"c", 78, 80}, {"d", 78, 80}, {"e", 78, 80}, {"f", 78, 80}};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.letter);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + dumpPages("vyn", 4) +
                                         "key Tab wait 1 " + dumpPages("artist", 4) + "key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const auto vyn = reportLines(r.dumps, "vyn", 4);
        const auto artist = reportLines(r.dumps, "artist", 4);
        ASSERT_EQ(vyn.size(), 64u);
        ASSERT_EQ(artist.size(), 64u);
        for (std::size_t i = 0; i < vyn.size(); ++i) {
            EXPECT_EQ(numberAt(vyn[i], 1, 2), static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(numberAt(vyn[i - 1], c.scoreFrom, c.scoreTo), numberAt(vyn[i], c.scoreFrom, c.scoreTo)) << vyn[i].text;
            }
        }
        const bool oneCell = c.scoreTo == 75;
        const auto artistOf = [&](const ShownLine& l) { return oneCell ? l.text.substr(23, 16) : l.text.substr(22, 14); };
        const auto titleOf = [&](const ShownLine& l) { return l.text.substr(3, 18); };
        std::set<int> ranks;
        for (std::size_t i = 0; i < artist.size(); ++i) {
            ranks.insert(numberAt(artist[i], 1, 2));
            if (i == 0) continue;
            const auto before = std::pair{artistOf(artist[i - 1]), titleOf(artist[i - 1])};
            EXPECT_LT(before, std::pair(artistOf(artist[i]), titleOf(artist[i]))) << artist[i].text;
        }
        // The artist sort shows every song once, with its VYN rank.
        EXPECT_EQ(ranks.size(), 64u);
    }
}

TEST(ViewerReports, TwoCellReportsRankByBothCellsWeightedByTheirRespondents) {
    // Respondents: M25-34 14, W25-34 14, M35-49 13, W35-49 14.
    const struct {
        const char* letter;
        int first, second;
    } cases[] = {{"c", 14, 14}, {"d", 13, 14}, {"e", 14, 13}, {"f", 14, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letter);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + dumpPages("p", 4) + "key Esc key Esc");
        const auto lines = reportLines(r.dumps, "p", 4);
        ASSERT_EQ(lines.size(), 64u);
        for (const ShownLine& l : lines) {
            const int a = numberAt(l, 54, 56), b = numberAt(l, 74, 76);
            const int total = c.first + c.second;
            EXPECT_EQ(numberAt(l, 78, 80), (2 * (a * c.first + b * c.second) + total) / (2 * total)) << l.text;
        }
    }
}

TEST(ViewerReports, CategoryReportsGroupTheSongsByCategoryEachRankedByScore) {
    const SortCase cases[] = {{"g", 71, 75}, {"h", 78, 80}, {"i", 78, 80}, {"j", 78, 80}, {"k", 78, 80}};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.letter);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + dumpPages("p", 4) + "key Esc key Esc");
        const auto lines = reportLines(r.dumps, "p", 4);
        std::vector<std::string> categories;
        int songs = 0, expectedRank = 0, lastScore = 101;
        for (const ShownLine& l : lines) {
            if (l.text.rfind("\xCD\xCD ", 0) == 0) {
                categories.push_back(l.text.substr(3, l.text.find(" (") - 3));
                expectedRank = 1;
                lastScore = 101;
            } else if (isSongLine(l)) {
                ++songs;
                EXPECT_EQ(numberAt(l, 1, 2), expectedRank++) << l.text;
                EXPECT_LE(numberAt(l, c.scoreFrom, c.scoreTo), lastScore) << l.text;
                lastScore = numberAt(l, c.scoreFrom, c.scoreTo);
            }
        }
        EXPECT_EQ(categories, (std::vector<std::string>{"CURRENT", "RECURRENT", "GOLD", "POWER GOLD"}));
        EXPECT_EQ(songs, 64);
    }
}

struct BandCase {
    const char* adapter;
    std::uint8_t safe, borderline, poor;
    const char* legend;
};

TEST(ViewerReports, EachSongLineTakesTheColourOfItsScoreBandRightAtTheBoundaries) {
    const BandCase cases[] = {
        {"vga", 0x0A, 0x0F, 0x0C, "Green 70-100 Safe Zone"},
        {"mda", 0x0F, 0x07, 0x70, "Bright 70-100 Safe Zone"},
        {"hercules", 0x0F, 0x07, 0x70, "Reverse 0-54 poor"},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.adapter);
        ViewerRunSetUp setUp;
        setUp.args = {"--adapter", c.adapter, "--program", "PNLS.EXE"};
        const ViewerResult r = runViewer("wait 1 key b wait 1 " + dumpPages("b", 4) + "key Esc key d wait 1 " + dumpPages("d", 4) +
                                             "key Esc key Esc",
                                         setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        std::set<int> seen;
        for (const auto& [prefix, from, to] : {std::tuple{"b", 71, 75}, std::tuple{"d", 78, 80}}) {
            for (const ShownLine& l : reportLines(r.dumps, prefix, 4)) {
                const int score = numberAt(l, from, to);
                seen.insert(score);
                const std::uint8_t want = score >= 70 ? c.safe : score >= 55 ? c.borderline : c.poor;
                EXPECT_EQ(l.attribute, want) << l.text;
                EXPECT_TRUE(l.sameAttributeThroughout) << l.text;
            }
        }
        // The sample test has songs right at both boundaries.
        for (int boundary : {70, 69, 55, 54}) EXPECT_TRUE(seen.count(boundary)) << boundary;
        const ScreenDump& d = r.dumps.at("b1");
        EXPECT_NE(d.text(kLegendRow).find(c.legend), std::string::npos) << d.text(kLegendRow);
        const auto at = static_cast<int>(d.text(kLegendRow).find("70-100")) + 1;
        EXPECT_EQ(d.attribute(kLegendRow, at), c.safe);
    }
}

struct ScrollCase {
    const char* letter;
    const char* keys;
    const char* position;  // on the title bar afterwards
};

TEST(ViewerReports, ScrollingStopsAtBothEnds) {
    const ScrollCase cases[] = {
        {"b", "", "Lines 1-18 of 64"},
        {"b", "key Up key PgUp key Home", "Lines 1-18 of 64"},
        {"b", "key Down", "Lines 2-19 of 64"},
        {"b", "key PgDn", "Lines 19-36 of 64"},
        {"b", "key PgDn key PgUp", "Lines 1-18 of 64"},
        {"b", "key End", "Lines 47-64 of 64"},
        {"b", "key End key Down key PgDn key End", "Lines 47-64 of 64"},
        {"b", "key End key Home", "Lines 1-18 of 64"},
        {"g", "key End", "Lines 54-71 of 71"},
        {"a", "key Up key PgUp", "Page 1 of 64"},
        {"a", "key Down", "Page 2 of 64"},
        {"a", "key PgDn key PgDn", "Page 3 of 64"},
        {"a", "key End key PgDn key Down", "Page 64 of 64"},
        {"a", "key End key PgUp", "Page 63 of 64"},
        {"a", "key End key Home", "Page 1 of 64"},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + ": " + c.keys);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + c.keys + " wait 1 dump shown key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_NE(r.dumps.at("shown").text(1).find(c.position), std::string::npos) << r.dumps.at("shown").text(1);
    }
}

TEST(ViewerReports, OneSongPerPageShowsEverySongsFiguresInEveryCell) {
    const ViewerResult r = runViewer("wait 1 key a wait 1 dump first key End wait 1 dump last key Esc key Esc");
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    for (const auto& [name, song] : {std::pair{"first", "Song 1 of 64"}, std::pair{"last", "Song 64 of 64"}}) {
        const ScreenDump& d = r.dumps.at(name);
        EXPECT_NE(d.text(kFirstLineRow).find(song), std::string::npos) << d.text(kFirstLineRow);
        for (const char* cell : {"M25-34", "W25-34", "M35-49", "W35-49", "All Demo's"}) EXPECT_TRUE(d.contains("  " + std::string(cell) + " "));
        // Each cell's row is in its own score's colour.
        for (int row = kFirstLineRow + 5; row <= kFirstLineRow + 9; ++row) {
            const int score = std::stoi(d.text(row, 66, 75));
            EXPECT_EQ(d.attribute(row, 3), score >= 70 ? 0x0A : score >= 55 ? 0x0F : 0x0C) << d.text(row);
        }
    }
}

}  // namespace
}  // namespace vyn::test
