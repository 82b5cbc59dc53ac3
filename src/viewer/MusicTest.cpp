/*
 * Turns categories, cells, months and dates into the words the reports show, and reads words from
 * a test file back into categories and cells. The name arrays are indexed by the enum's value, so
 * their order must follow the enum's declaration in the header. Both directions use the same
 * arrays, and a word that matches none gives nullopt for the caller to refuse.
 */
#include "viewer/MusicTest.h"

namespace vyn::viewer {
namespace {

constexpr std::array<std::string_view, 4> kCategoryNames{"CURRENT", "RECURRENT", "GOLD", "POWER GOLD"};
constexpr std::array<std::string_view, 4> kCategoryWords{"CURRENT", "RECURRENT", "GOLD", "POWER-GOLD"};
constexpr std::array<std::string_view, kCellCount> kCellNames{"M25-34", "W25-34", "M35-49", "W35-49"};
constexpr std::array<std::string_view, 12> kMonths{"January", "February", "March",     "April",   "May",      "June",
                                                   "July",    "August",   "September", "October", "November", "December"};

// Folds ASCII letters alone, whatever the locale; other bytes must match exactly.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (up(a[i]) != up(b[i])) return false;
    }
    return true;
}

std::string upper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::string_view categoryName(Category c) { return kCategoryNames[static_cast<std::size_t>(c)]; }
std::string_view categoryWord(Category c) { return kCategoryWords[static_cast<std::size_t>(c)]; }

// Tries both spellings, so "power gold" and "POWER-GOLD" both give powerGold.
std::optional<Category> categoryNamed(std::string_view word) {
    for (Category c : kCategories)
        if (sameLetters(word, categoryWord(c)) || sameLetters(word, categoryName(c))) return c;
    return std::nullopt;
}

std::string_view cellName(Cell c) { return kCellNames[static_cast<std::size_t>(c)]; }

// "F25-34" fails the first pass and is tried again as "W25-34"; the retry begins with W, so it
// cannot recurse a second time.
std::optional<Cell> cellNamed(std::string_view name) {
    for (Cell c : kCells)
        if (sameLetters(name, cellName(c))) return c;
    // The response forms of the day wrote women's cells with F as often as with W.
    if (!name.empty() && (name[0] == 'F' || name[0] == 'f')) return cellNamed(std::string("W").append(name.substr(1)));
    return std::nullopt;
}

// The range check keeps month 0 or 13 from indexing outside the array.
std::string_view monthName(int month) { return month >= 1 && month <= 12 ? kMonths[static_cast<std::size_t>(month - 1)] : ""; }

std::string longDate(const Date& d) {
    if (!d.known()) return "";
    return std::to_string(d.day) + " " + std::string(monthName(d.month)) + " " + std::to_string(d.year);
}

std::string testSummary(const MusicTest& test) {
    const Date& date = test.thisWeek().date;
    std::string where = test.name;
    // An undated wave leaves the name bare, as in "ANYTOWN:  46 titles".
    if (date.known()) where.append("-").append(upper(monthName(date.month))).append(" ").append(std::to_string(date.year));
    return where + ":  " + std::to_string(test.songs.size()) + " titles and " + std::to_string(test.thisWeek().respondents.size()) +
           " respondents tested.";
}

}  // namespace vyn::viewer
