#include "render/NarrationFormats.h"

#include <algorithm>
#include <cstdio>

namespace vyn {
namespace {

Time since(Time t, Time origin) { return std::max<Time>(t - origin, 0); }

std::int64_t milliseconds(Time t, Time origin) { return since(t, origin) * 1000 / kUnitsPerSecond; }

std::string clock(std::int64_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                  static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
    return text;
}

}  // namespace

std::string transcriptTime(Time t, Time origin) {
    const std::int64_t tenths = since(t, origin) * 10 / kUnitsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "[%lld:%02lld.%lld]", static_cast<long long>(tenths / 600), static_cast<long long>(tenths / 10 % 60),
                  static_cast<long long>(tenths % 10));
    return text;
}

std::string formatTranscript(const NarratedLine& line, Time origin) {
    const std::string stamp = transcriptTime(line.at, origin);
    std::string out;
    for (const std::string& text : line.lines) {
        out.append(stamp).append(" ");
        if (line.kind == NarrationKind::heading) out.append("Scene: ");
        out.append(text).append("\n");
    }
    return out;
}

std::string webVttTime(Time t, Time origin) { return clock(milliseconds(t, origin)); }

std::string webVttEscape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out.push_back(c);
    }
    return out;
}

std::string webVttHeader() { return "WEBVTT\n\n"; }

CueTimes cueTimes(const NarratedLine& line, Time origin) {
    const std::int64_t start = milliseconds(line.at, origin);
    const Time until = line.until == kNever ? line.at : line.until;
    // Rounded up, so that a cue is shown for as long as its text was.
    return {start, std::max(start + 1, (since(until, origin) * 1000 + kUnitsPerSecond - 1) / kUnitsPerSecond)};
}

std::vector<std::string> cueLines(const NarratedLine& line) {
    std::vector<std::string> lines;
    for (const std::string& text : line.lines)
        if (text.find_first_not_of(" \t") != std::string::npos) lines.push_back(text);
    return lines;
}

std::string webVttCue(const NarratedLine& line, Time origin) {
    const std::vector<std::string> lines = cueLines(line);
    if (lines.empty()) return "";
    const CueTimes times = cueTimes(line, origin);
    std::string cue = clock(times.start) + " --> " + clock(times.end) + "\n";
    for (const std::string& text : lines) cue += webVttEscape(text) + "\n";
    return cue + "\n";
}

std::string webVttDocument(std::span<const NarratedLine> cues, Time origin) {
    std::string document = webVttHeader();
    for (const NarratedLine& line : cues) document += webVttCue(line, origin);
    return document;
}

}  // namespace vyn
