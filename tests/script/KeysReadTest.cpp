// The show names the keys it reads at each of its waits, so that a touch screen can offer them:
// the title's any key, the timed scenes' keys, the menu's, the pages', the viewer's panels' and
// the closing's, and none once the closing has its answer.
#include <gtest/gtest.h>

#include "ShowRun.h"
#include "support/PassingHost.h"

namespace vyn::test {
namespace {

// Passes everything on to the test PC's host and notes each change of the keys read, with the
// scene it came in.
class KeysLog final : public PassingHost {
public:
    explicit KeysLog(ShowRun& run) : PassingHost(run.pc.host), run_(run) { run.pc.machine.attach(*this); }

    void keysRead(Machine& m, std::string_view context) override {
        ++told;
        const std::string entry = std::string(m.scene()) + ": " + std::string(context);
        if (changes.empty() || changes.back() != entry) changes.push_back(entry);
    }

    std::vector<std::string> changes;
    int told = 0;

private:
    ShowRun& run_;
};

TEST(KeysRead, EveryWaitOfTheShowNamesItsKeys) {
    // Every item, a key that names nothing, the closing, a restart, the closing again.
    ShowRun run({{"1", "2", "3", "4", "5", "x", "Q", "Q"}, {"Enter", "Esc"}});
    KeysLog log(run);
    ASSERT_EQ(run.run(), 0);
    const std::vector<std::string> expected{
        "title: title",     "introduction: timed", "menu: menu",      "music: timed",   "phone: timed",
        "menu: menu",       "tally: timed",        "menu: menu",      "viewer: panel",  "menu: menu",
        "company: page",    "menu: menu",          "price: page",     "menu: menu",     "closing: closing",
        "closing: ",        "introduction: timed", "menu: menu",      "closing: closing", "closing: "};
    EXPECT_EQ(log.changes, expected);
    // The timed scenes name theirs at every wait, not once.
    EXPECT_GT(log.told, 100);
}

}  // namespace
}  // namespace vyn::test
