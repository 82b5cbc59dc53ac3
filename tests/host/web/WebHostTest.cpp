// The web host against a page whose clock moves only when the host gives the browser a turn:
// emulated time follows the page's clock, keys come at their time, a hidden tab holds the show,
// frames are drawn only when the picture changed and send only what changed, at the scale the
// page asks for, the speaker is heard once the page's sound runs, busy work never holds the
// browser long, the page hears which keys the program reads, and the show's text reaches the
// page as it is told.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "FakePage.h"
#include "host/web/WebFolder.h"
#include "host/web/WebHost.h"
#include "pc/Machine.h"
#include "render/RasterScale.h"

namespace vyn::web {
namespace {


double milliseconds(Time t) { return toSeconds(t) * 1000; }

// The machine's screen now at the monitor's 4:3, `scale` times, as a canvas holds it.
std::vector<std::uint32_t> wholePicture(const Machine& m, int scale) {
    const Raster r = scaleRaster(renderRaster(m), {.scale = scale, .aspect = true});
    std::vector<std::uint32_t> pixels(r.pixels.size() / 3);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xFF000000u | std::uint32_t{r.pixels[3 * i + 2]} << 16 | std::uint32_t{r.pixels[3 * i + 1]} << 8 |
                    r.pixels[3 * i];
    return pixels;
}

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

TEST(WebHost, AFrameSendsOnlyTheCellsThatChangedAndThePageHasTheWholePicture) {
    Rig rig;
    rig.idleUntil(fromSeconds(1));
    ASSERT_EQ(rig.page.areas, (std::vector<PictureArea>{{0, 0, 720, 540}}));
    rig.machine.pokeWord(0xB800, 2 * (10 * 80 + 40), 0x1F41);
    rig.machine.pokeWord(0xB800, 2 * (10 * 80 + 43), 0x4E42);
    rig.idleUntil(fromSeconds(2));
    // Columns 40 to 43 of row 10: its 16 dot rows are rows 216 to 237 at 4:3, with the rows
    // that mix them with their neighbours.
    EXPECT_EQ(rig.page.areas.back(), (PictureArea{360, 216, 36, 22}));
    EXPECT_EQ(rig.page.canvas, wholePicture(rig.machine, 1));
    // Cells rewritten as they were change nothing that shows: nothing is sent.
    const std::size_t sent = rig.page.areas.size();
    rig.machine.pokeWord(0xB800, 2 * (10 * 80 + 40), 0x1F41);
    rig.idleUntil(fromSeconds(3));
    EXPECT_EQ(rig.page.areas.size(), sent);
}

TEST(WebHost, ThePictureIsMadeAtTheMultipleThePageAsksFor) {
    Rig rig;
    rig.page.scale = 2;
    rig.page.pending.insert({1000 + 10.0, PageEvent{PageEvent::Kind::redraw}});
    rig.machine.pokeWord(0xB800, 0, 0x1F41);
    rig.idleUntil(fromSeconds(1));
    EXPECT_EQ(rig.page.width, 1440);
    EXPECT_EQ(rig.page.canvas, wholePicture(rig.machine, 2));
    rig.machine.pokeWord(0xB800, 2 * (24 * 80 + 79), 0x2E43);
    rig.idleUntil(fromSeconds(2));
    // The last cell: dot rows 384 to 399 reach rows 1036 (mixed with row 383) to 1079.
    EXPECT_EQ(rig.page.areas.back(), (PictureArea{1422, 1036, 18, 44}));
    EXPECT_EQ(rig.page.canvas, wholePicture(rig.machine, 2));
    // The page grew and says so: the next frame is the whole picture at its new multiple,
    // though the screen did not change.
    rig.page.scale = 3;
    rig.page.pending.insert({rig.page.clock + 10, PageEvent{PageEvent::Kind::redraw}});
    rig.idleUntil(fromSeconds(3));
    EXPECT_EQ(rig.page.height, 1620);
    EXPECT_EQ(rig.page.canvas, wholePicture(rig.machine, 3));
}

TEST(WebHost, ThePageHearsWhichKeysTheProgramReads) {
    Rig rig;
    rig.machine.readingKeys("menu");
    rig.machine.readingKeys("");
    EXPECT_EQ(rig.page.keys, (std::vector<std::string>{"menu", ""}));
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

TEST(WebHost, TheShowsTextIsToldToThePageOnceItHasSettledWhileTheProgramWaitsForAKey) {
    Rig rig;
    rig.machine.startScene("menu");
    const char* text = "1.  VYN Duduv Eroz";
    for (int i = 0; text[i]; ++i) rig.machine.pokeWord(0xB800, static_cast<std::uint16_t>(2 * (5 * 80 + 10 + i)), 0x0700 | text[i]);
    // A wait for a key alone (the clock not looked at), which comes five seconds on: only the
    // narration wakes the host meanwhile.
    rig.page.pending.insert({1000 + 5000.0, PageEvent{PageEvent::Kind::key, {0x1E, 'a'}}});
    while (!rig.machine.keyWaiting()) rig.machine.idle();
    const int turns = rig.page.turns;
    ASSERT_EQ(rig.page.toldLines.size(), 2u);
    EXPECT_TRUE(rig.page.toldLines[0].heading);
    EXPECT_EQ(rig.page.toldLines[0].time, "[0:00.0]");
    EXPECT_EQ(rig.page.toldLines[0].lines, std::vector<std::string>{"Information menu"});
    EXPECT_FALSE(rig.page.toldLines[1].heading);
    EXPECT_EQ(rig.page.toldLines[1].lines, std::vector<std::string>{text});
    EXPECT_EQ(rig.page.toldLines[1].time, "[0:00.0]") << "the time it appeared";
    // Told once it has stood half a second, at the next frame's look; one frame drawn for it.
    EXPECT_NEAR(rig.page.toldLines[1].at, 1000 + 500, 2 * 1000.0 / 60);
    EXPECT_EQ(rig.page.frames, 2);
    EXPECT_LE(turns, 30) << "a turn for the frame and for the line, not one a frame";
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

TEST(WebHost, AFileTheVisitorGaveIsThePcsToReadAndNotOfferedBack) {
    Rig rig;
    WebFolder folder(rig.page);
    rig.machine.attachFolder(folder);
    folder.hold("My test.csv", "Test,Morning\n");
    EXPECT_EQ(rig.machine.folder()->read("My test.csv", 100), "Test,Morning\n");
    EXPECT_EQ(rig.machine.folder()->read("My test.csv", 5), std::nullopt) << "larger than the reader takes";
    EXPECT_EQ(rig.machine.folder()->list(), std::vector<std::string>{"My test.csv"});
    EXPECT_EQ(rig.machine.createNewFile("My test.csv", "over it"), NewFile::exists);
    EXPECT_TRUE(rig.page.offered.empty());
}

}  // namespace
}  // namespace vyn::web
