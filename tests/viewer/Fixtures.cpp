#include "Fixtures.h"

#include <array>
#include <functional>

namespace vyn::test {
namespace {

constexpr std::array<const char*, 4> kCells{"M25-34", "W25-34", "M35-49", "W35-49"};

// A wave of four respondents a cell; `answer(cell, respondent)` gives a respondent's answers.
std::string wave(int number, const char* date, const std::function<std::string(int, int)>& answers) {
    std::string text = "WAVE " + std::to_string(number) + " " + date + "\n";
    for (int c = 0; c < 4; ++c)
        for (int i = 0; i < 4; ++i) text += "R " + std::to_string(c * 4 + i + 1) + " " + kCells[c] + " " + answers(c, i) + "\n";
    return text;
}

}  // namespace

std::string flagsFixture() {
    return "TEST \"FLAGS\"\n"
           "SONG 1 \"Even Song\" \"Plain Band\" GOLD\n"
           "SONG 2 \"Love Or Hate\" \"Split Band\" GOLD\n"
           "SONG 3 \"Young Men Only\" \"Loud Band\" CURRENT\n"
           "SONG 4 \"Both Ways\" \"Odd Band\" RECURRENT\n" +
           wave(1, "1990-10-05", [](int cell, int i) {
               const std::string lovers = i < 2 ? "5" : "1";
               const std::string young = cell == 0 ? "4" : cell == 3 ? "2" : "3";
               const std::string both = cell == 0 ? "5" : cell == 3 ? "1" : lovers;
               return "4 " + lovers + " " + young + " " + both;
           });
}

// Song by song, this week (last week):
//   1 "Fresh Current"  CURRENT, known by 6 of 16 (38 %) rated 2: poor, too few know it: WAIT
//   2 "Known Current"  CURRENT, known by all, rated 2: poor: DROP
//   3 "Old Gold"       GOLD, known by 6 of 16 rated 2: the guard is for currents: DROP
//   4 "Tired Hit"      POWER-GOLD, all rate 5, 4 of 16 burned (25 %; last week 2, 13 %): REST
//   5 "Fine Hit"       POWER-GOLD, all rate 5, 3 burned (19 %): KEEP
//   6 "Middle Song"    RECURRENT, all rate 4 but four rate 2 (63; last week all 4, 75): WATCH
std::string weeklyFixture() {
    const std::string songs = "TEST \"WEEKLY\"\n"
                              "SONG 1 \"Fresh Current\" \"New Act\" CURRENT\n"
                              "SONG 2 \"Known Current\" \"Old Act\" CURRENT\n"
                              "SONG 3 \"Old Gold\" \"Gold Act\" GOLD\n"
                              "SONG 4 \"Tired Hit\" \"Big Act\" POWER-GOLD\n"
                              "SONG 5 \"Fine Hit\" \"Big Act\" POWER-GOLD\n"
                              "SONG 6 \"Middle Song\" \"Mid Act\" RECURRENT\n";
    const auto answers = [](int week) {
        return [week](int cell, int i) {
            const int n = cell * 4 + i;  // 0 to 15
            const std::string knows = n < 6 ? "2" : ".";
            const std::string tired = n < (week == 2 ? 4 : 2) ? "5B" : "5";
            const std::string fine = n < 3 ? "5B" : "5";
            const std::string middle = week == 2 && i == 0 ? "2" : "4";
            return knows + " 2 " + knows + " " + tired + " " + fine + " " + middle;
        };
    };
    return songs + wave(1, "1990-10-05", answers(1)) + wave(2, "1990-10-12", answers(2));
}

}  // namespace vyn::test
