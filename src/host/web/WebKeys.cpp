#include "host/web/WebKeys.h"

#include <array>
#include <string>

#include "pc/ExtendedKeys.h"

namespace vyn::web {
namespace {

// The browser's names of the keys without a character.
struct Extended {
    std::string_view dom;
    ExtendedKey key;
};
constexpr std::array<Extended, 10> kExtended{{
    {"ArrowUp", ExtendedKey::up}, {"ArrowDown", ExtendedKey::down}, {"ArrowRight", ExtendedKey::right},
    {"ArrowLeft", ExtendedKey::left}, {"Home", ExtendedKey::home}, {"End", ExtendedKey::end},
    {"Insert", ExtendedKey::ins}, {"Delete", ExtendedKey::del}, {"PageUp", ExtendedKey::pgUp},
    {"PageDown", ExtendedKey::pgDn},
}};

// The browser's names of the control keys, by the key table's names.
struct Renamed {
    std::string_view dom;
    std::string_view pc;
};
constexpr std::array<Renamed, 5> kRenamed{{
    {"Escape", "Esc"}, {"Enter", "Enter"}, {"Tab", "Tab"}, {"Backspace", "Backspace"}, {" ", "Space"},
}};

// F1 to F12; 0 for any other name.
int functionKeyNumber(std::string_view key) {
    if (key.size() < 2 || key.size() > 3 || key[0] != 'F') return 0;
    int n = 0;
    for (const char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 ? n : 0;
}

}  // namespace

std::optional<KeyStroke> keyStrokeFor(const DomKey& k) {
    const KeyModifiers held{k.shift, k.ctrl, k.alt};
    if (const int n = functionKeyNumber(k.key)) return extendedKeyStroke(functionKey(n), held);
    for (const Extended& s : kExtended)
        if (k.key == s.dom) return extendedKeyStroke(s.key, held);
    for (const Renamed& r : kRenamed) {
        if (k.key != r.dom) continue;
        if (r.pc == "Tab" && k.shift) return keyForName("Shift-Tab");
        return keyForName(r.pc);
    }
    if (k.key.size() != 1) return std::nullopt;
    if (k.ctrl || k.alt) return keyForName(std::string(k.alt ? "Alt-" : "Ctrl-") + k.key[0]);
    return keyForCharacter(k.key[0]);
}

}  // namespace vyn::web
