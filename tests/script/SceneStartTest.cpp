// A run that begins at a later scene meets it exactly as a whole run does: the screen at the
// scene's first moment, and a few seconds into it, equal those of the whole show, cell for cell.
#include <gtest/gtest.h>

#include <map>

#include "ShowRun.h"
#include "pc/ProgramExit.h"
#include "script/DemoData.h"
#include "script/Show.h"
#include "script/SkipToScene.h"
#include "support/PassingHost.h"

namespace vyn::test {
namespace {

constexpr Time kInto = 3 * kUnitsPerSecond;  // the second look, this far into the scene

// What a scene looked like: the whole screen and the cursor when it began, and the screen a
// little later.
struct SceneLook {
    std::vector<std::uint16_t> first, later;
    std::uint16_t cursor = 0;  // the BIOS's cursor position of page 0
    bool operator==(const SceneLook&) const = default;
};

// Passes everything on to the test PC's host and looks at the screen as each scene begins
// (first visit only) and `kInto` later. With a menu choice, it presses that choice as a
// viewer would, once the whole menu is on the screen and the program waits for a key.
class SceneCamera final : public PassingHost {
public:
    SceneCamera(TestPc& pc, const Demo& demo, std::string menuChoice)
        : PassingHost(pc.host), pc_(pc), demo_(demo), choice_(std::move(menuChoice)) {}

    void noKeyWaiting(Machine& m) override {
        if (!choice_.empty() && m.scene() == "menu" && menuIsShown()) pc_.press(choice_);
        PassingHost::noKeyWaiting(m);
    }
    void sceneStarted(Machine& m, std::string_view scene) override {
        const std::string name(scene);
        if (looks.count(name)) return;
        SceneLook& look = looks[name];
        look.first = pc_.screenCells();
        look.cursor = m.biosWord(bios::kCursorPositions);
        m.schedule(m.now() + kInto, [this, &look] { look.later = pc_.screenCells(); });
    }

    std::map<std::string, SceneLook> looks;

private:
    bool menuIsShown() const {
        if (demo_.menuBuffer.empty()) return false;
        const std::vector<std::uint16_t> cells = pc_.screenCells();
        return std::equal(cells.begin(), cells.end(), demo_.menuBuffer.begin() + 2);
    }

    TestPc& pc_;
    const Demo& demo_;
    std::string choice_;
};

// The show on a test PC until `stopAt` has been looked at for `kInto`, or the program ends.
class QuietShow {
public:
    QuietShow() : console(pc.machine, {"", "", {}}), demo(Pc{pc.machine, console, pc.toolkit}) { console.setData(demoDataTable()); }

    void until(const std::string& stopAt) {
        pc.machine.schedule(fromSeconds(3600), [] { throw RunStopped{ExitCode::gaveUp, "too long"}; });
        stop_ = stopAt;
        try {
            RunShow(demo);
        } catch (const RunStopped& e) {
            ASSERT_EQ(e.exitCode, ExitCode::ok) << e.message;
        } catch (const ProgramEnded&) {
        }
    }
    // Ends the run once `camera` has its later look of the scene to stop at.
    void watch(SceneCamera& camera) {
        pc.machine.schedule(nextTickBoundary(pc.machine.now()), [this, &camera] { check(camera); });
    }

    TestPc pc;
    Console console;
    Demo demo;

private:
    void check(SceneCamera& camera) {
        const auto look = camera.looks.find(stop_);
        if (look != camera.looks.end() && !look->second.later.empty()) throw RunStopped{ExitCode::ok, ""};
        watch(camera);
    }
    std::string stop_;
};

std::string menuChoiceFor(const std::string& scene) {
    static const std::map<std::string, std::string> choices{{"music", "1"},   {"phone", "1"}, {"tally", "2"},
                                                            {"viewer", "3"},  {"company", "4"}, {"price", "5"},
                                                            {"closing", "Q"}};
    const auto found = choices.find(scene);
    return found == choices.end() ? "" : found->second;
}

TEST(SceneStart, EverySceneBeginsAsInTheWholeShow) {
    for (const SceneInfo& info : sceneTable()) {
        const std::string name(info.name);
        SCOPED_TRACE(name);
        // The whole show: a key waiting for the title from the start (unless the title is the
        // scene), the choice on the menu.
        QuietShow whole;
        SceneCamera wholeCamera(whole.pc, whole.demo, menuChoiceFor(name));
        whole.pc.machine.attach(wholeCamera);
        if (info.scene != Scene::title) whole.pc.pressAt(0, "Enter");
        whole.watch(wholeCamera);
        whole.until(name);
        ASSERT_TRUE(wholeCamera.looks.count(name));

        // Begun at the scene: nothing is pressed; the way there presses its own keys.
        QuietShow started;
        SceneCamera startedCamera(started.pc, started.demo, "");
        std::optional<SkipToScene> skip;
        bool arrived = false;
        attachFromScene(started.pc.machine, startedCamera, info.scene, skip, [&](Machine& m) {
            // At once for the title; otherwise as the scene begins.
            EXPECT_EQ(m.scene(), info.scene == Scene::title ? "" : name);
            arrived = true;
        });
        started.watch(startedCamera);
        started.until(name);
        EXPECT_TRUE(arrived);
        ASSERT_TRUE(startedCamera.looks.count(name));
        // The scenes on the way were not the host's business.
        EXPECT_EQ(startedCamera.looks.size(), 1u);

        const SceneLook& expected = wholeCamera.looks[name];
        const SceneLook& got = startedCamera.looks[name];
        EXPECT_EQ(got.first, expected.first);
        EXPECT_EQ(got.cursor, expected.cursor);
        EXPECT_EQ(got.later, expected.later);
    }
}

}  // namespace
}  // namespace vyn::test
