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
    const unsigned char lead = byte(pos);
    std::size_t extra;
    char32_t c, least;
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF) { extra = 1; c = lead & 0x1F; least = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { extra = 2; c = lead & 0x0F; least = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { extra = 3; c = lead & 0x07; least = 0x10000; }
    else return std::nullopt;  // a continuation byte, C0 and C1 (always overlong), F5 and up
    if (text.size() - pos <= extra) return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (b & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += extra + 1;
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
