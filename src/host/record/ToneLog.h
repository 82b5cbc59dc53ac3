#pragma once
// The tone log: what the speaker did, as text, one line per change, written as the run goes:
// emulated seconds (6 decimals), frequency in Hz (2 decimals, 0 when the speaker falls silent).
#include <string>

#include "host/OutputFile.h"
#include "pc/Speaker.h"

namespace vyn {

class ToneLogWriter {
public:
    // Opens `path` (OutputError when it cannot be written).
    explicit ToneLogWriter(const std::string& path) : out_(path) {}
    void change(const SpeakerChange& change);
    // The run has ended: the file put in place.
    void finish() { out_.commit(); }

private:
    OutputFile out_;
};

}  // namespace vyn
