#include "host/record/ScreenDump.h"

#include "pc/Cp437.h"
#include "render/ScreenText.h"

namespace vyn {

std::string formatScreenDump(const Machine& m) {
    const auto page = m.displayedPage();
    std::string out;
    out.reserve(25 * 250 + 25 * 161 + 16);
    for (int r = 0; r < 25; ++r) {
        out += cp437::toUtf8(screenRowCodes(m, r));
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

}  // namespace vyn
