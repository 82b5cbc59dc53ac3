#include "host/headless/HeadlessScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <optional>

#include "host/QuotedText.h"
#include "pc/Cp437.h"

namespace vyn {

ScriptError::ScriptError(int l, int c, const std::string& what)
    : std::runtime_error("script line " + std::to_string(l) + ", column " + std::to_string(c) + ": " + what),
      line(l), column(c) {}

std::string numberText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", v);
    return text;
}

namespace {

struct Token {
    std::string text;
    bool quoted;
    int line, column;
};

class Tokenizer {
public:
    explicit Tokenizer(std::string_view s) : s_(s) {}

    std::optional<Token> next() {
        skipBlanksAndComments();
        if (pos_ >= s_.size()) return std::nullopt;
        Token t{"", false, line_, column()};
        if (s_[pos_] == '"') {
            t.quoted = true;
            advance();
            for (;;) {
                if (pos_ >= s_.size() || s_[pos_] == '\n') throw ScriptError(t.line, t.column, "unterminated quoted text");
                const char c = s_[pos_];
                if (c == '"') { advance(); break; }
                if (c == '\\' && pos_ + 1 < s_.size() && (s_[pos_ + 1] == '"' || s_[pos_ + 1] == '\\')) {
                    advance();
                    t.text.push_back(s_[pos_]);
                    advance();
                    continue;
                }
                t.text.push_back(c);
                advance();
            }
            return t;
        }
        while (pos_ < s_.size() && !std::isspace(static_cast<unsigned char>(s_[pos_]))) {
            t.text.push_back(s_[pos_]);
            advance();
        }
        return t;
    }

private:
    void skipBlanksAndComments() {
        while (pos_ < s_.size()) {
            if (std::isspace(static_cast<unsigned char>(s_[pos_]))) advance();
            else if (s_[pos_] == '#') { while (pos_ < s_.size() && s_[pos_] != '\n') advance(); }
            else break;
        }
    }
    void advance() {
        if (s_[pos_] == '\n') { ++line_; lineStart_ = pos_ + 1; }
        ++pos_;
    }
    int column() const { return static_cast<int>(pos_ - lineStart_) + 1; }

    std::string_view s_;
    std::size_t pos_ = 0, lineStart_ = 0;
    int line_ = 1;
};

double parseSeconds(const Token& word, const Token& t) {
    double v = 0;
    const char* begin = t.text.data();
    const char* end = begin + t.text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, v);
    if (t.quoted || ec != std::errc() || ptr != end || !(v >= 0) || v > kLongestWait)
        throw ScriptError(t.line, t.column, "'" + word.text + "' needs a number of seconds from 0 to " + numberText(kLongestWait) +
                                                ", not " + quoted(t.text));
    return v;
}

std::string codePageText(const Token& t) {
    std::size_t bad = 0;
    const auto text = cp437::fromUtf8(t.text, &bad);
    if (!text) throw ScriptError(t.line, t.column + 1 + static_cast<int>(bad), "a character outside code page 437");
    return *text;
}

// One key per character: the keyboard's key for it, or the character's code typed on the
// keypad for the rest of code page 437 (an "é" types 0x82).
std::vector<KeyStroke> typedKeys(const Token& t) {
    std::vector<KeyStroke> keys;
    std::size_t pos = 0;
    while (pos < t.text.size()) {
        const std::size_t start = pos;
        const auto c = cp437::decodeUtf8(t.text, pos);
        const auto code = c && *c >= 0x20 ? cp437::fromUnicode(*c) : std::nullopt;
        if (!code) {
            // The whole character when it is one, the one byte when it is not UTF-8.
            const std::size_t length = c ? pos - start : 1;
            throw ScriptError(t.line, t.column + 1 + static_cast<int>(start),
                              "no key types " + quoted(std::string_view(t.text).substr(start, length)));
        }
        keys.push_back(keyForCode(*code));
    }
    return keys;
}

}  // namespace

std::vector<ScriptStep> parseScript(std::string_view source) {
    Tokenizer tokens(source);
    std::vector<ScriptStep> steps;
    double end = 0;  // the emulated second the timed steps so far reach, at the least
    while (const auto word = tokens.next()) {
        const auto argument = [&]() {
            const auto t = tokens.next();
            if (!t) throw ScriptError(word->line, word->column, "'" + word->text + "' needs an argument");
            return *t;
        };
        ScriptStep step;
        step.kind = ScriptStep::Kind::wait;
        step.line = word->line;
        step.column = word->column;
        const std::string& w = word->quoted ? std::string() : word->text;
        if (w == "wait" || w == "at") {
            step.kind = w == "wait" ? ScriptStep::Kind::wait : ScriptStep::Kind::at;
            const Token t = argument();
            step.seconds = parseSeconds(*word, t);
            end = step.kind == ScriptStep::Kind::wait ? end + step.seconds : std::max(end, step.seconds);
            if (end > kLongestScript)
                throw ScriptError(t.line, t.column, "the script's waits reach past " + numberText(kLongestScript) + " emulated seconds");
        } else if (w == "key") {
            const Token t = argument();
            const auto key = keyForName(t.text);
            if (!key) throw ScriptError(t.line, t.column, "unknown key " + quoted(t.text) + " (keys: " + keyNamesHelp() + ")");
            step.kind = ScriptStep::Kind::key;
            step.keys.push_back(*key);
        } else if (w == "type") {
            const Token t = argument();
            if (!t.quoted) throw ScriptError(t.line, t.column, "'type' needs quoted text");
            step.kind = ScriptStep::Kind::type;
            step.keys = typedKeys(t);
        } else if (w == "waitfor") {
            const Token t = argument();
            if (!t.quoted || t.text.empty()) throw ScriptError(t.line, t.column, "'waitfor' needs non-empty quoted text");
            step.kind = ScriptStep::Kind::waitfor;
            step.text = codePageText(t);
        } else if (w == "dump" || w == "png") {
            const Token t = argument();
            if (t.text.empty()) throw ScriptError(t.line, t.column, "'" + w + "' needs a file name");
            step.kind = w == "dump" ? ScriptStep::Kind::dump : ScriptStep::Kind::png;
            step.text = t.text;
        } else {
            throw ScriptError(word->line, word->column,
                              "unknown word " + quoted(word->text) + " (expected wait, at, key, type, waitfor, dump or png)");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

}  // namespace vyn
