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

void Toolkit::ScrollUp(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                       std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, bottom - top + 1);
        for (int r = top; r <= bottom - shift; ++r)
            for (int c = left; c <= right; ++c) writeCell(s, s.at(r, c), readCell(s, s.at(r + shift, c)));
        for (int r = bottom - shift + 1; r <= bottom; ++r)
            for (int c = left; c <= right; ++c) writeByte(s, s.at(r, c), ' ');
    }
    traced("ScrollUp", {top, left, bottom, right, n, page});
}

void Toolkit::ScrollDown(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                         std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, bottom - top + 1);
        for (int r = bottom; r >= top + shift; --r)
            for (int c = left; c <= right; ++c) writeCell(s, s.at(r, c), readCell(s, s.at(r - shift, c)));
        for (int r = top; r < top + shift; ++r)
            for (int c = left; c <= right; ++c) writeByte(s, s.at(r, c), ' ');
    }
    traced("ScrollDown", {top, left, bottom, right, n, page});
}

void Toolkit::ScrollLeft(std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right, std::int16_t n,
                         std::int16_t page) {
    const Screen s = scrollPage(page);
    if (n > 0 && top <= bottom && left <= right) {
        const int shift = std::min<int>(n, right - left + 1);
        for (int r = top; r <= bottom; ++r) {
            for (int c = left; c <= right - shift; ++c) writeCell(s, s.at(r, c), readCell(s, s.at(r, c + shift)));
            for (int c = right - shift + 1; c <= right; ++c) writeByte(s, s.at(r, c), ' ');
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
            for (int c = right; c >= left + shift; --c) writeCell(s, s.at(r, c), readCell(s, s.at(r, c - shift)));
            for (int c = left; c < left + shift; ++c) writeByte(s, s.at(r, c), ' ');
        }
    }
    traced("ScrollRight", {top, left, bottom, right, n, page});
}

}  // namespace vyn
