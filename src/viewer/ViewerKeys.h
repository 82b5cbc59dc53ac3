#pragma once
// The keys the viewer answers, as the console's PollKey gives them: one character, or a zero
// and the scan code for the keys that have no character.
#include <string>
#include <string_view>

#include "pc/ExtendedKeys.h"
#include "toolkit/Pc.h"

namespace vyn::viewer::keys {

// What PollKey returns for a key without a character.
inline std::string polled(KeyStroke k) { return std::string{'\0', static_cast<char>(k.scanCode)}; }

inline const std::string kEsc = "\x1B";
inline const std::string kEnter = "\r";
inline const std::string kTab = "\t";
inline const std::string kBackspace = "\b";
inline const std::string kUp = polled(extendedKeyStroke(ExtendedKey::up));
inline const std::string kDown = polled(extendedKeyStroke(ExtendedKey::down));
inline const std::string kPgUp = polled(extendedKeyStroke(ExtendedKey::pgUp));
inline const std::string kPgDn = polled(extendedKeyStroke(ExtendedKey::pgDn));
inline const std::string kHome = polled(extendedKeyStroke(ExtendedKey::home));
inline const std::string kEnd = polled(extendedKeyStroke(ExtendedKey::end));
inline const std::string kF1 = polled(extendedKeyStroke(ExtendedKey::f1));
inline const std::string kF2 = polled(extendedKeyStroke(ExtendedKey::f2));
inline const std::string kF3 = polled(extendedKeyStroke(ExtendedKey::f3));
inline const std::string kF4 = polled(extendedKeyStroke(ExtendedKey::f4));
inline const std::string kF5 = polled(extendedKeyStroke(ExtendedKey::f5));
inline const std::string kAltD = polled(*keyForName("Alt-D"));

// The next key, waiting for one as long as it takes.
inline std::string next(Pc& pc) {
    std::string key;
    while ((key = pc.console.PollKey()).empty()) pc.machine.idle();
    return key;
}

// A plain character key, upper-cased; 0 for anything else.
inline char letterOf(std::string_view key) {
    if (key.size() != 1) return 0;
    const char c = key[0];
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace vyn::viewer::keys
