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
    bool sameAttributeThroughout = false;
};

// The report's line range on the title bar: "Lines 19-36 of 64" or "Page 2 of 64".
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

}  // namespace vyn::test
