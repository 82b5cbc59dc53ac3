#include "host/record/Asciicast.h"

#include <algorithm>
#include <cstdio>

namespace vyn::cast {
namespace {

// The length of the UTF-8 sequence that starts at `s[i]`, or 0 when it is not a valid one
// (overlong forms, surrogates and code points above U+10FFFF included).
std::size_t validSequence(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) return 1;
    std::size_t n;
    unsigned char low = 0x80, high = 0xBF;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) low = 0xA0;
        if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) low = 0x90;
        if (b == 0xF4) high = 0x8F;
    } else
        return 0;
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

void appendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        const std::size_t n = validSequence(s, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            ++i;
            continue;
        }
        if (n > 1) {
            out.append(s, i, n);
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned char>(c));
            out += hex;
        } else {
            out += c;
        }
        i += n;
    }
    out += '"';
}

// Seconds with microseconds, as asciinema writes them; no exponent, no locale.
std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6f", std::max(0.0, seconds));
    return text;
}

}  // namespace

std::string headerLine(const Header& h) {
    std::string out = "{\"version\": 2, \"width\": " + std::to_string(h.width) + ", \"height\": " + std::to_string(h.height);
    if (h.timestamp) out += ", \"timestamp\": " + std::to_string(*h.timestamp);
    if (h.idleTimeLimit) out += ", \"idle_time_limit\": " + secondsText(*h.idleTimeLimit);
    out += ", \"title\": ";
    appendJsonString(out, h.title);
    out += ", \"env\": {\"TERM\": ";
    appendJsonString(out, h.term);
    out += ", \"SHELL\": ";
    appendJsonString(out, h.shell);
    out += "}}\n";
    return out;
}

std::string eventLine(double seconds, std::string_view code, std::string_view data) {
    // Appended piece by piece: GCC 12 warns falsely about "[" + a temporary string.
    std::string out(1, '[');
    out += secondsText(seconds);
    out += ", ";
    appendJsonString(out, code);
    out += ", ";
    appendJsonString(out, data);
    out += "]\n";
    return out;
}

double IdleCap::place(double raw) {
    const double gap = lastRaw_ ? raw - *lastRaw_ : raw;
    lastRaw_ = raw;
    lastPlaced_ += limit_ ? std::min(gap, *limit_) : gap;
    return lastPlaced_;
}

}  // namespace vyn::cast
