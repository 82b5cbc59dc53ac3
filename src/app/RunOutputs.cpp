#include "app/RunOutputs.h"

#include <cstdlib>

#include "app/CastHeader.h"
#include "app/Complaint.h"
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
    {"--transcript", &Options::transcriptFile, true},
    {"--captions", &Options::captionsFile, true},
};

// A file that failed while the show ran is given up (the old file stays) and ends the run.
template <typename Writer, typename Write>
void writeOrStop(std::optional<Writer>& writer, Write write) {
    if (!writer) return;
    try {
        write(*writer);
    } catch (const OutputError& e) {
        writer.reset();
        throw RunStopped{ExitCode::badInput, e.what()};
    }
}

}  // namespace

PictureSettings pictureSettings(const Options& options) { return {{options.phosphor}, options.scaling}; }

RunOutputs::RunOutputs(const Options& options, RunHost host) : options_(options), host_(host) {}

void RunOutputs::open(const std::vector<ScriptStep>& script, std::optional<int> showsTerminal) {
    OutputPaths paths;
    if (options_.scriptFile) paths.addInput("--script", *options_.scriptFile);
    for (const OptionOutput& o : kOptionOutputs)
        if (options_.*o.path) paths.addOutput(o.option, *(options_.*o.path));
    for (const ScriptStep& step : script)
        if (step.kind == ScriptStep::Kind::dump || step.kind == ScriptStep::Kind::png)
            paths.addOutput("script line " + std::to_string(step.line) + (step.kind == ScriptStep::Kind::dump ? ": dump" : ": png"),
                            step.text, OutputUse::checkpoint);
    paths.check();
    if (showsTerminal) {
        const auto screen = fileIdOfDescriptor(*showsTerminal);
        for (const OptionOutput& o : kOptionOutputs)
            if (o.whileTheShowRuns && options_.*o.path && screen && resolveOutput(*(options_.*o.path)).existing == screen)
                throw OutputError(o.option + std::string(" ") + quotedPath(*(options_.*o.path)) +
                                  " is the terminal the show runs in (give a file or a pipe)");
    }
    if (options_.tonesFile) tones_.emplace(*options_.tonesFile);
    if (options_.wavFile) wav_.emplace(*options_.wavFile);
    if (options_.castFile) {
        // A terminal's cast is what the terminal was sent, at its size; the others are drawn
        // for xterm's, at the PC's.
        if (host_ == RunHost::terminal) liveCast_.emplace(castHeader(0, 0, std::getenv("TERM"), options_.castIdle));
        else frameCast_.emplace(castHeader(terminal::kScreenColumns, terminal::kScreenRows, "xterm-256color", options_.castIdle),
                                options_.castColours);
    }
    if (options_.transcriptFile) transcript_.emplace(*options_.transcriptFile);
    if (options_.captionsFile) captions_.emplace(*options_.captionsFile);
    if (options_.videoFile) {
        // Only a headless run may draw a progress line: live, the show has the terminal.
        std::string error;
        video_ = startVideo(options_, host_ == RunHost::headless && !options_.quiet, error);
        if (!video_) throw OutputError(error);
    }
}

void RunOutputs::watch(Machine& m) {
    const bool videoCaptions = video_ && video_->takesCaptions();
    if (!transcript_ && !captions_ && !videoCaptions) return;
    NarrationReaders readers;
    if (transcript_) readers.line = [this](const NarratedLine& l) { told(l); };
    if (captions_ || videoCaptions) readers.cue = [this](const NarratedLine& c) { cue(c); };
    narration_.emplace(m, std::move(readers));
}

void RunOutputs::attach(Machine& m) {
    origin_ = m.now();
    attached_ = true;
    if (transcript_) transcript_->startAt(origin_);
    if (captions_) captions_->startAt(origin_);
    if (narration_) narration_->begin(m);
    Speaker& speaker = m.speaker();
    // Nothing looks back at the whole run: every output takes the changes as they come.
    speaker.keepTimeline(false);
    if (tones_ || wav_ || video_) {
        listening_ = speaker.listen([this](const SpeakerChange& change) { speakerChanged(change); });
        // A tone already sounding when the outputs begin sounds from their time 0.
        if (speaker.sounding() != 0) speakerChanged({origin_, speaker.sounding()});
    }
    if (frameCast_) {
        frameCast_->startAt(origin_);
        observing_.push_back(m.observe(*frameCast_));
    }
    if (video_) {
        video_->startAt(origin_);
        observing_.push_back(m.observe(video_->observer()));
    }
}

void RunOutputs::speakerChanged(const SpeakerChange& change) {
    const SpeakerChange shifted{change.at - origin_, change.divisor};
    writeOrStop(tones_, [&](ToneLogWriter& w) { w.change(shifted); });
    writeOrStop(wav_, [&](audio::SoundTrackWriter& w) { w.change(shifted); });
    if (video_) video_->speakerChanged(shifted);
}

void RunOutputs::told(const NarratedLine& line) {
    writeOrStop(transcript_, [&](TranscriptWriter& w) { w.line(line); });
}

void RunOutputs::cue(const NarratedLine& cue) {
    writeOrStop(captions_, [&](CaptionsWriter& w) { w.cue(cue); });
    if (video_ && video_->takesCaptions()) video_->caption(cue);
}

ExitCode RunOutputs::finish(const Machine& machine, const ProgramOutcome& outcome) {
    listening_.reset();
    observing_.clear();
    ExitCode exitCode = outcome.exitCode;
    if (!outcome.message.empty()) complain(outcome.message);
    const auto attempt = [&](auto write) {
        try {
            write();
        } catch (const std::exception& e) {
            complain(e.what());
            if (exitCode == ExitCode::ok) exitCode = ExitCode::badInput;
        }
    };
    // What the narration still holds is told as the run ended.
    if (narration_) {
        try {
            narration_->finish(machine);
        } catch (const RunStopped& e) {
            complain(e.message);
            if (exitCode == ExitCode::ok) exitCode = ExitCode::badInput;
        }
    }
    const Time end = std::max(machine.now(), origin_) - origin_;
    if (options_.dumpFile) attempt([&] { writeOutputFile(*options_.dumpFile, formatScreenDump(machine)); });
    if (tones_) attempt([&] { tones_->finish(); });
    if (wav_) attempt([&] { wav_->finish(end); });
    if (options_.pngFile) attempt([&] { writeScreenPng(*options_.pngFile, machine, pictureSettings(options_)); });
    if (frameCast_) {
        if (attached_) frameCast_->finish(machine);
        attempt([&] { writeOutputFile(*options_.castFile, frameCast_->text()); });
    }
    if (liveCast_) attempt([&] { writeOutputFile(*options_.castFile, liveCast_->text()); });
    if (video_) attempt([&] { video_->finish(machine); });
    if (transcript_) attempt([&] { transcript_->finish(); });
    if (captions_) attempt([&] { captions_->finish(); });
    return exitCode;
}

}  // namespace vyn
