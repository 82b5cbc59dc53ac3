#include "render/ScreenText.h"

#include <cstring>

namespace vyn {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;
constexpr std::size_t kRowBytes = 2 * kColumns;

// A cell of the page as the search sees it: code 0 and cells past the page's end as blanks.
std::uint8_t cellCode(std::span<const std::uint8_t> page, int row, int column) {
    const std::size_t i = static_cast<std::size_t>(row) * kRowBytes + 2 * static_cast<std::size_t>(column);
    const std::uint8_t ch = i < page.size() ? page[i] : 0;
    return ch == 0 ? ' ' : ch;
}

std::uint8_t wantedCode(char c) { return c == 0 ? ' ' : static_cast<std::uint8_t>(c); }

bool sameCode(std::uint8_t onScreen, std::uint8_t wanted) { return onScreen == wanted || (onScreen == 0 && wanted == ' '); }

// Whether the whole row at `row` (160 bytes: character, attribute, ...) holds `codes` from some
// column on. The first character is found with memchr over the row's bytes (an attribute byte
// that happens to equal it is passed over), so most of a row costs no look of this code at all.
bool rowHolds(const std::uint8_t* row, std::string_view codes) {
    const std::size_t length = codes.size();
    const std::uint8_t first = wantedCode(codes[0]);
    const auto matchesFrom = [&](std::size_t column) {
        for (std::size_t k = 1; k < length; ++k)
            if (!sameCode(row[2 * (column + k)], wantedCode(codes[k]))) return false;
        return true;
    };
    const std::size_t lastStart = kColumns - length;  // the last column a match can begin at
    // A blank also matches code 0: looked for cell by cell.
    if (first == ' ') {
        for (std::size_t column = 0; column <= lastStart; ++column)
            if (sameCode(row[2 * column], first) && matchesFrom(column)) return true;
        return false;
    }
    const std::uint8_t* end = row + 2 * lastStart + 1;
    for (const std::uint8_t* at = row; at < end;) {
        const auto* found = static_cast<const std::uint8_t*>(std::memchr(at, first, static_cast<std::size_t>(end - at)));
        if (!found) return false;
        const auto offset = static_cast<std::size_t>(found - row);
        if (offset % 2 == 0 && matchesFrom(offset / 2)) return true;
        at = found + 1;
    }
    return false;
}

}  // namespace

std::string screenRowCodes(const Machine& m, int row) {
    const auto page = m.displayedPage();
    std::string codes(kColumns, ' ');
    for (int c = 0; c < kColumns; ++c) codes[c] = static_cast<char>(cellCode(page, row, c));
    return codes;
}

bool screenContains(const Machine& m, std::string_view codes, ScreenRows rows) {
    if (codes.size() > static_cast<std::size_t>(kColumns)) return false;
    if (codes.empty()) return true;
    const auto page = m.displayedPage();
    for (int r = 0; r < kRows; ++r) {
        if (!(rows >> r & 1)) continue;
        const std::size_t rowStart = static_cast<std::size_t>(r) * kRowBytes;
        if (rowStart + kRowBytes <= page.size()) {
            if (rowHolds(page.data() + rowStart, codes)) return true;
            continue;
        }
        // A page cut short by the end of display memory: the missing cells are blanks.
        std::uint8_t row[kRowBytes] = {};
        for (int c = 0; c < kColumns; ++c) row[2 * c] = cellCode(page, r, c);
        if (rowHolds(row, codes)) return true;
    }
    return false;
}

}  // namespace vyn
