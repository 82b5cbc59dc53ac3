#include "app/HeadlessRun.h"

#include <iostream>

#include "app/Program.h"
#include "app/CastHeader.h"
#include "app/RunOutputs.h"
#include "app/VideoRecording.h"
#include "host/Files.h"
#include "host/OutputTarget.h"
#include "host/headless/HeadlessHost.h"
#include "host/record/HeadlessCast.h"
#include "script/SkipToScene.h"

namespace vyn {
namespace {

constexpr double kHeadlessClock = 9 * 3600.0;  // a fixed morning, so that runs repeat exactly

}  // namespace

int runHeadless(const Options& options, ConsoleSetup setup, const ProgramBody& body) {
    HeadlessOptions host;
    try {
        if (options.keys) host.script = parseScript(*options.keys);
        if (options.scriptFile) host.script = parseScript(readWholeFile(*options.scriptFile, kLargestScriptBytes));
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    host.waitforTimeout = options.timeout;
    host.picture = pictureSettings(options);

    Machine machine(*options.adapter, options.clock.value_or(kHeadlessClock));
    RunOutputs outputs(options);
    try {
        checkOutputPaths(options, host.script);
        outputs.start(machine);
    } catch (const OutputError& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        return 2;
    }
    // The cast is made for the terminal its frames are drawn for: xterm's, with 256 colours.
    std::optional<cast::HeadlessCast> cast;
    if (options.castFile)
        cast.emplace(castHeader(terminal::kScreenColumns, terminal::kScreenRows, "xterm-256color", options.castIdle),
                     options.castColours);
    // The video's file is opened before the show, so that what keeps it from being made is
    // said before anything runs; it hears the speaker after the other outputs.
    std::unique_ptr<VideoRecording> video;
    if (options.videoFile) {
        std::string error;
        video = startVideo(options, error);
        if (!video) {
            std::cerr << "vyndemo: " << error << "\n";
            return 2;
        }
        Speaker& speaker = machine.speaker();
        speaker.onChange = [earlier = speaker.onChange, &video](const SpeakerChange& change) {
            if (earlier) earlier(change);
            video->speakerChanged(change);
        };
    }

    HeadlessHost headless(std::move(host));
    if (cast) headless.record(*cast);
    if (video) headless.record(video->recorder());
    // The script begins with the scene the run begins at.
    std::optional<SkipToScene> skip;
    attachFromScene(machine, headless, options.start, skip, [&](Machine& m) {
        headless.beginScriptAt(m.now());
        if (cast) cast->startAt(m.now());
        if (video) video->startAt(m.now());
    });
    ProgramOutcome outcome = runProgram(machine, std::move(setup), body);
    if (cast) {
        cast->finish(machine);
        writeRecording(*options.castFile, cast->text(), outcome);
    }
    if (video) {
        try {
            video->finish(machine);
        } catch (const std::runtime_error& e) {
            std::cerr << "vyndemo: " << e.what() << "\n";
            if (outcome.exitCode == 0) outcome.exitCode = 2;
        }
    }
    return outputs.finish(machine, outcome);
}

}  // namespace vyn
