#include "host/record/NarrationFiles.h"

#include "render/NarrationFormats.h"

namespace vyn {
namespace {

void writeAsTold(OutputFile& out, const std::string& text) {
    out.write(text);
    if (!out.canRewrite()) out.flush();
}

}  // namespace

void TranscriptWriter::line(const NarratedLine& line) { writeAsTold(out_, formatTranscript(line, origin_)); }

CaptionsWriter::CaptionsWriter(const std::string& path) : out_(path) { writeAsTold(out_, webVttHeader()); }

void CaptionsWriter::cue(const NarratedLine& cue) { writeAsTold(out_, webVttCue(cue, origin_)); }

}  // namespace vyn
