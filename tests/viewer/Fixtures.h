#pragma once
// Small music tests made so that each song is what a test needs it to be, in the viewer's
// plain format.
#include <string>

namespace vyn::test {

// Four songs, four respondents in each cell, one wave:
//   1 "Even Song"       everyone rates it 4: Safe everywhere, no flag
//   2 "Love Or Hate"    two of each cell rate it 5, two rate it 1: polarises (P)
//   3 "Young Men Only"  M25-34 rate it 4, W35-49 2, the others 3: the cells split (S)
//   4 "Both Ways"       M25-34 5, W35-49 1, the others two 5s and two 1s: both (*)
std::string flagsFixture();

// Two waves of sixteen respondents (four a cell) over six songs, each made for one weekly
// action; see Fixtures.cpp for the answers.
std::string weeklyFixture();

}  // namespace vyn::test
