#pragma once
// The files a run leaves behind, the same for every host. Every path is checked before the show
// starts (OutputPaths: the options' outputs and the script's dumps) and the outputs written as
// the show goes are opened then, so that a bad name is said before anything runs. They begin
// with the scene the run begins at (time 0 of each of them) and follow the machine as its
// observers and the speaker's listeners: none of them changes what the run does. The tone log,
// the sound track and the video are written as the show goes, so that a run of any length
// takes no more memory than a short one, and so are the transcript and the captions; the
// screen dump and the picture when it has ended.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Program.h"
#include "app/VideoRecording.h"
#include "host/headless/HeadlessScript.h"
#include "host/record/FrameCast.h"
#include "host/record/LiveCast.h"
#include "host/record/NarrationFiles.h"
#include "host/record/NarrationRecorder.h"
#include "host/record/PngFile.h"
#include "host/record/SoundTrackWriter.h"
#include "host/record/ToneLog.h"
#include "pc/Machine.h"

namespace vyn {

// How --png, the script's png, the window and the video draw the screen.
PictureSettings pictureSettings(const Options& options);

class RunOutputs {
public:
    RunOutputs(const Options& options, RunHost host);
    RunOutputs(const RunOutputs&) = delete;
    RunOutputs& operator=(const RunOutputs&) = delete;

    // Checks every output (the script's dumps and pictures too) and opens those written as the
    // show goes; `showsTerminal`, for a terminal run, is the descriptor the show is drawn on,
    // which no output written meanwhile may be. Throws OutputError.
    void open(const std::vector<ScriptStep>& script, std::optional<int> showsTerminal);
    // A terminal run's cast is what the terminal is sent: the terminal host's tap, if any.
    terminal::FrameTap* terminalTap() { return liveCast_ ? &*liveCast_ : nullptr; }
    // The machine is made: the narration watches it from here, so that a run that begins at a
    // later scene knows what stands on the screen there and since when.
    void watch(Machine& machine);
    // Every output begins now.
    void attach(Machine& machine);
    // Writes what is written at the end, completes the rest and says what went wrong; returns
    // the run's exit code (badInput when a file failed after an otherwise clean run).
    ExitCode finish(const Machine& machine, const ProgramOutcome& outcome);

private:
    void speakerChanged(const SpeakerChange& change);
    void told(const NarratedLine& line);
    void cue(const NarratedLine& cue);

    const Options& options_;
    RunHost host_;
    Time origin_ = 0;
    std::optional<ToneLogWriter> tones_;
    std::optional<audio::SoundTrackWriter> wav_;
    std::optional<cast::FrameCast> frameCast_;
    std::optional<cast::LiveCast> liveCast_;
    std::unique_ptr<VideoRecording> video_;
    std::optional<TranscriptWriter> transcript_;
    std::optional<CaptionsWriter> captions_;
    std::optional<NarrationRecorder> narration_;
    bool attached_ = false;
    // Last, so that they end first.
    Subscription listening_;
    std::vector<Subscription> observing_;
};

}  // namespace vyn
