#pragma once
// A test's host that passes the machine's calls on to another host (the test PC's), so that it
// overrides only what it watches. The scene and key-context hints are not passed on: a test
// that wants them overrides them.
#include "pc/Host.h"

namespace vyn::test {

class PassingHost : public Host {
public:
    explicit PassingHost(Host& inner) : inner_(inner) {}

    void idle(Machine& m, Time target) override { inner_.idle(m, target); }
    void busy(Machine& m) override { inner_.busy(m); }
    Time nextCheck(const Machine& m) const override { return inner_.nextCheck(m); }
    void noKeyWaiting(Machine& m) override { inner_.noKeyWaiting(m); }
    ChildOutcome runChild(Machine& m, const ChildCommand& c) override { return inner_.runChild(m, c); }

private:
    Host& inner_;
};

}  // namespace vyn::test
