// Moving the cells of a rectangle by whole rows or columns within one page. The order of work
// never overwrites a cell before it has been copied; what the movement uncovers becomes blanks
// that keep their attributes.
#include <algorithm>

#include "toolkit/Toolkit.h"

namespace vyn {
namespace {

constexpr std::uint8_t kActivePage = 255;

}  // namespace

// The page argument's low byte names the page; 255 (and so -1) means the active one.
Toolkit::Screen Toolkit::scrollPage(std::int16_t page) {
    enter();
    Registers state;
    state.ax = 0x0F00;
    const auto chosen = static_cast<std::uint8_t>(page);
    return screenOfPage(chosen == kActivePage ? machine_.int10(state).bh() : chosen);
}

// Columns `left` to `right` of row `to` take the cells `shift` columns further right (left for
// a negative shift) of row `from`, in the order that copies each cell before it is overwritten.
void Toolkit::moveRow(const Screen& s, int to, int from, int left, int right, int shift) {
    if (left > right) return;
    const bool backwards = shift < 0;
    if (atMemorySpeed()) {
        machine_.moveCells(s.segment, s.at(to, left), s.at(from, left + shift), static_cast<std::size_t>(right - left + 1), backwards);
        return;
    }
    if (backwards) {
        for (int c = right; c >= left; --c) writeCell(s, s.at(to, c), readCell(s, s.at(from, c + shift)));
    } else {
        for (int c = left; c <= right; ++c) writeCell(s, s.at(to, c), readCell(s, s.at(from, c + shift)));
    }
}

// What the movement uncovers: blanks that keep their attributes.
void Toolkit::blankRow(const Screen& s, int row, int left, int right) {
    if (left > right) return;
    if (atMemorySpeed()) {
        machine_.fillCellBytes(s.segment, s.at(row, left), static_cast<std::size_t>(right - left + 1), ' ');
        return;
    }
    for (int c = left; c <= right; ++c) writeByte(s, s.at(row, c), ' ');
}

void Toolkit::ScrollUp(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                       std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, bottom - top + 1);
        for (int r = top; r <= bottom - shift; ++r) moveRow(s, r, r + shift, left, right, 0);
        for (int r = bottom - shift + 1; r <= bottom; ++r) blankRow(s, r, left, right);
    }
    traced("ScrollUp", {top, left, bottom, right, n, page});
}

void Toolkit::ScrollDown(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                         std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, bottom - top + 1);
        for (int r = bottom; r >= top + shift; --r) moveRow(s, r, r - shift, left, right, 0);
        for (int r = top; r < top + shift; ++r) blankRow(s, r, left, right);
    }
    traced("ScrollDown", {top, left, bottom, right, n, page});
}

void Toolkit::ScrollLeft(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                         std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, right - left + 1);
        for (int r = top; r <= bottom; ++r) {
            moveRow(s, r, r, left, right - shift, shift);
            blankRow(s, r, right - shift + 1, right);
        }
    }
    traced("ScrollLeft", {top, left, bottom, right, n, page});
}

void Toolkit::ScrollRight(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                          std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, right - left + 1);
        for (int r = top; r <= bottom; ++r) {
            moveRow(s, r, r, left + shift, right, -shift);
            blankRow(s, r, left, left + shift - 1);
        }
    }
    traced("ScrollRight", {top, left, bottom, right, n, page});
}

}  // namespace vyn
