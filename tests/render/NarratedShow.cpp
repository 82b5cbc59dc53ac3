#include "NarratedShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "console/Console.h"
#include "pc/Keys.h"
#include "pc/ProgramExit.h"
#include "render/NarrationFormats.h"
#include "render/ScreenText.h"
#include "script/Demo.h"
#include "script/DemoData.h"
#include "script/Show.h"
#include "support/TestPc.h"
#include "viewer/PanelSight.h"

namespace vyn::test {
namespace {

constexpr double kLongestRun = 3600;

// A step of the patient viewer: once the scene has begun and its texts have stood on the
// screen for a while, the key.
struct Step {
    std::string scene;
    std::vector<std::string> shown;
    double reading;  // seconds
    std::string key;
};

const std::vector<std::string> kMenu{"* VYN INFORMATION MENU *", "5.  How much does it cost?"};
const std::vector<std::string> kViewerMenu{"46 titles and 55 respondents tested.", "A - View One Song Per Page Report"};

std::vector<Step> stepsFor(const std::vector<std::string>& choices) {
    std::vector<Step> steps{{"title", {"demo.  Pressing any other key will usually advance you to the next screen."}, 3, "Enter"}};
    for (const std::string& choice : choices) {
        steps.push_back({"menu", kMenu, 2, choice});
        if (choice == "3") {
            steps.push_back({"viewer", {"VYN PanelSight is an exclusive feature of the VYN Music", "[Press Any Key]"}, 4, "Enter"});
            steps.push_back({"viewer", {"VYN PanelSight displays color coded music test results.", "[Press Any Key]"}, 4, "Enter"});
            steps.push_back({"viewer", kViewerMenu, 2, "b"});
            steps.push_back({"viewer", {"B - VYN Sort", "Lines 1-18 of 46"}, 3, "PgDn"});
            steps.push_back({"viewer", {"B - VYN Sort", "Lines 19-36 of 46"}, 3, "Esc"});
            steps.push_back({"viewer", kViewerMenu, 2, "Esc"});
        } else if (choice == "4") {
            steps.push_back({"company", {"ABOUT VYN RESEARCH INC.", "[ Press any key... ]"}, 4, "Enter"});
        } else if (choice == "5") {
            steps.push_back({"price", {"WHAT DOES THIS ALL COST?", "[ Press any key... ]"}, 4, "Enter"});
        }
    }
    steps.push_back({"closing", {"8 0 0 - 5 5 5 - 0 1 9 9"}, 4, "Esc"});
    return steps;
}

class PatientViewer {
public:
    PatientViewer(Machine& machine, std::vector<Step> steps, std::optional<double> quitFrom)
        : machine_(machine), steps_(std::move(steps)), quitFrom_(quitFrom) {
        watch();
    }

private:
    void watch() { machine_.schedule(nextTickBoundary(machine_.now()), [this] { look(); }); }

    void look() {
        if (machine_.now() > fromSeconds(kLongestRun)) throw RunStopped{ExitCode::gaveUp, "the show ran past an hour; the viewer was at step " + std::to_string(next_)};
        if (quitFrom_ && machine_.now() >= fromSeconds(*quitFrom_)) {
            if (!machine_.keyWaiting()) press("q");
        } else if (next_ < steps_.size() && !machine_.keyWaiting()) {
            const Step& step = steps_[next_];
            const bool shown = machine_.scene() == step.scene &&
                               std::all_of(step.shown.begin(), step.shown.end(), [&](const std::string& t) { return screenContains(machine_, t); });
            if (!shown) {
                seenAt_.reset();
            } else if (!seenAt_) {
                seenAt_ = machine_.now();
            } else if (machine_.now() >= *seenAt_ + fromSeconds(step.reading)) {
                press(step.key);
                ++next_;
                seenAt_.reset();
            }
        }
        watch();
    }

    void press(const std::string& key) {
        const auto stroke = keyForName(key);
        machine_.pressKey(stroke->scanCode, stroke->ascii);
    }

    Machine& machine_;
    std::vector<Step> steps_;
    std::optional<double> quitFrom_;
    std::size_t next_ = 0;
    std::optional<Time> seenAt_;
};

}  // namespace

void installPanelSight(Machine& machine) {
    machine.programs().reachHostForUnknown(false);
    machine.programs().install(viewer::kProgramName, [](Machine& m, std::string_view tail) { viewer::PanelSight(m, tail, {}); });
}

NarratedShow narrateShow(const NarratedShowSetup& setup) {
    TestPc pc(defaultAdapterProfile(), setup.clock);
    Console console(pc.machine, {setup.tail, "", {}});
    console.setData(demoDataTable());
    Demo demo(Pc{pc.machine, console, pc.toolkit});
    installPanelSight(pc.machine);
    std::vector<std::unique_ptr<NarrationFeed>> feeds;
    for (const FeedSettings& f : setup.feeds) feeds.push_back(std::make_unique<NarrationFeed>(pc.machine, f));
    PatientViewer viewer(pc.machine, stepsFor(setup.menuChoices), setup.quitFrom);

    NarratedShow show;
    try {
        RunShow(demo);
        ADD_FAILURE() << "the show returned";
    } catch (const ProgramEnded& e) {
        show.exitCode = exitStatus(e.exitCode);
    } catch (const RuntimeError& e) {
        ADD_FAILURE() << "runtime error: " << e.what();
    } catch (const RunStopped& e) {
        ADD_FAILURE() << e.message << " at " << toSeconds(pc.machine.now()) << " s";
    }
    show.end = pc.machine.now();
    for (auto& feed : feeds) {
        feed->finish(pc.machine);
        show.lines.push_back(feed->lines);
        show.cues.push_back(feed->cues);
        show.frames.push_back(feed->frames);
        show.origins.push_back(feed->origin);
    }
    return show;
}

std::string transcriptOf(const std::vector<NarratedLine>& lines, Time origin) {
    std::string text;
    for (const NarratedLine& l : lines) text += formatTranscript(l, origin);
    return text;
}

}  // namespace vyn::test
