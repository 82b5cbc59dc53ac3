#include "render/ScreenText.h"

#include <cstdio>

#include "pc/Cp437.h"

namespace vyn {
namespace {

std::string rowCodes(std::span<const std::uint8_t> page, int row) {
    std::string codes(80, ' ');
    for (int c = 0; c < 80; ++c) {
        const std::size_t i = static_cast<std::size_t>(row * 160 + c * 2);
        const std::uint8_t ch = i < page.size() ? page[i] : 0;
        codes[c] = static_cast<char>(ch == 0 ? ' ' : ch);
    }
    return codes;
}

}  // namespace

std::string formatScreenDump(const Machine& m) {
    const auto page = m.displayedPage();
    std::string out;
    out.reserve(25 * 250 + 25 * 161 + 16);
    for (int r = 0; r < 25; ++r) {
        out += cp437::toUtf8(rowCodes(page, r));
        out += '\n';
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 80; ++c) {
            const std::size_t i = static_cast<std::size_t>(r * 160 + c * 2 + 1);
            const std::uint8_t a = i < page.size() ? page[i] : 0;
            out += kHex[a >> 4];
            out += kHex[a & 15];
        }
        out += '\n';
    }
    const std::uint16_t cursor = m.biosWord(static_cast<std::uint16_t>(bios::kCursorPositions + 2 * m.biosByte(bios::kActivePage)));
    out += "cursor " + std::to_string((cursor >> 8) + 1) + " " + std::to_string((cursor & 0xFF) + 1) + "\n";
    return out;
}

bool screenContains(const Machine& m, std::string_view codes) {
    std::string wanted(codes);
    for (char& c : wanted)
        if (c == 0) c = ' ';
    const auto page = m.displayedPage();
    for (int r = 0; r < 25; ++r)
        if (rowCodes(page, r).find(wanted) != std::string::npos) return true;
    return false;
}

std::string formatToneLog(const std::vector<SpeakerChange>& timeline) {
    std::string out;
    char line[64];
    for (const auto& change : timeline) {
        std::snprintf(line, sizeof line, "%.6f %.2f\n", toSeconds(change.at), change.hz());
        out += line;
    }
    return out;
}

}  // namespace vyn
