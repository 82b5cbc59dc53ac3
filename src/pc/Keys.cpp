#include "pc/Keys.h"

#include <array>
#include <cctype>

namespace vyn {
namespace {

// The US keyboard's character keys: unshifted and shifted character, scan code.
struct CharKey {
    char plain, shifted;
    std::uint8_t scan;
};
constexpr std::array<CharKey, 48> kCharKeys{{
    {'1', '!', 0x02}, {'2', '@', 0x03}, {'3', '#', 0x04}, {'4', '$', 0x05}, {'5', '%', 0x06},
    {'6', '^', 0x07}, {'7', '&', 0x08}, {'8', '*', 0x09}, {'9', '(', 0x0A}, {'0', ')', 0x0B},
    {'-', '_', 0x0C}, {'=', '+', 0x0D}, {'q', 'Q', 0x10}, {'w', 'W', 0x11}, {'e', 'E', 0x12},
    {'r', 'R', 0x13}, {'t', 'T', 0x14}, {'y', 'Y', 0x15}, {'u', 'U', 0x16}, {'i', 'I', 0x17},
    {'o', 'O', 0x18}, {'p', 'P', 0x19}, {'[', '{', 0x1A}, {']', '}', 0x1B}, {'a', 'A', 0x1E},
    {'s', 'S', 0x1F}, {'d', 'D', 0x20}, {'f', 'F', 0x21}, {'g', 'G', 0x22}, {'h', 'H', 0x23},
    {'j', 'J', 0x24}, {'k', 'K', 0x25}, {'l', 'L', 0x26}, {';', ':', 0x27}, {'\'', '"', 0x28},
    {'`', '~', 0x29}, {'\\', '|', 0x2B}, {'z', 'Z', 0x2C}, {'x', 'X', 0x2D}, {'c', 'C', 0x2E},
    {'v', 'V', 0x2F}, {'b', 'B', 0x30}, {'n', 'N', 0x31}, {'m', 'M', 0x32}, {',', '<', 0x33},
    {'.', '>', 0x34}, {'/', '?', 0x35}, {' ', ' ', 0x39},
}};

struct NamedKey {
    std::string_view name;
    KeyStroke key;
};
// Quote and Hash name the two characters a script cannot write bare: '"' opens quoted text and
// '#' a comment.
constexpr std::array<NamedKey, 20> kNamedKeys{{
    {"Space", {0x39, 32}}, {"Esc", {0x01, 27}},  {"Enter", {0x1C, 13}}, {"Tab", {0x0F, 9}},
    {"Quote", {0x28, '"'}}, {"Hash", {0x04, '#'}},
    {"Backspace", {0x0E, 8}}, {"Shift-Tab", {0x0F, 0}}, {"F11", {0x85, 0}}, {"F12", {0x86, 0}},
    {"Up", {0x48, 0}},    {"Down", {0x50, 0}},   {"Left", {0x4B, 0}},   {"Right", {0x4D, 0}},
    {"Home", {0x47, 0}},  {"End", {0x4F, 0}},    {"PgUp", {0x49, 0}},   {"PgDn", {0x51, 0}},
    {"Ins", {0x52, 0}},   {"Del", {0x53, 0}},
}};

// Key names are read without regard to case ("esc", "ESC", "pgdn"); single characters are not
// names and keep their case.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

bool startsWith(std::string_view s, std::string_view prefix) { return sameName(s.substr(0, prefix.size()), prefix); }

// F1-F10 and their shifted forms: base scan codes of the four banks. Only the ten names are
// names: "F01" or "F4294967297" is no key.
std::optional<KeyStroke> functionKey(std::string_view name) {
    std::uint8_t bank = 0x3B;
    if (startsWith(name, "Shift-")) { bank = 0x54; name.remove_prefix(6); }
    else if (startsWith(name, "Ctrl-")) { bank = 0x5E; name.remove_prefix(5); }
    else if (startsWith(name, "Alt-")) { bank = 0x68; name.remove_prefix(4); }
    constexpr std::array<std::string_view, 10> kNames{"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    for (std::size_t n = 0; n < kNames.size(); ++n)
        if (sameName(name, kNames[n])) return KeyStroke{static_cast<std::uint8_t>(bank + n), 0};
    return std::nullopt;
}

}  // namespace

std::optional<KeyStroke> keyForCharacter(char c) {
    for (const auto& k : kCharKeys) {
        if (k.plain == c || k.shifted == c) return KeyStroke{k.scan, static_cast<std::uint8_t>(c)};
    }
    return std::nullopt;
}

KeyStroke keyForCode(std::uint8_t code) {
    if (code >= 0x20 && code < 0x7F)
        if (const auto k = keyForCharacter(static_cast<char>(code))) return *k;
    return KeyStroke{0, code};
}

std::optional<KeyStroke> keyForName(std::string_view name) {
    if (name.size() == 1) return keyForCharacter(name[0]);
    for (const auto& k : kNamedKeys)
        if (sameName(k.name, name)) return k.key;
    if (const auto f = functionKey(name)) return f;
    const bool alt = startsWith(name, "Alt-");
    const bool ctrl = startsWith(name, "Ctrl-");
    if (alt || ctrl) {
        const std::string_view rest = name.substr(alt ? 4 : 5);
        if (rest.size() != 1) return std::nullopt;
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
        const auto base = keyForCharacter(c);
        if (!base) return std::nullopt;
        if (alt && c >= '1' && c <= '9') return KeyStroke{static_cast<std::uint8_t>(0x78 + (c - '1')), 0};
        if (alt && c == '0') return KeyStroke{0x81, 0};
        if (c < 'a' || c > 'z') return std::nullopt;
        if (alt) return KeyStroke{base->scanCode, 0};
        return KeyStroke{base->scanCode, static_cast<std::uint8_t>(c - 'a' + 1)};
    }
    return std::nullopt;
}

std::string keyNamesHelp() {
    return "a printable character, Space Esc Enter Tab Backspace Shift-Tab Quote Hash, F1-F12, "
           "Shift-/Ctrl-/Alt-F1..F10, Up Down Left Right Home End PgUp PgDn Ins Del, Alt-X, Ctrl-X";
}

}  // namespace vyn
