#include "screenpack/ScreenArt.h"

#include <array>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <optional>

#include "pc/Cp437.h"

namespace vyn::screenpack {
namespace {

constexpr int kScreenRows = 25, kScreenColumns = 80;

struct Line {
    int number;
    std::string_view text;
};

// A token of a keyword line and the byte offset it starts at.
struct Token {
    std::string_view text;
    std::size_t at;
};

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 1;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back({number++, line});
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Columns count characters, not bytes, so that they match what an editor shows.
int columnOf(std::string_view line, std::size_t byteOffset) {
    int column = 1;
    for (std::size_t i = 0; i < byteOffset && i < line.size(); ++i)
        if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) ++column;
    return column + static_cast<int>(byteOffset > line.size() ? byteOffset - line.size() : 0);
}

bool isFiller(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return i == line.size() || line[i] == '#';
}

// The words of a keyword line, up to an end-of-line comment.
std::vector<Token> tokens(std::string_view line) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        if (i == line.size() || line[i] == '#') break;
        const std::size_t start = i;
        while (i < line.size() && !isBlank(line[i])) ++i;
        out.push_back({line.substr(start, i - start), start});
    }
    return out;
}

std::optional<int> decimal(std::string_view text) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<std::uint8_t> hexByte(std::string_view text) {
    if (text.size() != 2) return std::nullopt;
    unsigned v = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + 2, v, 16);
    if (ec != std::errc() || ptr != text.data() + 2) return std::nullopt;
    return static_cast<std::uint8_t>(v);
}

bool isLegendLetter(char c) { return c > ' ' && c < 0x7F && c != '|' && c != '#'; }

class Parser {
public:
    Parser(std::string_view text, const std::string& fileName) : lines_(splitLines(text)) { art_.fileName = fileName; }

    ScreenArt run() {
        readName();
        readRect();
        readTrailing();
        keyword("legend");
        readLegend();
        std::vector<std::string> glyphs = readLayer("chars", true);
        std::vector<std::string> letters = readLayer("attrs", false);
        keyword("end");
        if (const Line* extra = nextContentLine()) fail(*extra, 0, "nothing may follow 'end'");
        combine(glyphs, letters);
        return std::move(art_);
    }

private:
    [[noreturn]] void fail(const Line& line, std::size_t byteOffset, const std::string& message) const {
        throw ArtError(art_.fileName, line.number, columnOf(line.text, byteOffset), message);
    }
    [[noreturn]] void failAtEnd(const std::string& message) const {
        if (lines_.empty()) throw ArtError(art_.fileName, 1, 1, message);
        fail(lines_.back(), lines_.back().text.size(), message);
    }

    // The next line that is neither blank nor a comment, or null at the end of the file.
    const Line* nextContentLine() {
        while (next_ < lines_.size() && isFiller(lines_[next_].text)) ++next_;
        return next_ < lines_.size() ? &lines_[next_++] : nullptr;
    }

    // The keyword line `word` with its arguments; a missing one is named as missing.
    std::vector<Token> keyword(std::string_view word, std::size_t arguments = 0) {
        const Line* line = nextContentLine();
        if (!line) failAtEnd("missing '" + std::string(word) + "' section: the file ends here");
        std::vector<Token> t = tokens(line->text);
        if (t.empty() || t[0].text != word)
            fail(*line, t.empty() ? 0 : t[0].at, "missing '" + std::string(word) + "' section: found '" +
                                                      std::string(t.empty() ? line->text : t[0].text) + "' instead");
        if (t.size() != arguments + 1)
            fail(*line, t.size() > arguments + 1 ? t[arguments + 1].at : t.back().at + t.back().text.size(),
                 "'" + std::string(word) + "' takes " + std::to_string(arguments) + " value" + (arguments == 1 ? "" : "s"));
        current_ = line;
        return t;
    }

    int number(const Token& t, int low, int high, const std::string& what) const {
        const auto v = decimal(t.text);
        if (!v || *v < low || *v > high)
            fail(*current_, t.at, what + " must be a number from " + std::to_string(low) + " to " + std::to_string(high) +
                                      ", not '" + std::string(t.text) + "'");
        return *v;
    }

    void readName() {
        const auto t = keyword("screen", 1);
        const std::string stem = std::filesystem::path(art_.fileName).stem().string();
        if (t[1].text != stem)
            fail(*current_, t[1].at, "the image is named '" + std::string(t[1].text) + "' but its file is named '" + stem + "'");
        art_.name = std::string(t[1].text);
    }

    void readRect() {
        const auto t = keyword("rect", 4);
        art_.top = number(t[1], 1, kScreenRows, "the top row");
        art_.left = number(t[2], 1, kScreenColumns, "the left column");
        art_.bottom = number(t[3], art_.top, kScreenRows, "the bottom row");
        art_.right = number(t[4], art_.left, kScreenColumns, "the right column");
    }

    void readTrailing() {
        const auto t = keyword("trailing", 1);
        art_.trailing = static_cast<std::uint8_t>(number(t[1], 0, 255, "the trailing byte"));
    }

