#include "support/Json.h"

#include <charconv>
#include <stdexcept>

namespace vyn::test {
namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : s_(text) {}

    Json document() {
        Json v = value();
        blanks();
        if (i_ != s_.size()) fail("text after the value");
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error("JSON: " + what + " at offset " + std::to_string(i_));
    }
    void blanks() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool take(char c) {
        blanks();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!take(c)) fail(std::string("'") + c + "' expected");
    }
    void word(std::string_view w) {
        if (s_.substr(i_, w.size()) != w) fail("unknown word");
        i_ += w.size();
    }

    Json value() {
        blanks();
        if (i_ >= s_.size()) fail("value expected");
        const char c = s_[i_];
        if (c == '{') return object();
        if (c == '[') return array();
        if (c == '"') return Json{string()};
        if (c == 't') return word("true"), Json{true};
        if (c == 'f') return word("false"), Json{false};
        if (c == 'n') return word("null"), Json{nullptr};
        return Json{number()};
    }

    Json object() {
        expect('{');
        auto members = std::make_shared<JsonObject>();
        if (take('}')) return Json{members};
        do {
            blanks();
            std::string name = string();
            expect(':');
            if (!members->emplace(name, value()).second) fail("member '" + name + "' twice");
        } while (take(','));
        expect('}');
        return Json{members};
    }

    Json array() {
        expect('[');
        auto items = std::make_shared<JsonArray>();
        if (take(']')) return Json{items};
        do items->push_back(value());
        while (take(','));
        expect(']');
        return Json{items};
    }

    double number() {
        const std::size_t start = i_;
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        while (i_ < s_.size() && std::string_view("0123456789.eE+-").find(s_[i_]) != std::string_view::npos) ++i_;
        double v = 0;
        const auto [end, ec] = std::from_chars(s_.data() + start, s_.data() + i_, v);
        if (ec != std::errc() || end != s_.data() + i_ || start == i_) fail("bad number");
        return v;
    }

    static void appendUtf8(std::string& out, char32_t c) {
        if (c < 0x80) out += static_cast<char>(c);
        else if (c < 0x800) {
            out += static_cast<char>(0xC0 | c >> 6);
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | c >> 12);
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | c >> 18);
            out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    char32_t hex4() {
        if (i_ + 4 > s_.size()) fail("short \\u escape");
        unsigned v = 0;
        const auto [end, ec] = std::from_chars(s_.data() + i_, s_.data() + i_ + 4, v, 16);
        if (ec != std::errc() || end != s_.data() + i_ + 4) fail("bad \\u escape");
        i_ += 4;
        return v;
    }

    // A UTF-8 sequence copied whole, or a fault (overlong forms and surrogates included).
    void utf8(std::string& out) {
        const auto b = static_cast<unsigned char>(s_[i_]);
        std::size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b <= 0xDF ? 2 : 0;
        if (n == 0 || b > 0xF4 || i_ + n > s_.size()) fail("invalid UTF-8");
        char32_t c = b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto cont = static_cast<unsigned char>(s_[i_ + k]);
            if ((cont & 0xC0) != 0x80) fail("invalid UTF-8");
            c = c << 6 | (cont & 0x3F);
        }
        const char32_t lowest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < lowest[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) fail("invalid UTF-8");
        out.append(s_, i_, n);
        i_ += n;
    }

    std::string string() {
        if (i_ >= s_.size() || s_[i_] != '"') fail("string expected");
        ++i_;
        std::string out;
        for (;;) {
            if (i_ >= s_.size()) fail("unterminated string");
            const char c = s_[i_];
            if (c == '"') {
                ++i_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in a string");
            if (static_cast<unsigned char>(c) >= 0x80) {
                utf8(out);
                continue;
            }
            ++i_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) fail("unterminated escape");
            const char e = s_[i_++];
            switch (e) {
            case '"': case '\\': case '/': out += e; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    if (s_.substr(i_, 2) != "\\u") fail("lone surrogate");
                    i_ += 2;
                    const char32_t low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF) fail("lone surrogate");
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    fail("lone surrogate");
                }
                appendUtf8(out, cp);
                break;
            }
            default: fail("unknown escape");
            }
        }
    }

    std::string_view s_;
    std::size_t i_ = 0;
};

}  // namespace

const Json& Json::operator[](const std::string& name) const {
    const auto it = object().find(name);
    if (it == object().end()) throw std::runtime_error("JSON: no member '" + name + "'");
    return it->second;
}

Json parseJson(std::string_view text) { return Reader(text).document(); }

}  // namespace vyn::test
