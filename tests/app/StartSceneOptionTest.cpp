// --start and --list-scenes through the real program: the names, the refusals, and a script
// that counts its times from the scene the run begins at.
#include <gtest/gtest.h>

#include "app/Options.h"
#include "support/RunProgram.h"

namespace vyn::test {
namespace {

TEST(StartOption, ListScenesNamesTheTenScenesInTheShowsOrder) {
    const RunResult r = runVyndemo({"--list-scenes"});
    EXPECT_EQ(r.exitCode, 0);
    std::vector<std::string> names;
    for (std::size_t at = 0; at < r.out.size();) {
        const std::size_t end = r.out.find('\n', at);
        const std::string line = r.out.substr(at, end - at);
        names.push_back(line.substr(0, line.find(' ')));
        EXPECT_GT(line.find_first_not_of(' ', names.back().size()), names.back().size()) << line;  // a description
        at = end == std::string::npos ? r.out.size() : end + 1;
    }
    const std::vector<std::string> expected{"title", "introduction", "menu",    "music", "phone",
                                            "tally", "viewer",       "company", "price", "closing"};
    EXPECT_EQ(names, expected);
}

TEST(StartOption, AnUnknownSceneOrOneWithShowIsRefused) {
    const RunResult unknown = runVyndemo({"--headless", "--start", "Menu"});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("vyndemo: unknown scene 'Menu' (known: title, introduction, menu,"), std::string::npos)
        << unknown.err;
    const RunResult both = runVyndemo({"--headless", "--start", "menu", "--show", "LogoScreen"});
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--show or --start"), std::string::npos) << both.err;
    EXPECT_EQ(parseOptions({"--start=price"}).start, Scene::price);
    EXPECT_EQ(parseOptions({}).start, Scene::title);
}

// The closing types its order line in about three seconds and then dials; a second into it
// the number is not there yet, half a minute into it it is.
TEST(StartOption, TheScriptsTimesCountFromTheSceneBegunAt) {
    TempFolder folder;
    const RunResult r = runVyndemo({"--headless", "--start", "closing", "--keys",
                                    "wait 1 dump " + folder.file("early") + " at 30 dump " + folder.file("late")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string early = readFile(folder.file("early")), late = readFile(folder.file("late"));
    const std::string number = "8 0 0 - 5 5 5 - 0 1 9 9";
    EXPECT_EQ(early.find(number), std::string::npos) << early;
    EXPECT_NE(late.find(number), std::string::npos) << late;
    EXPECT_NE(late.find("To order the VYN Research Systems for your station dial..."), std::string::npos);
}

}  // namespace
}  // namespace vyn::test
