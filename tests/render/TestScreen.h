#pragma once
// A displayed page made by hand for the narration's tests: blanks in light grey on black, with
// texts, fills and double frames put where a test wants them (rows and columns 1-based, as the
// show counts them), or one of the show's pictures.
#include <cstdint>
#include <string_view>
#include <vector>

#include "screens/Screens.h"

namespace vyn::test {

struct TestScreen {
    std::vector<std::uint8_t> page = std::vector<std::uint8_t>(4000);

    TestScreen();
    // `codes` in code page 437 from (row, column) on.
    TestScreen& put(int row, int column, std::string_view codes, std::uint8_t attribute = 0x07);
    TestScreen& fill(int top, int left, int bottom, int right, std::uint8_t code, std::uint8_t attribute = 0x07);
    TestScreen& paint(int top, int left, int bottom, int right, std::uint8_t attribute);
    // A double frame round the rectangle, its inside left as it was.
    TestScreen& frame(int top, int left, int bottom, int right, std::uint8_t attribute = 0x07);
    static TestScreen picture(DisplayEntry entry);
};

}  // namespace vyn::test
