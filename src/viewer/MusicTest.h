#pragma once
// A music test as PanelSight holds it: the songs tested, and for each weekly wave the answers of
// every respondent, one a song. Every figure the reports show is counted from these answers.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::viewer {

enum class Category : std::uint8_t { current, recurrent, gold, powerGold };
inline constexpr std::array<Category, 4> kCategories{Category::current, Category::recurrent, Category::gold,
                                                     Category::powerGold};
// As the reports show it, and as a test's file names it (POWER-GOLD: one word).
std::string_view categoryName(Category c);
std::string_view categoryWord(Category c);
std::optional<Category> categoryNamed(std::string_view word);

// The four demographic cells every respondent belongs to one of.
enum class Cell : std::uint8_t { m25to34, w25to34, m35to49, w35to49 };
inline constexpr std::size_t kCellCount = 4;
inline constexpr std::array<Cell, kCellCount> kCells{Cell::m25to34, Cell::w25to34, Cell::m35to49, Cell::w35to49};
std::string_view cellName(Cell c);
std::optional<Cell> cellNamed(std::string_view name);

// One respondent's answer about one song: unfamiliar, or a rating from 1 (strong dislike) to 5
// (favourite), and whether they are tired of hearing it.
struct Answer {
    std::uint8_t rating = 0;  // 0: does not know the song
    bool burned = false;
    bool familiar() const { return rating != 0; }
};
inline constexpr int kFavouriteRating = 5;
inline constexpr int kDislikeAtMost = 2;

struct Respondent {
    std::string id;
    Cell cell;
    std::vector<Answer> answers;  // one a song, in the order of the songs
};

struct Date {
    int year = 0, month = 0, day = 0;
    bool known() const { return year != 0; }
    auto operator<=>(const Date&) const = default;
};
// "14 September 1990"; empty when the date is not known.
std::string longDate(const Date& d);
std::string_view monthName(int month);

struct Wave {
    int number = 0;
    Date date;
    std::vector<Respondent> respondents;
};

struct Song {
    std::string title;
    std::string artist;
    Category category;
};

struct MusicTest {
    std::string name;  // the market, as the reports head it
    std::vector<Song> songs;
    std::vector<Wave> waves;  // in the order of their numbers; the last is this week's

    const Wave& thisWeek() const { return waves.back(); }
    const Wave* lastWeek() const { return waves.size() > 1 ? &waves[waves.size() - 2] : nullptr; }
};

// The most a test may hold: what the reports' columns have room for.
inline constexpr std::size_t kMostSongs = 99;
inline constexpr std::size_t kMostRespondents = 9999;
inline constexpr std::size_t kLongestName = 40;

// "ANYTOWN-SEPTEMBER 1990:  46 titles and 55 respondents tested.", as the menu's foot says it.
std::string testSummary(const MusicTest& test);

}  // namespace vyn::viewer
