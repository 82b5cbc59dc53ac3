#include "render/ScreenText.h"

namespace vyn {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

// A cell of the page as the search sees it: code 0 and cells past the page's end as blanks.
std::uint8_t cellCode(std::span<const std::uint8_t> page, int row, int column) {
    const std::size_t i = static_cast<std::size_t>(row * 2 * kColumns + column * 2);
    const std::uint8_t ch = i < page.size() ? page[i] : 0;
    return ch == 0 ? ' ' : ch;
}

std::uint8_t wantedCode(char c) { return c == 0 ? ' ' : static_cast<std::uint8_t>(c); }

}  // namespace

std::string screenRowCodes(const Machine& m, int row) {
    const auto page = m.displayedPage();
    std::string codes(kColumns, ' ');
    for (int c = 0; c < kColumns; ++c) codes[c] = static_cast<char>(cellCode(page, row, c));
    return codes;
}

// Straight over the cells of each row: no row is copied, and most starts fail at their first
// character.
bool screenContains(const Machine& m, std::string_view codes) {
    if (codes.size() > static_cast<std::size_t>(kColumns)) return false;
    if (codes.empty()) return true;
    const auto page = m.displayedPage();
    const int length = static_cast<int>(codes.size());
    const std::uint8_t first = wantedCode(codes[0]);
    const auto matchesFrom = [&](int row, int start) {
        for (int k = 1; k < length; ++k)
            if (cellCode(page, row, start + k) != wantedCode(codes[static_cast<std::size_t>(k)])) return false;
        return true;
    };
    for (int r = 0; r < kRows; ++r) {
        const std::size_t rowStart = static_cast<std::size_t>(r) * 2 * kColumns;
        const bool wholeRow = rowStart + 2 * kColumns <= page.size();
        for (int start = 0; start + length <= kColumns; ++start) {
            const std::uint8_t ch = wholeRow ? page[rowStart + 2 * static_cast<std::size_t>(start)] : cellCode(page, r, start);
            if ((ch == first || (ch == 0 && first == ' ')) && matchesFrom(r, start)) return true;
        }
    }
    return false;
}

}  // namespace vyn
