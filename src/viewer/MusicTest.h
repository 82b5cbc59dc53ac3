#pragma once
// What a music test measures, as PanelSight shows it: for every song tested, in each
// demographic cell and for all demos together, how many respondents knew it (familiarity),
// called it a favourite, disliked it, and are tired of hearing it (burn), and the song's VYN
// score, the weighted result of the six like/dislike answers.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace vyn::viewer {

enum class Category : std::uint8_t { current, recurrent, gold, powerGold };
inline constexpr std::array<Category, 4> kCategories{Category::current, Category::recurrent, Category::gold,
                                                     Category::powerGold};

// The four cells of the test, then all demos together.
enum class Demographic : std::uint8_t { m25to34, w25to34, m35to49, w35to49, all };
inline constexpr std::size_t kCellCount = 4;

// Percentages of the cell's respondents, and the score on its 0 to 100 scale.
struct Figures {
    int familiarity, favourite, dislike, burn, score;
};

struct Song {
    std::string_view title;
    std::string_view artist;
    Category category;
    std::array<Figures, kCellCount + 1> figures;  // by Demographic

    constexpr const Figures& in(Demographic d) const { return figures[static_cast<std::size_t>(d)]; }
};

// How a song's score reads: the Safe Zone, borderline, or poor.
enum class Band : std::uint8_t { safe, borderline, poor };
inline constexpr int kSafeFrom = 70;
inline constexpr int kBorderlineFrom = 55;
constexpr Band bandOf(int score) {
    return score >= kSafeFrom ? Band::safe : score >= kBorderlineFrom ? Band::borderline : Band::poor;
}

// Where and when the sample test was made, and how many respondents each cell had.
inline constexpr std::string_view kTestMarket = "ANYTOWN-SEPTEMBER 1990";
inline constexpr std::array<int, kCellCount> kRespondents{14, 14, 13, 14};
inline constexpr int kAllRespondents = 14 + 14 + 13 + 14;
// The longest title and performer the reports have room for.
inline constexpr std::size_t kTitleWidth = 18;
inline constexpr std::size_t kArtistWidth = 14;

// The sample music test of the working model, in the order of its response form.
std::span<const Song> sampleMusicTest();

std::string_view categoryName(Category c);
std::string_view demographicName(Demographic d);

// The respondent-weighted mean of a figure over some cells, rounded half up, as the all-demos
// column is made from the four cells.
constexpr int weightedMean(std::span<const int> values, std::span<const int> weights) {
    int sum = 0, total = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += values[i] * weights[i];
        total += weights[i];
    }
    return (2 * sum + total) / (2 * total);
}

}  // namespace vyn::viewer
