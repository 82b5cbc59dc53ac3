/*
 * Shows one full-screen page explaining the figures and waits for a key. The text is built from
 * the same constants that the zones, flags and weekly advice are named after, then printed row by
 * row between two bars. Nothing here restores the previous screen, so the caller has to redraw its
 * own.
 */
#include "viewer/HelpScreen.h"

#include <string>
#include <vector>

#include "viewer/Reports.h"
#include "viewer/ViewerKeys.h"

namespace vyn::viewer {
namespace {

// Cuts or pads to exactly 80 characters, so each print covers a whole row and wipes what was there
// without a separate clear.
std::string fitted(std::string_view text) {
    std::string s(text.substr(0, 80));
    s.resize(80, ' ');
    return s;
}

std::vector<std::string> helpLines() {
    // With limits of 70 and 55 the zones line reads 70-100, 55-69 and 0-54.
    const std::string safe = std::to_string(kSafeFrom), border = std::to_string(kBorderlineFrom);
    return {
        " Every figure is counted from this week's answers of the cell's respondents (n).",
        " Each respondent gave each song: unfamiliar, or a rating 1 (strong dislike) to 5",
        " (favorite), and said whether they are tired of hearing it (burned).",
        "",
        "  FAM  Familiar   % of the n respondents who know the song",
        "  FAV  Favorite   % of those familiar who rated it 5",
        "  DIS  Dislike    % of those familiar who rated it 1 or 2",
        "  BRN  Burn       % of those familiar who are tired of hearing it",
        "  VYN  Score      25 x (mean rating of those familiar - 1): 0 to 100",
        "       Percentages and scores rounded half up; -- where nobody is counted.",
        "       Two cells together, and All Demo's, count all their respondents at once.",
        "",
        "  Zones  " + safe + "-100 Safe Zone (+)   " + border + "-" + std::to_string(kSafeFrom - 1) + " borderline   0-" +
            std::to_string(kBorderlineFrom - 1) + " poor (-)",
        "  Flags  P polarises: FAV and DIS both " + std::to_string(kPolarisingShare) + "% or more",
        "         S cells split: one cell in the Safe Zone, another poor      * both",
        "  Weekly KEEP safe, BRN under " + std::to_string(kRestingBurn) + "%    REST safe, BRN " + std::to_string(kRestingBurn) +
            "% or more    WATCH borderline",
        "         DROP poor; but WAIT on a current until " + std::to_string(kGuardFamiliarity) + "% of all know it",
        "         +/- the change since last week's wave",
        "",
        "  Keys   \x18\x19 PgUp PgDn Home End scroll   F2 find   F3 next   F4 print   F5 CSV",
        "         Tab the next sort (each cell, performer)   Esc back to the menu",
    };
}

}  // namespace

void showHelp(Session& session) {
    Toolkit& toolkit = session.pc.toolkit;
    const Palette& p = session.palette();
    toolkit.PrintAt(fitted(" VYN PanelSight   How the figures are made"), 1, 1, p.bar);
    const std::vector<std::string> lines = helpLines();
    for (int row = 2; row <= 24; ++row) {
        // Row 2 makes this index wrap to a huge value, which is why the next line tests the row
        // first. Row 2 and rows past the last line print as blanks. Rows 3 to 24 hold 22 lines;
        // any beyond that would not be shown.
        const auto i = static_cast<std::size_t>(row - 3);
        const std::string text = row >= 3 && i < lines.size() ? lines[i] : "";
        // Lines indented by exactly two spaces, those that open with a label such as FAM, get the
        // text colour; the rest get the status colour. The size test guards text[2].
        toolkit.PrintAt(fitted(text), static_cast<std::int16_t>(row), 1, text.rfind("  ", 0) == 0 && text.size() > 2 && text[2] != ' ' ? p.text : p.status);
    }
    toolkit.PrintAt(fitted(" Press any key to go back"), 25, 1, p.bar);
    session.pc.machine.readingKeys("help");
    keys::next(session.pc);
}

}  // namespace vyn::viewer
