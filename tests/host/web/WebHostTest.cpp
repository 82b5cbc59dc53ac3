// The web host against a page whose clock moves only when the host gives the browser a turn:
// emulated time follows the page's clock, keys come at their time, a hidden tab holds the show,
// frames are drawn only when the picture changed, the speaker is heard once the page's sound
// runs, and busy work never holds the browser long.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "FakePage.h"
#include "host/web/WebFolder.h"
#include "host/web/WebHost.h"
#include "pc/Machine.h"

namespace vyn::web {
namespace {


double milliseconds(Time t) { return toSeconds(t) * 1000; }

struct Rig {
    FakePage page;
    Machine machine;
    WebHost host{page};
    Rig() {
        machine.attach(host);
        // No hardware cursor (bit 5 of the shape's start line): an unchanged screen then needs
        // no new frame.
        machine.poke(bios::kDataSegment, bios::kCursorShape + 1, 0x20);
        host.start(machine);
    }
    // The program polls the keyboard and the clock and finds nothing until emulated time `t`.
    void idleUntil(Time t) {
        while (machine.now() < t && !machine.keyWaiting()) {
            machine.peek(bios::kDataSegment, bios::kTickCounter);
            machine.idle();
        }
    }
};

TEST(WebHost, EmulatedTimeFollowsThePagesClockWithoutSpinning) {
    Rig rig;
    rig.idleUntil(fromSeconds(3));
    EXPECT_NEAR(rig.page.clock - 1000, milliseconds(rig.machine.now()), 1.0);
    // A wait of three seconds is a few turns per clock tick, not thousands.
    EXPECT_LT(rig.page.turns, 3 * 19 * 3);
}

TEST(WebHost, AKeyArrivesAtTheEmulatedTimeItWasPressed) {
    Rig rig;
    rig.page.pending.insert({1000 + 1234.0, PageEvent{PageEvent::Kind::key, {0x1E, 'a'}}});
    rig.idleUntil(fromSeconds(5));
    ASSERT_TRUE(rig.machine.keyWaiting());
    EXPECT_NEAR(milliseconds(rig.machine.now()), 1234, 1.0);
}

TEST(WebHost, AHiddenTabHoldsTheShowAndResumesWhereItWas) {
    Rig rig;
    rig.page.pending.insert({1000 + 500.0, PageEvent{PageEvent::Kind::hidden}});
    rig.page.pending.insert({1000 + 60500.0, PageEvent{PageEvent::Kind::shown}});
    // A key pressed while hidden went to another page, not to the PC.
    rig.page.pending.insert({1000 + 30000.0, PageEvent{PageEvent::Kind::key, {0x1E, 'a'}}});
    rig.idleUntil(fromSeconds(2));
    EXPECT_FALSE(rig.machine.keyWaiting());
    EXPECT_NEAR(rig.page.clock - 1000, 60000 + milliseconds(rig.machine.now()), 60.0);
    EXPECT_GE(rig.machine.now(), fromSeconds(2));
}

TEST(WebHost, FramesAreDrawnWhenThePictureChangesOnly) {
    Rig rig;
    rig.idleUntil(fromSeconds(2));
    EXPECT_EQ(rig.page.frames, 1);
    rig.machine.pokeWord(0xB800, 0, 0x1F41);
    rig.idleUntil(fromSeconds(4));
    EXPECT_EQ(rig.page.frames, 2);
    // A blinking character needs its frames, at the VGA's rate (about 4.4 changes a second).
    rig.machine.pokeWord(0xB800, 2, 0x8F42);
    rig.idleUntil(fromSeconds(6));
    EXPECT_GE(rig.page.frames, 2 + 8);
    EXPECT_LE(rig.page.frames, 2 + 10);
}

TEST(WebHost, TheSpeakerIsHeardOnceThePagesSoundRunsAndOnlyWhileItSounds) {
    Rig rig;
    const auto tone = [&](bool on) {
        if (on) {
            // Timer channel 2 at 1 kHz, speaker on.
            rig.machine.out(0x43, 0xB6);
            rig.machine.out(0x42, 0xA9);
            rig.machine.out(0x42, 0x04);
        }
        rig.machine.out(0x61, on ? rig.machine.in(0x61) | 3 : rig.machine.in(0x61) & ~3);
    };
    tone(true);
    rig.idleUntil(fromSeconds(1));
    EXPECT_EQ(rig.page.samples, 0u);
    rig.page.sound = true;
    tone(false);
    tone(true);
    const Time toneStarted = rig.machine.now();
    rig.idleUntil(fromSeconds(3));
    // The tone's samples so far, less those of the last turn (at most a clock tick).
    const std::size_t duringTone = rig.page.samples;
    const double toneSamples = toSeconds(rig.machine.now() - toneStarted) * 48000;
    EXPECT_LE(duringTone, toneSamples + 48);
    EXPECT_GE(duringTone, toneSamples - 48 * 60);
    // Silence costs nothing once the tone has faded out.
    tone(false);
    rig.idleUntil(fromSeconds(5));
    const std::size_t afterTone = rig.page.samples;
    EXPECT_LE(afterTone - duringTone, 48 * (60 + 50 + 60u));
    rig.idleUntil(fromSeconds(7));
    EXPECT_EQ(rig.page.samples, afterTone);
}

TEST(WebHost, BusyWorkGivesTheBrowserTurns) {
    Rig rig;
    // Work that runs ahead of the clock waits for it; it never holds the page for long.
    for (int i = 0; i < 2000; ++i) rig.machine.spend(fromMicroseconds(1000));
    EXPECT_NEAR(rig.page.clock - 1000, milliseconds(rig.machine.now()), 2.0 + milliseconds(realtime::RealtimeHost::kBusyCheck));
    EXPECT_LE(rig.page.longestTurn, 2.0 + toSeconds(realtime::RealtimeHost::kBusyCheck) * 1000);
}

TEST(WebHost, FilesThePcMakesGoToTheVisitorAndTheirNamesStayTaken) {
    Rig rig;
    WebFolder folder(rig.page);
    rig.machine.attachFolder(folder);
    EXPECT_EQ(rig.machine.createNewFile("PANEL001.PRN", "report"), NewFile::created);
    EXPECT_EQ(rig.machine.createNewFile("PANEL001.PRN", "again"), NewFile::exists);
    EXPECT_EQ(rig.machine.createNewFile("PANEL002.PRN", "next"), NewFile::created);
    EXPECT_EQ(rig.page.offered, (std::vector<std::string>{"PANEL001.PRN", "PANEL002.PRN"}));
}

}  // namespace
}  // namespace vyn::web
