#include "host/terminal/InputDecoder.h"

#include <array>
#include <optional>

#include "pc/Cp437.h"

namespace vyn::terminal {
namespace {

constexpr char kEsc = 0x1b;

// The PC's scan codes of a key without a character, plain and with Shift, Ctrl or Alt held,
// as interrupt 16h function 0 reports them. Where the PC has no code of its own for a
// combination, the plain one stands.
struct SpecialKey {
    std::uint8_t plain, shift, ctrl, alt;
};
enum Special : int { kUp, kDown, kRight, kLeft, kHome, kEnd, kIns, kDel, kPgUp, kPgDn, kF1 };
constexpr std::array<SpecialKey, kF1 + 12> kSpecialKeys{{
    {0x48, 0x48, 0x48, 0x48}, {0x50, 0x50, 0x50, 0x50}, {0x4D, 0x4D, 0x74, 0x4D}, {0x4B, 0x4B, 0x73, 0x4B},
    {0x47, 0x47, 0x77, 0x47}, {0x4F, 0x4F, 0x75, 0x4F}, {0x52, 0x52, 0x52, 0x52}, {0x53, 0x53, 0x53, 0x53},
    {0x49, 0x49, 0x84, 0x49}, {0x51, 0x51, 0x76, 0x51},
    {0x3B, 0x54, 0x5E, 0x68}, {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E}, {0x42, 0x5B, 0x65, 0x6F},
    {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71}, {0x85, 0x87, 0x89, 0x8B}, {0x86, 0x88, 0x8A, 0x8C},
}};

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4). The BIOS looks at Alt first, then
// Ctrl, then Shift.
TerminalInput special(int key, int modifier) {
    const SpecialKey& k = kSpecialKeys[static_cast<std::size_t>(key)];
    const int bits = modifier > 1 ? modifier - 1 : 0;
    const std::uint8_t scan = (bits & 2) ? k.alt : (bits & 4) ? k.ctrl : (bits & 1) ? k.shift : k.plain;
    return {TerminalInput::Kind::key, {scan, 0}};
}

TerminalInput key(std::uint8_t scan, std::uint8_t ascii) { return {TerminalInput::Kind::key, {scan, ascii}}; }

// A single byte outside an escape sequence.
std::optional<TerminalInput> byteKey(unsigned char b) {
    switch (b) {
    case 0x00: return key(0x03, 0x00);  // Ctrl-@ (Ctrl-2, Ctrl-Space)
    case 0x03: return TerminalInput{TerminalInput::Kind::interrupt};
    case 0x1A: return TerminalInput{TerminalInput::Kind::suspend};
    // The terminal's Backspace, Tab and Enter keys send what Ctrl-H, Ctrl-I and Ctrl-M send; the
    // keys win.
    case 0x08:
    case 0x7F: return key(0x0E, 0x08);
    case 0x09: return key(0x0F, 0x09);
    case 0x0D: return key(0x1C, 0x0D);
    case 0x1C: return key(0x2B, 0x1C);  // Ctrl-backslash
    case 0x1D: return key(0x1B, 0x1D);  // Ctrl-]
    case 0x1E: return key(0x07, 0x1E);  // Ctrl-6
    case 0x1F: return key(0x0C, 0x1F);  // Ctrl-minus
    default: break;
    }
    if (b >= 0x01 && b <= 0x1A) {  // Ctrl-letter: the letter's scan code, ASCII 1 to 26
        const auto letter = keyForCharacter(static_cast<char>('a' + b - 1));
        return key(letter->scanCode, b);
    }
    if (b >= 0x20 && b < 0x7F)
        if (const auto k = keyForCharacter(static_cast<char>(b))) return TerminalInput{TerminalInput::Kind::key, *k};
    return std::nullopt;
}

// Esc followed by a character: the terminal's way of sending Alt with it.
std::optional<TerminalInput> altKey(char c) {
    if (c == '-') return key(0x82, 0);
    if (c == '=') return key(0x83, 0);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (const auto k = keyForName(std::string("Alt-") + c)) return TerminalInput{TerminalInput::Kind::key, *k};
    if (c == '[') return key(0x1A, 0);
    return std::nullopt;
}

std::vector<int> parameters(std::string_view text) {
    std::vector<int> values{0};
    for (const char c : text) {
        if (c == ';') values.push_back(0);
        else if (c >= '0' && c <= '9') values.back() = values.back() * 10 + (c - '0');
    }
    return values;
}

// A complete control sequence: ESC [ parameters final.
std::optional<TerminalInput> csiKey(std::string_view params, char final) {
    // Private sequences (mouse reports, device answers) are nobody's keystroke.
    if (!params.empty() && (params[0] == '<' || params[0] == '=' || params[0] == '>' || params[0] == '?'))
        return std::nullopt;
    const std::vector<int> p = parameters(params);
    const int modifier = p.size() > 1 ? p[1] : 1;
    switch (final) {
    case 'A': return special(kUp, modifier);
    case 'B': return special(kDown, modifier);
    case 'C': return special(kRight, modifier);
    case 'D': return special(kLeft, modifier);
    case 'H': return special(kHome, modifier);
    case 'F': return special(kEnd, modifier);
    case 'P': return special(kF1, modifier);
    case 'Q': return special(kF1 + 1, modifier);
    case 'R': return special(kF1 + 2, modifier);
    case 'S': return special(kF1 + 3, modifier);
    case 'Z': return key(0x0F, 0);  // Shift-Tab
    case '~': break;
    default: return std::nullopt;
    }
    switch (p[0]) {
    case 1: case 7: return special(kHome, modifier);
    case 2: return special(kIns, modifier);
    case 3: return special(kDel, modifier);
    case 4: case 8: return special(kEnd, modifier);
    case 5: return special(kPgUp, modifier);
    case 6: return special(kPgDn, modifier);
    case 11: case 12: case 13: case 14: case 15: return special(kF1 + p[0] - 11, modifier);
    case 17: case 18: case 19: case 20: case 21: return special(kF1 + 5 + p[0] - 17, modifier);
    case 23: case 24: return special(kF1 + 10 + p[0] - 23, modifier);
    default: return std::nullopt;
    }
}

// ESC O final: the cursor and F1-F4 keys in the terminal's application mode.
std::optional<TerminalInput> ss3Key(char final) {
    switch (final) {
    case 'A': return special(kUp, 1);
    case 'B': return special(kDown, 1);
    case 'C': return special(kRight, 1);
    case 'D': return special(kLeft, 1);
    case 'H': return special(kHome, 1);
    case 'F': return special(kEnd, 1);
    case 'P': case 'Q': case 'R': case 'S': return special(kF1 + (final - 'P'), 1);
    case 'M': return key(0x1C, 0x0D);  // keypad Enter
    default: return std::nullopt;
    }
}

void emit(std::vector<TerminalInput>& out, const std::optional<TerminalInput>& input) {
    if (input) out.push_back(*input);
}

std::size_t utf8Length(unsigned char lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

InputDecoder::Parse InputDecoder::decodeOne(std::string_view in, std::size_t& used, std::vector<TerminalInput>& out,
                                            bool final) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(in[i]); };
    // With `final` set, nothing more is coming: an incomplete sequence is taken as it stands.
    const auto incomplete = [&](std::optional<TerminalInput> asItStands) {
        if (!final) return Parse::incomplete;
        emit(out, asItStands);
        used = in.size();
        return Parse::complete;
    };
    used = 1;
    if (at(0) >= 0x80) {
        // A character of the terminal's UTF-8: the PC's code page 437 has some of them.
        const std::size_t length = utf8Length(at(0));
        if (length == 0) return Parse::complete;
        if (in.size() < length) return incomplete(std::nullopt);
        used = length;
        std::size_t pos = 0;
        const auto c = cp437::decodeUtf8(in.substr(0, length), pos);
        if (!c) return Parse::complete;
        const auto code = cp437::fromUnicode(*c);
        if (code && *code >= 0x80) out.push_back(key(0, *code));
        return Parse::complete;
    }
    if (at(0) != kEsc) {
        emit(out, byteKey(at(0)));
        return Parse::complete;
    }
    if (in.size() == 1) return incomplete(key(0x01, 27));
    const char second = in[1];
    if (second == '[') {
        if (in.size() == 2) return incomplete(altKey('['));
        if (in[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A ... E
            if (in.size() == 3) return incomplete(std::nullopt);
            used = 4;
            if (in[3] >= 'A' && in[3] <= 'E') out.push_back(special(kF1 + (in[3] - 'A'), 1));
            return Parse::complete;
        }
        std::size_t i = 2;
        while (i < in.size() && at(i) >= 0x30 && at(i) <= 0x3F) ++i;
        while (i < in.size() && at(i) >= 0x20 && at(i) <= 0x2F) ++i;
        if (i == in.size()) return incomplete(std::nullopt);
        used = i + 1;
        if (at(i) >= 0x40 && at(i) <= 0x7E) emit(out, csiKey(in.substr(2, i - 2), in[i]));
        return Parse::complete;
    }
    if (second == 'O') {
        if (in.size() == 2) return incomplete(altKey('o'));
        used = 3;
        emit(out, ss3Key(in[2]));
        return Parse::complete;
    }
    if (at(1) >= 0x20 && at(1) < 0x7F) {
        used = 2;
        emit(out, altKey(second));
        return Parse::complete;
    }
    // Esc before another Esc or a control: the Esc stands alone.
    out.push_back(key(0x01, 27));
    return Parse::complete;
}

void InputDecoder::feed(std::string_view bytes, std::vector<TerminalInput>& out) {
    held_.append(bytes);
    std::size_t pos = 0;
    while (pos < held_.size()) {
        std::size_t used = 0;
        if (decodeOne(std::string_view(held_).substr(pos), used, out, false) == Parse::incomplete) break;
        pos += used;
    }
    held_.erase(0, pos);
}

void InputDecoder::flush(std::vector<TerminalInput>& out) {
    std::size_t pos = 0;
    while (pos < held_.size()) {
        std::size_t used = 0;
        decodeOne(std::string_view(held_).substr(pos), used, out, true);
        pos += used;
    }
    held_.clear();
}

}  // namespace vyn::terminal
