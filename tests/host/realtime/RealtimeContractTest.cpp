// The real-time core's promises, held by every live host with its device simulated: emulated
// time keeps step with the wall clock; a wait that looks only at the keyboard sleeps until a key
// comes, and the key counts at the emulated time it came; a wait that watches the clock wakes
// for it; busy work ahead of the clock sleeps at most once a frame, and frames come at most 60
// a second; a screen at rest wakes the host only for its blink.
#include <gtest/gtest.h>

#include "host/terminal/FakeTerminal.h"
#include "host/terminal/TerminalHost.h"
#include "host/web/FakePage.h"
#include "host/web/WebHost.h"
#include "pc/Machine.h"
#include "toolkit/Toolkit.h"
#if VYN_HAVE_SDL2
#include "host/window/FakeWindow.h"
#include "host/window/WindowHost.h"
#endif

namespace vyn::test {
namespace {

struct TerminalRig {
    FakeTerminal device;
    terminal::TerminalHost host{device, {}};
    double wallSeconds() const { return device.seconds(); }
    void keyAt(double s) { device.typeAt(s, "k"); }
    realtime::RealtimeHost& core() { return host; }
    void start(Machine& m) { host.start(m); }
};

struct WebRig {
    web::FakePage device;
    web::WebHost host{device};
    double wallSeconds() const { return (device.clock - 1000) / 1000; }
    void keyAt(double s) { device.pending.insert({1000 + 1000 * s, web::PageEvent{web::PageEvent::Kind::key, {0x25, 'k'}}}); }
    realtime::RealtimeHost& core() { return host; }
    void start(Machine& m) { host.start(m); }
};

#if VYN_HAVE_SDL2
struct WindowRig {
    window::FakeWindow device;
    window::WindowHost host{device, {}};
    double wallSeconds() const { return device.seconds(); }
    void keyAt(double s) { device.pending.insert({device.at(s), {window::WindowEvent::Kind::key, SDLK_k, 0, false}}); }
    realtime::RealtimeHost& core() { return host; }
    void start(Machine& m) { host.start(m); }
};
#endif

template <typename Rig>
class RealtimeContract : public ::testing::Test {
protected:
    RealtimeContract() {
        machine.hideCursorAtStart();  // as the show's runtime leaves it
        machine.attach(rig.host);
        rig.start(machine);
    }
    double emulated() const { return toSeconds(machine.now()); }
    std::uint64_t wakeUps() { return rig.core().counters().wakeUps; }
    std::uint64_t frames() { return rig.core().counters().frames; }

    Rig rig;
    Machine machine;
    Toolkit toolkit{machine};
};

#if VYN_HAVE_SDL2
using Rigs = ::testing::Types<TerminalRig, WebRig, WindowRig>;
#else
using Rigs = ::testing::Types<TerminalRig, WebRig>;
#endif
TYPED_TEST_SUITE(RealtimeContract, Rigs);

TYPED_TEST(RealtimeContract, AKeyboardWaitSleepsUntilTheKeyAndTheKeyCountsWhenItCame) {
    this->rig.keyAt(7.25);
    const std::uint64_t before = this->wakeUps();
    EXPECT_EQ(this->toolkit.GetKey(), 'k');
    EXPECT_NEAR(this->emulated(), 7.25, 0.002);
    EXPECT_NEAR(this->rig.wallSeconds(), 7.25, 0.002);
    // No tick wakes it: only the window's look at its signals, four times a second, may.
    EXPECT_LE(this->wakeUps() - before, 4 * 7.25 + 3);
}

TYPED_TEST(RealtimeContract, AWaitThatWatchesTheClockKeepsStepWithTheWallClock) {
    this->toolkit.WaitTicks(182);  // ten seconds
    EXPECT_NEAR(this->emulated(), 10.0, 0.06);
    EXPECT_NEAR(this->rig.wallSeconds(), this->emulated(), 0.002);
}

TYPED_TEST(RealtimeContract, BusyWorkAheadOfTheClockSleepsAtMostOnceAFrameAndFramesComeAtMostSixtyASecond) {
    const std::uint64_t wakes = this->wakeUps(), shown = this->frames();
    for (int i = 0; i < 2000; ++i) {  // two seconds of busy work, the screen changing all along
        this->machine.poke(0xB800, static_cast<std::uint16_t>(2 * (i % 2000)), static_cast<std::uint8_t>('A' + i % 26));
        this->machine.spend(fromMicroseconds(1000));
    }
    EXPECT_NEAR(this->rig.wallSeconds(), this->emulated(), 0.02);
    EXPECT_LE(this->wakeUps() - wakes, 2 * 61 + 2);
    EXPECT_LE(this->frames() - shown, 2 * 60 + 2);
    EXPECT_GE(this->frames() - shown, 2 * 50);
}

TYPED_TEST(RealtimeContract, AScreenAtRestWakesTheHostOnlyForItsBlink) {
    this->machine.pokeWord(0xB800, 0, 0x8F2A);  // a blinking star
    this->rig.keyAt(10.0);
    const std::uint64_t wakes = this->wakeUps(), shown = this->frames();
    EXPECT_EQ(this->toolkit.GetKey(), 'k');
    const double changes = 10.0 / toSeconds(kBlinkHalfPeriod);  // 43.75
    EXPECT_GE(this->frames() - shown, changes - 2);
    EXPECT_LE(this->frames() - shown, changes + 2);
    EXPECT_LE(this->wakeUps() - wakes, changes + 4 * 10 + 3);
}

}  // namespace
}  // namespace vyn::test
