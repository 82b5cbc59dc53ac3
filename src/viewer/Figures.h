#pragma once
// The figures of a song, counted from the answers of some of a wave's respondents (a cell, two
// cells, everyone): who was asked, who knows the song, how they rated it, who is tired of it.
// Every percentage is a whole number of people over the people it counts, rounded half up;
// a figure of nobody is not a number and shows as "--".
#include <array>
#include <optional>

#include "viewer/MusicTest.h"

namespace vyn::viewer {

// Which cells a figure counts.
class Cells {
public:
    constexpr Cells() = default;
    static constexpr Cells all() { return Cells(0x0F); }
    static constexpr Cells only(Cell c) { return Cells(static_cast<std::uint8_t>(1u << static_cast<unsigned>(c))); }
    constexpr Cells operator|(Cells o) const { return Cells(static_cast<std::uint8_t>(bits_ | o.bits_)); }
    constexpr bool has(Cell c) const { return (bits_ >> static_cast<unsigned>(c)) & 1u; }
    constexpr bool operator==(const Cells&) const = default;

private:
    explicit constexpr Cells(std::uint8_t bits) : bits_(bits) {}
    std::uint8_t bits_ = 0;
};

struct Counts {
    int respondents = 0;
    int familiar = 0;
    std::array<int, 6> ratings{};  // [1] to [5]: how many of those familiar gave each rating
    int burned = 0;

    int favourite() const { return ratings[kFavouriteRating]; }
    int dislike() const { return ratings[1] + ratings[kDislikeAtMost]; }
    int ratingSum() const;
};

Counts countAnswers(const Wave& wave, std::size_t song, Cells cells);

// round(100 k / n), halves up; nothing when n is 0.
std::optional<int> percentOf(int k, int n);

// The VYN score: the mean rating of those familiar, 1 to 5, on a scale of 0 to 100:
// 25 x (mean - 1), rounded half up. Nothing when nobody knows the song.
std::optional<int> vynScore(const Counts& c);

struct Figures {
    Counts counts;
    std::optional<int> familiarity;  // of the respondents
    std::optional<int> favourite;    // of those familiar: rated 5
    std::optional<int> dislike;      // of those familiar: rated 1 or 2
    std::optional<int> burn;         // of those familiar: tired of hearing it
    std::optional<int> score;
};

Figures figuresOf(const Counts& c);
inline Figures figuresOf(const Wave& wave, std::size_t song, Cells cells) { return figuresOf(countAnswers(wave, song, cells)); }

// Where a score lies: the Safe Zone, borderline, or poor.
enum class Zone : std::uint8_t { safe, borderline, poor };
inline constexpr int kSafeFrom = 70;
inline constexpr int kBorderlineFrom = 55;
constexpr Zone zoneOf(int score) { return score >= kSafeFrom ? Zone::safe : score >= kBorderlineFrom ? Zone::borderline : Zone::poor; }
inline std::optional<Zone> zoneOf(const std::optional<int>& score) {
    return score ? std::optional<Zone>(zoneOf(*score)) : std::nullopt;
}
// "Safe", "Borderline", "Poor": the zone as a word, for the printer.
std::string_view zoneWord(Zone z);
// The zone where colour cannot carry it: '+' safe, ' ' borderline, '-' poor.
char zoneMark(Zone z);

// A song that polarises: many of those who know it love it and many dislike it.
inline constexpr int kPolarisingShare = 25;
bool polarises(const Figures& f);

}  // namespace vyn::viewer
