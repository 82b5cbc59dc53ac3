// The show as a whole on a test PC, with a stand-in viewer: skipping every wait still shows
// every step, monochrome converts every buffer, the menu's unknown keys, and the closing's
// marquee going on across a restart.
#include <gtest/gtest.h>


#include "ShowOutputs.h"
#include "ShowRun.h"
#include "toolkit/CellUtilities.h"

namespace vyn::test {
namespace {

const std::vector<std::string> kEveryItem{"1", "2", "3", "4", "5", "Q"};

// The screen at the start of every timed wait (Pace flushes the keyboard first; the menu
// wait does too, but with the menu on the screen).
struct WaitScreens {
    explicit WaitScreens(ShowRun& run) {
        run.onCall = [this, &run](const ToolkitCall& call) {
            if (call.routine == "FlushKeys" && !run.menuIsShown()) screens.push_back(run.pc.screenCells());
        };
    }
    std::vector<std::vector<std::uint16_t>> screens;
};

TEST(ShowFlow, SkippingEveryWaitStillShowsEveryStep) {
    ShowRun normal({kEveryItem}), normalLater({kEveryItem}, "", 10 * 3600.0 + 17),
        skipping({kEveryItem, {"Esc"}, true});
    WaitScreens a(normal), b(normalLater), s(skipping);
    ASSERT_EQ(normal.run(), 0);
    ASSERT_EQ(normalLater.run(), 0);
    ASSERT_EQ(skipping.run(), 0);
    EXPECT_LT(skipping.pc.machine.now() * 3, normal.pc.machine.now());
    // The introduction waits 20 times, the music test tour 16, the phone generator 96 (90 of
    // them between the numbers) and the survey tour 11.
    EXPECT_EQ(a.screens.size(), 143u);
    ASSERT_EQ(s.screens.size(), a.screens.size());
    ASSERT_EQ(b.screens.size(), a.screens.size());
    // The puzzle and the phone numbers differ from run to run; every other step must look the
    // same however short its wait was.
    std::size_t compared = 0;
    for (std::size_t i = 0; i < a.screens.size(); ++i) {
        if (a.screens[i] != b.screens[i]) continue;
        ++compared;
        EXPECT_EQ(s.screens[i], a.screens[i]) << "the wait number " << i + 1;
    }
    EXPECT_EQ(compared, 143u - 2 - 91);  // all but the offer over the pieces and the numbers
}

// The buffer's 2000 cells, from its first cell.
std::vector<std::uint16_t> cellsOf(const CellBuffer& b) { return b.size() == 2003 ? pictureCells(b) : snapshotCells(b); }

// The buffer's cells are the colour run's, converted.
void expectEveryCellConverted(const CellBuffer& mono, const CellBuffer& colour, const char* name, bool hasColours = true) {
    ASSERT_EQ(mono.size(), colour.size()) << name;
    const auto cells = cellsOf;
    std::vector<std::uint16_t> converted = cells(colour);
    MonoCells(converted, 2000);
    EXPECT_EQ(cells(mono), converted) << name;
    if (hasColours) {
        EXPECT_NE(converted, cells(colour)) << name << " has no colours to convert";
    }
}

TEST(ShowFlow, MonochromeConvertsEveryBufferRightAfterItIsFilled) {
    for (const auto& item : {"1", "2"}) {
        SCOPED_TRACE(item);
        ShowRun colour({{item, "Q"}}), mono({{item, "Q"}}, "/M");
        ASSERT_EQ(colour.run(), 0);
        ASSERT_EQ(mono.run(), 0);
        EXPECT_EQ(colour.demo.monoMode, 0);
        EXPECT_EQ(mono.demo.monoMode, 1);
        const Demo &c = colour.demo, &m = mono.demo;
        expectEveryCellConverted(m.titleBuffer, c.titleBuffer, "titleBuffer");
        expectEveryCellConverted(m.logoBuffer, c.logoBuffer, "logoBuffer");
        // The backdrop is drawn in a colour/mono pair: black on light grey stays as it is.
        EXPECT_EQ(cellsOf(m.backdropBuffer), std::vector<std::uint16_t>(2000, 0x70B1));
        EXPECT_EQ(cellsOf(c.backdropBuffer), std::vector<std::uint16_t>(2000, 0x71B1));
        expectEveryCellConverted(m.blankBuffer, c.blankBuffer, "blankBuffer", false);
        expectEveryCellConverted(m.menuBuffer, c.menuBuffer, "menuBuffer");
        expectEveryCellConverted(m.aboutBuffer, c.aboutBuffer, "aboutBuffer");
        expectEveryCellConverted(m.priceBuffer, c.priceBuffer, "priceBuffer");
        expectEveryCellConverted(m.viewerMenuBuffer, c.viewerMenuBuffer, "viewerMenuBuffer");
        expectEveryCellConverted(m.musicSloganBuffer, c.musicSloganBuffer, "musicSloganBuffer");
        expectEveryCellConverted(m.studyTitleBuffer, c.studyTitleBuffer, "studyTitleBuffer");
        expectEveryCellConverted(m.sceneBuffer1, c.sceneBuffer1, "sceneBuffer1");
        expectEveryCellConverted(m.sceneBuffer2, c.sceneBuffer2, "sceneBuffer2");
        expectEveryCellConverted(m.sceneBuffer3, c.sceneBuffer3, "sceneBuffer3");
        expectEveryCellConverted(m.sceneBuffer4, c.sceneBuffer4, "sceneBuffer4");
        expectEveryCellConverted(m.sceneBuffer5, c.sceneBuffer5, "sceneBuffer5");
        expectEveryCellConverted(m.sceneBuffer6, c.sceneBuffer6, "sceneBuffer6");
        expectEveryCellConverted(m.sceneBuffer7, c.sceneBuffer7, "sceneBuffer7");
        if (std::string(item) == "1") {
            expectEveryCellConverted(m.sceneBuffer8, c.sceneBuffer8, "sceneBuffer8");
            expectEveryCellConverted(m.sceneBuffer9, c.sceneBuffer9, "sceneBuffer9");
        }
    }
}

TEST(ShowFlow, KeysThatNameNoItemOnlySoundTuneSixAndLeaveTheMenu) {
    ShowRun run({{"x", "Esc", "F1", "Up", "a", "6", "0", "Enter", "q"}});
    int tunes = 0, tunesOverTheMenu = 0;
    run.onCall = [&](const ToolkitCall& call) {
        if (call.routine == "PlayTune") {
            ++tunes;
            tunesOverTheMenu += call.args[0] == 6 && run.menuIsShown();
        }
    };
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(tunes, 8);
    EXPECT_EQ(tunesOverTheMenu, 8);
    // Lower-case q led to the closing, which dials the number from column 31.
    EXPECT_EQ(run.pc.rowText(18, 14, 71), "To order the VYN Research Systems for your station dial...");
    EXPECT_EQ(run.pc.rowText(21, 31, 53), "8 0 0 - 5 5 5 - 0 1 9 9");
}

TEST(ShowFlow, TheMarqueeGoesOnRotatingAcrossARestart) {
    ShowRun run({{"Q", "Q"}, {"Space", "Esc"}, false, 60});
    std::vector<int> offsets;
    std::vector<std::string> shown;
    std::vector<int> attributes;
    int taglines = 0, shadeRows = 0;
    run.onCall = [&](const ToolkitCall& call) {
        if (call.routine == "PrintOnPage" && call.args[0] == 79) {
            offsets.push_back(run.demo.stage.marqueeOffset);
            shown.push_back(run.pc.rowText(24, 1, 79));
            attributes.push_back(run.pc.attribute(24, 1));
        }
        if (call.routine == "PrintAt" && call.args[0] == 53 && call.args[1] == 17) ++taglines;
        if (call.routine == "PrintAtCursor" && call.args[0] == 80) ++shadeRows;
    };
    ASSERT_EQ(run.run(), 0);
    EXPECT_EQ(taglines, 1);     // the title is not shown again
    EXPECT_EQ(shadeRows, 50);   // the introduction is, from its backdrop on
    ASSERT_GT(offsets.size(), 4u);
    const std::string text = std::string(18, ' ') + "Press any key to see the demo again or press Esc to quit.....";
    EXPECT_EQ(offsets.front(), 1);
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (i > 0) {
            EXPECT_EQ(offsets[i], offsets[i - 1] % 79 + 1) << i;
        }
        const auto k = static_cast<std::size_t>(offsets[i]);
        EXPECT_EQ(shown[i], text.substr(k - 1) + text.substr(0, k - 1)) << i;
        EXPECT_EQ(attributes[i], 10) << i;
    }
    // The program ended on Esc: the marquee's row is blank in light grey on black.
    EXPECT_EQ(run.pc.rowText(24), std::string(80, ' '));
    for (int c = 1; c <= 80; ++c) EXPECT_EQ(run.pc.attribute(24, c), 7) << c;
    EXPECT_EQ(run.console.attribute(), 7);
}

TEST(ShowFlow, RevisitedToursShowWhatTheyShowedTheFirstTime) {
    // Each tour refills its title page and its pictures, so neither the first visit nor the
    // other tour in between leaves anything behind.
    ShowRun run({{"1", "2", "1", "2", "Q"}});
    WaitScreens waits(run);
    ASSERT_EQ(run.run(), 0);
    constexpr std::size_t kIntroduction = 20, kMusicTest = 16, kPrefix = 4, kPhone = 96, kSurvey = 11;
    ASSERT_EQ(waits.screens.size(), kIntroduction + 2 * (kMusicTest + kPhone + kSurvey));
    const auto at = [&](std::size_t visit, std::size_t i) {
        return waits.screens[kIntroduction + visit * (kMusicTest + kPhone + kSurvey) + i];
    };
    // The music test tour and the phone generator's prefix screen; then its last wait, on the
    // slogan (the numbers between differ from visit to visit).
    for (std::size_t i = 0; i < kMusicTest + kPrefix; ++i) EXPECT_EQ(at(1, i), at(0, i)) << "music test wait " << i + 1;
    EXPECT_EQ(at(1, kMusicTest + kPhone - 1), at(0, kMusicTest + kPhone - 1));
    for (std::size_t i = kMusicTest + kPhone; i < kMusicTest + kPhone + kSurvey; ++i)
        EXPECT_EQ(at(1, i), at(0, i)) << "survey wait " << i - kMusicTest - kPhone + 1;
}

TEST(ShowFlow, ThePhoneColumnShowsTheLastSevenOfNinetyNumbersNewestAtTheBottom) {
    ShowRun run({{"1", "Q"}});
    std::vector<std::string> numbers, column;
    std::vector<std::uint16_t> frameBefore, frameAfter;
    const auto frame = [&run] {
        std::vector<std::uint16_t> cells;
        for (int r = 13; r <= 21; ++r)
            for (int c = 54; c <= 65; ++c)
                if (r == 13 || r == 21 || c == 54 || c == 65) cells.push_back(run.pc.cell(r, c));
        return cells;
    };
    run.onCall = [&](const ToolkitCall& call) {
        const auto& a = call.args;
        if (call.routine == "DrawBox" && a[0] == 13 && a[1] == 54) frameBefore = frame();
        // After each scroll the number printed before stands on row 19.
        if (call.routine == "ScrollUp" && a[0] == 14 && a[1] == 56) {
            EXPECT_EQ(run.pc.rowText(20, 56, 64), std::string(9, ' '));
            numbers.push_back(run.pc.rowText(19, 56, 63));
        }
        // The closing panel: the generation is over.
        if (call.routine == "DrawBox" && a[0] == 14 && a[1] == 14 && column.empty()) {
            numbers.push_back(run.pc.rowText(20, 56, 63));
            for (int r = 14; r <= 20; ++r) column.push_back(run.pc.rowText(r, 56, 63));
            frameAfter = frame();
        }
    };
    ASSERT_EQ(run.run(), 0);
    ASSERT_EQ(numbers.size(), 91u);  // what row 19 held before the first number, then the 90
    numbers.erase(numbers.begin());
    for (const auto& n : numbers) {
        const auto suffix = phoneSuffix(n);
        ASSERT_TRUE(suffix) << n;
        EXPECT_GE(*suffix, 1000) << n;
        EXPECT_LE(*suffix, 9998) << n;
    }
    EXPECT_EQ(column, std::vector<std::string>(numbers.end() - 7, numbers.end()));
    EXPECT_EQ(frameAfter, frameBefore);
}

}  // namespace
}  // namespace vyn::test
