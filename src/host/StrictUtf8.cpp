#include "host/StrictUtf8.h"

#include "pc/Cp437.h"

namespace vyn {

std::optional<char32_t> decodeUtf8Strictly(std::string_view text, std::size_t& pos) {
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

std::optional<std::string> codePageFromUtf8(std::string_view text, std::size_t* badOffset) {
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        const auto c = decodeUtf8Strictly(text, pos);
        const auto code = c ? cp437::fromUnicode(*c) : std::nullopt;
        if (!code) {
            if (badOffset) *badOffset = start;
            return std::nullopt;
        }
        out.push_back(static_cast<char>(*code));
    }
    return out;
}

}  // namespace vyn
