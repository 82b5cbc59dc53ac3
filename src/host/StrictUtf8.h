#pragma once
// UTF-8 as the standard defines it, for text that comes from outside (typed keys, a script):
// each character in its shortest form only (no overlong C0 AF for "/", which would let a
// character pass for another), no UTF-16 surrogates (U+D800 to U+DFFF), nothing past U+10FFFF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vyn {

// The character at `pos`, and `pos` past it; nullopt (and `pos` unchanged) for a byte that
// does not begin one, or one cut short.
std::optional<char32_t> decodeUtf8Strictly(std::string_view text, std::size_t& pos);

// The text in code page 437; nullopt, with the offset of the first byte that is not a
// character of it, when there is one.
std::optional<std::string> codePageFromUtf8(std::string_view text, std::size_t* badOffset = nullptr);

}  // namespace vyn
