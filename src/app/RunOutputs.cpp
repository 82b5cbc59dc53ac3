#include "app/RunOutputs.h"

#include <iostream>

#include "host/OutputFile.h"
#include "host/OutputPaths.h"
#include "host/record/ScreenDump.h"
#include "pc/ProgramExit.h"

namespace vyn {
namespace {

// The outputs named by options, as they are named in messages.
struct OptionOutput {
    const char* option;
    std::optional<std::string> Options::*path;
    bool whileTheShowRuns;  // written as the show goes (else when it has ended)
};
constexpr OptionOutput kOptionOutputs[] = {
    {"--dump", &Options::dumpFile, false},
    {"--tones", &Options::tonesFile, true},
    {"--wav", &Options::wavFile, true},
    {"--png", &Options::pngFile, false},
    {"--cast", &Options::castFile, false},
    {"--video", &Options::videoFile, false},
};

// A file that failed while the show ran is given up (the old file stays) and ends the run.
template <typename Writer, typename Write>
void writeOrStop(std::optional<Writer>& writer, Write write) {
    if (!writer) return;
    try {
        write(*writer);
    } catch (const OutputError& e) {
        writer.reset();
        throw RunStopped{2, std::string("vyndemo: ") + e.what()};
    }
}

}  // namespace

PictureSettings pictureSettings(const Options& options) { return {{options.phosphor}, options.scaling}; }

void checkOutputPaths(const Options& options, const std::vector<ScriptStep>& script) {
    OutputPaths paths;
    if (options.scriptFile) paths.addInput("--script", *options.scriptFile);
    for (const OptionOutput& o : kOptionOutputs)
        if (options.*o.path) paths.addOutput(o.option, *(options.*o.path));
    for (const ScriptStep& step : script)
        if (step.kind == ScriptStep::Kind::dump || step.kind == ScriptStep::Kind::png)
            paths.addOutput("script line " + std::to_string(step.line) + (step.kind == ScriptStep::Kind::dump ? ": dump" : ": png"),
                            step.text, OutputUse::checkpoint);
    paths.check();
}

void checkNotTheShowsTerminal(const Options& options, int terminal) {
    const auto screen = fileIdOfDescriptor(terminal);
    for (const OptionOutput& o : kOptionOutputs)
        if (o.whileTheShowRuns && options.*o.path && screen && resolveOutput(*(options.*o.path)).existing == screen)
            throw OutputError(o.option + std::string(" ") + quotedPath(*(options.*o.path)) +
                              " is the terminal the show runs in (give a file or a pipe)");
}

RunOutputs::~RunOutputs() {
    if (machine_) machine_->speaker().onChange = nullptr;
}

void RunOutputs::start(Machine& machine) {
    machine_ = &machine;
    Speaker& speaker = machine.speaker();
    // Nothing looks back at the whole run: every output takes the changes as they come.
    speaker.keepTimeline(false);
    if (options_.tonesFile) tones_.emplace(*options_.tonesFile);
    if (options_.wavFile) wav_.emplace(*options_.wavFile);
    if (!tones_ && !wav_) return;
    speaker.onChange = [this](const SpeakerChange& change) {
        writeOrStop(tones_, [&](ToneLogWriter& w) { w.change(change); });
        writeOrStop(wav_, [&](audio::SoundTrackWriter& w) { w.change(change); });
    };
}

void writeRecording(const std::string& path, std::string_view content, ProgramOutcome& outcome) {
    try {
        writeOutputFile(path, content);
    } catch (const std::exception& e) {
        std::cerr << "vyndemo: " << e.what() << "\n";
        if (outcome.exitCode == 0) outcome.exitCode = 2;
    }
}

int RunOutputs::finish(const Machine& machine, const ProgramOutcome& outcome) {
    int exitCode = outcome.exitCode;
    const auto attempt = [&](auto write) {
        try {
            write();
        } catch (const std::exception& e) {
            std::cerr << "vyndemo: " << e.what() << "\n";
            if (exitCode == 0) exitCode = 2;
        }
    };
    if (options_.dumpFile) attempt([&] { writeOutputFile(*options_.dumpFile, formatScreenDump(machine)); });
    if (tones_) attempt([&] { tones_->finish(); });
    if (wav_) attempt([&] { wav_->finish(machine.now()); });
    if (options_.pngFile) attempt([&] { writeScreenPng(*options_.pngFile, machine, pictureSettings(options_)); });
    if (!outcome.message.empty()) std::cerr << outcome.message << "\n";
    return exitCode;
}

}  // namespace vyn
