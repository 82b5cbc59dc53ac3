/*
 * Finds a typed pattern in a report's lines by folding both to capitals, byte for byte, and
 * looking for one inside the other. Nothing about the matches is kept: each call scans the report
 * it is given, so one Search serves any report.
 */
#include "viewer/Search.h"

#include <algorithm>
#include <array>

namespace vyn::viewer {
namespace {

// The letters of code page 437 that have both cases there.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> kCasePairs{{
    {0x87, 0x80},  // ç Ç
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
}};

}  // namespace

unsigned char foldCase(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    for (const auto& [lower, upper] : kCasePairs)
        if (c == lower) return upper;
    return c;
}

std::string foldCase(std::string_view text) {
    std::string s(text);
    for (char& c : s) c = static_cast<char>(foldCase(static_cast<unsigned char>(c)));
    return s;
}

bool typable(unsigned char c) { return c >= 0x20 && c != 0x7F && c != 0xFF; }

void Search::setPattern(std::string typed) {
    typed_ = std::move(typed);
    folded_ = foldCase(typed_);
}

std::vector<int> Search::matches(const Report& report) const {
    std::vector<int> out;
    // An empty pattern would be found in every line.
    if (folded_.empty()) return out;
    for (std::size_t i = 0; i < report.lines.size(); ++i)
        if (foldCase(report.lines[i].find).find(folded_) != std::string::npos) out.push_back(static_cast<int>(i));
    return out;
}

std::optional<Search::Found> Search::next(const Report& report, int after) const {
    const std::vector<int> all = matches(report);
    if (all.empty()) return std::nullopt;
    const auto it = std::upper_bound(all.begin(), all.end(), after);
    const bool wrapped = it == all.end();
    const auto at = wrapped ? all.begin() : it;
    return Found{*at, static_cast<int>(at - all.begin()) + 1, static_cast<int>(all.size()), wrapped && after >= 0};
}

}  // namespace vyn::viewer
