#pragma once
// Code page 437, the PC's character set, as Unicode: every code has its glyph, the control
// codes 0x01-0x1F and 0x7F included (the PC shows them as pictures, not as controls).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vyn::cp437 {

char32_t toUnicode(std::uint8_t code);
// The UTF-8 bytes of the code's glyph; code 0 is shown as a blank.
std::string_view toUtf8(std::uint8_t code);
// The code whose glyph is `c`, if any (a blank maps to 0x20).
std::optional<std::uint8_t> fromUnicode(char32_t c);

// Decodes one UTF-8 sequence at `pos`, moving `pos` past it; nullopt (and `pos` unchanged) for
// a byte that does not begin one, or one cut short. Strictly, as the standard defines it, since
// text comes from outside too (typed keys, a script, a test file): each character in its
// shortest form only (no overlong C0 AF for "/", which would let a character pass for
// another), no UTF-16 surrogates (U+D800 to U+DFFF), nothing past U+10FFFF.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& pos);
// Converts UTF-8 text to code page 437 bytes; nullopt (and the offending byte offset) when a
// character has no code.
std::optional<std::string> fromUtf8(std::string_view text, std::size_t* badOffset = nullptr);
std::string toUtf8(std::string_view codes);

}  // namespace vyn::cp437
