// The viewer names the keys it reads, so that a touch screen can offer them: its menu's, a
// report's (with Tab where the report has a second sort), the search's typing, the help's any
// key and the list of saved reports'.
#include <gtest/gtest.h>

#include "support/TestPc.h"
#include "viewer/PanelSight.h"

namespace vyn::test {
namespace {

TEST(ViewerKeysRead, ItsMenuItsReportsAndItsSearchNameTheirKeys) {
    TestPc pc;
    std::vector<std::string> seen;
    const auto lookAt = [&](double s) {
        pc.machine.schedule(fromSeconds(s), [&] { seen.emplace_back(pc.machine.keysContext()); });
    };
    // Report A has pages and one order; B has more than one sort.
    const std::vector<std::string> keys{"a", "Esc", "b", "F2", "Esc", "F1", "x", "Esc", "M", "Esc", "Esc"};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        lookAt(static_cast<double>(i) + 0.5);
        pc.pressAt(fromSeconds(static_cast<double>(i) + 1), keys[i]);
    }
    viewer::PanelSight(pc.machine, "", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"viewer-menu", "report", "viewer-menu", "sortable-report", "search",
                                              "sortable-report", "help", "sortable-report", "viewer-menu", "saved-reports",
                                              "viewer-menu"}));
}

}  // namespace
}  // namespace vyn::test
