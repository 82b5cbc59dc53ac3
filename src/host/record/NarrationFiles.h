#pragma once
// The narration written as the run goes (render/NarrationFormats.h): the transcript, a line
// with its time for every line told, and the captions, a WebVTT document whose header comes
// first and each cue once its end is known. Times count from the moment the narration began.
// Written in place (a FIFO, a pipe, standard output), each line goes out as it is told, for a
// reader that follows it live.
#include <string>

#include "host/OutputFile.h"
#include "render/Narration.h"

namespace vyn {

class TranscriptWriter {
public:
    // Opens `path` (OutputError when it cannot be written).
    explicit TranscriptWriter(const std::string& path) : out_(path) {}
    void startAt(Time origin) { origin_ = origin; }
    void line(const NarratedLine& line);
    // The run has ended: the file put in place.
    void finish() { out_.commit(); }

private:
    OutputFile out_;
    Time origin_ = 0;
};

class CaptionsWriter {
public:
    // Opens `path` and writes the header, so that even a run that ends at once leaves a
    // document.
    explicit CaptionsWriter(const std::string& path);
    void startAt(Time origin) { origin_ = origin; }
    void cue(const NarratedLine& cue);
    void finish() { out_.commit(); }

private:
    OutputFile out_;
    Time origin_ = 0;
};

}  // namespace vyn
