#include "viewer/ReportView.h"

#include <algorithm>

#include "viewer/Refusal.h"
#include "viewer/ReportPrint.h"
#include "viewer/ViewerKeys.h"

namespace vyn::viewer {
namespace {

constexpr std::size_t kLongestSearch = 30;

std::string fitted(std::string_view text) {
    std::string s(text.substr(0, 80));
    s.resize(80, ' ');
    return s;
}

std::string upper(std::string_view text) {
    std::string s(text);
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool songMatches(int song, const std::string& pattern) {
    const Song& s = sampleMusicTest()[static_cast<std::size_t>(song)];
    return upper(s.title).find(pattern) != std::string::npos || upper(s.artist).find(pattern) != std::string::npos;
}

}  // namespace

ReportView::ReportView(Pc& pc, const Palette& palette, char letter)
    : pc_(pc), palette_(palette), letter_(letter), report_(makeReport(letter)) {}

void ReportView::run() {
    drawAll();
    for (;;) {
        const std::string key = keys::next(pc_);
        const char letter = keys::letterOf(key);
        if (key == keys::kEsc) return;
        if (key == keys::kUp) scrollTo(top_ - step());
        else if (key == keys::kDown) scrollTo(top_ + step());
        else if (key == keys::kPgUp) scrollTo(top_ - (report_.pageLength > 0 ? report_.pageLength : kWindowLines));
        else if (key == keys::kPgDn) scrollTo(top_ + (report_.pageLength > 0 ? report_.pageLength : kWindowLines));
        else if (key == keys::kHome) scrollTo(0);
        else if (key == keys::kEnd) scrollTo(lastTop());
        else if (key == keys::kF2 || letter == 'S') startSearch();
        else if (key == keys::kF3 || letter == 'N') findNext();
        else if (key == keys::kF4 || letter == 'P') say(printReport(pc_.machine, report_));
        else if (key == keys::kTab && report_.hasArtistSort) resort();
        else if (key == keys::kAltD) {
            say(kCannotDelete);
            soundRefusal(pc_);
        }
    }
}

// One line at a time, or one song at a time when the report has pages.
int ReportView::step() const { return report_.pageLength > 0 ? report_.pageLength : 1; }

int ReportView::lastTop() const {
    const int lines = static_cast<int>(report_.lines.size());
    if (report_.pageLength > 0) return std::max(0, (lines - 1) / report_.pageLength * report_.pageLength);
    return std::max(0, lines - kWindowLines);
}

void ReportView::scrollTo(int top) {
    top = std::clamp(top, 0, lastTop());
    if (report_.pageLength > 0) top -= top % report_.pageLength;
    if (top == top_) return;
    top_ = top;
    drawTitleBar();
    drawLines();
}

void ReportView::drawAll() {
    drawTitleBar();
    for (int i = 0; i < 2; ++i)
        pc_.toolkit.PrintAt(fitted(report_.headings[static_cast<std::size_t>(i)]), static_cast<std::int16_t>(kFirstHeadingRow + i), 1,
                            palette_.heading);
    pc_.toolkit.PrintAt(std::string(80, '\xC4'), kRuleRow, 1, palette_.heading);
    drawLines();
    drawLegend();
    say(testSummary());
    std::string keyHelp = " \x18\x19 PgUp PgDn Home End  F2 Search  F3 Next  F4 Print  ";
    keyHelp += report_.hasArtistSort ? "Tab Sort  Esc Menu" : "Esc Menu";
    pc_.toolkit.PrintAt(fitted(keyHelp), kKeyRow, 1, palette_.bar);
}

void ReportView::drawTitleBar() {
    std::string bar = fitted(" VYN PanelSight   " + std::string(1, letter_) + " - " + report_.title);
    const int lines = static_cast<int>(report_.lines.size());
    std::string where;
    if (report_.pageLength > 0) {
        where = "Page " + std::to_string(top_ / report_.pageLength + 1) + " of " +
                std::to_string((lines + report_.pageLength - 1) / report_.pageLength);
    } else {
        where = "Lines " + std::to_string(top_ + 1) + "-" + std::to_string(std::min(lines, top_ + kWindowLines)) + " of " +
                std::to_string(lines);
    }
    bar.replace(80 - where.size() - 1, where.size(), where);
    pc_.toolkit.PrintAt(bar, kTitleRow, 1, palette_.bar);
}

void ReportView::drawLines() {
    for (int i = 0; i < kWindowLines; ++i) {
        const auto index = static_cast<std::size_t>(top_ + i);
        std::string text;
        std::uint8_t attribute = palette_.text;
        if (index < report_.lines.size()) {
            const ReportLine& line = report_.lines[index];
            text = line.text;
            if (line.band) attribute = bandAttribute(palette_, *line.band);
            if (static_cast<int>(index) == found_) attribute = palette_.markFound(attribute);
        }
        pc_.toolkit.PrintAt(fitted(text), static_cast<std::int16_t>(kFirstLineRow + i), 1, attribute);
    }
}

void ReportView::drawLegend() {
    pc_.toolkit.PrintAt(fitted(""), kLegendRow, 1, palette_.text);
    std::int16_t column = 2;
    pc_.toolkit.PrintAt("Score:", kLegendRow, column, palette_.heading);
    column += 7;
    const struct {
        Band band;
        std::string range;
        const char* meaning;
    } parts[] = {{Band::safe, std::to_string(kSafeFrom) + "-100", "Safe Zone"},
                 {Band::borderline, std::to_string(kBorderlineFrom) + "-" + std::to_string(kSafeFrom - 1), "borderline"},
                 {Band::poor, "0-" + std::to_string(kBorderlineFrom - 1), "poor"}};
    for (const auto& part : parts) {
        std::string text(1, ' ');
        text.append(bandName(palette_, part.band)).append(" ").append(part.range).append(" ").append(part.meaning).append(" ");
        pc_.toolkit.PrintAt(text, kLegendRow, column, bandAttribute(palette_, part.band));
        column = static_cast<std::int16_t>(column + text.size() + 1);
    }
}

void ReportView::say(std::string_view message) {
    std::string line(1, ' ');
    line += message;
    pc_.toolkit.PrintAt(fitted(line), kStatusRow, 1, palette_.status);
}

std::string ReportView::askFor(std::string_view prompt) {
    std::string typed;
    for (;;) {
        say(std::string(prompt) + typed + "_");
        const std::string key = keys::next(pc_);
        if (key == keys::kEsc) return "";
        if (key == keys::kEnter) return typed;
        if (key == keys::kBackspace) {
            if (!typed.empty()) typed.pop_back();
        } else if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~' && typed.size() < kLongestSearch) {
            typed += key;
        }
    }
}

void ReportView::startSearch() {
    const std::string typed = askFor("Search for title or performer: ");
    if (typed.empty()) {
        say(testSummary());
        return;
    }
    typed_ = typed;
    pattern_ = upper(typed);
    found_ = -1;
    if (!findFrom(0)) {
        drawLines();
        say("\"" + typed + "\" not found");
    }
}

void ReportView::findNext() {
    if (pattern_.empty()) {
        say("Nothing to find yet: press F2 to search");
        return;
    }
    if (!findFrom(found_ + 1) && !findFrom(0)) say("\"" + typed_ + "\" not found");
}

// The first line from `line` on that starts a matching song; the window moves to show it.
bool ReportView::findFrom(int line) {
    for (auto i = static_cast<std::size_t>(std::max(line, 0)); i < report_.lines.size(); ++i) {
        const ReportLine& l = report_.lines[i];
        if (l.song < 0 || !songMatches(l.song, pattern_)) continue;
        found_ = static_cast<int>(i);
        scrollTo(found_);
        drawLines();
        const Song& s = sampleMusicTest()[static_cast<std::size_t>(l.song)];
        say("Found: " + std::string(s.title) + " - " + std::string(s.artist) + "   (F3 finds the next)");
        return true;
    }
    return false;
}

void ReportView::resort() {
    order_ = order_ == SortOrder::byScore ? SortOrder::byArtist : SortOrder::byScore;
    report_ = makeReport(letter_, order_);
    top_ = 0;
    found_ = -1;
    drawAll();
}

}  // namespace vyn::viewer
