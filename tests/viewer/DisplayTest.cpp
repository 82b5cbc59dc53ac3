// Where colour cannot carry the zones, a mark column does: with NO_COLOR, on a monochrome
// display and on an analog monochrome monitor's greys; the legend then names the marks. In
// colour there are no marks. The monochrome menu's highlight is reverse video.
#include <gtest/gtest.h>

#include "ReportLines.h"
#include "ViewerRun.h"

namespace vyn::test {
namespace {

struct MarkCase {
    std::vector<std::string> args;
    std::vector<std::string> environment;
    bool marks;
    std::uint8_t highlight;  // of item A on the menu
};

char wantedMark(int score) { return score >= 70 ? '+' : score >= 55 ? ' ' : '-'; }

TEST(ViewerDisplay, ZonesGetTheirMarksWhereColourCannotCarryThem) {
    const MarkCase cases[] = {
        {{"--program", "PNLS.EXE"}, {}, false, 0x1F},
        {{"--program", "PNLS.EXE"}, {"NO_COLOR=1"}, true, 0x1F},
        {{"--adapter", "vga-analog-mono", "--program", "PNLS.EXE"}, {}, true, 0x1F},
        {{"--adapter", "mcga-mono", "--program", "PNLS.EXE"}, {}, true, 0x1F},
        {{"--adapter", "mda", "--program", "PNLS.EXE"}, {}, true, 0x70},
        {{"--program", "PNLS.EXE /M"}, {}, true, 0x70},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 1] + (c.args.size() > 2 ? " " + c.args[1] : "") + (c.environment.empty() ? "" : " NO_COLOR"));
        ViewerRunSetUp setUp;
        setUp.args = c.args;
        setUp.environment = c.environment;
        const ViewerResult r = runViewer("wait 1 dump menu key b wait 1 " + dumpPages("b", 3) + "key Esc key c wait 1 " + dumpPages("c", 3) +
                                             "key Esc key Esc",
                                         setUp);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        EXPECT_EQ(r.dumps.at("menu").attribute(7, 20), c.highlight);
        for (const ShownLine& l : reportLines(r.dumps, "b", 3)) {
            const char mark = l.text[single::kMark - 1];
            EXPECT_EQ(mark, c.marks ? wantedMark(numberAt(l, single::kVyn)) : ' ') << l.text;
        }
        for (const ShownLine& l : reportLines(r.dumps, "c", 3)) {
            for (const auto& [score, mark] : {std::pair{pair::kFirstVyn, pair::kFirstMark}, std::pair{pair::kSecondVyn, pair::kSecondMark},
                                              std::pair{pair::kBoth, pair::kBothMark}})
                EXPECT_EQ(l.text[static_cast<std::size_t>(mark - 1)], c.marks ? wantedMark(numberAt(l, score)) : ' ') << l.text;
        }
        const std::string legend = r.dumps.at("b1").text(kLegendRow);
        EXPECT_NE(legend.find(c.marks ? "+ 70-100 Safe   blank 55-69 Borderline   - 0-54 Poor" : "Green 70-100 Safe"), std::string::npos) << legend;
        if (c.marks) {
            EXPECT_EQ(legend.find("Green"), std::string::npos) << legend;
        }
    }
}

}  // namespace
}  // namespace vyn::test