    // Legend lines: a letter, the attribute in two hex digits, a free description.
    void readLegend() {
        while (next_ < lines_.size()) {
            const Line& line = lines_[next_];
            if (isFiller(line.text)) { ++next_; continue; }
            const auto t = tokens(line.text);
            if (!t.empty() && t[0].text == "chars") return;
            ++next_;
            if (t[0].text.size() != 1 || !isLegendLetter(t[0].text[0]))
                fail(line, t[0].at, "a legend line starts with one letter (printable, not '|' or '#'), not '" +
                                        std::string(t[0].text) + "'");
            if (t.size() < 2) fail(line, line.text.size(), "the legend letter needs an attribute in two hex digits");
            const auto attribute = hexByte(t[1].text);
            if (!attribute) fail(line, t[1].at, "the attribute must be two hex digits, not '" + std::string(t[1].text) + "'");
            auto& slot = legend_[static_cast<unsigned char>(t[0].text[0])];
            if (slot) fail(line, t[0].at, "legend letter '" + std::string(t[0].text) + "' is given twice");
            slot = *attribute;
        }
    }

    // `name` and then one framed line per row. The result holds each row's content: code page
    // 437 bytes for the glyphs, the letters themselves for the attributes.
    std::vector<std::string> readLayer(std::string_view name, bool glyphs) {
        keyword(name);
        if (glyphs) art_.charsLine = current_->number;
        std::vector<std::string> rows;
        for (int row = 1; row <= art_.height(); ++row) {
            if (next_ >= lines_.size()) {
                // Appended piece by piece: GCC 12 mistakes a long chain of + here for an overlapping copy.
                std::string message = "'";
                message += name;
                message += "' has " + std::to_string(row - 1) + " rows, the rectangle has ";
                message += std::to_string(art_.height());
                failAtEnd(message);
            }
            const Line& line = lines_[next_++];
            rows.push_back(glyphs ? glyphRow(line) : letterRow(line));
        }
        return rows;
    }

    // The content between the frame bars, checked against the rectangle's width.
    std::string_view framed(const Line& line, std::size_t& contentStart) const {
        const std::string_view text = line.text;
        if (text.empty() || text[0] != '|')
            fail(line, 0, "picture rows are framed by '|' (the rectangle has " + std::to_string(art_.height()) + " rows)");
        if (text.size() < 2 || text.back() != '|') fail(line, text.size(), "the row does not end with '|'");
        contentStart = 1;
        return text.substr(1, text.size() - 2);
    }

    void checkWidth(const Line& line, int cells, std::size_t closingAt) const {
        if (cells != art_.width())
            fail(line, closingAt, "the row has " + std::to_string(cells) + " cells, the rectangle is " +
                                      std::to_string(art_.width()) + " wide");
    }

    std::string glyphRow(const Line& line) const {
        std::size_t start = 0;
        const std::string_view content = framed(line, start);
        std::string codes;
        std::size_t pos = 0;
        while (pos < content.size()) {
            const std::size_t at = pos;
            const auto c = cp437::decodeUtf8(content, pos);
            if (!c) fail(line, start + at, "malformed UTF-8");
            const auto code = cp437::fromUnicode(*c);
            if (!code) fail(line, start + at, "character U+" + hex(*c) + " is not in code page 437");
            codes.push_back(static_cast<char>(*code));
        }
        checkWidth(line, static_cast<int>(codes.size()), line.text.size() - 1);
        return codes;
    }

    std::string letterRow(const Line& line) const {
        std::size_t start = 0;
        const std::string_view content = framed(line, start);
        int cells = 0;
        for (std::size_t i = 0; i < content.size(); ++i) {
            const unsigned char c = static_cast<unsigned char>(content[i]);
            if ((c & 0xC0) == 0x80) continue;  // the rest of a character already refused below
            if (c >= 0x80 || !legend_[c]) {
                std::size_t end = i + 1;
                while (end < content.size() && (static_cast<unsigned char>(content[end]) & 0xC0) == 0x80) ++end;
                fail(line, start + i, "unknown legend letter '" + std::string(content.substr(i, end - i)) + "'");
            }
            ++cells;
        }
        checkWidth(line, cells, line.text.size() - 1);
        return std::string(content);
    }

    void combine(const std::vector<std::string>& glyphs, const std::vector<std::string>& letters) {
        for (int r = 0; r < art_.height(); ++r)
            for (int c = 0; c < art_.width(); ++c) {
                const auto code = static_cast<std::uint8_t>(glyphs[r][c]);
                const auto attribute = *legend_[static_cast<unsigned char>(letters[r][c])];
                art_.cells.push_back(static_cast<std::uint16_t>(attribute << 8 | code));
            }
    }

    static std::string hex(char32_t c) {
        char buf[16];
        const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned long>(c), 16);
        std::string s(buf, end);
        for (auto& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        return std::string(s.size() < 4 ? 4 - s.size() : 0, '0') + s;
    }

    std::vector<Line> lines_;
    std::size_t next_ = 0;
    const Line* current_ = nullptr;
    std::array<std::optional<std::uint8_t>, 128> legend_{};
    ScreenArt art_;
};

}  // namespace

ArtError::ArtError(const std::string& file, int line, int column, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message),
      line_(line),
      column_(column) {}

ScreenArt parseScreenArt(std::string_view text, const std::string& fileName) { return Parser(text, fileName).run(); }

}  // namespace vyn::screenpack
