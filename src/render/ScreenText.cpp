#include "render/ScreenText.h"

namespace vyn {

std::string screenRowCodes(const Machine& m, int row) {
    const auto page = m.displayedPage();
    std::string codes(80, ' ');
    for (int c = 0; c < 80; ++c) {
        const std::size_t i = static_cast<std::size_t>(row * 160 + c * 2);
        const std::uint8_t ch = i < page.size() ? page[i] : 0;
        codes[c] = static_cast<char>(ch == 0 ? ' ' : ch);
    }
    return codes;
}

bool screenContains(const Machine& m, std::string_view codes) {
    std::string wanted(codes);
    for (char& c : wanted)
        if (c == 0) c = ' ';
    for (int r = 0; r < 25; ++r)
        if (screenRowCodes(m, r).find(wanted) != std::string::npos) return true;
    return false;
}

}  // namespace vyn
