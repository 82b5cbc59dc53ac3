#pragma once
// The narration written out: transcript lines with their times, and captions as a WebVTT
// document. Times count from `origin` (the start of the run, or of the scene it began at).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/Narration.h"

namespace vyn {

// "[m:ss.s]": minutes, seconds and tenths, cut rather than rounded so that a time is never
// shown ahead of what it stamps; before the origin counts as 0.
std::string transcriptTime(Time t, Time origin = 0);
// One transcript line per line told, each "[m:ss.s] text\n"; a scene's heading reads
// "Scene: Information menu".
std::string formatTranscript(const NarratedLine& line, Time origin = 0);

// WebVTT's "hh:mm:ss.ttt".
std::string webVttTime(Time t, Time origin = 0);
// A cue's times in milliseconds from `origin`, as captions show it: from its start (cut) while
// it stays (its end rounded up), at least a millisecond.
struct CueTimes {
    std::int64_t start, end;
};
CueTimes cueTimes(const NarratedLine& line, Time origin = 0);
// A cue's lines as captions show them: blank ones left out (in WebVTT a blank line ends the
// cue); none when the line has no words.
std::vector<std::string> cueLines(const NarratedLine& line);
// Cue text as WebVTT needs it: &, < and > as character references.
std::string webVttEscape(std::string_view text);
std::string webVttHeader();
// A cue shown from the line's time while it stays ("start --> end", its lines, a blank
// line); a cue is at least a millisecond long.
std::string webVttCue(const NarratedLine& line, Time origin = 0);
std::string webVttDocument(std::span<const NarratedLine> cues, Time origin = 0);

}  // namespace vyn
