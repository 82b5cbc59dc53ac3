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
        {"key a", "A - One Song Per Page Report", "  Cell        Resp   Familiar"},
        {"key B", "B - VYN Sort: All Demo's", kSingleHeading},
        {"key c", "C - VYN Sort: M25-34 & W25-34", kPairHeading},
        {"key D", "D - VYN Sort: M35-49 & W35-49", kPairHeading},
        {"key e", "E - VYN Sort: M25-34 & M35-49", kPairHeading},
        {"key F", "F - VYN Sort: W25-34 & W35-49", kPairHeading},
        {"key g", "G - Category Sort: All Demo's", kSingleHeading},
        {"key H", "H - Category Sort: M25-34 & W25-34", kPairHeading},
        {"key i", "I - Category Sort: M35-49 & W35-49", kPairHeading},
        {"key J", "J - Category Sort: M25-34 & M35-49", kPairHeading},
        {"key k", "K - Category Sort: W25-34 & W35-49", kPairHeading},
        {"key L", "L - Weekly Analysis Report", "Rk   Title               Performer       FAM  BRN  +/-  VYN  +/-  Action"},
        // The saved reports list: its rule under the column names.
        {"key m", "M - Saved Reports", "\xC4\xC4\xC4\xC4"},
        // The highlight: down twice from A, up from A round to L, End, then Enter.
        {"key Down key Down key Enter", "C - VYN Sort: M25-34 & W25-34", "Rk"},
        {"key Up key Up key Enter", "L - Weekly Analysis Report", "Rk"},
        {"key End key Up key Up key Enter", "K - Category Sort: W25-34 & W35-49", "Rk"},
        {"key Up key Enter", "M - Saved Reports", "\xC4\xC4\xC4\xC4"},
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
    bool single;  // one group, or two cells and both
};

Columns scoreOf(bool single) { return single ? single::kVyn : pair::kBoth; }

TEST(ViewerReports, VynSortsRankByScoreAndArtistSortsByPerformerThenTitle) {
    const SortCase cases[] = {{"b", true}, {"c", false}, {"d", false}, {"e", false}, {"f", false}};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.letter);
        // B steps through all demos, each cell and the performers; C-F through both, each cell, performers.
        const std::string toArtist = c.single ? "key Tab key Tab key Tab key Tab key Tab " : "key Tab key Tab key Tab ";
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + dumpPages("vyn", 3) + toArtist +
                                         "wait 1 " + dumpPages("artist", 3) + "key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const auto vyn = reportLines(r.dumps, "vyn", 3);
        const auto artist = reportLines(r.dumps, "artist", 3);
        ASSERT_EQ(vyn.size(), static_cast<std::size_t>(kSampleSongs));
        ASSERT_EQ(artist.size(), static_cast<std::size_t>(kSampleSongs));
        EXPECT_NE(r.dumps.at("artist1").text(1).find("Artist Sort"), std::string::npos) << r.dumps.at("artist1").text(1);
        for (std::size_t i = 0; i < vyn.size(); ++i) {
            EXPECT_EQ(numberAt(vyn[i], 1, 2), static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(numberAt(vyn[i - 1], scoreOf(c.single)), numberAt(vyn[i], scoreOf(c.single))) << vyn[i].text;
            }
        }
        const auto artistOf = [&](const ShownLine& l) { return textAt(l, c.single ? single::kArtist : pair::kArtist); };
        const auto titleOf = [&](const ShownLine& l) { return textAt(l, c.single ? single::kTitle : pair::kTitle); };
        std::set<int> ranks;
        for (std::size_t i = 0; i < artist.size(); ++i) {
            ranks.insert(numberAt(artist[i], 1, 2));
            if (i == 0) continue;
            const auto before = std::pair{artistOf(artist[i - 1]), titleOf(artist[i - 1])};
            EXPECT_LT(before, std::pair(artistOf(artist[i]), titleOf(artist[i]))) << artist[i].text;
        }
        // The artist sort shows every song once, with its VYN rank.
        EXPECT_EQ(ranks.size(), static_cast<std::size_t>(kSampleSongs));
    }
}

struct CellSortCase {
    const char* keys;     // the report and the Tabs to the sort
    const char* title;    // on the title bar
    Columns score;        // the score it ranks by
};

TEST(ViewerReports, TabSortsByEachCellOnItsOwn) {
    const CellSortCase cases[] = {
        {"key b key Tab", "B - VYN Sort: M25-34", single::kVyn},
        {"key b key Tab key Tab key Tab key Tab", "B - VYN Sort: W35-49", single::kVyn},
        {"key c key Tab", "C - VYN Sort: M25-34 & W25-34 by M25-34", pair::kFirstVyn},
        {"key c key Tab key Tab", "C - VYN Sort: M25-34 & W25-34 by W25-34", pair::kSecondVyn},
        {"key c key Tab key Tab key Tab key Tab", "C - VYN Sort: M25-34 & W25-34", pair::kBoth},
        {"key f key Tab key Tab", "F - VYN Sort: W25-34 & W35-49 by W35-49", pair::kSecondVyn},
    };
    for (const CellSortCase& c : cases) {
        SCOPED_TRACE(c.keys);
        const ViewerResult r = runViewer("wait 1 " + std::string(c.keys) + " wait 1 " + dumpPages("p", 3) + "key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_NE(r.dumps.at("p1").text(1).find(c.title), std::string::npos) << r.dumps.at("p1").text(1);
        const auto lines = reportLines(r.dumps, "p", 3);
        ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSampleSongs));
        for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GE(numberAt(lines[i - 1], c.score), numberAt(lines[i], c.score)) << lines[i].text;
    }
}

