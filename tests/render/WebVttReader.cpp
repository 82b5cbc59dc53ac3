#include "WebVttReader.h"

#include <cctype>
#include <sstream>

namespace vyn::test {
namespace {

// "hh:mm:ss.ttt" or "mm:ss.ttt", hours of two digits or more, minutes and seconds below 60.
std::int64_t timestamp(const std::string& text) {
    const auto fail = [&]() -> std::int64_t { throw std::runtime_error("not a WebVTT time: " + text); };
    std::vector<std::string> fields{""};
    for (const char c : text) {
        if (c == ':' || c == '.') fields.emplace_back();
        else if (std::isdigit(static_cast<unsigned char>(c))) fields.back().push_back(c);
        else return fail();
    }
    if (text.find('.') == std::string::npos || text.find('.') < text.rfind(':')) return fail();
    if (fields.size() == 3) fields.insert(fields.begin(), "00");
    if (fields.size() != 4 || fields[0].size() < 2 || fields[1].size() != 2 || fields[2].size() != 2 || fields[3].size() != 3) return fail();
    const std::int64_t minutes = std::stoll(fields[1]), seconds = std::stoll(fields[2]);
    if (minutes > 59 || seconds > 59) return fail();
    return ((std::stoll(fields[0]) * 60 + minutes) * 60 + seconds) * 1000 + std::stoll(fields[3]);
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
        const std::size_t arrow = lines[i].find(" --> ");
        if (arrow == std::string::npos) throw std::runtime_error("line " + std::to_string(i + 1) + ": not a timing line: " + lines[i]);
        const std::string end = lines[i].substr(arrow + 5, lines[i].find(' ', arrow + 5) - (arrow + 5));  // cue settings may follow
        WebVttCue cue{timestamp(lines[i].substr(0, arrow)), timestamp(end), {}};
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
