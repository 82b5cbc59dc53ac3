// The program names the keys it reads; the machine keeps the name and tells its host each time,
// and a machine without a host only keeps it.
#include <gtest/gtest.h>

#include "pc/Machine.h"

namespace vyn {
namespace {

class KeysHeard final : public Host {
public:
    void idle(Machine& m, Time target) override { m.advanceTo(target); }
    void busy(Machine&) override {}
    Time nextCheck(const Machine&) const override { return kNever; }
    void noKeyWaiting(Machine&) override {}
    ChildOutcome runChild(Machine&, const ChildCommand&) override { return {false, 127, ""}; }
    void keysRead(Machine& m, std::string_view context) override {
        EXPECT_EQ(m.keysContext(), context) << "kept before the host hears it";
        heard.emplace_back(context);
    }
    std::vector<std::string> heard;
};

TEST(ReadingKeys, TheHostHearsEachNameAsTheProgramGivesItAndTheMachineKeepsTheLast) {
    Machine m;
    EXPECT_EQ(m.keysContext(), "");
    m.readingKeys("before a host");
    EXPECT_EQ(m.keysContext(), "before a host");
    KeysHeard host;
    m.attach(host);
    for (const char* context : {"menu", "timed", "timed", ""}) m.readingKeys(context);
    EXPECT_EQ(host.heard, (std::vector<std::string>{"menu", "timed", "timed", ""}));
    EXPECT_EQ(m.keysContext(), "");
}

}  // namespace
}  // namespace vyn
