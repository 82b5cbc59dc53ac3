/*
 * Turns a test file's bytes into numbered code page 437 lines and checks the single values found
 * in them. linesOf tests the size, converts the text, drops a final Ctrl-Z, then splits the lines
 * and refuses control characters. The value checks are handed the file, line and column only to
 * name the place in the TestError they throw. Nothing is kept between calls.
 */
#include "viewer/TestText.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "pc/Cp437.h"

namespace vyn::viewer {

TestError::TestError(const std::string& file, int line, int column, const std::string& what)
    : std::runtime_error(file + " line " + std::to_string(line) + (column > 0 ? ", column " + std::to_string(column) : "") + ": " +
                         what),
      line_(line),
      column_(column) {}

namespace text {
namespace {

constexpr char kCtrlZ = 0x1A;

bool hasHighBytes(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// UTF-8 to code page 437, the ASCII controls (line ends, tabs) kept as they are; nothing when
// the text is not UTF-8 or holds a character the PC cannot show.
std::optional<std::string> fromUtf8(std::string_view bytes) {
    std::string out;
    for (std::size_t pos = 0; pos < bytes.size();) {
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            out += bytes[pos++];
            continue;
        }
        const auto c = cp437::decodeUtf8(bytes, pos);
        const auto code = c ? cp437::fromUnicode(*c) : std::nullopt;
        // One character that fails gives up the whole conversion, so no text is left half
        // converted.
        if (!code) return std::nullopt;
        out += static_cast<char>(*code);
    }
    return out;
}

std::string asCodePage(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    else if (!hasHighBytes(bytes)) return std::string(bytes);
    // UTF-8 is tried first because code page text rarely passes for it: the bytes C3 A9 become
    // 0x82 (é), while a lone 0x82 is not UTF-8 and is kept, being é already.
    if (auto converted = fromUtf8(bytes)) return *converted;
    return std::string(bytes);
}

}  // namespace

std::vector<Line> linesOf(const TestFile& file) {
    if (file.bytes.size() > kLargestTestFile)
        throw TestError(file.name, 1, 0, "larger than " + std::to_string(kLargestTestFile >> 10) + " KiB: not a music test");
    std::string all = asCodePage(file.bytes);
    // DOS editors ended a file with Ctrl-Z.
    if (const auto end = all.find(kCtrlZ); end != std::string::npos && all.find_first_not_of("\r\n", end + 1) == std::string::npos)
        all.erase(end);
    std::vector<Line> lines;
    // An empty file gives one empty line, number 1; "a\nb\n" gives two lines.
    std::size_t at = 0;
    // The end of the last line is the end of the file, not a line of its own.
    for (int number = 1; at < all.size() || (at == 0 && all.empty()); ++number) {
        std::size_t end = all.find('\n', at);
        if (end == std::string::npos) end = all.size();
        std::string line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto c = static_cast<unsigned char>(line[i]);
            // A Ctrl-Z with text after it was not dropped above and is refused here. The column
            // counts converted characters, one byte each.
            if (c < 0x20 && c != '\t') {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", c);
                throw TestError(file.name, number, static_cast<int>(i) + 1, std::string("control character ") + code + ": not a text file");
            }
        }
        lines.push_back({number, std::move(line)});
        at = end + 1;
    }
    return lines;
}

void checkName(std::string_view value, std::string_view what, const TestFile& file, int line, int column) {
    if (value.empty()) throw TestError(file.name, line, column, std::string(what) + " is empty");
    if (value.find('\t') != std::string_view::npos) throw TestError(file.name, line, column, std::string(what) + " holds a tab");
    // The size in bytes is the length in characters, as the text is code page 437 by now.
    if (value.size() > kLongestName)
        throw TestError(file.name, line, column,
                        std::string(what) + " longer than " + std::to_string(kLongestName) + " characters");
}

Date dateFrom(std::string_view value, const TestFile& file, int line, int column) {
    Date d;
    char rest = 0;
    const std::string s(value);
    constexpr std::array<int, 12> kDays{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The %c must find nothing: "1999-02-3x" has the right length and dashes but fills four
    // fields, not three. The fixed places of the dashes refuse a short month such as "1999-2-003".
    const bool read = s.size() == 10 && s[4] == '-' && s[7] == '-' && std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &d.year, &d.month, &d.day, &rest) == 3;
    const bool leap = d.year % 4 == 0 && (d.year % 100 != 0 || d.year % 400 == 0);
    // The month's range is tested before it indexes kDays. February has 29 there, so a 29th
    // outside a leap year needs its own test: 2000 has one, 1900 has not.
    if (!read || d.year < 1900 || d.year > 2099 || d.month < 1 || d.month > 12 || d.day < 1 ||
        d.day > kDays[static_cast<std::size_t>(d.month - 1)] || (d.month == 2 && d.day == 29 && !leap))
        throw TestError(file.name, line, column, "\"" + s + "\" is not a date YYYY-MM-DD");
    return d;
}

Answer answerFrom(std::string_view value, bool emptyIsUnfamiliar, const TestFile& file, int line, int column) {
    if (value == "." || (value.empty() && emptyIsUnfamiliar)) return {};
    // "4" is rating 4, "4B" or "4b" the same and burned; "B", "45" and "6" are refused.
    const bool burned = value.size() == 2 && (value[1] == 'B' || value[1] == 'b');
    if ((value.size() == 1 || burned) && value[0] >= '1' && value[0] <= '5')
        return {static_cast<std::uint8_t>(value[0] - '0'), burned};
    throw TestError(file.name, line, column,
                    "answer \"" + std::string(value) + "\" is not . or a rating 1-5 (B: burned)");
}

std::string nameFromFile(std::string_view path) {
    if (const auto slash = path.find_last_of("/\\"); slash != std::string_view::npos) path.remove_prefix(slash + 1);
    // The folder is gone by now, so a dot in its name does no harm. The name ends at the first
    // dot: "C:\TESTS\spring.week1.csv" gives SPRING, and ".csv" leaves nothing and becomes TEST.
    std::string name(path.substr(0, std::min(path.find('.'), kLongestName)));
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name.empty() ? "TEST" : name;
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Only a to z are folded, so é and É differ here, unlike in a search.
        const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

}  // namespace text
}  // namespace vyn::viewer
