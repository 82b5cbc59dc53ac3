#pragma once
// A strict reader of the WebVTT files the narration writes, as a player parses them: the
// "WEBVTT" header line and a blank line, then cues of an optional identifier, a timing line
// "hh:mm:ss.ttt --> hh:mm:ss.ttt" and text lines up to a blank line. Cue text may hold no
// "-->", no tag and no "&" that does not begin a character reference.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace vyn::test {

struct WebVttCue {
    std::int64_t start, end;  // milliseconds
    std::vector<std::string> lines;  // as written, references not resolved
};

// Throws std::runtime_error naming the line that breaks the format.
std::vector<WebVttCue> readWebVtt(const std::string& text);
// The cue text with its character references resolved.
std::string unescapeWebVtt(const std::string& text);

}  // namespace vyn::test
