#include "WebVttReader.h"

#include <regex>
#include <sstream>

namespace vyn::test {
namespace {

std::int64_t timestamp(const std::string& text) {
    static const std::regex form(R"((?:(\d{2,}):)?([0-5]\d):([0-5]\d)\.(\d{3}))");
    std::smatch m;
    if (!std::regex_match(text, m, form)) throw std::runtime_error("not a WebVTT time: " + text);
    const std::int64_t hours = m[1].matched ? std::stoll(m[1]) : 0;
    return ((hours * 60 + std::stoll(m[2])) * 60 + std::stoll(m[3])) * 1000 + std::stoll(m[4]);
}

void checkText(const std::string& line, int number) {
    const auto fail = [&](const char* why) { throw std::runtime_error("line " + std::to_string(number) + ": " + why + ": " + line); };
    if (line.find("-->") != std::string::npos) fail("cue text with -->");
    if (line.find('<') != std::string::npos) fail("a tag in cue text");
    for (std::size_t at = line.find('&'); at != std::string::npos; at = line.find('&', at + 1))
        if (line.compare(at, 5, "&amp;") != 0 && line.compare(at, 4, "&lt;") != 0 && line.compare(at, 4, "&gt;") != 0)
            fail("an & that begins no character reference");
}

}  // namespace

std::vector<WebVttCue> readWebVtt(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (lines.empty() || lines[0].rfind("WEBVTT", 0) != 0 || (lines[0].size() > 6 && lines[0][6] != ' ' && lines[0][6] != '\t'))
        throw std::runtime_error("the file does not begin with WEBVTT");
    if (lines.size() > 1 && !lines[1].empty()) throw std::runtime_error("no blank line after the header");
    std::vector<WebVttCue> cues;
    std::size_t i = 2;
    while (i < lines.size()) {
        if (lines[i].empty()) {
            ++i;
            continue;
        }
        if (lines[i].find("-->") == std::string::npos) ++i;  // an identifier
        if (i >= lines.size()) throw std::runtime_error("a cue without its timing line");
        static const std::regex timing(R"((\S+) --> (\S+)(?: .*)?)");
        std::smatch m;
        if (!std::regex_match(lines[i], m, timing)) throw std::runtime_error("line " + std::to_string(i + 1) + ": not a timing line: " + lines[i]);
        WebVttCue cue{timestamp(m[1]), timestamp(m[2]), {}};
        if (cue.end <= cue.start) throw std::runtime_error("line " + std::to_string(i + 1) + ": a cue that ends before it starts");
        for (++i; i < lines.size() && !lines[i].empty(); ++i) {
            checkText(lines[i], static_cast<int>(i + 1));
            cue.lines.push_back(lines[i]);
        }
        cues.push_back(std::move(cue));
    }
    return cues;
}

std::string unescapeWebVtt(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 5, "&amp;") == 0) {
            out += '&';
            i += 4;
        } else if (text.compare(i, 4, "&lt;") == 0) {
            out += '<';
            i += 3;
        } else if (text.compare(i, 4, "&gt;") == 0) {
            out += '>';
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace vyn::test
