#include "viewer/ViewerMenu.h"

#include "screens/Screens.h"
#include "toolkit/CellUtilities.h"
#include "viewer/Refusal.h"
#include "viewer/ReportPrint.h"
#include "viewer/ReportView.h"
#include "viewer/ViewerKeys.h"

namespace vyn::viewer {
namespace {

constexpr int kItems = static_cast<int>(kReportLetters.size());
constexpr int kSummaryRow = 25, kSummaryColumn = 12;

}  // namespace

ViewerMenu::ViewerMenu(Pc& pc, const Palette& palette, bool mono) : pc_(pc), palette_(palette), picture_(2000, 0) {
    std::uint8_t trailing = 0;
    ViewerMenuScreen(pc.machine, trailing, picture_);
    if (mono) MonoCells(picture_, 2000);
    // The foot of the picture tells what the loaded test holds.
    const std::string summary = testSummary();
    const auto attribute = static_cast<std::uint16_t>(picture_[(kSummaryRow - 1) * 80 + kSummaryColumn - 1] & 0xFF00);
    for (std::size_t i = 0; i < summary.size(); ++i)
        picture_[(kSummaryRow - 1) * 80 + kSummaryColumn - 1 + i] = static_cast<std::uint16_t>(
            attribute | static_cast<unsigned char>(summary[i]));
}

void ViewerMenu::run() {
    draw();
    for (;;) {
        const std::string key = keys::next(pc_);
        const char letter = keys::letterOf(key);
        if (key == keys::kEsc) return;
        const auto at = letter ? kReportLetters.find(letter) : std::string_view::npos;
        int next = chosen_;
        if (at != std::string_view::npos) {
            open(static_cast<int>(at));
            continue;
        }
        if (key == keys::kEnter) {
            open(chosen_);
            continue;
        }
        if (key == keys::kAltD) {
            pc_.toolkit.PrintAt(std::string(80, ' '), kMenuMessageRow, 1, palette_.text);
            pc_.toolkit.PrintAt(kCannotDelete, kMenuMessageRow, static_cast<std::int16_t>(41 - kCannotDelete.size() / 2),
                                palette_.warning);
            soundRefusal(pc_);
            continue;
        }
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
    pc_.toolkit.RestoreArea(1, 1, 25, 80, picture_);
    highlight(chosen_, true);
}

// The chosen item's row inside the box takes the highlight; otherwise the picture's own cells.
void ViewerMenu::highlight(int item, bool on) {
    const auto row = static_cast<std::int16_t>(kFirstItemRow + item);
    if (on) {
        pc_.toolkit.PaintArea(row, kItemLeft, row, kItemRight, palette_.highlight);
    } else {
        const std::size_t from = static_cast<std::size_t>((row - 1) * 80 + kItemLeft - 1);
        pc_.toolkit.RestoreArea(row, kItemLeft, row, kItemRight, std::span(picture_).subspan(from, kItemRight - kItemLeft + 1));
    }
}

void ViewerMenu::open(int item) {
    chosen_ = item;
    ReportView(pc_, palette_, kReportLetters[static_cast<std::size_t>(item)]).run();
    draw();
}

}  // namespace vyn::viewer
