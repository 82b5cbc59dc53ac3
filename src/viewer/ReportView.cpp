#include "viewer/ReportView.h"

#include <algorithm>

#include "viewer/HelpScreen.h"
#include "viewer/PrintNames.h"
#include "viewer/Refusal.h"
#include "viewer/ReportExport.h"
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

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

ReportView::ReportView(Session& session, char letter)
    : session_(session), pc_(session.pc), palette_(session.palette()), letter_(letter), report_(makeReport(session.test, letter)) {}

ReportView::ReportView(Session& session, Report saved)
    : session_(session), pc_(session.pc), palette_(session.palette()), report_(std::move(saved)) {}

void ReportView::run() {
    drawAll();
    for (;;) {
        pc_.machine.readingKeys(!letter_ ? "saved-report" : report_.sorts.size() > 1 ? "sortable-report" : "report");
        const std::string key = keys::next(pc_);
        const char letter = keys::letterOf(key);
        const int page = report_.pageLength > 0 ? report_.pageLength : kWindowLines;
        if (key == keys::kEsc) return;
        if (key == keys::kUp) scrollTo(top_ - step());
        else if (key == keys::kDown) scrollTo(top_ + step());
        else if (key == keys::kPgUp) scrollTo(top_ - page);
        else if (key == keys::kPgDn) scrollTo(top_ + page);
        else if (key == keys::kHome) scrollTo(0);
        else if (key == keys::kEnd) scrollTo(lastTop());
        else if (key == keys::kF1) {
            showHelp(session_);
            drawAll();
        } else if (key == keys::kF2 || letter == 'S') startSearch();
        else if (key == keys::kF3 || letter == 'N') findNext();
        else if ((key == keys::kF4 || letter == 'P') && letter_) print();
        else if ((key == keys::kF5 || letter == 'X') && letter_) exportCsv();
        else if (key == keys::kTab && report_.sorts.size() > 1) nextSort();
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

std::string ReportView::label() const {
    return letter_ ? std::string(1, *letter_) + " - " + report_.title : report_.title;
}

void ReportView::drawAll() {
    drawTitleBar();
    for (int i = 0; i < 2; ++i)
        pc_.toolkit.PrintAt(fitted(report_.headings[static_cast<std::size_t>(i)]), static_cast<std::int16_t>(kFirstHeadingRow + i), 1,
                            palette_.heading);
    pc_.toolkit.PrintAt(std::string(80, '\xC4'), kRuleRow, 1, palette_.heading);
    drawLines();
    drawLegend();
    sayReady();
    std::string keyHelp = " \x18\x19 PgUp PgDn  F1 Help  F2 Find  F3 Next";
    if (letter_) keyHelp += "  F4 Print  F5 CSV";
    if (report_.sorts.size() > 1) keyHelp += "  Tab Sort";
    keyHelp += "  Esc Menu";
    pc_.toolkit.PrintAt(fitted(keyHelp), kKeyRow, 1, palette_.bar);
}

void ReportView::drawTitleBar() {
    std::string bar = fitted(" VYN PanelSight   " + label());
    const int lines = static_cast<int>(report_.lines.size());
    std::string where;
    if (report_.pageLength > 0) {
        where = "Page " + std::to_string(top_ / report_.pageLength + 1) + " of " +
                std::to_string((lines + report_.pageLength - 1) / report_.pageLength);
    } else {
        where = "Lines " + std::to_string(std::min(lines, top_ + 1)) + "-" + std::to_string(std::min(lines, top_ + kWindowLines)) +
                " of " + std::to_string(lines);
    }
    bar.replace(80 - where.size() - 2, where.size() + 1, " " + where);
    pc_.toolkit.PrintAt(bar, kTitleRow, 1, palette_.bar);
}

void ReportView::drawLines() {
    for (int i = 0; i < kWindowLines; ++i) {
        const auto index = static_cast<std::size_t>(top_ + i);
        const ReportLine* line = index < report_.lines.size() ? &report_.lines[index] : nullptr;
        drawLine(kFirstLineRow + i, line, line && static_cast<int>(index) == found_);
    }
}

// The line's text in the plain colour, then each zone's columns over it in theirs.
void ReportView::drawLine(int row, const ReportLine* line, bool found) {
    const auto r = static_cast<std::int16_t>(row);
    const std::string text = line ? (session_.display.marks ? markedText(*line) : line->text) : "";
    const auto mark = [&](std::uint8_t a) { return found ? palette_.markFound(a) : a; };
    pc_.toolkit.PrintAt(fitted(text), r, 1, mark(palette_.text));
    if (!line) return;
    for (const ZoneSpan& span : line->spans) {
        const int to = std::min(span.to, 80);
        if (span.from >= to) continue;
        pc_.toolkit.PaintArea(r, static_cast<std::int16_t>(span.from + 1), r, static_cast<std::int16_t>(to),
                              mark(zoneAttribute(palette_, span.zone)));
    }
    // A found line stands out over its whole width.
    if (found && line->spans.empty()) pc_.toolkit.PaintArea(r, 1, r, 80, mark(palette_.text));
}

void ReportView::drawLegend() {
    pc_.toolkit.PrintAt(fitted(""), kLegendRow, 1, palette_.text);
    std::int16_t column = 2;
    const struct {
        Zone zone;
        std::string range;
        const char* meaning;
    } parts[] = {{Zone::safe, std::to_string(kSafeFrom) + "-100", "Safe"},
                 {Zone::borderline, std::to_string(kBorderlineFrom) + "-" + std::to_string(kSafeFrom - 1), "Borderline"},
                 {Zone::poor, "0-" + std::to_string(kBorderlineFrom - 1), "Poor"}};
    for (const auto& part : parts) {
        // Where marks carry the zones the legend names the marks; else the colours.
        std::string text = session_.display.marks ? (part.zone == Zone::borderline ? std::string("blank") : std::string(1, zoneMark(part.zone)))
                                                  : std::string(zoneColourName(palette_, part.zone));
        text = " " + text + " " + part.range + " " + part.meaning + " ";
        pc_.toolkit.PrintAt(text, kLegendRow, column, zoneAttribute(palette_, part.zone));
        column = static_cast<std::int16_t>(column + text.size() + 1);
    }
    if (!report_.flagsLegend.empty() && column + report_.flagsLegend.size() + 1 <= 80)
        pc_.toolkit.PrintAt(report_.flagsLegend, kLegendRow, static_cast<std::int16_t>(column + 1), palette_.heading);
}

void ReportView::say(std::string_view message) {
    std::string line(1, ' ');
    line += message;
    pc_.toolkit.PrintAt(fitted(line), kStatusRow, 1, palette_.status);
}

// The status line when nothing else is to be said: the test, and the search that goes on.
void ReportView::sayReady() {
    if (session_.search.active()) {
        const auto n = session_.search.matches(report_).size();
        say("F3 finds " + quoted(session_.search.typed()) + " here: " + std::to_string(n) + (n == 1 ? " match" : " matches"));
    } else {
        say(testSummary(session_.test));
    }
}

std::string ReportView::askFor(std::string_view prompt) {
    std::string typed;
    pc_.machine.readingKeys("search");
    for (;;) {
        say(std::string(prompt) + typed + "_");
        const std::string key = keys::next(pc_);
        if (key == keys::kEsc) return "";
        if (key == keys::kEnter) return typed;
        if (key == keys::kBackspace) {
            if (!typed.empty()) typed.pop_back();
        } else if (key.size() == 1 && typable(static_cast<unsigned char>(key[0])) && typed.size() < kLongestSearch) {
            typed += key;
        }
    }
}

void ReportView::startSearch() {
    const std::string typed = askFor(letter_ ? "Search for title or performer: " : "Search for: ");
    if (typed.empty()) {
        sayReady();
        return;
    }
    session_.search.setPattern(typed);
    found_ = -1;
    findNext();
}

void ReportView::findNext() {
    const Search& search = session_.search;
    if (!search.active()) {
        say("Nothing to find yet: press F2 to search");
        return;
    }
    const auto found = search.next(report_, found_);
    if (!found) {
        found_ = -1;
        drawLines();
        say(quoted(search.typed()) + " not found");
        return;
    }
    found_ = found->line;
    scrollTo(report_.pageLength > 0 ? found_ : std::min(found_, lastTop()));
    drawLines();
    std::string where = std::to_string(found->index) + " of " + std::to_string(found->of);
    if (found->wrapped) where += ", from the top again";
    const std::string& key = report_.lines[static_cast<std::size_t>(found_)].find;
    std::string what = key.substr(0, key.find('\n'));
    if (key.find('\n') != std::string::npos) what += " - " + key.substr(key.find('\n') + 1);
    if (!letter_) what = quoted(search.typed());
    say("Found " + where + ": " + what + "   (F3 finds the next)");
}

void ReportView::nextSort() {
    sort_ = (sort_ + 1) % report_.sorts.size();
    report_ = makeReport(session_.test, *letter_, sort_);
    top_ = 0;
    found_ = -1;
    drawAll();
}

void ReportView::print() {
    const Saved saved = saveNumbered(session_.disk, "PRN", reportText(session_.test, label(), report_), "Printed",
                                     [this](const std::string& name) { say("Printing " + name + "..."); });
    say(saved.done ? saved.message : "Cannot print: " + saved.message);
}

void ReportView::exportCsv() {
    const Saved saved = saveNumbered(session_.disk, "CSV", csvText(report_.table), "Exported",
                                     [this](const std::string& name) { say("Exporting " + name + "..."); });
    say(saved.done ? saved.message : "Cannot export: " + saved.message);
}

}  // namespace vyn::viewer
