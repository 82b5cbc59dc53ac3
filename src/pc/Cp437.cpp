#include "pc/Cp437.h"

#include <array>
#include <unordered_map>

namespace vyn::cp437 {
namespace {

// The 256 glyphs in code order, 32 to a line.
constexpr std::string_view kGlyphs =
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"
    " !\"#$%&'()*+,-./0123456789:;<=>?"
    "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
    "`abcdefghijklmnopqrstuvwxyz{|}~⌂"
    "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    "áíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";

struct Table {
    std::array<char32_t, 256> unicode{};
    std::array<std::string_view, 256> utf8{};
    std::unordered_map<char32_t, std::uint8_t> reverse;

    Table() {
        std::size_t pos = 0;
        for (int code = 0; code < 256; ++code) {
            const std::size_t start = pos;
            unicode[code] = *decodeUtf8(kGlyphs, pos);
            utf8[code] = kGlyphs.substr(start, pos - start);
            reverse.emplace(unicode[code], static_cast<std::uint8_t>(code));
        }
        reverse[U' '] = 0x20;  // code 0 is shown as a blank, but a blank means the space
    }
};

const Table& table() {
    static const Table t;
    return t;
}

}  // namespace

std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    int extra;
    char32_t c;
    if (b0 < 0x80) { extra = 0; c = b0; }
    else if ((b0 & 0xE0) == 0xC0) { extra = 1; c = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; c = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; c = b0 & 0x07; }
    else return std::nullopt;
    if (pos + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b & 0x3F);
    }
    pos += static_cast<std::size_t>(extra) + 1;
    return c;
}

char32_t toUnicode(std::uint8_t code) { return table().unicode[code]; }

std::string_view toUtf8(std::uint8_t code) { return table().utf8[code]; }

std::optional<std::uint8_t> fromUnicode(char32_t c) {
    const auto& r = table().reverse;
    const auto it = r.find(c);
    if (it == r.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> fromUtf8(std::string_view text, std::size_t* badOffset) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const auto c = decodeUtf8(text, pos);
        const auto code = c ? fromUnicode(*c) : std::nullopt;
        if (!code) {
            if (badOffset) *badOffset = start;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

std::string toUtf8(std::string_view codes) {
    std::string out;
    for (const char ch : codes) out += toUtf8(static_cast<std::uint8_t>(ch));
    return out;
}

}  // namespace vyn::cp437
