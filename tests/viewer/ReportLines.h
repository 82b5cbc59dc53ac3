#pragma once
// Reading a report back from the screen: the window's lines with their attributes, put
// together from dumps taken page after page, and the figures in a song's line.
#include <optional>
#include <string>
#include <vector>

#include "script/ShowOutputs.h"

namespace vyn::test {

struct ShownLine {
    std::string text;            // 80 characters, code page 437
    std::uint8_t attribute = 0;  // of its first cell
    bool sameAttributeThroughout = false;  // to the mark column of a one-group report
};

// The report's line range on the title bar: "Lines 19-36 of 46" or "Page 2 of 46".
struct Position {
    int first, last, of;
};
std::optional<Position> positionOf(const ScreenDump& d);

// Every line of a report, from dumps named `prefix`1, `prefix`2, ... that together cover it.
std::vector<ShownLine> reportLines(const std::map<std::string, ScreenDump>& dumps, const std::string& prefix, int pages);
// A script fragment that dumps `pages` windows of the open report as `prefix`1 ...
std::string dumpPages(const std::string& prefix, int pages);

// The number in columns `from` to `to` of a line.
int numberAt(const ShownLine& line, int from, int to);
std::string trimmed(std::string text);
// A song's line starts with its rank; rules and blank lines do not.
bool isSongLine(const ShownLine& line);

// Window rows, as the viewer lays them out.
inline constexpr int kFirstLineRow = 5, kLastLineRow = 22, kLegendRow = 23, kStatusRow = 24;

// The columns of a song's line (1-based, inclusive). One group (B, G): rank, flag, title,
// performer, category, FAM FAV DIS BRN VYN and the zone's mark; two cells and both (C-F, H-K):
// each cell's five figures and mark, then both's score and mark.
struct Columns {
    int from, to;
};
namespace single {
inline constexpr Columns kTitle{6, 23}, kArtist{26, 39}, kFam{52, 56}, kFav{57, 61}, kDis{62, 66}, kBrn{67, 71}, kVyn{72, 76};
inline constexpr int kMark = 77;
}  // namespace single
namespace pair {
inline constexpr Columns kTitle{5, 20}, kArtist{22, 33}, kFirst{35, 53}, kFirstVyn{51, 53}, kSecond{56, 74}, kSecondVyn{72, 74},
                         kBoth{77, 79};
inline constexpr int kFirstMark = 54, kSecondMark = 75, kBothMark = 80;
}  // namespace pair
inline constexpr int kFlagColumn = 3;
inline constexpr const char* kSingleHeading = "Rk   Title               Performer       Category    FAM  FAV  DIS  BRN  VYN";
inline constexpr const char* kPairHeading = "Rk  Title            Performer    FAM FAV DIS BRN VYN  FAM FAV DIS BRN VYN  VYN";
// The sample test's songs.
inline constexpr int kSampleSongs = 46;

inline int numberAt(const ShownLine& line, Columns c) { return numberAt(line, c.from, c.to); }
inline std::string textAt(const ShownLine& line, Columns c) { return line.text.substr(c.from - 1, c.to - c.from + 1); }

}  // namespace vyn::test
