// The cheapest cursor move is the shortest of the moves the terminal offers, and gets there.
#include <gtest/gtest.h>

#include "host/terminal/CursorMoves.h"

namespace vyn::terminal {
namespace {

struct Move {
    CursorPosition from, to;
    CursorMoves offered;
    const char* cheapest;
};

const CursorMoves kAll{};
const CursorMoves kOnlyCup{false, false, false, false, false, false, false, false};

class CheapestMove : public ::testing::TestWithParam<Move> {};

TEST_P(CheapestMove, IsTheShortestOfTheOfferedMoves) {
    const Move& m = GetParam();
    std::string out;
    const std::size_t length = appendCheapestMove(out, m.from, m.to, m.offered);
    EXPECT_EQ(length, out.size());
    EXPECT_EQ(out, m.cheapest);
    EXPECT_EQ(cheapestMoveLength(m.from, m.to, m.offered), out.size());
}

INSTANTIATE_TEST_SUITE_P(
    Moves, CheapestMove,
    ::testing::Values(Move{{5, 10}, {5, 10}, kAll, ""},                  // there already
                      Move{{5, 10}, {5, 11}, kAll, "\x1b[C"},            // CUF with its default count
                      Move{{5, 10}, {5, 30}, kAll, "\x1b[20C"},          // CUF
                      Move{{5, 10}, {5, 9}, kAll, "\b"},                 // BS
                      Move{{5, 10}, {5, 7}, kAll, "\b\b\b"},             // BS three times beats CUB
                      Move{{5, 40}, {5, 30}, kAll, "\x1b[10D"},          // CUB
                      Move{{5, 60}, {5, 1}, kAll, "\r"},                 // CR
                      Move{{5, 60}, {5, 2}, kAll, "\x1b[2G"},           // CHA, as short as CR then CUF
                      Move{{5, 60}, {5, 5}, kAll, "\x1b[5G"},            // CHA
                      Move{{5, 10}, {6, 10}, kAll, "\n"},                // LF
                      Move{{5, 10}, {7, 11}, kAll, "\n\n\x1b[C"},        // LF twice, then CUF
                      Move{{5, 10}, {20, 10}, kAll, "\x1b[15B"},         // CUD
                      Move{{20, 10}, {3, 10}, kAll, "\x1b[3d"},          // VPA
                      Move{{20, 60}, {6, 60}, kAll, "\x1b[6d"},         // VPA
                      Move{{20, 60}, {6, 1}, kAll, "\x1b[6H"},          // CUP, shorter than VPA then CR
                      Move{{20, 10}, {1, 1}, kAll, "\x1b[H"},            // CUP home
                      Move{{20, 70}, {12, 33}, kAll, "\x1b[12;33H"},     // CUP
                      Move{{5, 10}, {6, 10}, kOnlyCup, "\x1b[6;10H"},    // nothing but CUP on offer
                      Move{{5, 10}, {5, 7}, kOnlyCup, "\x1b[5;7H"},
                      Move{{5, 60}, {5, 1}, kOnlyCup, "\x1b[5H"}));

TEST(CheapestMove, FromAnUnknownPlaceIsAbsolute) {
    std::string out;
    appendCheapestMove(out, std::nullopt, {3, 4}, kAll);
    EXPECT_EQ(out, "\x1b[3;4H");
}

}  // namespace
}  // namespace vyn::terminal
