// The viewer names the keys it reads, so that a touch screen can offer them: its menu's, a
// report's (with Tab where the report has a second sort) and the search's typing.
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
    // Report A has pages and one order; B has the VYN and the artist sort.
    const char* const keys[] = {"a", "Esc", "b", "F2", "Esc", "Esc", "Esc"};
    for (int i = 0; i < 7; ++i) {
        lookAt(i + 0.5);
        pc.pressAt(fromSeconds(i + 1), keys[i]);
    }
    viewer::PanelSight(pc.machine, "", {});
    EXPECT_EQ(seen, (std::vector<std::string>{"viewer-menu", "report", "viewer-menu", "sortable-report", "search",
                                              "sortable-report", "viewer-menu"}));
}

}  // namespace
}  // namespace vyn::test
