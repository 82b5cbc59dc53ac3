/*
 * Shows the main menu from a picture of 25 by 80 cells held in memory, and opens a report, the
 * saved list or the help from it. The picture is built once, with the open test's summary written
 * in; afterwards it is copied back whole when another screen closes, or one row at a time when the
 * highlight leaves an item. run() reads the keys, and chosen_ remembers the item across the
 * screens it opens.
 */
#include "viewer/ViewerMenu.h"

#include "screens/Screens.h"
#include "toolkit/CellUtilities.h"
#include "viewer/HelpScreen.h"
#include "viewer/Refusal.h"
#include "viewer/ReportView.h"
#include "viewer/SavedList.h"
#include "viewer/ViewerKeys.h"

namespace vyn::viewer {
namespace {

constexpr int kReportItems = static_cast<int>(kReportLetters.size());
// Items 0 to kReportItems - 1 follow kReportLetters; the index kReportItems itself is the saved
// reports.
constexpr int kItems = kReportItems + 1;  // and the saved reports
constexpr int kSummaryRow = 25, kSummaryColumn = 12;
constexpr std::string_view kSavedItem = "M - View Saved Reports";
// Must begin with the words of kSavedItem, whose length tells highlight() how much of this line to
// paint.
constexpr std::string_view kHint = "M - View Saved Reports        F1 - How the figures are made";
constexpr int kHintColumn = 11;

}  // namespace

ViewerMenu::ViewerMenu(Session& session)
    : session_(session), pc_(session.pc), palette_(session.palette()), picture_(2000, 0) {
    std::uint8_t trailing = 0;
    ViewerMenuScreen(pc_.machine, trailing, picture_);
    // Comes before the summary is written, so that the attribute read below is already the
    // converted one.
    if (palette_.mono) MonoCells(picture_, 2000);
    // The foot of the picture tells what the open test holds.
    const std::string summary = testSummary(session.test);
    // Row 25, column 12 is cell 24 * 80 + 11 = 1931. The loop fills the 69 cells from there to
    // 1999, the last: a longer summary is cut, a shorter one padded with blanks.
    const std::size_t from = (kSummaryRow - 1) * 80 + kSummaryColumn - 1;
    const auto attribute = static_cast<std::uint16_t>(picture_[from] & 0xFF00);
    for (std::size_t i = 0; i <= 80 - kSummaryColumn; ++i)
        picture_[from + i] = static_cast<std::uint16_t>(attribute | (i < summary.size() ? static_cast<unsigned char>(summary[i]) : ' '));
}

void ViewerMenu::run() {
    draw();
    for (;;) {
        pc_.machine.readingKeys("viewer-menu");
        const std::string key = keys::next(pc_);
        const char letter = keys::letterOf(key);
        // A message under the panel lasts until the next key.
        drawHint();
        // drawHint() has just repainted item M's words in their plain colour, so the highlight
        // must be put back.
        highlight(chosen_, true);
        if (key == keys::kEsc) return;
        // Keys without a character give letter 0, which is not looked up.
        const auto at = letter ? kReportLetters.find(letter) : std::string_view::npos;
        int next = chosen_;
        if (at != std::string_view::npos) {
            open(static_cast<int>(at));
            continue;
        }
        if (letter == kSavedReportsLetter) {
            open(kReportItems);
            continue;
        }
        if (key == keys::kEnter) {
            open(chosen_);
            continue;
        }
        if (key == keys::kF1) {
            showHelp(session_);
            draw();
            continue;
        }
        if (key == keys::kAltD) {
            pc_.toolkit.PrintAt(std::string(80, ' '), kMenuMessageRow, 1, palette_.text);
            // Centres the message: 30 characters would start in column 26 and end in 55.
            pc_.toolkit.PrintAt(kCannotDelete, kMenuMessageRow, static_cast<std::int16_t>(41 - kCannotDelete.size() / 2),
                                palette_.warning);
            soundRefusal(pc_);
            continue;
        }
        // Adding kItems before the remainder keeps it from going negative, so Up from the first
        // item goes to the last.
        if (key == keys::kUp) next = (chosen_ + kItems - 1) % kItems;
        else if (key == keys::kDown) next = (chosen_ + 1) % kItems;
        else if (key == keys::kHome) next = 0;
        else if (key == keys::kEnd) next = kItems - 1;
        if (next != chosen_) {
            highlight(chosen_, false);
            chosen_ = next;
            highlight(chosen_, true);
        }
    }
}

void ViewerMenu::draw() {
    // The picture covers the message row too, so the hint and then the highlight must follow it.
    pc_.toolkit.RestoreArea(1, 1, 25, 80, picture_);
    drawHint();
    highlight(chosen_, true);
}

void ViewerMenu::drawHint() {
    pc_.toolkit.PrintAt(std::string(80, ' '), kMenuMessageRow, 1, palette_.text);
    pc_.toolkit.PrintAt(kHint, kMenuMessageRow, kHintColumn, palette_.heading);
}

// The chosen item's row inside the box takes the highlight, or item M's words under the
// panel; otherwise the picture's own cells.
void ViewerMenu::highlight(int item, bool on) {
    if (item == kReportItems) {
        const auto right = static_cast<std::int16_t>(kHintColumn + kSavedItem.size() - 1);
        pc_.toolkit.PaintArea(kMenuMessageRow, kHintColumn, kMenuMessageRow, right, on ? palette_.highlight : palette_.heading);
        return;
    }
    const auto row = static_cast<std::int16_t>(kFirstItemRow + item);
    if (on) {
        pc_.toolkit.PaintArea(row, kItemLeft, row, kItemRight, palette_.highlight);
    } else {
        // Cells count from 0, rows and columns from 1. Copying them back restores each cell's own
        // colour, which painting one attribute could not.
        const std::size_t from = static_cast<std::size_t>((row - 1) * 80 + kItemLeft - 1);
        pc_.toolkit.RestoreArea(row, kItemLeft, row, kItemRight, std::span(picture_).subspan(from, kItemRight - kItemLeft + 1));
    }
}

void ViewerMenu::open(int item) {
    // Set before the screen runs, so that the draw() after it highlights the item just left, also
    // when a letter opened it.
    chosen_ = item;
    if (item == kReportItems) SavedList(session_).run();
    else ReportView(session_, kReportLetters[static_cast<std::size_t>(item)]).run();
    draw();
}

}  // namespace vyn::viewer
