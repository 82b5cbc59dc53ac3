#pragma once
// The PC screen fonts of the Linux console (PSF version 1, as Debian's console-data ships them,
// gzip-compressed or not): 256 or 512 glyphs 8 dots wide, one byte per glyph row, and an
// optional table of the Unicode characters each glyph stands for.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vyn::fontembed {

struct PsfFont {
    int rows = 0;                            // glyph height in dots
    std::vector<std::uint8_t> glyphs;        // glyph after glyph, `rows` bytes each
    std::map<char32_t, int> glyphOfUnicode;  // empty when the font has no table
    int glyphCount() const { return rows ? static_cast<int>(glyphs.size()) / rows : 0; }
};

// Throws std::runtime_error naming `name` when `bytes` are not a PSF 1 font.
PsfFont parsePsf(const std::vector<std::uint8_t>& bytes, const std::string& name);
// The file's bytes, inflated when it is gzip-compressed; throws std::runtime_error.
std::vector<std::uint8_t> readFontFile(const std::string& path);

}  // namespace vyn::fontembed
