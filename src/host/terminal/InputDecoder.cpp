#include "host/terminal/InputDecoder.h"

#include <algorithm>
#include <optional>

#include "pc/Cp437.h"
#include "pc/ExtendedKeys.h"

namespace vyn::terminal {
namespace {

constexpr char kEsc = 0x1b;

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4).
TerminalInput extended(ExtendedKey key, int modifier) {
    const int bits = modifier > 1 ? modifier - 1 : 0;
    return {TerminalInput::Kind::key, extendedKeyStroke(key, {.shift = (bits & 1) != 0, .ctrl = (bits & 4) != 0, .alt = (bits & 2) != 0})};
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

// The numbers of a control sequence. No key has a number above a few dozen; a larger one is
// held at kLargestParameter, so that a pasted "ESC [ 99999999999 ~" stays a number no key has.
constexpr int kLargestParameter = 9999;

std::vector<int> parameters(std::string_view text) {
    std::vector<int> values{0};
    for (const char c : text) {
        if (c == ';') values.push_back(0);
        else if (c >= '0' && c <= '9') values.back() = std::min(kLargestParameter, values.back() * 10 + (c - '0'));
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
    case 'A': return extended(ExtendedKey::up, modifier);
    case 'B': return extended(ExtendedKey::down, modifier);
    case 'C': return extended(ExtendedKey::right, modifier);
    case 'D': return extended(ExtendedKey::left, modifier);
    case 'H': return extended(ExtendedKey::home, modifier);
    case 'F': return extended(ExtendedKey::end, modifier);
    case 'P': return extended(ExtendedKey::f1, modifier);
    case 'Q': return extended(ExtendedKey::f2, modifier);
    case 'R': return extended(ExtendedKey::f3, modifier);
    case 'S': return extended(ExtendedKey::f4, modifier);
    case 'Z': return key(0x0F, 0);  // Shift-Tab
    case '~': break;
    default: return std::nullopt;
    }
    switch (p[0]) {
    case 1: case 7: return extended(ExtendedKey::home, modifier);
    case 2: return extended(ExtendedKey::ins, modifier);
    case 3: return extended(ExtendedKey::del, modifier);
    case 4: case 8: return extended(ExtendedKey::end, modifier);
    case 5: return extended(ExtendedKey::pgUp, modifier);
    case 6: return extended(ExtendedKey::pgDn, modifier);
    case 11: case 12: case 13: case 14: case 15: return extended(functionKey(p[0] - 10), modifier);
    case 17: case 18: case 19: case 20: case 21: return extended(functionKey(p[0] - 11), modifier);
    case 23: case 24: return extended(functionKey(p[0] - 12), modifier);
    default: return std::nullopt;
    }
}

// ESC O final: the cursor and F1-F4 keys in the terminal's application mode.
std::optional<TerminalInput> ss3Key(char final) {
    switch (final) {
    case 'A': return extended(ExtendedKey::up, 1);
    case 'B': return extended(ExtendedKey::down, 1);
    case 'C': return extended(ExtendedKey::right, 1);
    case 'D': return extended(ExtendedKey::left, 1);
    case 'H': return extended(ExtendedKey::home, 1);
    case 'F': return extended(ExtendedKey::end, 1);
    case 'P': case 'Q': case 'R': case 'S': return extended(functionKey(1 + final - 'P'), 1);
    case 'M': return key(0x1C, 0x0D);  // keypad Enter
    default: return std::nullopt;
    }
}

void emit(std::vector<TerminalInput>& out, const std::optional<TerminalInput>& input) {
    if (input) out.push_back(*input);
}

// A control sequence longer than this is nobody's key: it is dropped as it stands rather than
// held while more of it comes.
constexpr std::size_t kLongestSequence = 64;

// 0 for a byte that never begins a character (C0 and C1 would begin only overlong ones).
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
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
    if (skippingSequence_) {
        // The rest of an overlong sequence, up to and with its final byte.
        if (at(0) >= 0x20 && at(0) <= 0x3F) return Parse::complete;
        skippingSequence_ = false;
        if (at(0) >= 0x40 && at(0) <= 0x7E) return Parse::complete;
    }
    if (at(0) >= 0x80) {
        // A character of the terminal's UTF-8: the PC's code page 437 has some of them.
        // A byte that cannot start one, or a start not followed by its continuation bytes, or
        // a form that is not UTF-8 (overlong, a surrogate), is dropped alone: decoding goes on
        // at the next byte, which may be a key of its own.
        const std::size_t length = utf8Length(at(0));
        if (length == 0) return Parse::complete;
        for (std::size_t i = 1; i < length && i < in.size(); ++i)
            if ((at(i) & 0xC0) != 0x80) return Parse::complete;
        if (in.size() < length) return incomplete(std::nullopt);
        std::size_t pos = 0;
        const auto c = cp437::decodeUtf8(in.substr(0, length), pos);
        if (!c) return Parse::complete;
        used = length;
        const auto code = cp437::fromUnicode(*c);
        if (code) out.push_back(TerminalInput{TerminalInput::Kind::key, keyForCode(*code)});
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
            if (in[3] >= 'A' && in[3] <= 'E') out.push_back(extended(functionKey(1 + in[3] - 'A'), 1));
            return Parse::complete;
        }
        std::size_t i = 2;
        while (i < in.size() && at(i) >= 0x30 && at(i) <= 0x3F) ++i;
        while (i < in.size() && at(i) >= 0x20 && at(i) <= 0x2F) ++i;
        if (i == in.size()) {
            if (i <= kLongestSequence) return incomplete(std::nullopt);
            used = i;
            skippingSequence_ = true;
            return Parse::complete;
        }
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
