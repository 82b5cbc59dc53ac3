/*
 * Turns a wave's answers into a song's figures. countAnswers tallies the chosen cells, and
 * figuresOf derives the percentages and score from that tally, leaving empty those that would
 * divide by zero.
 */
#include "viewer/Figures.h"

namespace vyn::viewer {

int Counts::ratingSum() const {
    int sum = 0;
    for (int r = 1; r <= 5; ++r) sum += r * ratings[static_cast<std::size_t>(r)];
    return sum;
}

Counts countAnswers(const Wave& wave, std::size_t song, Cells cells) {
    Counts c;
    for (const Respondent& r : wave.respondents) {
        if (!cells.has(r.cell)) continue;
        ++c.respondents;
        // The song must be a valid index into every counted respondent's answers; it is not
        // checked.
        const Answer& a = r.answers[song];
        if (!a.familiar()) continue;
        ++c.familiar;
        ++c.ratings[a.rating];
        if (a.burned) ++c.burned;
    }
    return c;
}

std::optional<int> percentOf(int k, int n) {
    if (n <= 0) return std::nullopt;
    // Adding half the divisor rounds halves up in integers: 1 of 8 is 208 / 16 = 13.
    return (200 * k + n) / (2 * n);
}

std::optional<int> vynScore(const Counts& c) {
    if (c.familiar == 0) return std::nullopt;
    // 25 (sum / m - 1) = 25 (sum - m) / m, halves up.
    return (50 * (c.ratingSum() - c.familiar) + c.familiar) / (2 * c.familiar);
}

Figures figuresOf(const Counts& c) {
    return {c,
            percentOf(c.familiar, c.respondents),
            percentOf(c.favourite(), c.familiar),
            percentOf(c.dislike(), c.familiar),
            percentOf(c.burned, c.familiar),
            vynScore(c)};
}

std::string_view zoneWord(Zone z) {
    switch (z) {
    case Zone::safe: return "Safe";
    case Zone::borderline: return "Borderline";
    case Zone::poor: return "Poor";
    }
    return "";
}

char zoneMark(Zone z) { return z == Zone::safe ? '+' : z == Zone::poor ? '-' : ' '; }

bool polarises(const Figures& f) {
    return f.favourite && f.dislike && *f.favourite >= kPolarisingShare && *f.dislike >= kPolarisingShare;
}

}  // namespace vyn::viewer
