#pragma once
// The files a run leaves behind, the same for every host. Every path is checked before the show
// starts (OutputPaths: the options' outputs and the script's dumps); the tone log and the sound
// track are written as the show goes, so that a run of any length takes no more memory than a
// short one; the screen dump is written when it has ended.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "host/headless/HeadlessScript.h"
#include "host/record/PngFile.h"
#include "host/record/SoundTrackWriter.h"
#include "host/record/ToneLog.h"
#include "pc/Machine.h"

namespace vyn {

// How --png, the script's png and the window draw the screen.
PictureSettings pictureSettings(const Options& options);
// Throws OutputError naming the first output that cannot be written, that is an input, or
// that shares its file with another.
void checkOutputPaths(const Options& options, const std::vector<ScriptStep>& script);
// For a live run: throws OutputError when an output written while the show runs (the tone log,
// the sound track) is the terminal the show is drawn on.
void checkNotTheShowsTerminal(const Options& options, int terminal);

// Writes a recording made during the run (a cast); a failure is reported, and turns a clean
// outcome into exit code 2.
void writeRecording(const std::string& path, std::string_view content, ProgramOutcome& outcome);

class RunOutputs {
public:
    explicit RunOutputs(const Options& options) : options_(options) {}
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;
    // Stops following the speaker: the object must go before the machine, and after anything
    // that took the speaker's changes over from it (the live sound).
    ~RunOutputs();

    // Opens the outputs written while the show runs and follows the machine's speaker with
    // them. Throws OutputError.
    void start(Machine& machine);
    // Writes the dump, completes the other files and reports the outcome's message; returns
    // the run's exit code (2 when a file could not be written after an otherwise clean run).
    int finish(const Machine& machine, const ProgramOutcome& outcome);

private:
    const Options& options_;
    Machine* machine_ = nullptr;
    std::optional<ToneLogWriter> tones_;
    std::optional<audio::SoundTrackWriter> wav_;
};

}  // namespace vyn