TEST(ViewerReports, CategoryReportsGroupTheSongsByCategoryEachRankedByScore) {
    const SortCase cases[] = {{"g", true}, {"h", false}, {"i", false}, {"j", false}, {"k", false}};
    for (const SortCase& c : cases) {
        SCOPED_TRACE(c.letter);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + dumpPages("p", 3) + "key Esc key Esc");
        const auto lines = reportLines(r.dumps, "p", 3);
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
                EXPECT_LE(numberAt(l, scoreOf(c.single)), lastScore) << l.text;
                lastScore = numberAt(l, scoreOf(c.single));
            }
        }
        EXPECT_EQ(categories, (std::vector<std::string>{"CURRENT", "RECURRENT", "GOLD", "POWER GOLD"}));
        EXPECT_EQ(songs, kSampleSongs);
    }
}

struct ZoneCase {
    const char* adapter;
    std::uint8_t safe, borderline, poor;
    const char* legend;
};

std::uint8_t wanted(const ZoneCase& c, int score) { return score >= 70 ? c.safe : score >= 55 ? c.borderline : c.poor; }

TEST(ViewerReports, EachCellsFiguresTakeTheColourOfTheirOwnZoneRightAtTheBoundaries) {
    const ZoneCase cases[] = {
        {"vga", 0x0A, 0x0F, 0x0C, "Green 70-100 Safe"},
        {"mda", 0x0F, 0x07, 0x70, "+ 70-100 Safe"},
        {"hercules", 0x0F, 0x07, 0x70, "- 0-54 Poor"},
    };
    for (const ZoneCase& c : cases) {
        SCOPED_TRACE(c.adapter);
        ViewerRunSetUp setUp;
        setUp.args = {"--adapter", c.adapter, "--program", "PNLS.EXE"};
        std::string script = "wait 1 key b wait 1 " + dumpPages("b", 3) + "key Esc ";
        for (const char* pairReport : {"c", "d", "e", "f"})
            script += "key " + std::string(pairReport) + " wait 1 " + dumpPages(pairReport, 3) + "key Esc ";
        const ViewerResult r = runViewer(script + "key Esc", setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        std::set<int> seen;
        for (const ShownLine& l : reportLines(r.dumps, "b", 3)) {
            const int score = numberAt(l, single::kVyn);
            seen.insert(score);
            EXPECT_EQ(l.attribute, wanted(c, score)) << l.text;
            EXPECT_TRUE(l.sameAttributeThroughout) << l.text;
        }
        for (const char* pairReport : {"c", "d", "e", "f"}) {
            const auto& dumps = r.dumps;
            for (int page = 1; page <= 3; ++page) {
                const ScreenDump& d = dumps.at(pairReport + std::to_string(page));
                for (int row = kFirstLineRow; row <= kLastLineRow; ++row) {
                    const ShownLine l{d.text(row), d.attribute(row, 1), false};
                    if (!isSongLine(l)) continue;
                    for (const Columns block : {pair::kFirst, pair::kSecond, pair::kBoth}) {
                        const Columns vyn = block.to == pair::kBoth.to ? pair::kBoth : Columns{block.to - 2, block.to};
                        const int score = numberAt(l, vyn);
                        seen.insert(score);
                        // The figures and the mark after them.
                        EXPECT_TRUE(d.allAttributes(row, block.from, row, block.to + 1, wanted(c, score))) << l.text;
                    }
                }
            }
        }
        // The sample test has songs and cells right at both boundaries.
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
        {"b", "", "Lines 1-18 of 46"},
        {"b", "key Up key PgUp key Home", "Lines 1-18 of 46"},
        {"b", "key Down", "Lines 2-19 of 46"},
        {"b", "key PgDn", "Lines 19-36 of 46"},
        {"b", "key PgDn key PgUp", "Lines 1-18 of 46"},
        {"b", "key End", "Lines 29-46 of 46"},
        {"b", "key End key Down key PgDn key End", "Lines 29-46 of 46"},
        {"b", "key End key Home", "Lines 1-18 of 46"},
        // 46 songs, four category rules and the three blank lines between them.
        {"g", "key End", "Lines 36-53 of 53"},
        {"a", "key Up key PgUp", "Page 1 of 46"},
        {"a", "key Down", "Page 2 of 46"},
        {"a", "key PgDn key PgDn", "Page 3 of 46"},
        {"a", "key End key PgDn key Down", "Page 46 of 46"},
        {"a", "key End key PgUp", "Page 45 of 46"},
        {"a", "key End key Home", "Page 1 of 46"},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(std::string(c.letter) + ": " + c.keys);
        const ViewerResult r = runViewer("wait 1 key " + std::string(c.letter) + " wait 1 " + c.keys + " wait 1 dump shown key Esc key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_NE(r.dumps.at("shown").text(1).find(c.position), std::string::npos) << r.dumps.at("shown").text(1);
    }
}

}  // namespace
}  // namespace vyn::test
