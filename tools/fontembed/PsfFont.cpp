#include "fontembed/PsfFont.h"

#include <zlib.h>

#include <stdexcept>

namespace vyn::fontembed {
namespace {

constexpr std::uint8_t kMagic0 = 0x36, kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::uint8_t kModeHasTable = 0x02;
constexpr char32_t kSequenceStart = 0xFFFE, kGlyphEnd = 0xFFFF;

}  // namespace

PsfFont parsePsf(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    if (bytes.size() < 4 || bytes[0] != kMagic0 || bytes[1] != kMagic1)
        throw std::runtime_error(name + ": not a PSF 1 console font");
    const std::uint8_t mode = bytes[2];
    PsfFont font;
    font.rows = bytes[3];
    const std::size_t count = (mode & kMode512) ? 512 : 256;
    const std::size_t glyphBytes = count * static_cast<std::size_t>(font.rows);
    if (font.rows == 0 || bytes.size() < 4 + glyphBytes) throw std::runtime_error(name + ": the font's glyphs are cut short");
    font.glyphs.assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<std::ptrdiff_t>(glyphBytes));
    if (!(mode & kModeHasTable)) return font;
    // Per glyph: 16-bit little-endian code points, then 0xFFFF; 0xFFFE starts the sequences of
    // combining characters, which name no single character.
    std::size_t pos = 4 + glyphBytes;
    int glyph = 0;
    bool inSequences = false;
    while (pos + 1 < bytes.size() && glyph < static_cast<int>(count)) {
        const char32_t u = static_cast<char32_t>(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        if (u == kGlyphEnd) {
            ++glyph;
            inSequences = false;
        } else if (u == kSequenceStart) {
            inSequences = true;
        } else if (!inSequences) {
            font.glyphOfUnicode.emplace(u, glyph);
        }
    }
    return font;
}

std::vector<std::uint8_t> readFontFile(const std::string& path) {
    // gzread passes an uncompressed file through unchanged.
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) throw std::runtime_error(path + ": cannot be opened");
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[16384];
    int n = 0;
    while ((n = gzread(file, block, sizeof block)) > 0) bytes.insert(bytes.end(), block, block + n);
    const bool failed = n < 0;
    gzclose(file);
    if (failed) throw std::runtime_error(path + ": cannot be read (damaged compression?)");
    return bytes;
}

}  // namespace vyn::fontembed
