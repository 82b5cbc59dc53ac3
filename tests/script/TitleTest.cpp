// The title on a test PC: the first drawing, the snapshot it keeps, the colour animation, the
// invitation after 500 rows, and a waiting key ending it before any pass.
#include <gtest/gtest.h>

#include <array>

#include "screens/Screens.h"
#include "script/DemoData.h"
#include "script/StartUp.h"
#include "script/Title.h"
#include "support/TestPc.h"
#include "toolkit/CellUtilities.h"

namespace vyn::test {
namespace {

constexpr std::array<int, 12> kBaseRow{4, 4, 12, 12, 14, 14, 10, 10, 11, 11, 13, 13};
constexpr const char* kInvitation = "Press Any Key To Begin Demo";

struct TitleRun {
    explicit TitleRun(std::string tail = "") : console(pc.machine, {std::move(tail), "", {}}), demo(Pc{pc.machine, console, pc.toolkit}) {
        console.setData(demoDataTable());
        pc.toolkit.trace = [this](const ToolkitCall& call) {
            if (call.routine != "PrintAt") return;
            const auto& a = call.args;  // length, row, column, attribute
            if (a[0] == 80 && a[2] == 1 && a[1] >= 3 && a[1] <= 14) logoRows.push_back({a[1], a[3]});
            if (a[0] == 27 && a[1] == 25 && a[2] == 28) {
                ++invitations;
                rowsBeforeInvitation = logoRows.size();
                invitationShown = pc.rowText(25, 28, 54) == kInvitation && pc.attribute(25, 28) == 132;
            }
        };
        StartUp(demo);
    }
    TestPc pc;
    Console console;
    Demo demo;
    std::vector<std::pair<int, int>> logoRows;  // screen row, attribute, for every animated row
    int invitations = 0;
    std::size_t rowsBeforeInvitation = 0;
    bool invitationShown = false;
};

TEST(Title, AKeyAlreadyWaitingEndsItBeforeAnyPass) {
    TitleRun t;
    t.pc.press("F1");  // two-character keys end it too
    Title(t.demo);
    EXPECT_TRUE(t.logoRows.empty());
    EXPECT_EQ(t.invitations, 0);
    EXPECT_FALSE(t.pc.machine.keyWaiting());
    // The first drawing: logo rows 3 to 14 in the colours of the table's first row.
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(t.pc.rowText(i + 2), t.demo.logoRows[static_cast<std::size_t>(i)]) << i;
        for (int c = 1; c <= 80; ++c) ASSERT_EQ(t.pc.attribute(i + 2, c), kBaseRow[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(t.pc.rowText(17, 16, 68), "R E S E A R C H   S O F T W A R E   F O R   R A D I O");
    EXPECT_EQ(t.pc.attribute(17, 16), 15);
    // The box of double lines in yellow around the four instruction lines in light green.
    EXPECT_EQ(t.pc.character(19, 2), 0xC9);
    EXPECT_EQ(t.pc.character(24, 80), 0xBC);
    EXPECT_EQ(t.pc.attribute(19, 40), 14);
    EXPECT_EQ(t.pc.rowText(20, 4, 78), "This is a demonstration of the VYN Duduv Eroz and Tally Perceptual Research");
    EXPECT_EQ(t.pc.rowText(22, 4, 77), "bar during most of the screens.  Pressing the  Q  key will quickly end the");
    EXPECT_EQ(t.pc.rowText(23, 4, 77), "demo.  Pressing any other key will usually advance you to the next screen.");
    EXPECT_EQ(t.pc.attribute(23, 4), 10);
    EXPECT_EQ(t.pc.rowText(25, 28, 55), std::string(28, ' '));
}

TEST(Title, KeepsTheLogoAloneAndPreparesTheIntroductionsBuffers) {
    for (const char* tail : {"", "/M"}) {
        SCOPED_TRACE(tail);
        TitleRun t(tail);
        t.pc.press("Enter");
        Title(t.demo);
        ASSERT_EQ(t.demo.titleBuffer.size(), 2001u);
        std::vector<std::uint16_t> logo(2000, 0x0720);
        for (int i = 1; i <= 12; ++i)
            for (int c = 1; c <= 80; ++c)
                logo[static_cast<std::size_t>((i + 1) * 80 + c - 1)] = static_cast<std::uint16_t>(
                    kBaseRow[static_cast<std::size_t>(i - 1)] << 8 |
                    static_cast<std::uint8_t>(t.demo.logoRows[static_cast<std::size_t>(i)][static_cast<std::size_t>(c - 1)]));
        if (t.demo.monoMode) MonoCells(logo, 2000);
        EXPECT_EQ(std::vector<std::uint16_t>(t.demo.titleBuffer.begin(), t.demo.titleBuffer.begin() + 2000), logo);

        ASSERT_EQ(t.demo.logoBuffer.size(), 2003u);
        std::vector<std::uint16_t> picture(2001, 0);
        std::uint8_t trailing = 0;
        LogoScreen(t.pc.machine, trailing, picture);
        if (t.demo.monoMode) MonoCells(picture, 2000);
        EXPECT_TRUE(std::equal(picture.begin(), picture.begin() + 2000, t.demo.logoBuffer.begin() + 2));
        // The menu's buffer is allocated for later; the blank one stays black.
        EXPECT_EQ(t.demo.menuBuffer, CellBuffer(2003, 0));
        EXPECT_EQ(t.demo.blankBuffer, CellBuffer(2001, 0));
    }
}

TEST(Title, TheColourBandsMoveDownOneRowAPassAndTheInvitationComesOnceAfter500Rows) {
    TitleRun t;
    t.pc.pressAt(fromSeconds(600), "Space");
    Title(t.demo);
    ASSERT_GT(t.logoRows.size(), 65536u);  // more rows than a 16-bit count holds
    EXPECT_EQ(t.logoRows.size() % 12, 0u);  // the key is noticed only between passes
    for (std::size_t n = 0; n < t.logoRows.size(); ++n) {
        const int pass = static_cast<int>(n / 12) + 1, i = static_cast<int>(n % 12) + 1;
        ASSERT_EQ(t.logoRows[n].first, i + 2) << n;
        ASSERT_EQ(t.logoRows[n].second, kBaseRow[static_cast<std::size_t>(((i - pass) % 12 + 12) % 12)]) << "pass " << pass << " row " << i;
    }
    EXPECT_EQ(t.invitations, 1);
    EXPECT_EQ(t.rowsBeforeInvitation, 500u);  // the 42nd pass, after its 8th row
    EXPECT_TRUE(t.invitationShown);
    EXPECT_EQ(t.pc.rowText(25, 28, 55), std::string(28, ' '));  // erased at the end
}

TEST(Title, AKeyBeforeTheInvitationMeansNoInvitation) {
    TitleRun t;
    t.pc.pressAt(fromSeconds(2), "Enter");
    Title(t.demo);
    EXPECT_FALSE(t.logoRows.empty());
    EXPECT_LT(t.logoRows.size(), 500u);
    EXPECT_EQ(t.invitations, 0);
}

}  // namespace
}  // namespace vyn::test
