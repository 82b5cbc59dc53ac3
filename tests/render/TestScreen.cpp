#include "TestScreen.h"

#include "support/TestPc.h"

namespace vyn::test {

TestScreen::TestScreen() { fill(1, 1, 25, 80, ' '); }

TestScreen& TestScreen::put(int row, int column, std::string_view codes, std::uint8_t attribute) {
    for (std::size_t i = 0; i < codes.size() && column + static_cast<int>(i) <= 80; ++i) {
        const std::size_t at = static_cast<std::size_t>((row - 1) * 160 + (column - 1 + static_cast<int>(i)) * 2);
        page[at] = static_cast<std::uint8_t>(codes[i]);
        page[at + 1] = attribute;
    }
    return *this;
}

TestScreen& TestScreen::fill(int top, int left, int bottom, int right, std::uint8_t code, std::uint8_t attribute) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) put(r, c, std::string_view(reinterpret_cast<const char*>(&code), 1), attribute);
    return *this;
}

TestScreen& TestScreen::paint(int top, int left, int bottom, int right, std::uint8_t attribute) {
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) page[static_cast<std::size_t>((r - 1) * 160 + (c - 1) * 2 + 1)] = attribute;
    return *this;
}

TestScreen& TestScreen::frame(int top, int left, int bottom, int right, std::uint8_t attribute) {
    fill(top, left, top, right, 0xCD, attribute);
    fill(bottom, left, bottom, right, 0xCD, attribute);
    fill(top, left, bottom, left, 0xBA, attribute);
    fill(top, right, bottom, right, 0xBA, attribute);
    fill(top, left, top, left, 0xC9, attribute);
    fill(top, right, top, right, 0xBB, attribute);
    fill(bottom, left, bottom, left, 0xC8, attribute);
    fill(bottom, right, bottom, right, 0xBC, attribute);
    return *this;
}

TestScreen TestScreen::picture(DisplayEntry entry) {
    TestPc pc;
    std::vector<std::uint16_t> cells(2000, 0);
    std::uint8_t trailing = 0;
    entry(pc.machine, trailing, cells);
    TestScreen s;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        s.page[2 * i] = static_cast<std::uint8_t>(cells[i]);
        s.page[2 * i + 1] = static_cast<std::uint8_t>(cells[i] >> 8);
    }
    return s;
}

}  // namespace vyn::test
