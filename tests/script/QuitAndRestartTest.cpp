// Through the real program: Q inside a timed wait ends the demo through the quit path, and
// any key but Esc in the closing shows the demo again from the introduction, without the title.
#include <gtest/gtest.h>

#include "ShowOutputs.h"
#include "TourScript.h"
#include "script/DemoData.h"

namespace vyn::test {
namespace {

std::vector<std::string> logoRows() {
    DataTable table = demoDataTable();
    std::vector<std::string> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(table.ReadText());
    return rows;
}

// The menu is reached and has arrived completely.
const std::string kToTheMenu = "wait 1 key Enter waitfor \"* VYN INFORMATION MENU *\" wait 4 ";

struct QuitCase {
    const char* scene;
    std::string script;
};

TEST(QuitPath, QInsideATimedWaitOfEverySceneKindEndsTheDemo) {
    const QuitCase cases[] = {
        {"introduction", "wait 1 key Enter waitfor \"A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS\" wait 0.5 key q"},
        {"puzzle", "wait 1 key Enter waitfor \"Programming for ratings success is like\" wait 0.5 key Q"},
        {"music test tour", kToTheMenu + "key 1 waitfor \"THE CORAL BAY FIVE\" wait 1 key q"},
        {"phone number generator", kToTheMenu + "key 1 waitfor \"if you have a modem.\" wait 1 key Q"},
        {"survey tour", kToTheMenu + "key 2 waitfor \"from a single data entry screen.\" wait 1 key Q"},
    };
    const auto logo = logoRows();
    for (const QuitCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // Nothing follows the key: the run ends by the program's own end, or it would stop at
        // the next look for a key with the screen as it was.
        const ShowResult r = runShow(c.script);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const ScreenDump& d = r.end;
        // The title snapshot closed over the screen: the logo in its first colours, nothing else.
        for (int i = 0; i < 12; ++i) EXPECT_EQ(d.text(i + 3), logo[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(d.attribute(3, 12), 4);
        EXPECT_EQ(d.text(17), std::string(80, ' '));
        EXPECT_EQ(d.text(18, 14, 71), "To order the VYN Research Systems for your station dial...");
        EXPECT_TRUE(d.allAttributes(18, 14, 18, 71, 0x0C));
        EXPECT_EQ(d.text(21, 30, 52), "8 0 0 - 5 5 5 - 0 1 9 9");
        EXPECT_TRUE(d.allAttributes(21, 30, 21, 52, 0x0E));
        EXPECT_EQ(d.cursorRow, 22);
        EXPECT_EQ(d.cursorColumn, 1);
        EXPECT_EQ(d.text(24), std::string(80, ' '));  // no invitation
        // Shown, not dialled.
        for (const auto& t : r.tones)
            for (const int hz : {697, 770, 852, 941, 1209, 1336, 1477}) EXPECT_GT(std::abs(t.hz - pitHz(hz)), 0.01) << t.seconds;
    }
}

TEST(Restart, AnyKeyButEscInTheClosingShowsTheIntroductionAgainThenTheMenu) {
    for (const char* key : {"Space", "q", "F1"}) {
        SCOPED_TRACE(key);
        // The closing's curtain and split opening take a few seconds; then the shade rows come
        // down one a tick over the title's logo. A dump every quarter of a second catches them.
        std::string samples;
        for (int i = 1; i <= 16; ++i) samples += "wait 0.25 dump shade" + std::to_string(i) + " ";
        const ShowResult r = runShow(kToTheMenu + "dump menu key Q waitfor \"Press any key to see the demo again\" wait 0.5 key " +
                                     key + " " + samples + "waitfor \"A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS\" "
                                     "waitfor \"* VYN INFORMATION MENU *\" wait 4 dump menu2 key Q "
                                     "waitfor \"Press any key to see the demo again\" key Esc");
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        const auto shadedRows = [](const ScreenDump& d) {
            int n = 0;
            while (n < 25 && d.text(n + 1) == std::string(80, '\xB1') && d.allAttributes(n + 1, 1, n + 1, 80, 0x71)) ++n;
            return n;
        };
        const ScreenDump* sample = nullptr;
        for (int i = 1; i <= 16 && !sample; ++i) {
            const ScreenDump& d = r.dumps.at("shade" + std::to_string(i));
            // The shade coming down from the top, not the backdrop splitting open.
            if (shadedRows(d) >= 1 && shadedRows(d) < 17 && d.text(25).find('\xB1') == std::string::npos) sample = &d;
        }
        ASSERT_NE(sample, nullptr) << "no moment with the shade coming down";
        const ScreenDump& d = *sample;
        const int shaded = shadedRows(d);
        // Below the shade: the title's logo alone, no tagline and no instructions.
        for (int row = shaded + 1; row <= 25; ++row) {
            if (row < 3 || row > 14) {
                EXPECT_EQ(d.text(row), std::string(80, ' ')) << row;
            }
        }
        // The menu is prepared again and looks as it did.
        ASSERT_EQ(r.dumps.count("menu2"), 1u);
        EXPECT_EQ(r.dumps.at("menu2").rows, r.dumps.at("menu").rows);
        EXPECT_EQ(r.dumps.at("menu2").attributes, r.dumps.at("menu").attributes);
        EXPECT_EQ(r.end.text(24), std::string(80, ' '));
    }
}

TEST(Closing, KeysTypedDuringTheDiallingAreNotDiscarded) {
    // Esc during the dialling: one marquee step, and the program ends by itself.
    const ShowResult esc = runShow(kToTheMenu + "key Q waitfor \"8 0 0 - 5\" key Esc");
    ASSERT_EQ(esc.run.exitCode, 0) << esc.run.err;
    EXPECT_EQ(esc.end.text(21, 31, 53), "8 0 0 - 5 5 5 - 0 1 9 9");
    EXPECT_EQ(esc.end.text(24), std::string(80, ' '));
    EXPECT_TRUE(esc.end.allAttributes(24, 1, 24, 80, 0x07));
    // Another key during the dialling: the demo restarts without a key at the marquee.
    const ShowResult again = runShow(kToTheMenu + "key Q waitfor \"8 0 0 - 5\" key Enter "
                                                  "waitfor \"A THREE STEP FORMULA FOR ACHIEVING GREAT RATINGS\"");
    EXPECT_EQ(again.run.exitCode, 0) << again.run.err;
}

}  // namespace
}  // namespace vyn::test
