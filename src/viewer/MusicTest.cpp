#include "viewer/MusicTest.h"

#include <algorithm>

namespace vyn::viewer {
namespace {

// Invented songs and performers. Each song: title, performer, category, then its figures as
// {familiarity, favourite, dislike, burn, score} for M25-34, W25-34, M35-49, W35-49 and all
// demos (the all-demos figures are the four cells weighted by their respondents).
constexpr std::array kSongs = std::to_array<Song>({
    {"Neon On The Levee", "Ruby Calloway", Category::current,
     {{{54, 5, 12, 1, 43}, {56, 13, 10, 11, 52}, {74, 17, 14, 4, 55}, {85, 9, 21, 2, 40}, {67, 11, 14, 5, 47}}}},
    {"Static In My Heart", "The Windbreaks", Category::current,
     {{{86, 39, 8, 13, 83}, {70, 32, 4, 11, 81}, {57, 21, 5, 9, 68}, {89, 29, 16, 4, 66}, {76, 30, 8, 9, 75}}}},
    {"Call Me Tomorrow", "Jessa Marlow", Category::current,
     {{{63, 27, 4, 1, 79}, {82, 39, 4, 8, 89}, {62, 31, 2, 9, 84}, {60, 25, 6, 14, 70}, {67, 30, 4, 8, 80}}}},
    {"Paper Moon Parade", "Boxcar Saints", Category::current,
     {{{58, 20, 10, 12, 61}, {81, 20, 16, 10, 54}, {57, 21, 8, 12, 64}, {60, 23, 10, 11, 65}, {64, 21, 11, 11, 61}}}},
    {"Velvet Telephone", "Dex Rainier", Category::current,
     {{{59, 25, 6, 1, 75}, {87, 35, 12, 9, 76}, {83, 38, 6, 2, 88}, {59, 25, 9, 11, 68}, {72, 31, 8, 6, 77}}}},
    {"Ten Miles Of Maybe", "Corinne Avery", Category::current,
     {{{87, 25, 15, 10, 63}, {81, 26, 9, 11, 78}, {78, 18, 17, 11, 55}, {82, 31, 7, 5, 81}, {82, 25, 12, 9, 70}}}},
    {"Hold The Signal", "The Windbreaks", Category::current,
     {{{55, 12, 8, 15, 51}, {78, 19, 17, 3, 54}, {53, 17, 8, 10, 60}, {77, 26, 11, 13, 65}, {66, 19, 11, 10, 57}}}},
    {"Satellite Sunday", "Kip Tideman", Category::current,
     {{{76, 27, 12, 12, 66}, {65, 23, 8, 4, 69}, {72, 27, 9, 10, 70}, {64, 24, 9, 1, 70}, {69, 25, 10, 7, 69}}}},
    {"Glass Highway", "Marco Vell", Category::current,
     {{{88, 21, 19, 9, 53}, {79, 24, 15, 3, 62}, {63, 15, 14, 7, 51}, {69, 27, 10, 5, 71}, {75, 22, 15, 6, 59}}}},
    {"Don't Say Goodnite", "Jessa Marlow", Category::current,
     {{{65, 25, 8, 1, 64}, {73, 22, 11, 11, 48}, {82, 31, 10, 2, 62}, {61, 17, 12, 7, 44}, {70, 24, 10, 5, 54}}}},
    {"Crimson Radio", "Tin Lantern", Category::current,
     {{{64, 24, 11, 4, 67}, {66, 24, 10, 9, 66}, {76, 38, 1, 9, 92}, {65, 29, 7, 1, 78}, {68, 29, 7, 6, 75}}}},
    {"Overdrive Angel", "Stacy Kerrigan", Category::current,
     {{{67, 29, 5, 14, 76}, {82, 34, 9, 9, 78}, {83, 41, 6, 4, 91}, {77, 37, 6, 15, 83}, {77, 35, 7, 11, 82}}}},
    {"Sugar Maple Lane", "Corinne Avery", Category::current,
     {{{72, 35, 7, 7, 76}, {68, 31, 6, 12, 68}, {72, 32, 9, 6, 73}, {64, 23, 11, 3, 61}, {69, 30, 8, 7, 69}}}},
    {"Runaway Signal", "Dex Rainier", Category::current,
     {{{61, 11, 11, 8, 49}, {82, 23, 13, 10, 61}, {88, 22, 15, 13, 57}, {83, 14, 17, 13, 45}, {78, 17, 14, 11, 53}}}},
    {"Fever In Fresno", "Boxcar Saints", Category::current,
     {{{66, 16, 11, 6, 56}, {82, 24, 11, 15, 62}, {61, 24, 7, 1, 72}, {74, 20, 15, 11, 55}, {71, 21, 11, 8, 61}}}},
    {"Tell The Rain", "Ruby Calloway", Category::current,
     {{{61, 12, 11, 10, 50}, {85, 26, 15, 3, 65}, {88, 17, 17, 5, 52}, {83, 30, 9, 4, 75}, {79, 21, 13, 6, 61}}}},
    {"Borrowed Sunrise", "Lena Fairley", Category::recurrent,
     {{{87, 35, 10, 22, 73}, {89, 29, 15, 9, 66}, {88, 28, 12, 9, 68}, {72, 23, 10, 10, 64}, {84, 29, 12, 13, 68}}}},
    {"Heartbeat Avenue", "The Glasshouse", Category::recurrent,
     {{{77, 26, 9, 13, 68}, {84, 30, 9, 17, 71}, {90, 32, 13, 20, 67}, {89, 30, 10, 16, 70}, {85, 29, 10, 16, 69}}}},
    {"Cold Coffee Kiss", "Marco Vell", Category::recurrent,
     {{{87, 25, 12, 15, 62}, {86, 28, 13, 16, 64}, {94, 27, 13, 13, 65}, {93, 34, 10, 23, 72}, {90, 29, 12, 17, 66}}}},
    {"Midnight Mailman", "Tin Lantern", Category::recurrent,
     {{{77, 25, 11, 12, 65}, {78, 18, 17, 22, 46}, {85, 34, 10, 11, 76}, {84, 31, 11, 18, 69}, {81, 27, 12, 16, 64}}}},
    {"Lonesome Arcade", "Stacy Kerrigan", Category::recurrent,
     {{{77, 32, 11, 11, 63}, {79, 39, 6, 13, 70}, {87, 43, 2, 10, 72}, {86, 43, 6, 22, 73}, {82, 39, 6, 14, 69}}}},
    {"Wildflower Freeway", "Lena Fairley", Category::recurrent,
     {{{71, 19, 13, 15, 55}, {83, 21, 17, 18, 51}, {83, 15, 16, 20, 45}, {77, 23, 13, 9, 61}, {78, 20, 15, 15, 53}}}},
    {"Electric Lullaby", "The Glasshouse", Category::recurrent,
     {{{87, 38, 6, 23, 80}, {78, 38, 5, 17, 84}, {85, 29, 11, 21, 66}, {90, 38, 7, 17, 81}, {85, 36, 7, 19, 78}}}},
    {"Walk The Wire", "Kip Tideman", Category::recurrent,
     {{{82, 37, 4, 12, 86}, {85, 34, 7, 9, 80}, {83, 25, 13, 23, 59}, {84, 28, 13, 10, 67}, {84, 31, 9, 13, 73}}}},
    {"Silver Pontoon", "Hollis Drake", Category::recurrent,
     {{{85, 21, 14, 11, 57}, {91, 19, 17, 9, 53}, {89, 27, 17, 11, 61}, {78, 29, 9, 10, 72}, {86, 24, 14, 10, 61}}}},
    {"Only In Anytown", "The Fenwicks", Category::recurrent,
     {{{84, 35, 6, 11, 82}, {79, 31, 7, 23, 72}, {78, 31, 11, 16, 70}, {87, 43, 2, 19, 93}, {82, 35, 6, 17, 79}}}},
    {"Runway Lights", "Hollis Drake", Category::recurrent,
     {{{92, 26, 16, 18, 58}, {78, 16, 14, 18, 49}, {79, 22, 12, 14, 60}, {86, 24, 15, 9, 60}, {84, 22, 14, 15, 57}}}},
    {"Summer Of Static", "The Fenwicks", Category::recurrent,
     {{{76, 32, 7, 20, 74}, {90, 29, 16, 8, 65}, {88, 24, 17, 18, 55}, {85, 34, 7, 13, 79}, {85, 30, 12, 15, 68}}}},
    {"Porchlight Waltz", "Dale Hartwick", Category::gold,
     {{{93, 34, 11, 25, 70}, {89, 31, 15, 20, 64}, {91, 29, 13, 28, 61}, {89, 31, 11, 22, 68}, {90, 31, 12, 24, 66}}}},
    {"Rattlesnake Moon", "Dusty Rhodes", Category::gold,
     {{{97, 39, 11, 28, 74}, {99, 47, 6, 23, 90}, {89, 38, 11, 23, 75}, {95, 33, 15, 26, 64}, {95, 39, 11, 25, 76}}}},
    {"Shoreline Sally", "Gene Bellamy", Category::gold,
     {{{90, 14, 22, 28, 37}, {92, 27, 12, 30, 62}, {98, 30, 14, 27, 64}, {93, 23, 16, 31, 56}, {93, 23, 16, 29, 55}}}},
    {"Thunder Canyon", "Dusty Rhodes", Category::gold,
     {{{97, 10, 25, 25, 29}, {96, 14, 25, 20, 35}, {91, 10, 22, 23, 33}, {84, 10, 21, 21, 34}, {92, 11, 23, 22, 33}}}},
    {"Cadillac Heaven", "Dale Hartwick", Category::gold,
     {{{88, 32, 9, 27, 69}, {100, 23, 22, 22, 48}, {93, 30, 13, 31, 61}, {83, 19, 16, 17, 51}, {91, 26, 15, 24, 57}}}},
    {"Lavender Letters", "Miriam Shore", Category::gold,
     {{{92, 26, 18, 30, 52}, {88, 28, 15, 16, 62}, {96, 33, 12, 19, 70}, {94, 26, 19, 28, 52}, {92, 28, 16, 23, 59}}}},
    {"Drive-In Diary", "The Sundowners", Category::gold,
     {{{90, 22, 14, 22, 55}, {88, 34, 10, 23, 72}, {87, 36, 9, 26, 74}, {87, 33, 8, 29, 71}, {88, 31, 10, 25, 68}}}},
    {"Sweet Louisa Gray", "Gene Bellamy", Category::gold,
     {{{89, 32, 10, 29, 68}, {98, 38, 13, 29, 71}, {100, 34, 15, 22, 67}, {92, 34, 13, 23, 68}, {95, 35, 13, 26, 69}}}},
    {"Riverboat Romeo", "Tom Castellan", Category::gold,
     {{{89, 44, 8, 22, 85}, {88, 37, 9, 27, 75}, {92, 45, 7, 21, 87}, {99, 48, 9, 18, 89}, {92, 43, 8, 22, 84}}}},
    {"Blue Jukebox", "Miriam Shore", Category::gold,
     {{{94, 23, 17, 17, 54}, {97, 13, 22, 17, 39}, {88, 11, 25, 30, 28}, {96, 17, 19, 27, 42}, {94, 16, 21, 23, 41}}}},
    {"Harvest Moon Hop", "The Sundowners", Category::gold,
     {{{93, 16, 20, 28, 40}, {99, 24, 16, 24, 54}, {91, 19, 19, 18, 47}, {93, 19, 17, 29, 46}, {94, 20, 18, 25, 47}}}},
    {"Candy Apple Coupe", "Tom Castellan", Category::gold,
     {{{91, 24, 14, 30, 54}, {89, 29, 13, 17, 65}, {89, 25, 15, 17, 59}, {92, 35, 13, 30, 67}, {90, 28, 14, 24, 61}}}},
    {"Lighthouse Lover", "Nora Quill", Category::gold,
     {{{87, 43, 3, 16, 76}, {91, 32, 11, 29, 44}, {90, 40, 6, 19, 57}, {87, 31, 12, 20, 41}, {89, 36, 8, 21, 54}}}},
    {"Rainy Day Rodeo", "The Palominos", Category::gold,
     {{{93, 11, 21, 26, 34}, {93, 26, 18, 19, 56}, {94, 13, 24, 19, 35}, {86, 20, 19, 24, 46}, {91, 18, 20, 22, 43}}}},
    {"Four-Leaf Woman", "Ray Delacorte", Category::gold,
     {{{91, 25, 16, 28, 54}, {93, 29, 14, 31, 59}, {92, 25, 16, 27, 54}, {91, 26, 17, 21, 56}, {92, 26, 16, 27, 56}}}},
    {"Copper Penny Eyes", "Nora Quill", Category::gold,
     {{{83, 29, 11, 28, 64}, {99, 45, 6, 17, 90}, {89, 36, 12, 27, 70}, {92, 42, 6, 30, 82}, {91, 38, 9, 25, 77}}}},
    {"Starlite Motel", "The Palominos", Category::gold,
     {{{97, 31, 13, 22, 65}, {90, 36, 10, 17, 76}, {96, 36, 12, 23, 72}, {89, 33, 11, 29, 68}, {93, 34, 11, 23, 70}}}},
    {"Hitchhike Heart", "Ray Delacorte", Category::gold,
     {{{95, 19, 21, 22, 44}, {87, 9, 22, 16, 34}, {89, 23, 15, 25, 54}, {89, 24, 15, 25, 55}, {90, 19, 18, 22, 47}}}},
    {"Saturday Shimmy", "The Bellmen", Category::gold,
     {{{94, 45, 9, 30, 82}, {93, 33, 14, 22, 67}, {97, 48, 5, 20, 94}, {84, 31, 11, 28, 66}, {92, 39, 10, 25, 77}}}},
    {"Kentucky Comet", "Buddy Frane", Category::gold,
     {{{87, 22, 14, 16, 57}, {86, 20, 20, 21, 46}, {91, 10, 24, 22, 31}, {93, 23, 15, 21, 55}, {89, 19, 18, 20, 48}}}},
    {"Nickel Serenade", "The Bellmen", Category::gold,
     {{{89, 26, 12, 22, 61}, {93, 34, 12, 27, 68}, {89, 23, 17, 20, 53}, {82, 31, 9, 20, 71}, {88, 29, 12, 22, 63}}}},
    {"Prairie Telephone", "Buddy Frane", Category::gold,
     {{{93, 14, 21, 24, 38}, {94, 23, 18, 21, 52}, {95, 26, 17, 16, 58}, {89, 17, 22, 31, 37}, {93, 20, 20, 23, 46}}}},
    {"Tangerine Twilight", "Ivy Lockhart", Category::gold,
     {{{91, 20, 17, 23, 71}, {98, 8, 24, 31, 52}, {91, 22, 20, 17, 80}, {92, 24, 14, 28, 76}, {93, 18, 19, 25, 70}}}},
    {"Boardwalk Blues", "Ivy Lockhart", Category::gold,
     {{{84, 19, 18, 17, 48}, {90, 32, 11, 31, 66}, {94, 32, 16, 22, 63}, {83, 25, 12, 25, 59}, {88, 27, 14, 24, 59}}}},
    {"Anytown Tonight", "The Sundowners", Category::powerGold,
     {{{99, 31, 14, 37, 59}, {100, 38, 15, 30, 68}, {96, 40, 13, 36, 70}, {96, 27, 16, 33, 54}, {98, 34, 15, 34, 63}}}},
    {"Queen Of The Dance", "Miriam Shore", Category::powerGold,
     {{{100, 50, 4, 25, 96}, {99, 49, 1, 33, 96}, {100, 50, 6, 28, 92}, {99, 49, 3, 33, 93}, {99, 49, 3, 30, 94}}}},
    {"Highway Nine Home", "Dale Hartwick", Category::powerGold,
     {{{98, 37, 14, 30, 68}, {91, 45, 5, 33, 86}, {100, 50, 4, 23, 95}, {95, 44, 5, 26, 87}, {96, 44, 7, 28, 84}}}},
    {"Forever Friday", "The Palominos", Category::powerGold,
     {{{95, 40, 12, 29, 74}, {98, 39, 9, 34, 74}, {97, 41, 11, 25, 77}, {95, 47, 3, 34, 91}, {96, 42, 9, 31, 79}}}},
    {"Moonlight Marquee", "Gene Bellamy", Category::powerGold,
     {{{93, 31, 16, 28, 60}, {99, 46, 10, 32, 81}, {96, 38, 9, 31, 74}, {93, 38, 9, 27, 76}, {95, 38, 11, 29, 73}}}},
    {"Rock The Riverbank", "Dusty Rhodes", Category::powerGold,
     {{{100, 36, 10, 26, 73}, {90, 27, 16, 26, 57}, {93, 31, 12, 24, 66}, {91, 35, 10, 26, 72}, {94, 32, 12, 26, 67}}}},
    {"Golden Gate Girl", "Nora Quill", Category::powerGold,
     {{{93, 33, 10, 27, 69}, {94, 40, 10, 29, 76}, {90, 31, 13, 35, 61}, {92, 22, 20, 30, 45}, {92, 32, 13, 30, 63}}}},
    {"Dance Hall Daisy", "Tom Castellan", Category::powerGold,
     {{{99, 41, 9, 30, 78}, {99, 42, 9, 22, 82}, {94, 45, 8, 33, 82}, {98, 45, 9, 33, 81}, {98, 43, 9, 29, 81}}}},
    {"Brighter Than Neon", "Ivy Lockhart", Category::powerGold,
     {{{93, 32, 15, 33, 49}, {98, 41, 7, 29, 65}, {92, 32, 11, 22, 61}, {96, 30, 17, 28, 47}, {95, 34, 13, 28, 55}}}},
    {"Lucky Streetcar", "Ray Delacorte", Category::powerGold,
     {{{99, 49, 4, 37, 92}, {95, 47, 1, 27, 96}, {93, 46, 3, 37, 90}, {97, 48, 2, 37, 92}, {96, 48, 2, 34, 93}}}},
    {"Carousel Kisses", "The Bellmen", Category::powerGold,
     {{{98, 30, 14, 29, 61}, {100, 33, 12, 25, 68}, {95, 40, 8, 24, 80}, {95, 28, 14, 29, 59}, {97, 33, 12, 27, 67}}}},
    {"One More Sunset", "Buddy Frane", Category::powerGold,
     {{{98, 45, 7, 34, 83}, {97, 39, 11, 32, 73}, {94, 35, 13, 31, 67}, {92, 42, 9, 28, 80}, {95, 40, 10, 31, 76}}}},
});

constexpr bool inRange(const Figures& f) {
    const auto percent = [](int v) { return v >= 0 && v <= 100; };
    return percent(f.familiarity) && percent(f.favourite) && percent(f.dislike) && percent(f.burn) && percent(f.score) &&
           // Only those who know a song can love it, dislike it or be tired of it.
           f.favourite + f.dislike <= f.familiarity && f.burn <= f.familiarity;
}

constexpr bool allDemosAreTheCellsWeighted(const Song& s) {
    constexpr int Figures::*kFields[] = {&Figures::familiarity, &Figures::favourite, &Figures::dislike, &Figures::burn,
                                         &Figures::score};
    for (const auto field : kFields) {
        std::array<int, kCellCount> values{};
        for (std::size_t c = 0; c < kCellCount; ++c) values[c] = s.figures[c].*field;
        if (weightedMean(values, kRespondents) != s.in(Demographic::all).*field) return false;
    }
    return true;
}

constexpr bool songIsSound(const Song& s) {
    return !s.title.empty() && s.title.size() <= kTitleWidth && !s.artist.empty() && s.artist.size() <= kArtistWidth &&
           std::all_of(s.figures.begin(), s.figures.end(), inRange) && allDemosAreTheCellsWeighted(s);
}

constexpr bool titlesAreUnique() {
    for (std::size_t i = 0; i < kSongs.size(); ++i)
        for (std::size_t j = i + 1; j < kSongs.size(); ++j)
            if (kSongs[i].title == kSongs[j].title) return false;
    return true;
}

constexpr bool everyCategoryHasSongs() {
    return std::all_of(kCategories.begin(), kCategories.end(), [](Category c) {
        return std::any_of(kSongs.begin(), kSongs.end(), [c](const Song& s) { return s.category == c; });
    });
}

static_assert(kSongs.size() >= 60, "a music test of at least 60 songs");
static_assert(std::all_of(kSongs.begin(), kSongs.end(), songIsSound),
              "every song: a title and performer that fit the reports, every figure in range in every cell, and "
              "the all-demos figures made from the four cells");
static_assert(titlesAreUnique());
static_assert(everyCategoryHasSongs());
static_assert(kRespondents[0] + kRespondents[1] + kRespondents[2] + kRespondents[3] == kAllRespondents);

}  // namespace

std::span<const Song> sampleMusicTest() { return kSongs; }

std::string_view categoryName(Category c) {
    switch (c) {
    case Category::current: return "CURRENT";
    case Category::recurrent: return "RECURRENT";
    case Category::gold: return "GOLD";
    case Category::powerGold: return "POWER GOLD";
    }
    return "";
}

std::string_view demographicName(Demographic d) {
    constexpr std::array<std::string_view, kCellCount + 1> kNames{"M25-34", "W25-34", "M35-49", "W35-49", "All Demo's"};
    return kNames[static_cast<std::size_t>(d)];
}

}  // namespace vyn::viewer
