/*
 * Runs a full-screen list of saved report files in a key loop: a key moves the choice, opens the
 * chosen file or leaves. The names are read from the disk once, at construction, so the row
 * indexes stay valid while the list runs. Drawing the rows asks for each visible file's title,
 * which is read on first need and then kept. Opening hands the parsed report to a ReportView and
 * redraws the whole screen after it.
 */
#include "viewer/SavedList.h"

#include <algorithm>

#include "viewer/Refusal.h"
#include "viewer/ReportView.h"
#include "viewer/SavedReports.h"
#include "viewer/ViewerFiles.h"
#include "viewer/ViewerKeys.h"

namespace vyn::viewer {
namespace {

constexpr int kFirstRow = 4, kRows = 18, kDatabaseRow = 23, kListStatusRow = 24;

// Cuts or pads to exactly 80 columns, so that each print wipes whatever the row held before.
std::string fitted(std::string_view text) {
    std::string s(text.substr(0, 80));
    s.resize(80, ' ');
    return s;
}

}  // namespace

SavedList::SavedList(Session& session) : session_(session), names_(savedReportNames(session.disk)) {}

void SavedList::run() {
    draw();
    for (;;) {
        session_.pc.machine.readingKeys("saved-reports");
        const std::string key = keys::next(session_.pc);
        const int last = static_cast<int>(names_.size()) - 1;
        int next = chosen_;
        if (key == keys::kEsc) return;
        // Enter does nothing on an empty list, since open() indexes names_ without a check.
        if (key == keys::kEnter && !names_.empty()) open();
        else if (key == keys::kUp) next = chosen_ - 1;
        else if (key == keys::kDown) next = chosen_ + 1;
        else if (key == keys::kPgUp) next = chosen_ - kRows;
        else if (key == keys::kPgDn) next = chosen_ + kRows;
        else if (key == keys::kHome) next = 0;
        else if (key == keys::kEnd) next = last;
        else if (key == keys::kAltD) {
            say(kCannotDelete);
            soundRefusal(session_.pc);
        }
        // With no names last is -1; the max keeps the upper bound at 0, as clamp needs bounds in
        // order.
        next = std::clamp(next, 0, std::max(last, 0));
        if (next != chosen_) {
            chosen_ = next;
            // Scrolls no further than needed to show the choice: with top_ 0, choosing row 18
            // gives clamp(0, 1, 18) = 1; with top_ 10, choosing row 5 gives 5.
            top_ = std::clamp(top_, chosen_ - kRows + 1, chosen_);
            drawRows();
        }
    }
}

void SavedList::draw() {
    Toolkit& t = session_.pc.toolkit;
    const Palette& p = session_.palette();
    t.PrintAt(fitted(" VYN PanelSight   M - Saved Reports: PANELnnn.PRN in the current folder"), 1, 1, p.bar);
    t.PrintAt(fitted("  File           Report"), 2, 1, p.heading);
    t.PrintAt(std::string(80, '\xC4'), 3, 1, p.heading);
    drawRows();
    t.PrintAt(fitted(""), kDatabaseRow - 1, 1, p.text);
    std::string database = "  Database files (never deleted):";
    for (const ViewerFile& f : viewerFiles()) database += "  " + std::string(f.name);
    t.PrintAt(fitted(database), kDatabaseRow, 1, p.text);
    say(names_.empty() ? "No saved reports here yet: F4 in a report prints one"
                       : std::to_string(names_.size()) + (names_.size() == 1 ? " saved report" : " saved reports"));
    t.PrintAt(fitted(" \x18\x19 PgUp PgDn Home End  Enter View  Esc Menu"), 25, 1, p.bar);
}

void SavedList::drawRows() {
    Toolkit& t = session_.pc.toolkit;
    const Palette& p = session_.palette();
    for (int i = 0; i < kRows; ++i) {
        const int index = top_ + i;
        const auto row = static_cast<std::int16_t>(kFirstRow + i);
        if (index >= static_cast<int>(names_.size())) {
            t.PrintAt(fitted(""), row, 1, p.text);
            continue;
        }
        const std::string& name = names_[static_cast<std::size_t>(index)];
        std::string text = "  " + name;
        // Two spaces and a name like PANEL001.PRN take 14 columns; padding to 17 puts the titles
        // under the "Report" heading.
        text.resize(17, ' ');
        t.PrintAt(fitted(text + titleOf(name)), row, 1, index == chosen_ ? p.highlight : p.text);
    }
}

void SavedList::say(std::string_view message) {
    session_.pc.toolkit.PrintAt(fitted(std::string(" ").append(message)), kListStatusRow, 1, session_.palette().status);
}

// What its first line says it is, or why it is no report.
const std::string& SavedList::titleOf(const std::string& name) {
    // A refused file's text is kept too, so no file is read again at each redraw. The reference
    // returned stays good, as a map does not move its entries.
    auto it = titles_.find(name);
    if (it != titles_.end()) return it->second;
    const SavedReport saved = readSavedReport(session_.disk, name);
    // Drops the "Saved PANEL001.PRN: " that savedReportFrom puts before the title, the name being
    // on the row already.
    std::string title = saved.report ? saved.report->title.substr(saved.report->title.find(": ") + 2) : "(not a printed report)";
    return titles_.emplace(name, std::move(title)).first->second;
}

void SavedList::open() {
    const std::string& name = names_[static_cast<std::size_t>(chosen_)];
    // Reads the file afresh, so the view or the refusal follows what the disk holds now, not the
    // kept title.
    SavedReport saved = readSavedReport(session_.disk, name);
    if (!saved.report) {
        say(saved.refusal);
        return;
    }
    ReportView(session_, std::move(*saved.report)).run();
    draw();
}

}  // namespace vyn::viewer
