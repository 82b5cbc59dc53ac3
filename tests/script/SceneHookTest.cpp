// The show tells its host where each scene begins: every scene in the order a run meets it,
// the menu each time it is brought up or back, and a table that names them all.
#include <gtest/gtest.h>

#include "ShowRun.h"
#include "support/PassingHost.h"
#include "script/Scenes.h"

namespace vyn::test {
namespace {

// Passes everything on to the test PC's host and notes each scene as it begins, with whether
// the menu was on the screen then.
class SceneLog final : public PassingHost {
public:
    explicit SceneLog(ShowRun& run) : PassingHost(run.pc.host), run_(run) { run.pc.machine.attach(*this); }

    void sceneStarted(Machine& m, std::string_view scene) override {
        EXPECT_EQ(m.scene(), scene);
        scenes.emplace_back(scene);
        menuShown.push_back(run_.menuIsShown());
    }

    std::vector<std::string> scenes;
    std::vector<bool> menuShown;

private:
    ShowRun& run_;
};

TEST(SceneHook, EverySceneIsToldAsItBeginsAndTheMenuEachTimeItComesBack) {
    // Every item, a key that names nothing, the closing, a restart, the closing again.
    ShowRun run({{"1", "2", "3", "4", "5", "x", "Q", "Q"}, {"Enter", "Esc"}});
    SceneLog log(run);
    EXPECT_EQ(run.pc.machine.scene(), "");
    ASSERT_EQ(run.run(), 0);
    const std::vector<std::string> expected{"title", "introduction", "menu",  "music", "phone",   "menu",
                                            "tally", "menu",         "viewer", "menu", "company", "menu",
                                            "price", "menu",         "closing", "introduction", "menu", "closing"};
    EXPECT_EQ(log.scenes, expected);
    ASSERT_EQ(log.menuShown.size(), expected.size());
    // The menu is on the screen when a tour begins and when the tour has brought it back; the
    // menu's own arrival and the closing come after other pictures.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const bool afterTheMenu = i > 2 && i < 14 && expected[i] != "phone";
        EXPECT_EQ(log.menuShown[i], afterTheMenu) << "scene " << i << ", " << expected[i];
    }
    EXPECT_EQ(run.pc.machine.scene(), "closing");
}

TEST(SceneHook, TheTableNamesEverySceneOnceInTheShowsOrder) {
    const std::vector<std::string_view> names{"title", "introduction", "menu",    "music", "phone",
                                              "tally", "viewer",       "company", "price", "closing"};
    ASSERT_EQ(sceneTable().size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const SceneInfo& info = sceneTable()[i];
        EXPECT_EQ(info.name, names[i]);
        EXPECT_EQ(&sceneInfo(info.scene), &info);
        EXPECT_EQ(findScene(names[i]), &info);
        EXPECT_FALSE(info.description.empty());
    }
    EXPECT_EQ(findScene("Menu"), nullptr);
    EXPECT_EQ(findScene(""), nullptr);
}

}  // namespace
}  // namespace vyn::test
